// The phone book and the address book: the 18-record files and the book window.
#include "launch/phonebook.h"

#include <algorithm>
#include <cstring>

#include "core/datafiles.h"
#include "core/programstate.h"
#include "platform/asciicase.h"
#include "platform/doserror.h"
#include "platform/dosfiles.h"
#include "platform/pckeys.h"
#include "ui/dialogs.h"
#include "ui/keywait.h"
#include "ui/textwindow.h"
#include "util/files.h"
#include "util/textnum.h"

namespace {

// Keeps a book of 18 fixed-size records and lets the user browse, edit and pick from it in one
// window. PhoneBook and AddressBook differ only in the BookKind they hand to RunBook, which reads
// the whole file into an array, works on that array and writes it back on closing. Text lives in
// the raw record bytes as a length byte and characters, so reads and changes go through FieldAt
// and SetFieldAt. The description takes bytes 0-36 and the number bytes 37-57, which fills the
// 58-byte record.
constexpr int DescriptionAt = 0; // length byte, characters follow
constexpr int NumberAt = 37;     // length byte, characters follow
constexpr int FirstRow = 4;
// 4 + 18 - 1 = 21: each entry has its own row and the window does not scroll, so more entries
// would need a taller window.
constexpr int LastRow = FirstRow + BookEntries - 1;
constexpr int TextColumn = 9;
// 9 + 36 + 6 = 51; it must match the separator written by DrawEntry, or EditEntry opens the number
// field in the wrong place.
constexpr int NumberColumn = TextColumn + BookDescriptionWidth + 6; // after " .... "
constexpr int BarLeft = 7;
constexpr int BarRight = 73;

std::string FieldAt(const BookEntry& e, int at, int width) {
    // The length byte is capped at the field width, so a bad length cannot run into the next field
    // or past the record.
    int length = std::min<int>(e.Bytes[at], width);
    return std::string(reinterpret_cast<const char*>(e.Bytes + at + 1), length);
}

void SetFieldAt(BookEntry& e, int at, int width, const std::string& text) {
    int length = std::min<int>(static_cast<int>(text.size()), width);
    e.Bytes[at] = static_cast<uint8_t>(length);
    // Clearing the whole field first keeps no tail of a longer old text: "911" over "555-1234"
    // leaves length 3, three characters and 17 zero bytes.
    std::memset(e.Bytes + at + 1, 0, width);
    std::memcpy(e.Bytes + at + 1, text.data(), length);
}

// The differences between the two books.
struct BookKind {
    std::string FileName;
    std::string Title;
    std::string NoNumber;
    bool UpperCaseNumber;
};

void DrawEntry(const BookKind& kind, const BookEntry& e, int row) {
    std::string description = EntryDescription(e);
    std::string number = EntryNumber(e);
    // The placeholders are put into local copies only; the entry stays empty, so Enter still
    // refuses it and the file never receives them.
    if (description.empty()) description = "<NO DESCRIPTION ENTERED>";
    if (number.empty()) number = kind.NoNumber;
    SetForeground(0);
    SetBackground(5);
    GotoXY(TextColumn, row);
    WriteText(PadText(description, BookDescriptionWidth, 1, ' ') + " .... " +
              PadText(number, BookNumberWidth, 1, ' '));
}

// Alt-E: the description, then the number, edited in place; an aborted field keeps its text.
void EditEntry(const BookKind& kind, BookEntry& e, int row) {
    CursorOn();
    std::string description = EntryDescription(e);
    GotoXY(TextColumn, row);
    EditField(description, BookDescriptionWidth, false, 0, 7);
    // The marker comes back in place of the text, so it must be tested before storing. Aborting
    // here still goes on to the number field.
    if (description != AbortMarker) SetEntryDescription(e, description);
    std::string number = EntryNumber(e);
    GotoXY(NumberColumn, row);
    EditField(number, BookNumberWidth, kind.UpperCaseNumber, 0, 7);
    if (number != AbortMarker) SetEntryNumber(e, number);
    CursorOff();
    DrawEntry(kind, e, row);
}

std::string RunBook(const BookKind& kind, const std::string& current) {
    BookEntry entries[BookEntries];
    ReadBook(kind.FileName, entries);
    int row = FirstRow;
    // An empty current value is not looked up, since it would match the first entry without a
    // number. If nothing matches, the bar starts on the top row; with duplicates the first one
    // wins.
    if (!current.empty()) {
        for (int i = 0; i < BookEntries; i++) {
            if (EntryNumber(entries[i]) == current) {
                row = FirstRow + i;
                break;
            }
        }
    }
    int screen = SaveScreen();
    DrawWindow({.Style = DoubleFrame,
                .X1 = 3,
                .Y1 = 2,
                .X2 = 77,
                .Y2 = 23,
                .Fg = 13,
                .Bg = 5,
                .Title = kind.Title,
                .Footer = "<\x18\x19> Move, <ALT-E> Edit, <DEL> Delete, <ENTER> Select, "
                          "<ESC> Quit"});
    for (int i = 0; i < BookEntries; i++) DrawEntry(kind, entries[i], FirstRow + i);
    std::string result = current;
    bool leave = false;
    while (!leave) {
        HighlightBar(row, BarLeft, BarRight);
        KeyCode key = ReadKeyCode(static_cast<uint8_t>(AsciiUpper(static_cast<char>(WaitKey()))));
        // Taken anew on each pass because row may have moved; row must stay within FirstRow to
        // LastRow for the index to be valid.
        BookEntry& e = entries[row - FirstRow];
        if (!key.Extended) {
            // An entry without a number cannot be chosen, even if it has a description; the key is
            // then ignored.
            if ((key.Code == KeyEnter || key.Code == KeySpace) && !EntryNumber(e).empty()) {
                result = EntryNumber(e);
                leave = true;
            } else if (key.Code == KeyEsc) {
                leave = true;
            }
            continue;
        }
        switch (key.Code) {
        case ScanUp:
            // The old row gets its normal colours back before row changes, as the loop only
            // highlights the new one. Up from row 4 wraps to 21, and Down from 21 to 4.
            PaintBar(row, BarLeft, BarRight, 0, 5);
            row = row == FirstRow ? LastRow : row - 1;
            break;
        case ScanDown:
            PaintBar(row, BarLeft, BarRight, 0, 5);
            row = row == LastRow ? FirstRow : row + 1;
            break;
        case ScanAltE: EditEntry(kind, e, row); break;
        case ScanDel:
            // Blanks the entry where it stands; the later ones do not move up.
            e = BookEntry{};
            DrawEntry(kind, e, row);
            break;
        default: break;
        }
    }
    // Reached after Esc as well, so Esc gives up the choice but not the edits and deletions.
    WriteBook(kind.FileName, entries);
    RestoreScreen(screen, true);
    return result;
}

} // namespace

