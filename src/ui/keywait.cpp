// The blanking key wait: every menu key is read here, and the screen blanker runs here.
#include "ui/keywait.h"

#include "platform/console.h"
#include "platform/screen.h"
#include "ui/textwindow.h"
#include "ui/titleinfo.h"
#include "util/datetime.h"

namespace {

// Shows the blanker message with the title on rows row and row + 1 until a key is waiting,
// moving it down two rows every five seconds. The row belongs to the WaitKey call, so a
// second blanking in the same wait goes on from where the first one stopped.
void RunBlanker(int& row) {
    while (!KeyWaiting()) {
        ClearScreen();
        GotoXY(1, row);
        WriteColourText(TitleLine(), true);
        GotoXY(1, row + 1);
        WriteColourText("Screen Blanked.  Press Any Key To Restore.", true);
        IdleWait(5000);
        row += 2;
        if (row > Screen.Rows - 2) row = 1;
    }
}

} // namespace

int (*ScreenBlankMinutes)() = nullptr;

uint8_t WaitKey() {
    int32_t start = NowStamp();
    uint8_t savedAttr = TextAttr;
    int savedX = WhereX(), savedY = WhereY();
    int handle = SaveScreen();
    SetForeground(15);
    SetBackground(0);
    int row = 1;
    while (!KeyWaiting()) {
        int minutes = ScreenBlankMinutes ? ScreenBlankMinutes() : 0;
        if (minutes == 0 || ElapsedSeconds(start) <= minutes * 60) {
            IdleWait(1000);
            continue;
        }
        RunBlanker(row);
        PressAnyKey(true); // the key that wakes the screen is not delivered
        RestoreScreen(handle, false);
        start = NowStamp();
    }
    TextAttr = savedAttr;
    RestoreScreen(handle, true);
    GotoXY(savedX, savedY);
    return ReadKeyByte();
}

void PressAnyKey(bool useBlanker) {
    uint8_t b = useBlanker ? WaitKey() : ReadKeyByte();
    if (b == 0) {
        if (useBlanker)
            WaitKey();
        else
            ReadKeyByte();
    }
}
