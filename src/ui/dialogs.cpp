// Dialog forms: key classification, field editor, yes/no answers, status box and
// the choice menu, settings screen, edit box and question box patterns.
#include "ui/dialogs.h"

#include "platform/console.h"
#include "platform/mouse.h"
#include "ui/keywait.h"
#include "ui/textwindow.h"
#include "util/textnum.h"

// Draws boxes over the current screen and runs their key loops. Menus, edit boxes and questions
// save the screen, draw a window, read keys until an answer and restore the screen; the status box
// stays up for its caller. Mouse handlers turn clicks into key strings, so the keyboard loops make
// the decisions for both. EditSettingBox builds on EditBox, which uses EditField, and a cancelled
// edit travels back through them as AbortMarker in place of the text.
const std::string AbortMarker = "\xC4\xB3\xC4";
// Indexed by 0 for off and 1 for on. The blank after ON makes both three wide, so ON written over
// OFF leaves no F behind.
const char* const OnOffNames[2] = {"OFF", "ON "};
const std::string SettingsFooter = "<\x18\x19> Move, <ENTER> Change, <ESC> Quit";

namespace {

uint8_t UpKey(uint8_t k) {
    return static_cast<uint8_t>(AsciiUpper(static_cast<char>(k)));
}

// A menu key: through the blanking wait, upper-cased and classified.
KeyCode ReadMenuKey() {
    return ReadKeyCode(UpKey(WaitKey()));
}

// A prompt key: straight from the keyboard, upper-cased and classified.
KeyCode ReadPromptKey() {
    return ReadKeyCode(UpKey(ReadKeyByte()));
}

// Column where WriteColourText centred puts the text (the cursor stays when it is off screen).
int CentredColumn(const std::string& text, int fromX) {
    int escapes = 0;
    for (char c : text)
        if (c == 3) escapes++;
    // A colour escape is three bytes, \x03 and two digits, and takes no column. With 26 bytes and
    // two escapes, 20 characters show and the column is (81 - 20) / 2 = 30. With 80 showing, the
    // result is 0 and fromX is used.
    int column = (81 - (static_cast<int>(text.size()) - 3 * escapes)) / 2;
    return column >= 1 && column <= 80 ? column : fromX;
}

// Shared loop of the yes/no prompts; enterAnswer is what Enter means.
uint8_t AskAnswer(bool allowEscape, uint8_t enterAnswer) {
    for (;;) {
        KeyCode key = ReadPromptKey();
        // Extended codes are scan codes, not letters, so one that happens to equal 'Y' or 'N' must
        // not count as an answer.
        if (key.Extended) continue;
        if (key.Code == KeyEnter) return enterAnswer;
        if (key.Code == 'Y') return AnswerYes;
        if (key.Code == 'N') return AnswerNo;
        // Without allowEscape, Esc and Q are ignored like other keys and the loop goes on waiting.
        if (allowEscape && (key.Code == KeyEsc || key.Code == 'Q')) return AnswerEscaped;
    }
}

void RunShell() {
    if (!DosShellCommand) return;
    CursorOn();
    DosShellCommand();
    CursorOff();
}

} // namespace

// Start-up points this at the shell function; while it is null, RunShell does nothing.
void (*DosShellCommand)() = nullptr;

KeyCode ReadKeyCode(uint8_t firstKey) {
    if (firstKey != 0) return {false, firstKey};
    // A first byte of 0 announces an extended key. Its second byte must be taken here, or the next
    // read would see it as a key of its own.
    return {true, UpKey(ReadKeyByte())};
}