std::string EntryDescription(const BookEntry& e) {
    return FieldAt(e, DescriptionAt, BookDescriptionWidth);
}

std::string EntryNumber(const BookEntry& e) {
    return FieldAt(e, NumberAt, BookNumberWidth);
}

void SetEntryDescription(BookEntry& e, const std::string& text) {
    SetFieldAt(e, DescriptionAt, BookDescriptionWidth, text);
}

void SetEntryNumber(BookEntry& e, const std::string& text) {
    SetFieldAt(e, NumberAt, BookNumberWidth, text);
}

void ReadBook(const std::string& fileName, BookEntry (&entries)[BookEntries]) {
    // Emptied up front, so a missing file, or the records after the point where reading stops,
    // need no further handling.
    for (BookEntry& e : entries) e = BookEntry{};
    if (!FileExists(fileName)) return;
    DosFile file;
    CheckDos(DosOpen(fileName, OpenRead, file), fileName);
    for (BookEntry& e : entries) {
        uint32_t got = 0;
        CheckDos(DosRead(file, e.Bytes, BookRecordSize, got), fileName);
        // A file of 100 bytes gives one entry; the 42 bytes left over are dropped.
        if (got < BookRecordSize) {
            // A short record is no entry: nothing beyond the file is taken.
            e = BookEntry{};
            break;
        }
        // A length above its field (a hand edit, another program) is cut to the field.
        e.Bytes[DescriptionAt] = std::min<uint8_t>(e.Bytes[DescriptionAt], BookDescriptionWidth);
        e.Bytes[NumberAt] = std::min<uint8_t>(e.Bytes[NumberAt], BookNumberWidth);
    }
    CheckDos(DosClose(file), fileName);
}

void WriteBook(const std::string& fileName, const BookEntry (&entries)[BookEntries]) {
    DosFile file;
    CheckDos(DosCreateReplacing(fileName, file), fileName);
    for (const BookEntry& e : entries) CheckDos(DosWrite(file, e.Bytes, BookRecordSize), fileName);
    CheckDos(DosClose(file), fileName);
}

std::string PhoneBookFileName() {
    return PhoneBookName();
}

std::string AddressBookFileName() {
    return AddressBookName();
}

std::string PhoneBook(const std::string& current) {
    return RunBook({PhoneBookFileName(), "Phone Book", "<NO NUMBER ENTERED>", true}, current);
}

std::string AddressBook(const std::string& current) {
    return RunBook({AddressBookFileName(), "Address Book", "<NO ADDRESS ENTERED>", false}, current);
}
