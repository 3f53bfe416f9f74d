// Terminal key sequences to PC key bytes, as a table of what xterm, tmux and others send.
#include <gtest/gtest.h>

#include "platform/keymap.h"

namespace {

struct KeyCase {
    const char* Name;
    std::string Input;
    std::vector<uint8_t> Expected;
};

const std::string E = "\x1b";

const KeyCase KeyCases[] = {
    // Cursor keys in normal and application mode.
    {"Up", E + "[A", {0, 72}},
    {"Down", E + "[B", {0, 80}},
    {"Right", E + "[C", {0, 77}},
    {"Left", E + "[D", {0, 75}},
    {"Up (application)", E + "OA", {0, 72}},
    {"Left (application)", E + "OD", {0, 75}},
    // Home and End in every form.
    {"Home ESC[H", E + "[H", {0, 71}},
    {"End ESC[F", E + "[F", {0, 79}},
    {"Home ESC OH", E + "OH", {0, 71}},
    {"End ESC OF", E + "OF", {0, 79}},
    {"Home ESC[1~", E + "[1~", {0, 71}},
    {"End ESC[4~", E + "[4~", {0, 79}},
    {"Home rxvt", E + "[7~", {0, 71}},
    {"End rxvt", E + "[8~", {0, 79}},
    {"PgUp", E + "[5~", {0, 73}},
    {"PgDn", E + "[6~", {0, 81}},
    {"Ins", E + "[2~", {0, 82}},
    {"Del", E + "[3~", {0, 83}},
    // Function keys: xterm/tmux F1-F4 as SS3, VT220 numbers, rxvt and the Linux console.
    {"F1", E + "OP", {0, 59}},
    {"F2", E + "OQ", {0, 60}},
    {"F3", E + "OR", {0, 61}},
    {"F4", E + "OS", {0, 62}},
    {"F1 rxvt", E + "[11~", {0, 59}},
    {"F4 rxvt", E + "[14~", {0, 62}},
    {"F5", E + "[15~", {0, 63}},
    {"F6", E + "[17~", {0, 64}},
    {"F7", E + "[18~", {0, 65}},
    {"F8", E + "[19~", {0, 66}},
    {"F9", E + "[20~", {0, 67}},
    {"F10", E + "[21~", {0, 68}},
    {"F1 linux", E + "[[A", {0, 59}},
    {"F5 linux", E + "[[E", {0, 63}},
    {"Shift-Tab", E + "[Z", {0, 15}},
    // Modified keys.
    {"Alt-F2 xterm", E + "[1;3Q", {0, 105}},
    {"Alt-F2 Esc prefix", E + E + "OQ", {0, 105}},
    {"Alt-F1", E + "[1;3P", {0, 104}},
    {"Alt-F10", E + "[21;3~", {0, 113}},
    {"Shift-F1", E + "[1;2P", {0, 84}},
    {"Ctrl-F10", E + "[21;5~", {0, 103}},
    {"Ctrl-Left", E + "[1;5D", {0, 115}},
    {"Ctrl-PgUp", E + "[5;5~", {0, 132}},
    {"Alt-Up", E + "[1;3A", {0, 152}},
    {"Shift-Up", E + "[1;2A", {0, 72}},
    // Alt-letters (upper and lower case), Alt-digits.
    {"Alt-D", E + "d", {0, 32}},
    {"Alt-F", E + "f", {0, 33}},
    {"Alt-Q", E + "q", {0, 16}},
    {"Alt-P", E + "P", {0, 25}},
    {"Alt-A", E + "a", {0, 30}},
    {"Alt-Z", E + "z", {0, 44}},
    {"Alt-M", E + "m", {0, 50}},
    {"Alt-L", E + "l", {0, 38}},
    {"Alt-O", E + "O", {0, 24}},
    {"Alt-1", E + "1", {0, 120}},
    {"Alt-0", E + "0", {0, 129}},
    // Esc alone and followed by something that has no Alt code.
    {"lone Esc", E, {27}},
    {"Esc Esc", E + E, {27, 27}},
    {"Esc then [", E + "[", {27, '['}},
    {"Esc then space", E + " ", {27, ' '}},
    // Plain bytes: Ctrl letters are keys, Enter and Backspace in every form.
    {"Ctrl-A", "\x01", {1}},
    {"Ctrl-C", "\x03", {3}},
    {"Ctrl-Z", "\x1a", {26}},
    {"Ctrl-backslash", "\x1c", {28}},
    {"Tab", "\t", {9}},
    {"Enter CR", "\r", {13}},
    {"Enter LF", "\n", {13}},
    {"Backspace DEL", "\x7f", {8}},
    {"Backspace BS", "\x08", {8}},
    {"keypad Enter", E + "OM", {13}},
    {"keypad 5", E + "Ou", {'5'}},
    {"letters", "aZ ", {'a', 'Z', ' '}},
    // Typed UTF-8 characters become their code-page-437 bytes; others are dropped.
    {"e acute", "\xc3\xa9", {0x82}},
    {"u umlaut", "\xc3\xbc", {0x81}},
    {"euro sign dropped", "\xe2\x82\xac", {}},
    {"stray continuation byte", "\x80", {}},
    // Sequences the table does not know are swallowed whole, not typed as text.
    {"focus in", E + "[I", {}},
    {"unknown tilde key", E + "[99~", {}},
    // Several keys in one read.
    {"mixed", E + "[A" + "x" + E + "OP" + E + "d", {0, 72, 'x', 0, 59, 0, 32}},
};

TEST(KeyMap, TerminalSequencesGivePcKeys) {
    for (const KeyCase& c : KeyCases) {
        EXPECT_EQ(TranslateTerminalKeys(c.Input), c.Expected) << c.Name;
    }
}

// Before the Esc delay has passed, a possible start of a sequence waits for more bytes.
TEST(KeyMap, PrefixesWaitUntilComplete) {
    const std::string prefixes[] = {E,          E + "[", E + "O",     E + "[1", E + "[1;",
                                    E + "[1;3", E + E,   E + E + "O", E + "[[", "\xc3"};
    for (const std::string& p : prefixes) {
        const uint8_t* bytes = reinterpret_cast<const uint8_t*>(p.data());
        KeyMatch m = MatchTerminalKeys(bytes, static_cast<int>(p.size()), false);
        EXPECT_EQ(m.Consumed, 0) << "prefix of length " << p.size();
    }
    // Once complete, the first key is taken and only its bytes are used.
    std::string twoKeys = E + "[A" + E + "[B";
    KeyMatch m = MatchTerminalKeys(reinterpret_cast<const uint8_t*>(twoKeys.data()),
                                   static_cast<int>(twoKeys.size()), false);
    EXPECT_EQ(m.Consumed, 3);
    ASSERT_EQ(m.Count, 2);
    EXPECT_EQ(m.Bytes[0], 0);
    EXPECT_EQ(m.Bytes[1], 72);
}

} // namespace