// Edits text in place from the cursor position, with changes only at its end. Enter and Tab keep
// the text; Esc and Shift-Tab replace it with AbortMarker, so a caller must test for that before
// using the result.
void EditField(std::string& text, int width, bool upperCase, uint8_t fg, uint8_t bg) {
    SetForeground(fg);
    SetBackground(bg);
    int startX = WhereX(), startY = WhereY();
    // The blanks paint the whole field in its own colours and wipe what stood there; the cursor
    // then goes back for the starting text.
    for (int i = 0; i < width; i++) WriteChar(' ');
    GotoXY(startX, startY);
    WriteText(text);
    for (;;) {
        KeyCode key = ReadKeyCode(ReadKeyByte());
        if (key.Extended) {
            if (key.Code == ScanShiftTab) {
                text = AbortMarker;
                return;
            }
            continue;
        }
        uint8_t k = upperCase ? UpKey(key.Code) : key.Code;
        if (k == KeyEnter || k == KeyTab) return;
        if (k == KeyEsc) {
            text = AbortMarker;
            return;
        }
        if (k == KeyBackspace) {
            if (!text.empty()) {
                // Writing the blank moves the cursor on, hence the two steps back: from column 10
                // to 9, blank, then from 10 to 9 again. The test for empty text keeps the cursor
                // from leaving the field on the left.
                text.pop_back();
                GotoXY(WhereX() - 1, WhereY());
                WriteChar(' ');
                GotoXY(WhereX() - 1, WhereY());
            }
            continue;
        }
        // A full field drops further characters, neither showing nor storing them; Enter and
        // Backspace were handled before this point.
        if (static_cast<int>(text.size()) < width) {
            WriteChar(k);
            text += static_cast<char>(k);
        }
    }
}

// The default decides only what Enter gives. With allowEscape the caller must also handle
// AnswerEscaped.
uint8_t AskYesDefault(bool allowEscape) {
    return AskAnswer(allowEscape, AnswerYes);
}
uint8_t AskNoDefault(bool allowEscape) {
    return AskAnswer(allowEscape, AnswerNo);
}

namespace {

// Saves no screen, so the box remains after the return, even after a key was awaited, until
// something else is drawn over it. The second line makes the box one row taller.
void DrawStatus(bool twoLines, const std::string& line1, const std::string& line2,
                bool waitForKey) {
    std::string footer = waitForKey ? "Press Any Key To Continue" : "Please Wait";
    DrawWindow({.Style = SingleFrame,
                .X1 = 18,
                .Y1 = 11,
                .X2 = 61,
                .Y2 = twoLines ? 16 : 15,
                .Fg = 12,
                .Bg = 4,
                .FooterColour = 30,
                .Title = "Status",
                .Footer = footer});
    SetForeground(15);
    GotoXY(1, 13);
    WriteColourText(line1, true);
    if (twoLines) {
        GotoXY(1, 14);
        WriteColourText(line2, true);
    }
    if (waitForKey) PressAnyKey(true);
}

} // namespace

// StatusAfter::Continue returns at once with "Please Wait" showing, so the caller can start its
// work under the box.
void ShowStatus(const std::string& line, StatusAfter after) {
    DrawStatus(false, line, "", after == StatusAfter::WaitForKey);
}

void ShowStatus(const std::string& line1, const std::string& line2, StatusAfter after) {
    DrawStatus(true, line1, line2, after == StatusAfter::WaitForKey);
}

// Returns true and sets current on Enter or Space. Esc returns false and leaves current alone,
// because the bar moves in a local copy.
bool ChoiceMenu(const std::string& title, const std::vector<std::string>& choices, int top,
                int bottom, int firstRow, uint8_t bg, int& current, bool allowShell,
                const std::string& footer) {
    int count = static_cast<int>(choices.size());
    // Leaves before the screen is saved, so there is nothing to restore. The wrap-around below
    // also needs at least one choice.
    if (count == 0) return false;
    int handle = SaveScreen();
    DrawWindow({.Style = DoubleFrame,
                .X1 = 20,
                .Y1 = static_cast<uint8_t>(top),
                .X2 = 59,
                .Y2 = static_cast<uint8_t>(bottom),
                .Fg = bg + 8,
                .Bg = bg,
                .Title = title,
                .Footer = footer});
    SetForeground(0);
    for (int i = 0; i < count; i++) {
        GotoXY(1, firstRow + i);
        WriteColourText(choices[i], true);
    }
    // A value that is none of the choices puts the bar on the first one and stays as it is.
    int selected = current >= 0 && current < count ? current : 0;
    bool chosen = false;
    // A click on a choice moves the bar there and selects it.
    MouseTarget mouse([&](const MouseEvent& e) -> std::string {
        // Choices stand on consecutive rows: with firstRow 8, a click on row 10 is choice 2.
        int i = e.Y - firstRow;
        bool click = e.Action == MouseAction::Click || e.Action == MouseAction::DoubleClick;
        if (!click || e.X <= 20 || e.X >= 59 || i < 0 || i >= count) return "";
        // selected is captured by reference, so the distance is counted from where the bar stands
        // now. The Enter then ends the menu through the loop below.
        return CursorMoveKeys(i - selected) + static_cast<char>(KeyEnter);
    });
    for (;;) {
        HighlightBar(firstRow + selected, 27, 53);
        KeyCode key = ReadMenuKey();
        if (key.Extended) {
            if (key.Code == ScanUp) {
                // The old row must get its plain colours back before selected changes; the top of
                // the loop highlights the new row.
                PaintBar(firstRow + selected, 27, 53, 0, bg);
                // Wraps at the ends: with four choices, Up from 0 goes to 3.
                selected = selected == 0 ? count - 1 : selected - 1;
            } else if (key.Code == ScanDown) {
                PaintBar(firstRow + selected, 27, 53, 0, bg);
                selected = selected == count - 1 ? 0 : selected + 1;
            } else if (key.Code == ScanAltD && allowShell) {
                RunShell();
            }
        } else if (key.Code == KeyEnter || key.Code == KeySpace) {
            current = selected;
            chosen = true;
            break;
        } else if (key.Code == KeyEsc) {
            break;
        }
    }
    RestoreScreen(handle, true);
    return chosen;
}

