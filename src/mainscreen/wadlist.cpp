// The WAD list view: screen layout, page arithmetic, rows in three display modes, cursor marks.
#include "mainscreen/wadlist.h"

#include <string>

#include "archive/filestate.h"
#include "core/configrecord.h"
#include "core/listcursor.h"
#include "core/programstate.h"
#include "core/shownstamps.h"
#include "core/wadtable.h"
#include "platform/doslistings.h"
#include "ui/textwindow.h"
#include "ui/titleinfo.h"
#include "util/datetime.h"
#include "util/files.h"
#include "util/ratingtext.h"
#include "util/system.h"
#include "util/textnum.h"

namespace {

// Draws the paged WAD list and keeps the cursor on a row that exists. DrawMainScreen lays out the
// frame once, DrawListPage fills rows 4 to BottomRow - 1 inside it, and DrawStatusNumbers writes
// into the blanks of this footer text. Page, row and slot are tied together by PageSize, so
// BottomRow must be right before any of these are called. FitCursorToPage holds the cursor
// correction on its own, which lets the main loop apply it without drawing.
const char* const ListFooter = "Page    Of       Total WADs:         (     Tagged)";
const char* const HelpHint = "\x03"
                             "15<\x03"
                             "14F1\x03"
                             "15> Help";
constexpr int DarkGrey = 8;

// Writes one element of a row in its colour, or dark grey when the row does not match.
void WriteElement(const std::string& text, int colour, bool matches) {
    SetForeground(matches ? colour : DarkGrey);
    WriteText(text);
}

// The eight file-state letters after a blank, colour-coded for a matching row.
std::string ColouredStateLetters(int i, bool matches) {
    // Paired by position with the letters from FileStateLetters, so a change in their order or
    // number has to be made in both places.
    static const int Colours[8] = {10, 2, 13, 9, 15, 14, 11, 12};
    std::string letters = FileStateLetters(i);
    std::string text = " ";
    for (int k = 0; k < 8; k++) {
        // The colour code takes two digits, so colour 2 is written as "02". A row that does not
        // match gets no codes and keeps the dark grey set by DrawMode0.
        if (matches) text += "\x03" + PadText(IntToText(Colours[k]), 2, 0, '0');
        text += letters[k];
    }
    return text;
}

void DrawMode0(int i, bool m) {
    const WadRecord& r = WadTable[i];
    WriteElement(OneDecimalText(r.Rating, 5) + " ", 9, m);
    std::string desc = r.Description.Get();
    WriteElement(PadText(desc.empty() ? "<NO DESCRIPTION ENTERED>" : desc, 31, 1, ' '),
                 desc.empty() ? 3 : 11, m);
    WriteElement(ShownDate(r.LastPlay), 10, m);
    WriteElement(" " + ShownTime(r.LastPlay), 12, m);
    // Slot 1 shows no group; its four blanks equal the blank and three digits of the other rows,
    // which keeps the state letters in line.
    WriteElement(i == 1 ? "    " : " " + PadText(IntToText(r.Group), 3, 0, ' '), 15, m);
    SetForeground(m ? 15 : DarkGrey);
    WriteColourText(ColouredStateLetters(i, m), false);
}

void DrawMode1(int i, bool m) {
    const WadRecord& r = WadTable[i];
    WriteElement(PadText(GroupThousands(r.Size, ',') + "k", 7, 0, ' ') + " ", 9, m);
    std::string played = r.ElapsedTime > 0 ? DurationText(r.ElapsedTime) : "<NOT PLAYED YET>";
    WriteElement(PadText(played, 47, 1, ' '), r.ElapsedTime != 0 ? 11 : 3, m);
    WriteElement(" " + PadText(IntToText(r.TimesPlayed), 5, 0, ' '), 13, m);
    WriteElement(" " + PadText(r.EpisodeMission.Get(), 4, 0, ' ') + " ", 10, m);
}

void DrawMode2(int i, bool m) {
    // Padding fills a short directory and substr cuts a long one, so the field is 38 characters
    // wide either way.
    std::string dir = PadText(WadDirectory(i), 38, 1, ' ').substr(0, 38);
    // Rows are not cleared before drawing, so the 27 blanks wipe what another display mode left: 1
    // + 38 + 27 = 66 characters cover columns 13 to 78.
    WriteElement(" " + dir + std::string(27, ' '), 11, m);
}

} // namespace

// Rounds up: with 20 rows per page, 40 WADs give 2 pages and 41 give 3. A count of 0 gives 0
// pages.
uint8_t PageCountOf(uint16_t count) {
    int size = PageSize();
    int pages = count / size;
    if (size * pages < count) pages++;
    return static_cast<uint8_t>(pages);
}

bool RowMatches(int i) {
    if (i == 1) return true;
    // A flag of '-' and a group of 0 both mean "not set"; with neither set, all rows keep their
    // colours.
    if (Config.HighlightedFlag == '-' && Config.HighLightedGroup == 0) return true;
    const WadRecord& r = WadTable[i];
    // The two filters are alternatives: with a flag and group 3 set, a WAD in group 3 matches even
    // without the flag.
    if (Config.HighlightedFlag != '-' &&
        r.Flags.Get().find(Config.HighlightedFlag) != std::string::npos)
        return true;
    // Group 0 means no group filter: with only a flag set, ungrouped WADs must not match.
    return Config.HighLightedGroup != 0 && Config.HighLightedGroup == r.Group;
}