namespace {

// Mouse reports in both encodings: the button, press or release, the cell; a report cut short
// waits for the rest, and none of its bytes becomes a key.
TEST(KeyMap, MouseReportsInBothEncodings) {
    struct Case {
        std::string Input;
        int Button;
        bool Press, Motion;
        int X, Y;
    } cases[] = {
        {"\x1b[<0;12;5M", 0, true, false, 12, 5},
        {"\x1b[<0;12;5m", 0, false, false, 12, 5},
        {"\x1b[<2;1;1M", 2, true, false, 1, 1},
        {"\x1b[<64;40;10M", 64, true, false, 40, 10},
        {"\x1b[<65;40;10M", 65, true, false, 40, 10},
        {"\x1b[<32;3;4M", 0, true, true, 3, 4},
        {"\x1b[<16;200;60M", 0, true, false, 200, 60}, // Ctrl held: still the left button
        {std::string("\x1b[M") + char(32) + char(32 + 12) + char(32 + 5), 0, true, false, 12, 5},
        {std::string("\x1b[M") + char(32 + 3) + char(32 + 12) + char(32 + 5), 3, false, false, 12,
         5},
        {std::string("\x1b[M") + char(32 + 2) + "!!", 2, true, false, 1, 1},
        {std::string("\x1b[M") + char(32 + 65) + "!!", 65, true, false, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Input.substr(1));
        const uint8_t* bytes = reinterpret_cast<const uint8_t*>(c.Input.data());
        int length = static_cast<int>(c.Input.size());
        KeyMatch m = MatchTerminalKeys(bytes, length, false);
        ASSERT_TRUE(m.Mouse);
        EXPECT_EQ(m.Consumed, length);
        EXPECT_EQ(m.Count, 0);
        EXPECT_EQ(m.Report.Button, c.Button);
        EXPECT_EQ(m.Report.Press, c.Press);
        EXPECT_EQ(m.Report.Motion, c.Motion);
        EXPECT_EQ(m.Report.X, c.X);
        EXPECT_EQ(m.Report.Y, c.Y);
        // Cut short, it waits; once the Esc delay has passed, its bytes give no key.
        for (int cut = 3; cut < length; cut++) {
            EXPECT_EQ(MatchTerminalKeys(bytes, cut, false).Consumed, 0) << cut;
            KeyMatch late = MatchTerminalKeys(bytes, cut, true);
            EXPECT_EQ(late.Count, 0) << cut;
            EXPECT_FALSE(late.Mouse) << cut;
        }
        // A key after the report is read as itself.
        EXPECT_EQ(TranslateTerminalKeys(c.Input + "a"), (std::vector<uint8_t>{'a'}));
    }
    // Reports that make no sense give nothing, and what follows still reads.
    for (const char* bad : {"\x1b[<0;12M", "\x1b[<0;0;0M", "\x1b[<0;1;2;3M", "\x1b[<0;1;2x"}) {
        SCOPED_TRACE(bad + 1);
        EXPECT_EQ(TranslateTerminalKeys(std::string(bad) + "a"), (std::vector<uint8_t>{'a'}));
    }
}

} // namespace
