// The help window: 34 colour-coded lines of key descriptions on two pages.
#include "mainscreen/help.h"

#include <string>

#include "ui/dialogs.h"
#include "ui/keywait.h"
#include "ui/textwindow.h"
#include "util/textnum.h"

namespace {

// "\x03" "NN" switches the foreground; 14 yellow for the keys, 15 white for the rest.
#define Y                                                                                          \
    "\x03"                                                                                         \
    "14"
// The digits stand in a literal of their own because a hex escape takes every hex digit that
// follows it: written together, "\x0314" would be one escape instead of byte 3 and the text 14.
#define W                                                                                          \
    "\x03"                                                                                         \
    "15"
// The order fixes the pages: entries 0 to 16 form page one and 17 to 33 page two, so a line added
// in the middle pushes another over the page break. Without the colour codes each description
// starts after 23 characters, which is why the blanks differ from line to line.
const char* const HelpLines[34] = {
    " <" Y "\x18" W "/" Y "\x19" W ">                 Cursor Up/Down One WAD",
    " <" Y "PGUP" W "/" Y "PGDN" W ">           Cursor Up/Down One Page",
    " <" Y "HOME" W "/" Y "END" W ">            First/Last WAD",
    " <" Y "F2" W "> - <" Y "F10" W ">          Execute 2.BAT - 10.BAT",
    " <" Y "A" W "-" Y "Z" W "><" Y "0" W "-" Y "9" W
    ">            Jump To First WAD Starting With...",
    " <" Y "ENTER" W ">               Play",
    " <" Y "SPACE" W ">               Tag/UnTag Current WAD",
    " <" Y "INS" W ">                 Add New WADs",
    " <" Y "DEL" W ">                 Delete/Restore Current WAD",
    " <" Y "ESC" W ">                 Exit Tarnwick",
    " <" Y "ALT-A" W ">               Auto-Sync (IPX Network Play)",
    " <" Y "ALT-C" W ">               Configuration",
    " <" Y "ALT-D" W ">               DOS Shell",
    " <" Y "ALT-E" W ">               Edit Current WAD's Database Entry",
    " <" Y "ALT-F" W ">               Change Flags For Current WAD",
    " <" Y "ALT-G" W ">               Group Functions",
    " <" Y "ALT-H" W ">               Set Highlights",
    " <" Y "ALT-I" W ">               Information On Current WAD",
    " <" Y "ALT-J" W ">               Jump To Last WAD Played",
    " <" Y "ALT-M" W ">               View Map Of Current WAD",
    " <" Y "ALT-N" W ">               Edit/View Notes For Current WAD",
    " <" Y "ALT-P" W ">               Pack DataBase",
    " <" Y "ALT-R" W ">               Reset Statistics For Current WAD",
    " <" Y "ALT-S" W ">               Search For Text In FileName/Description",
    " <" Y "ALT-T" W ">               Tagged WAD Functions",
    " <" Y "ALT-U" W ">               Update WAD's Level Assignments",
    " <" Y "ALT-V" W ">               View .TXT File For Current WAD",
    " <" Y "ALT-W" W ">               WAD Reports",
    " <" Y "ALT-Y" W ">               Toggle Information Displayed",
    " <" Y "ALT-Z" W ">               Statistics",
    " <" Y "CTRL-B" W ">              Edit .IN/.OUT Batch Files",
    " <" Y "CTRL-C" W ">              Clear Tags",
    " <" Y "CTRL-E" W ">              Edit Text File",
    " <" Y "CTRL-Z" W ">              Clean-Up UnZIPed WADs",
};
#undef Y
#undef W

} // namespace

void ShowHelp() {
    int outer = SaveScreen();
    DrawWindow({.Style = SingleFrame,
                .X1 = 5,
                .Y1 = 3,
                .X2 = 76,
                .Y2 = 23,
                .Fg = 12,
                .Bg = 4,
                .Title = "Help",
                .Footer = "<PGDN> Next Page, <PGUP> Prev Page, <ESC> Quit"});
    // This second snapshot holds the window while it is still empty. Restoring it before each page
    // wipes the longer lines of the page shown before.
    int empty = SaveScreen();
    int page = 1;
    for (;;) {
        // The snapshot is needed again on the next pass, so false is passed here and true only
        // after the loop.
        RestoreScreen(empty, false);
        SetForeground(15);
        for (int i = 0; i < 17; i++) {
            GotoXY(7, 5 + i);
            // Page 2 with i = 0 gives index 17, the ALT-I line, written on row 5; i = 16 ends on
            // row 21, inside the frame.
            WriteColourText(HelpLines[(page - 1) * 17 + i], false);
        }
        KeyCode key = ReadKeyCode(static_cast<uint8_t>(AsciiUpper(static_cast<char>(WaitKey()))));
        // Extended is tested along with Code because a scan code and a character can share a
        // number. A key that fits no branch just draws the same page again.
        if (key.Extended && key.Code == ScanPgDn && page == 1)
            page = 2;
        else if (key.Extended && key.Code == ScanPgUp && page == 2)
            page = 1;
        else if (!key.Extended && key.Code == KeyEsc)
            break;
    }
    // The snapshots go back in reverse order of saving, so the list screen from before the window
    // is what remains.
    RestoreScreen(empty, true);
    RestoreScreen(outer, true);
}