void DrawMainScreen() {
    SetBackground(1);
    SetForeground(15);
    ClearScreen();
    GotoXY(1, 1);
    WriteColourText(TitleLine(), true);
    GotoXY(1, 2);
    WriteColourText("Running Under " + RunningUnder(), true);
    GotoXY(1, BottomRow + 1);
    WriteColourText(HelpHint, true);
    // With BottomRow at 24 the frame takes rows 3 to 24, leaving rows 4 to 23 for the list, which
    // are the 20 rows of PageSize. The interior needs no clearing because ClearScreen has just
    // painted it.
    DrawWindow({.Style = DoubleFrame,
                .X1 = 1,
                .Y1 = 3,
                .X2 = 80,
                .Y2 = BottomRow,
                .Fg = 9,
                .Bg = 1,
                .FooterColour = 15,
                .Footer = ListFooter,
                .ClearInterior = false,
                .Shadow = false});
}

void DrawStatusNumbers(uint8_t page, uint8_t pageCount) {
    SetForeground(14);
    SetBackground(1);
    // The fixed columns are the gaps of ListFooter when its 50 characters start at column 16: the
    // page number fills 21 and 22, between "Page" and "Of". A change to the footer text moves
    // these gaps.
    GotoXY(21, BottomRow);
    WriteText(PadText(IntToText(page), 2, 0, ' '));
    GotoXY(27, BottomRow);
    WriteText(PadText(IntToText(pageCount), 2, 0, ' '));
    GotoXY(45, BottomRow);
    WriteText(PadText(IntToText(CountWads()), 4, 0, ' '));
    uint16_t tagged = CountTagged();
    if (tagged > 0) SetForeground(30);
    GotoXY(54, BottomRow);
    WriteText(PadText(IntToText(tagged), 4, 0, ' '));
}

namespace {

// The first and last slot shown on page.
void PageSlots(uint8_t page, int& first, int& last) {
    int size = PageSize();
    int count = CountWads();
    first = 1;
    // An empty list gives first 1 and last 0, so the drawing loop does not run.
    last = count < size ? count : size;
    if (page > 1) {
        first = (page - 1) * size + 1;
        last = first + size - 1;
        // With 45 WADs and 20 rows, page 3 would span slots 41 to 60 and is cut to 41 to 45.
        if (count < last) last = count;
    }
}

} // namespace

void FitCursorToPage(uint8_t page, uint8_t& cursorRow, uint16_t& cursorIndex) {
    int first, last;
    PageSlots(page, first, last);
    // The row after the last one drawn: a short page moves the cursor up onto its last row.
    int row = 4 + (last - first + 1);
    // With 45 WADs and 20 rows, page 3 has 5 rows and row becomes 9, so a cursor on row 15 moves
    // up to row 8. On a full page row equals BottomRow and the cursor stays.
    if (row < BottomRow && cursorRow > row - 1) cursorRow = static_cast<uint8_t>(row - 1);
    // The incoming index is ignored and worked out again from page and row: row 8 on page 3 gives
    // 8 - 3 + 2 * 20 = 45.
    cursorIndex = static_cast<uint16_t>(cursorRow - 3 + (page - 1) * PageSize());
}

void DrawListPage(uint8_t page, uint8_t& cursorRow, uint16_t& cursorIndex) {
    int first, last;
    PageSlots(page, first, last);
    SetForeground(15);
    SetBackground(0);
    // One page is one moment: each directory of its file-state tests is checked once.
    DosBeginDraw();
    int row = 4;
    for (int i = first; i <= last; i++, row++) {
        bool m = RowMatches(i);
        const WadRecord& r = WadTable[i];
        GotoXY(3, row);
        SetBackground(0);
        WriteElement(r.Deleted == 1 ? "*" : " ", 28, m);
        WriteElement(PadText(r.FileName.Get(), 8, 1, ' '), 14, m);
        WriteElement(r.Tagged == 1 ? "*" : " ", 31, m);
        if (DisplayMode == 1)
            DrawMode1(i, m);
        else if (DisplayMode == 2)
            DrawMode2(i, m);
        else
            DrawMode0(i, m);
    }
    DosEndDraw();
    FitCursorToPage(page, cursorRow, cursorIndex);
    SetBackground(0);
    // Continues from the row after the last WAD and blanks columns 2 to 78, so a short page does
    // not keep rows of the page shown before.
    for (; row <= BottomRow - 1; row++) {
        GotoXY(2, row);
        WriteText(std::string(77, ' '));
    }
}

// The marks stand in columns 2 and 79, beside the row text that starts in column 3. Characters 16
// and 17 are the right and left triangles of the DOS character set.
void ShowCursorMarks(uint8_t row) {
    SetForeground(15);
    SetBackground(0);
    GotoXY(2, row);
    WriteChar(16);
    GotoXY(79, row);
    WriteChar(17);
}

// Needs the row the marks were shown on, so the main loop calls it before the key can move the
// cursor.
void HideCursorMarks(uint8_t row) {
    SetForeground(15);
    SetBackground(0);
    GotoXY(2, row);
    WriteChar(' ');
    GotoXY(79, row);
    WriteChar(' ');
}
