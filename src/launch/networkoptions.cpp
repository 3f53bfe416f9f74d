// The network options screen: play type, time limit and what the connection needs, with the
// phone and address books, F10 (with the auto-sync record for IPX) and Esc.
#include "launch/networkoptions.h"

#include <random>
#include <string>
#include <vector>

#include "archive/wadtext.h"
#include "config/pickers.h"
#include "core/configrecord.h"
#include "core/listcursor.h"
#include "core/playvalues.h"
#include "core/wadtable.h"
#include "launch/autosync.h"
#include "launch/dosshell.h"
#include "launch/phonebook.h"
#include "launch/wadkeys.h"
#include "mapview/mapviewoptions.h"
#include "platform/asciicase.h"
#include "ui/dialogs.h"
#include "ui/keywait.h"
#include "ui/textwindow.h"
#include "util/textnum.h"
#include "wad/wadinfo.h"

namespace {

// Edits the connection settings of a network game and decides which typed node addresses are
// acceptable. NetworkOptions runs the key loop and returns true for F10 and false for Esc.
// RowBright says which rows apply to the current game type; labels, editing and F2 follow it,
// while NetworkRowUp and NetworkRowDown encode the same layout as row numbers and must be kept in
// step with it. Changes go straight into Config, so they outlive Esc. IsNetworkAddress stands
// apart from the screen and is used by the launch before addresses reach a command line.
constexpr int FirstRow = 9;
constexpr int LastRow = 20;
constexpr int LabelColumn = 16;
constexpr int ValueColumn = 47;
constexpr int BarLeft = 46;
constexpr int BarRight = 69;
constexpr int HintRow = 22;
// Starting at column 16, 30 cells end at column 45, just left of the bar.
constexpr int LabelWidth = 30; // label and dots
// Limits both the edit box and what is taken from the phone and address books.
constexpr int AddressWidth = 20;

enum NetworkRow {
    // The values are screen lines. The two row-movement functions use plain numbers from 9 to 21
    // for the same lines, so inserting a row means renumbering there as well.
    RowPlayType = 9,
    RowTimeLimit,
    RowPlayers,
    RowSocket,
    RowConnectType,
    RowComPort,
    RowPhone,
    RowNode,
    RowAddress1, // rows 17-20: nodes 1-4
};

// These are the values of Config.GameType; 0, a game without a connection, does not come to this
// screen from Game Options.
constexpr int Ipx = 1, Modem = 2, Serial = 3, Tcp = 4;

const std::vector<std::string> PlayTypeTexts = {"Cooperative   ", "DeathMatch 1.0",
                                                "DeathMatch 2.0"};
const std::vector<std::string> CallTypeTexts = {"Wait For Call    ", "Make Call        ",
                                                "Already Connected"};
const char* const TypeNames[5] = {"", "IPX Network", "Modem", "Serial Link", "TCP/IP Network"};

// Measures the blanks by the first text, which works because the texts of each table are padded to
// one width.
std::string Named(const std::vector<std::string>& texts, int value) {
    if (value >= 0 && value < static_cast<int>(texts.size())) return texts[value];
    return std::string(texts[0].size(), ' ');
}

// Node numbers start at 1: node 1 is row 17 and node 4 is row 20. A number outside 1-4 would point
// at no address row.
int OwnNodeRow() {
    return Config.TCPNodeNum + RowAddress1 - 1;
}

std::string LabelOf(int row) {
    static const char* const Labels[8] = {"Play Type",    "Time Limit",   "Number Of Players",
                                          "IPX Socket",   "Connect Type", "COM Port",
                                          "Phone Number", "Your Node #"};
    // The address rows have no table entry and are numbered from their position, so row 19 gives
    // "Node #3 Address". This test also keeps the lookup below within its eight labels.
    if (row >= RowAddress1) return "Node #" + IntToText(row - RowAddress1 + 1) + " Address";
    return Labels[row - FirstRow];
}

// A row is bright while its value applies to the game type and the other settings.
bool RowBright(int row) {
    const ConfigRecord& c = Config;
    switch (row) {
    case RowPlayType: return true;
    case RowTimeLimit: return c.PlayType != 0;
    case RowPlayers:
    case RowSocket: return c.GameType == Ipx;
    case RowConnectType: return c.GameType == Modem;
    case RowComPort: return c.GameType == Modem || c.GameType == Serial;
    case RowPhone: return c.GameType == Modem && c.CallType == 1;
    case RowNode: return c.GameType == Tcp;
    // The player's own address is not needed, as the launch puts only the other nodes on the
    // command line.
    default: return c.GameType == Tcp && row != OwnNodeRow();
    }
}

// Takes the brightness as an argument so that ChangeRow can brighten a row that RowBright would
// still call dimmed.
void DrawLabelAs(int row, bool bright) {
    std::string label = LabelOf(row);
    std::string dots(LabelWidth - label.size(), '.');
    SetBackground(4);
    GotoXY(LabelColumn, row);
    WriteColourText(bright ? "\x03"
                             "15" +
                                 label + "\x03" + "12" + dots
                           : "\x03"
                             "12" +
                                 label + dots,
                    false);
}

void DrawLabel(int row) {
    DrawLabelAs(row, RowBright(row));
}

std::string Padded(const std::string& text) {
    return PadText(text.empty() ? "<NONE>" : text, AddressWidth, 1, ' ');
}

std::string ValueText(int row) {
    const ConfigRecord& c = Config;
    switch (row) {
    case RowPlayType: return Named(PlayTypeTexts, c.PlayType);
    case RowTimeLimit:
        // Filled to the widest text so that a shorter time never leaves a longer one's tail.
        return c.Timer == 0 ? "<NONE>     " : PadText(IntToText(c.Timer) + " Minutes", 11, 1, ' ');
    case RowPlayers: return IntToText(c.NumPlayers) + " Players";
    // The five blanks wipe the remains of a longer number: "0" after "59999" still covers the old
    // digits.
    case RowSocket: return IntToText(c.IPXSocket) + "     ";
    case RowConnectType: return Named(CallTypeTexts, c.CallType);
    case RowComPort: return "COM" + IntToText(c.ComPort);
    case RowPhone: return Padded(c.PhoneNum);
    case RowNode: return "Node #" + IntToText(c.TCPNodeNum);
    default: return Padded(c.TCPPlayer[row - RowAddress1]);
    }
}

void DrawValues() {
    for (int row = FirstRow; row <= LastRow; row++) {
        SetForeground(0);
        SetBackground(4);
        GotoXY(ValueColumn, row);
        WriteText(ValueText(row));
    }
}

// The hint texts are 16 characters wide without their colour code, so writing 16 blanks at the
// same place removes the hint of the row just left.
void DrawHint(int row) {
    SetBackground(4);
    GotoXY(1, HintRow);
    WriteColourText(std::string(16, ' '), true);
    const char* hint = nullptr;
    if (row == RowSocket)
        hint = "\x03"
               "14  <F2> Random   ";
    if (row == RowPhone)
        hint = "\x03"
               "14 <F2> PhoneBook ";
    if (row >= RowAddress1)
        hint = "\x03"
               "14<F2> AddressBook";
    if (hint == nullptr) return;
    GotoXY(1, HintRow);
    WriteColourText(hint, true);
}

// The Old/New edit box of the screen, light magenta on magenta; typing is upper-cased.
std::string NetworkEditBox(const std::string& title, const std::string& oldValue,
                           const std::string& newTail, int width, bool wide) {
    return EditBox(title, oldValue, newTail, width, true, 13, 5, wide ? 15 : 20, wide ? 65 : 60);
}

// Zero means no limit, and the launch then writes no -TIMER line. A number above 999 also becomes
// 0 rather than being cut to the maximum.
void EditTimeLimit() {
    uint16_t t = Config.Timer;
    std::string old = t == 0 ? "<NONE>     " : IntToText(t) + " Minute" + (t >= 2 ? "s" : " ");
    std::string text =
        NetworkEditBox("Time Limit", PadText(old, 11, 0, ' '), "    Minutes", 3, false);
    if (text == AbortMarker) return;
    int32_t v = ParseNumber(text);
    Config.Timer = v >= 0 && v <= 999 ? static_cast<uint16_t>(v) : 0;
}

// 60000 is the highest socket kept; 60001 is stored as 0, which makes the launch leave out -PORT.
void EditSocket() {
    std::string old = PadText(IntToText(Config.IPXSocket), 5, 0, ' ');
    std::string text = NetworkEditBox("IPX Socket", old, "     ", 5, false);
    if (text == AbortMarker) return;
    int32_t v = ParseNumber(text);
    Config.IPXSocket = v >= 0 && v <= 60000 ? static_cast<uint16_t>(v) : 0;
}

// The wide box of the phone number and the node addresses; an empty entry is taken too.
void EditAddress(const std::string& title, std::string& value) {
    // The form of the entry is not checked here. Node addresses are tested at launch, where a bad
    // one refuses the start, and an empty one is left out of the command line.
    std::string text =
        NetworkEditBox(title, Padded(value), std::string(AddressWidth, ' '), AddressWidth, true);
    if (text != AbortMarker) value = text;
}

void ChangeRow(int row) {
    ConfigRecord& c = Config;
    // Stops edits on rows that do not apply, so the cases below need no test of the game type.
    if (!RowBright(row)) return;
    switch (row) {
    case RowPlayType:
        // The time limit applies only outside cooperative play, so its label may have to change
        // brightness after the choice.
        ChoosePlayType();
        DrawLabel(RowTimeLimit);
        break;
    case RowTimeLimit: EditTimeLimit(); break;
    case RowPlayers: ChoosePlayers(); break;
    case RowSocket: EditSocket(); break;
    case RowConnectType:
        // The phone number matters only for call type 1, hence the redraw of its label.
        ChooseCallType();
        DrawLabel(RowPhone);
        break;
    case RowComPort: ChooseComPort(); break;
    case RowPhone: EditAddress("Phone Number", c.PhoneNum); break;
    case RowNode: {
        // The old own row is brightened before the choice, while OwnNodeRow still points at it;
        // afterwards the same call gives the new row, which is dimmed. Going from node 2 to 3
        // brightens row 18 and dims row 19. If the node stays the same, its row is simply dimmed
        // again.
        DrawLabelAs(OwnNodeRow(), true);
        ChooseNode();
        DrawLabel(OwnNodeRow());
        break;
    }
    default: {
        std::string title = "Node #" + IntToText(row - RowAddress1 + 1) + " Address";
        EditAddress(title, c.TCPPlayer[row - RowAddress1]);
        break;
    }
    }
}

// F2: a random socket, or a number from the phone book or the address book.
void PickForRow(int row) {
    ConfigRecord& c = Config;
    if (row == RowSocket && c.GameType == Ipx) {
        // Static, so the generator is seeded once per run and later presses continue its sequence.
        // The range 0-59999 stays inside what EditSocket accepts.
        static std::mt19937 generator{std::random_device{}()};
        c.IPXSocket =
            static_cast<uint16_t>(std::uniform_int_distribution<int>(0, 59999)(generator));
    } else if (row == RowPhone && RowBright(row)) {
        c.PhoneNum = PhoneBook(c.PhoneNum).substr(0, AddressWidth);
    } else if (row >= RowAddress1 && RowBright(row)) {
        // A reference into Config, so the book's answer replaces the entry at once. The old value
        // goes in as the argument before the assignment happens.
        std::string& entry = c.TCPPlayer[row - RowAddress1];
        entry = AddressBook(entry).substr(0, AddressWidth);
    }
}

void DrawNetworkWindow(int index) {
    const WadRecord& r = WadTable[index];
    // A game type outside 1-4 uses the empty name instead of reading past TypeNames.
    int type = Config.GameType >= 1 && Config.GameType <= 4 ? Config.GameType : 0;
    DrawWindow({.Style = DoubleFrame,
                .X1 = 5,
                .Y1 = 5,
                .X2 = 76,
                .Y2 = 23,
                .Fg = 12,
                .Bg = 4,
                .Title = std::string(TypeNames[type]) + " Game Options",
                .Footer = "<\x18\x19> Move, <ENTER> Change, <F10> Launch!, <ESC> Back Up"});
    GotoXY(1, 7);
    WriteColourText("\x03"
                    "00 " +
                        r.FileName.Get() + ".WAD (" + GroupThousands(r.Size, ',') + "k)",
                    true);
    for (int row = FirstRow; row <= LastRow; row++) DrawLabel(row);
}

// Accepts 1-65535 in plain digits. The length test comes before std::stol, so the number cannot
// overflow; "65536" passes the length test but fails the range, and a sign or blank fails the
// digit test.
bool ValidPort(const std::string& digits) {
    if (digits.empty() || digits.size() > 5) return false;
    for (char c : digits)
        if (c < '0' || c > '9') return false;
    long v = std::stol(digits);
    return v >= 1 && v <= 65535;
}

bool IsIpv4(const std::string& text) {
    int parts = 0;
    size_t start = 0;
    for (;;) {
        size_t dot = text.find('.', start);
        std::string part =
            text.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (part.empty() || part.size() > 3) return false;
        for (char c : part)
            if (c < '0' || c > '9') return false;
        if (std::stoi(part) > 255) return false;
        parts++;
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return parts == 4;
}

// One to four hex digits in either case; the edit box upper-cases, but a configuration file may
// hold lower case.
bool IsHexGroup(const std::string& g) {
    if (g.empty() || g.size() > 4) return false;
    for (char c : g)
        if (!((c >= '0' && c <= '9') || (AsciiUpper(c) >= 'A' && AsciiUpper(c) <= 'F')))
            return false;
    return true;
}

bool IsIpv6(const std::string& text) {
    size_t gap = text.find("::");
    // Only one "::" may appear. Searching from gap + 1 also catches ":::", whose second pair
    // overlaps the first.
    if (gap != std::string::npos && text.find("::", gap + 1) != std::string::npos) return false;
    std::vector<std::string> groups;
    // Adds the groups of one side of the gap to the shared list, where only their number counts.
    // An empty side is fine, as in "::1", but an empty group inside a side fails in IsHexGroup.
    auto split = [&groups](const std::string& part) {
        if (part.empty()) return true;
        size_t start = 0;
        for (;;) {
            size_t colon = part.find(':', start);
            std::string g =
                part.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
            // An IPv4 tail (::FFFF:10.0.0.1) counts as two groups.
            if (colon == std::string::npos && g.find('.') != std::string::npos) {
                // The two zeros are placeholders for the 32 bits of the IPv4 part, keeping the
                // total comparable with eight.
                if (!IsIpv4(g)) return false;
                groups.push_back("0");
                groups.push_back("0");
                return true;
            }
            if (!IsHexGroup(g)) return false;
            groups.push_back(g);
            if (colon == std::string::npos) return true;
            start = colon + 1;
        }
    };
    // Without a gap exactly eight groups are needed. With one, fewer than eight must be written
    // out, so the gap stands for at least one: "FE80::1" has two. The size is read last, after
    // both sides have been added.
    if (gap == std::string::npos) return split(text) && groups.size() == 8;
    return split(text.substr(0, gap)) && split(text.substr(gap + 2)) && groups.size() < 8;
}

// Labels of 1-63 letters, digits and inner hyphens, 253 characters in total. A trailing dot is
// refused because it leaves an empty label.
bool IsHostName(const std::string& text) {
    if (text.empty() || text.size() > 253) return false;
    size_t start = 0;
    bool allDigitsAndDots = true;
    for (;;) {
        size_t dot = text.find('.', start);
        std::string label =
            text.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-')
            return false;
        for (char c : label) {
            bool digit = c >= '0' && c <= '9';
            bool letter = AsciiUpper(c) >= 'A' && AsciiUpper(c) <= 'Z';
            if (!digit && !letter && c != '-') return false;
            if (!digit) allDigitsAndDots = false;
        }
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    // Digits and dots alone are an IPv4 address or nothing.
    return !allDigitsAndDots;
}

} // namespace

// Steps up one line, wrapping from 9 to 20, then jumps over the rows the game type does not use.
// For a modem, Up on row 13 gives 12 and then 10; Up on row 9 gives 20 and then 15 when calling,
// otherwise 14.
int NetworkRowUp(int row) {
    const ConfigRecord& c = Config;
    row = row == FirstRow ? LastRow : row - 1;
    switch (c.GameType) {
    case Ipx:
        if (row == 20) row = 12;
        break;
    case Modem:
        if (row == 12) row = 10;
        if (row == 20) row = c.CallType == 1 ? 15 : 14;
        break;
    case Serial:
        if (row == 13) row = 10;
        if (row == 20) row = 14;
        break;
    case Tcp:
        if (row == 15) row = 10;
        // Skips the player's own node. With node 4, Up from row 9 reaches 20 and moves to 19; with
        // node 1, Up from 18 moves past 17 to 16.
        if (row >= RowAddress1 && row == OwnNodeRow()) row--;
        break;
    default: break;
    }
    // Tested last because the jumps above can land on the time limit. In cooperative play, Up from
    // row 13 for a modem goes through 12 and 10 to 9.
    if (row == RowTimeLimit && c.PlayType == 0) row = RowPlayType;
    return row;
}

// Steps down one line and skips unused rows, wrapping to 9 after the last used one: row 12 for
// IPX, 14 or 15 for a modem, 14 for serial.
int NetworkRowDown(int row) {
    const ConfigRecord& c = Config;
    row = row == LastRow ? FirstRow : row + 1;
    switch (c.GameType) {
    case Ipx:
        if (row == 13) row = 9;
        break;
    case Modem:
        if (row == 11) row = 13;
        if (row == 15 && c.CallType != 1) row = 9;
        if (row == 16) row = 9;
        break;
    case Serial:
        if (row == 11) row = 14;
        if (row == 15) row = 9;
        break;
    case Tcp:
        if (row == 11) row = 16;
        // The own-node skip must precede the test for 21: with node 4, Down from 19 gives 20, then
        // 21, then 9.
        if (row == OwnNodeRow()) row++;
        if (row == 21) row = 9;
        break;
    default: break;
    }
    // In cooperative play Down from row 9 lands here and goes on to the first row special to the
    // game type.
    if (row == RowTimeLimit && c.PlayType == 0) {
        switch (c.GameType) {
        case Ipx: row = 11; break;
        case Modem: row = 13; break;
        case Serial: row = 14; break;
        case Tcp: row = 16; break;
        default: break;
        }
    }
    return row;
}

// Accepts an IPv4 address or host name with an optional port, a bare IPv6 address, or a bracketed
// one with an optional port. Each branch lets through only a fixed set of characters, so blanks
// and batch operators are refused. An empty text is refused too; the launch skips empty entries
// before asking.
bool IsNetworkAddress(const std::string& text) {
    std::string host = text;
    if (!host.empty() && host.front() == '[') {
        size_t close = host.find(']');
        if (close == std::string::npos) return false;
        // What follows the bracket must be nothing or a colon and a port: "[::1]" and "[::1]:80"
        // pass, "[::1]80" does not.
        std::string rest = host.substr(close + 1);
        if (!rest.empty() && (rest.front() != ':' || !ValidPort(rest.substr(1)))) return false;
        return IsIpv6(host.substr(1, close - 1));
    }
    size_t colon = host.find(':');
    if (colon != std::string::npos && host.find(':', colon + 1) != std::string::npos)
        return IsIpv6(host);
    if (colon != std::string::npos) {
        if (!ValidPort(host.substr(colon + 1))) return false;
        host = host.substr(0, colon);
    }
    return IsIpv4(host) || IsHostName(host);
}

bool NetworkOptions(int index) {
    ConfigRecord& c = Config;
    // The other connection types do not use the player count row, so the count is fixed at two,
    // replacing whatever was set for IPX.
    if (c.GameType > 1) c.NumPlayers = 2;
    DrawNetworkWindow(index);
    int row = FirstRow;
    bool result = false;
    bool leave = false;
    while (!leave) {
        DrawValues();
        HighlightBar(row, BarLeft, BarRight);
        DrawHint(row);
        KeyCode key = ReadKeyCode(static_cast<uint8_t>(AsciiUpper(static_cast<char>(WaitKey()))));
        if (!key.Extended) {
            if (key.Code == KeyEnter || key.Code == KeySpace) {
                ChangeRow(row);
            } else if (key.Code == KeyEsc) {
                leave = true;
            }
            continue;
        }
        switch (key.Code) {
        case ScanUp:
            // The bar is painted over at the old row before row changes; the next pass highlights
            // the new one.
            PaintBar(row, BarLeft, BarRight, 0, 4);
            row = NetworkRowUp(row);
            break;
        case ScanDown:
            PaintBar(row, BarLeft, BarRight, 0, 4);
            row = NetworkRowDown(row);
            break;
        case ScanF2: PickForRow(row); break;
        case ScanF10:
            result = true;
            leave = true;
            // The record is published before returning, so the other players can take the settings
            // over before this side launches. A local cursor carries the index, leaving the list's
            // own cursor alone.
            if (c.GameType == Ipx) {
                ListCursor at;
                at.CursorIndex = static_cast<uint16_t>(index);
                AutoSync(0, at);
            }
            break;
        // Remaining extended keys go to the WAD functions, as on the Game Options screen.
        default: RunWadKey(index, key.Code); break;
        }
    }
    return result;
}