// Labels are drawn once and values on each pass, so a change shows at once. selected belongs to
// the caller and keeps the last bar position on leaving.
void SettingsScreen(const SettingsLayout& layout, int& selected) {
    int count = static_cast<int>(layout.Labels.size());
    if (count == 0) return;
    int handle = SaveScreen();
    DrawWindow({.Style = DoubleFrame,
                .X1 = layout.X1,
                .Y1 = layout.Y1,
                .X2 = layout.X2,
                .Y2 = layout.Y2,
                .Fg = layout.Fg,
                .Bg = layout.Bg,
                .Title = layout.Title,
                .Footer = layout.Footer});
    for (int i = 0; i < count; i++) {
        GotoXY(layout.LabelColumn, layout.FirstRow + i);
        WriteColourText(layout.Labels[i], false);
    }
    // Unlike in ChoiceMenu, a bad index is corrected in the caller's variable itself.
    if (selected < 0 || selected >= count) selected = 0;
    // A click on a row moves the bar there; a double click also changes the setting.
    MouseTarget mouse([&](const MouseEvent& e) -> std::string {
        int i = e.Y - layout.FirstRow;
        bool click = e.Action == MouseAction::Click || e.Action == MouseAction::DoubleClick;
        if (!click || e.X <= layout.X1 || e.X >= layout.X2 || i < 0 || i >= count) return "";
        std::string keys = CursorMoveKeys(i - selected);
        if (e.Action == MouseAction::DoubleClick) keys += static_cast<char>(KeyEnter);
        return keys;
    });
    for (;;) {
        SetForeground(0);
        SetBackground(layout.Bg);
        // All values are rewritten, since one change may affect other rows. Nothing is erased
        // first, so ValueText should give texts of constant width, or the end of a longer one
        // stays visible. Without a ValueText the loop body never runs.
        for (int i = 0; i < count && layout.ValueText; i++) {
            GotoXY(layout.ValueColumn, layout.FirstRow + i);
            WriteText(layout.ValueText(i));
        }
        int row = layout.FirstRow + selected;
        HighlightBar(row, layout.BarLeft, layout.BarRight);
        KeyCode key = ReadMenuKey();
        if (key.Extended && (key.Code == ScanUp || key.Code == ScanDown)) {
            PaintBar(row, layout.BarLeft, layout.BarRight, 0, layout.Bg);
            if (key.Code == ScanUp)
                selected = selected == 0 ? count - 1 : selected - 1;
            else
                selected = selected == count - 1 ? 0 : selected + 1;
        } else if (key.Extended && key.Code == ScanAltD && layout.AllowShell) {
            RunShell();
        } else if (!key.Extended && (key.Code == KeyEnter || key.Code == KeySpace)) {
            // Changing a setting does not close the screen; the next pass shows the new value.
            if (layout.Change) layout.Change(selected);
        } else if (!key.Extended && key.Code == KeyEsc) {
            break;
        } else if (layout.OtherKey && layout.OtherKey(key, selected)) {
            // OtherKey sees just the keys not taken above, among them Alt-D when AllowShell is
            // off. Returning true closes the screen.
            break;
        }
    }
    RestoreScreen(handle, true);
}

