// Dialog forms: key classification, the field editor, yes/no answers, the status box and
// the shared screen patterns (choice menu, settings screen, edit box, question).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/pckeys.h"

// Returned by EditField when the user abandons a field (code page 437 bytes C4 B3 C4).
extern const std::string AbortMarker;
// Display names of boolean settings: "OFF" and "ON ".
extern const char* const OnOffNames[2];

// A classified key: a character byte, or an extended key with its scan code.
struct KeyCode {
    bool Extended;
    uint8_t Code;
};

// Answer values of the yes/no prompts.
constexpr uint8_t AnswerNo = 0;
constexpr uint8_t AnswerYes = 1;
constexpr uint8_t AnswerEscaped = 255;

// Classifies a key byte already read; for 0 reads the scan code from the keyboard, upper-cased.
KeyCode ReadKeyCode(uint8_t firstKey);
// Edits text in place at the cursor in fg on bg, appending and deleting at its end only;
// Esc or Shift-Tab set it to AbortMarker.
void EditField(std::string& text, int width, bool upperCase, uint8_t fg, uint8_t bg);
// Reads keys until Enter/Y (1), N (0) or, when allowed, Esc/Q (255).
uint8_t AskYesDefault(bool allowEscape);
// As AskYesDefault, but Enter answers no (0).
uint8_t AskNoDefault(bool allowEscape);
// What a status box does once drawn: go on at once ("Please Wait") or wait for a key.
enum class StatusAfter { Continue, WaitForKey };
// Draws the red status box with one centred line.
void ShowStatus(const std::string& line, StatusAfter after);
// Draws the red status box, one row taller, with two centred lines.
void ShowStatus(const std::string& line1, const std::string& line2, StatusAfter after);
// The DOS shell that Alt-D opens from menus and settings screens. The shell is a command
// above the toolkit, so start-up sets this; while it is unset Alt-D does nothing.
extern void (*DosShellCommand)();

// Choice menu over a saved screen: choices centred one per row from firstRow in a double frame
// from column 20 to 59, rows top to bottom, light colour bg + 8 on bg. current is the index of
// the current value in choices; it changes only when a choice is selected (true returned).
// allowShell lets Alt-D open the DOS shell; footer is the window's footer.
bool ChoiceMenu(const std::string& title, const std::vector<std::string>& choices, int top,
                int bottom, int firstRow, uint8_t bg, int& current, bool allowShell,
                const std::string& footer = "<ENTER> Select, <ESC> Quit");

// The standard footer of a settings screen: "<" arrows "> Move, <ENTER> Change, <ESC> Quit".
extern const std::string SettingsFooter;

// A settings screen: a window, one colour-coded label per row from FirstRow at LabelColumn,
// values in black on Bg at ValueColumn, the selection bar over BarLeft..BarRight. The
// configuration screens use ValueColumn = LabelColumn + 34 and BarLeft = LabelColumn + 33.
struct SettingsLayout {
    uint8_t X1, Y1, X2, Y2;                        // window corners
    uint8_t Fg, Bg;                                // frame colours
    std::string Title;                             // window title
    std::string Footer = SettingsFooter;           // window footer
    uint8_t FirstRow;                              // row of the first label
    uint8_t LabelColumn;                           // column of the labels
    uint8_t ValueColumn;                           // column of the values
    uint8_t BarLeft, BarRight;                     // columns of the selection bar
    std::vector<std::string> Labels;               // colour-coded labels, one per row
    std::function<std::string(int row)> ValueText; // value text of row (0-based)
    std::function<void(int row)> Change;           // changes the setting of row (0-based)
    bool AllowShell = true;                        // Alt-D opens the DOS shell
    // Optional handler of any other key; returns true to leave the screen.
    std::function<bool(const KeyCode& key, int row)> OtherKey = nullptr;
};

// Runs a settings screen over a saved screen until Esc; selected (0-based row) is kept in/out.
void SettingsScreen(const SettingsLayout& layout, int& selected);

// The Old/New edit box over a saved screen, rows 10-15 from column xLeft to xRight: row 12
// shows "Old " name ": " oldText, row 13 "New " name ": " newTail, both centred; the field of
// width characters starts right after the New line's colon and blanks. Returns the typed text
// or AbortMarker. When given, accept is called with a non-aborted result while the box is still
// shown (for the caller's check and its status box) before the screen is restored.
std::string EditBox(const std::string& name, const std::string& oldText, const std::string& newTail,
                    int width, bool upperCase, uint8_t fg, uint8_t bg, uint8_t xLeft,
                    uint8_t xRight,
                    const std::function<void(const std::string&)>& accept = nullptr);

// EditBox for one setting: the old value ("<NONE>" when empty) padded to width, width blanks on
// the New line and a field of fieldWidth characters (0: width).
std::string EditSettingBox(const std::string& name, const std::string& oldValue, int width,
                           bool upperCase, uint8_t fg, uint8_t bg, uint8_t xLeft, uint8_t xRight,
                           int fieldWidth = 0,
                           const std::function<void(const std::string&)>& accept = nullptr);

// The yes/no question box over a saved screen (rows 12-14, light green on green): footer
// "[Y] or N" with yesDefault, else "Y or [N]"; returns 1, 0 or 255 (escaped).
uint8_t AskQuestion(const std::string& title, const std::string& question, bool yesDefault,
                    bool allowEscape, uint8_t x1 = 15, uint8_t x2 = 64);
