// The selection menus of the reports and the statistics.
#include "reports/reportmenu.h"

#include <cstdint>

#include "platform/asciicase.h"
#include "ui/dialogs.h"
#include "ui/keywait.h"

void DrawChoiceMenu(const WindowLayout& window, const std::vector<std::string>& choices,
                    int firstRow) {
    DrawWindow(window);
    SetForeground(0);
    SetBackground(window.Bg);
    for (size_t i = 0; i < choices.size(); i++) {
        GotoXY(1, firstRow + static_cast<int>(i));
        WriteColourText(choices[i], true);
    }
}

bool PickChoice(int firstRow, int count, int bg, int& selected) {
    // An out-of-range start falls back to the first row, while a valid one is kept, so a caller
    // that loops with the same variable finds the bar where it was left.
    if (selected < 0 || selected >= count) selected = 0;
    for (;;) {
        HighlightBar(firstRow + selected, 27, 53);
        KeyCode key = ReadKeyCode(static_cast<uint8_t>(AsciiUpper(static_cast<char>(WaitKey()))));
        if (key.Extended && (key.Code == ScanUp || key.Code == ScanDown)) {
            // The old row is repainted before selected changes, because afterwards its position is
            // lost and the bar would stay visible there.
            PaintBar(firstRow + selected, 27, 53, 0, static_cast<uint8_t>(bg));
            // Both ends wrap: with a count of 3, Up from 0 gives 2 and Down from 2 gives 0.
            if (key.Code == ScanUp)
                selected = selected == 0 ? count - 1 : selected - 1;
            else
                selected = selected == count - 1 ? 0 : selected + 1;
        } else if (!key.Extended && (key.Code == KeyEnter || key.Code == KeySpace)) {
            return true;
        } else if (!key.Extended && key.Code == KeyEsc) {
            return false;
        }
    }
}