// Returns the typed text or AbortMarker. newTail is only drawn, to reserve room for the field; it
// is not the starting text, so Enter alone gives "".
std::string EditBox(const std::string& name, const std::string& oldText, const std::string& newTail,
                    int width, bool upperCase, uint8_t fg, uint8_t bg, uint8_t xLeft,
                    uint8_t xRight, const std::function<void(const std::string&)>& accept) {
    int handle = SaveScreen();
    DrawWindow({.Style = DoubleFrame,
                .X1 = xLeft,
                .Y1 = 10,
                .X2 = xRight,
                .Y2 = 15,
                .Fg = fg,
                .Bg = bg,
                .Title = name,
                .Footer = "<ESC> Abort"});
    SetForeground(0);
    GotoXY(1, 12);
    // The literal is split after \x03 because a hex escape takes in all hex digits that follow,
    // and the colour digits 15 would become part of it.
    WriteColourText("\x03"
                    "15  Old " +
                        name +
                        ":  \x03"
                        "00" +
                        oldText,
                    true);
    std::string newLine = "\x03"
                          "15  New " +
                          name +
                          ":  \x03"
                          "00" +
                          newTail;
    GotoXY(1, 13);
    // CentredColumn must measure this same string to find the field. For a four-letter name and
    // eight blanks, 21 characters show, the line starts at column 30 and the field at 30 + 9 + 4 =
    // 43.
    WriteColourText(newLine, true);
    // The field starts after "  New ", the name, ":" and two blanks.
    GotoXY(CentredColumn(newLine, 1) + 9 + static_cast<int>(name.size()), 13);
    CursorOn();
    std::string text;
    EditField(text, width, upperCase, 0, 7);
    CursorOff();
    // accept runs before the screen is restored, so whatever it draws within the saved screen
    // disappears with the box.
    if (text != AbortMarker && accept) accept(text);
    RestoreScreen(handle, true);
    return text;
}

std::string EditSettingBox(const std::string& name, const std::string& oldValue, int width,
                           bool upperCase, uint8_t fg, uint8_t bg, uint8_t xLeft, uint8_t xRight,
                           int fieldWidth, const std::function<void(const std::string&)>& accept) {
    // "<NONE>" is for display only; an empty old value is never passed on as that text.
    std::string shown = oldValue.empty() ? "<NONE>" : oldValue;
    // The new line gets width blanks opposite the padded old value, so that both lines centre
    // alike. A positive fieldWidth sets a typing limit apart from that shown width.
    return EditBox(name, PadText(shown, width, 1, ' '), std::string(width, ' '),
                   fieldWidth > 0 ? fieldWidth : width, upperCase, fg, bg, xLeft, xRight, accept);
}

// yesDefault picks both the footer and the prompt function, so the bracketed letter is the one
// Enter gives.
uint8_t AskQuestion(const std::string& title, const std::string& question, bool yesDefault,
                    bool allowEscape, uint8_t x1, uint8_t x2) {
    int handle = SaveScreen();
    DrawWindow({.Style = SingleFrame,
                .X1 = x1,
                .Y1 = 12,
                .X2 = x2,
                .Y2 = 14,
                .Fg = 10,
                .Bg = 2,
                .Title = title,
                .Footer = yesDefault ? "[Y] or N" : "Y or [N]"});
    GotoXY(1, 13);
    WriteColourText(question, true);
    // A click on an answer of the footer ("[Y] or N"), its brackets included, gives it.
    MouseTarget mouse([x1, x2](const MouseEvent& e) -> std::string {
        bool click = e.Action == MouseAction::Click || e.Action == MouseAction::DoubleClick;
        if (!click || e.Y != 14 || e.X <= x1 || e.X >= x2) return "";
        // The clicked cell is tried first, then its left and right neighbours, so a click on "["
        // finds the Y to its right. The letter is read from the screen, which works for either
        // footer, and goes back as a key press.
        for (int x : {e.X, e.X - 1, e.X + 1}) {
            uint8_t c = Screen.Cells[CellOffset(x, 14)];
            if (c == 'Y' || c == 'N') return std::string(1, static_cast<char>(c));
        }
        return "";
    });
    uint8_t answer = yesDefault ? AskYesDefault(allowEscape) : AskNoDefault(allowEscape);
    RestoreScreen(handle, true);
    return answer;
}
