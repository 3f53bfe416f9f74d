// The table of terminal key sequences (xterm, tmux, screen, rxvt, Linux console) and the
// matcher that turns terminal input into PC key bytes.
#include "platform/keymap.h"

#include <cstring>

#include "platform/cp437.h"

namespace {

// A PC key: its scan codes plain and with Shift, Ctrl and Alt; or a plain character.
struct PcKey {
    uint8_t Plain, Shift, Ctrl, Alt;
    bool Character;
};

constexpr PcKey KeyUp{72, 72, 141, 152, false};
constexpr PcKey KeyDown{80, 80, 145, 160, false};
constexpr PcKey KeyLeft{75, 75, 115, 155, false};
constexpr PcKey KeyRight{77, 77, 116, 157, false};
constexpr PcKey KeyHome{71, 71, 119, 151, false};
constexpr PcKey KeyEnd{79, 79, 117, 159, false};
constexpr PcKey KeyPgUp{73, 73, 132, 153, false};
constexpr PcKey KeyPgDn{81, 81, 118, 161, false};
constexpr PcKey KeyIns{82, 82, 146, 162, false};
constexpr PcKey KeyDel{83, 83, 147, 163, false};
constexpr PcKey KeyShiftTab{15, 15, 15, 15, false};
constexpr PcKey KeyF1{59, 84, 94, 104, false};
constexpr PcKey KeyF2{60, 85, 95, 105, false};
constexpr PcKey KeyF3{61, 86, 96, 106, false};
constexpr PcKey KeyF4{62, 87, 97, 107, false};
constexpr PcKey KeyF5{63, 88, 98, 108, false};
constexpr PcKey KeyF6{64, 89, 99, 109, false};
constexpr PcKey KeyF7{65, 90, 100, 110, false};
constexpr PcKey KeyF8{66, 91, 101, 111, false};
constexpr PcKey KeyF9{67, 92, 102, 112, false};
constexpr PcKey KeyF10{68, 93, 103, 113, false};
constexpr PcKey KeyF11{133, 135, 137, 139, false};
constexpr PcKey KeyF12{134, 136, 138, 140, false};

constexpr PcKey Char(char c) {
    uint8_t b = static_cast<uint8_t>(c);
    return {b, b, b, b, true};
}

// A terminal sequence after its ESC, in canonical form: CSI keys as "[" + final letter or
// "[" + number + "~" (modifier parameters removed), SS3 keys as "O" + final letter.
struct TerminalKey {
    const char* Sequence;
    PcKey Key;
};

constexpr TerminalKey TerminalKeys[] = {
    // Cursor keys: normal mode (ESC [) and application mode (ESC O).
    {"[A", KeyUp},
    {"[B", KeyDown},
    {"[C", KeyRight},
    {"[D", KeyLeft},
    {"OA", KeyUp},
    {"OB", KeyDown},
    {"OC", KeyRight},
    {"OD", KeyLeft},
    // Home and End: xterm (ESC [ H, ESC O H), VT220/tmux/screen (1~ 4~), rxvt (7~ 8~).
    {"[H", KeyHome},
    {"[F", KeyEnd},
    {"OH", KeyHome},
    {"OF", KeyEnd},
    {"[1~", KeyHome},
    {"[4~", KeyEnd},
    {"[7~", KeyHome},
    {"[8~", KeyEnd},
    // The editing keys.
    {"[2~", KeyIns},
    {"[3~", KeyDel},
    {"[5~", KeyPgUp},
    {"[6~", KeyPgDn},
    // F1-F4: xterm/tmux (ESC O P), with modifiers xterm sends ESC [ 1 ; m P.
    {"OP", KeyF1},
    {"OQ", KeyF2},
    {"OR", KeyF3},
    {"OS", KeyF4},
    {"[P", KeyF1},
    {"[Q", KeyF2},
    {"[R", KeyF3},
    {"[S", KeyF4},
    // F1-F12 as VT220 numbers (rxvt and screen use 11~-14~ for F1-F4).
    {"[11~", KeyF1},
    {"[12~", KeyF2},
    {"[13~", KeyF3},
    {"[14~", KeyF4},
    {"[15~", KeyF5},
    {"[17~", KeyF6},
    {"[18~", KeyF7},
    {"[19~", KeyF8},
    {"[20~", KeyF9},
    {"[21~", KeyF10},
    {"[23~", KeyF11},
    {"[24~", KeyF12},
    // F1-F5 on the Linux console.
    {"[[A", KeyF1},
    {"[[B", KeyF2},
    {"[[C", KeyF3},
    {"[[D", KeyF4},
    {"[[E", KeyF5},
    {"[Z", KeyShiftTab},
    // The numeric keypad in application mode.
    {"OM", Char(13)},
    {"Oj", Char('*')},
    {"Ok", Char('+')},
    {"Om", Char('-')},
    {"On", Char('.')},
    {"Oo", Char('/')},
    {"Op", Char('0')},
    {"Oq", Char('1')},
    {"Or", Char('2')},
    {"Os", Char('3')},
    {"Ot", Char('4')},
    {"Ou", Char('5')},
    {"Ov", Char('6')},
    {"Ow", Char('7')},
    {"Ox", Char('8')},
    {"Oy", Char('9')},
};

// PC scan codes of Alt with the letters A-Z.
constexpr uint8_t AltLetterScan[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                       49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

constexpr int ModifierShift = 1, ModifierAlt = 2, ModifierCtrl = 4;
constexpr uint8_t Esc = 0x1B;

KeyMatch Wait() {
    return {0, 0, {0, 0}};
}
KeyMatch Ignore(int consumed) {
    return {consumed, 0, {0, 0}};
}
KeyMatch Byte(int consumed, uint8_t b) {
    return {consumed, 1, {b, 0}};
}
KeyMatch Extended(int consumed, uint8_t scan) {
    return {consumed, 2, {0, scan}};
}

KeyMatch Produce(int consumed, const PcKey& key, int modifiers) {
    if (key.Character) return Byte(consumed, key.Plain);
    if (modifiers & ModifierCtrl) return Extended(consumed, key.Ctrl);
    if (modifiers & ModifierAlt) return Extended(consumed, key.Alt);
    if (modifiers & ModifierShift) return Extended(consumed, key.Shift);
    return Extended(consumed, key.Plain);
}

const PcKey* FindKey(const std::string& canonical) {
    for (const TerminalKey& k : TerminalKeys) {
        if (canonical == k.Sequence) return &k.Key;
    }
    return nullptr;
}

// Outcome of reading a CSI or SS3 sequence that starts with '[' or 'O' (after its ESC).
struct Sequence {
    enum { Incomplete, Known, Unknown, NotSequence } Status;
    int Length; // bytes of the sequence after the ESC
    const PcKey* Key;
    int Modifiers;
};

// Reads the xterm modifier parameter (1 + Shift 1 + Alt 2 + Ctrl 4 + Meta 8) as bits.
int ModifierBits(int parameter) {
    if (parameter < 2) return 0;
    int bits = parameter - 1;
    int result = bits & (ModifierShift | ModifierAlt | ModifierCtrl);
    if (bits & 8) result |= ModifierAlt; // Meta counts as Alt
    return result;
}

Sequence ReadSequence(const uint8_t* s, int length) {
    constexpr int MaxSequence = 32;
    if (length < 2) return {Sequence::Incomplete, 0, nullptr, 0};
    if (s[0] == 'O') {
        // SS3: optional modifier digits (ESC O 5 P), then one final byte.
        int i = 1;
        int modifier = 0;
        while (i < length && s[i] >= '0' && s[i] <= '9' && i < MaxSequence) {
            modifier = modifier * 10 + (s[i] - '0');
            i++;
        }
        if (i >= length) return {Sequence::Incomplete, 0, nullptr, 0};
        if (s[i] < 0x40 || s[i] > 0x7E) return {Sequence::NotSequence, 0, nullptr, 0};
        std::string canonical = "O";
        canonical += static_cast<char>(s[i]);
        const PcKey* key = FindKey(canonical);
        return {key ? Sequence::Known : Sequence::Unknown, i + 1, key, ModifierBits(modifier)};
    }
    // CSI. The Linux console's F1-F5 are ESC [ [ letter.
    if (s[1] == '[') {
        if (length < 3) return {Sequence::Incomplete, 0, nullptr, 0};
        std::string canonical = "[[";
        canonical += static_cast<char>(s[2]);
        const PcKey* key = FindKey(canonical);
        return {key ? Sequence::Known : Sequence::Unknown, 3, key, 0};
    }
    int i = 1;
    std::string parameters;
    while (i < length && s[i] >= 0x20 && s[i] <= 0x3F) {
        if (i >= MaxSequence) return {Sequence::Unknown, i, nullptr, 0};
        parameters += static_cast<char>(s[i]);
        i++;
    }
    if (i >= length) return {Sequence::Incomplete, 0, nullptr, 0};
    uint8_t final = s[i];
    if (final < 0x40 || final > 0x7E) return {Sequence::NotSequence, 0, nullptr, 0};
    // Split "p1;p2" into the key number and the modifier.
    std::string first = parameters;
    int modifier = 0;
    size_t semicolon = parameters.find(';');
    if (semicolon != std::string::npos) {
        first = parameters.substr(0, semicolon);
        for (size_t j = semicolon + 1;
             j < parameters.size() && parameters[j] >= '0' && parameters[j] <= '9'; j++)
            modifier = modifier * 10 + (parameters[j] - '0');
    }
    std::string canonical = "[";
    if (final == '~')
        canonical += first;
    else if (!first.empty() && first != "1")
        canonical += "?"; // not a key sequence we know
    canonical += static_cast<char>(final);
    const PcKey* key = FindKey(canonical);
    return {key ? Sequence::Known : Sequence::Unknown, i + 1, key, ModifierBits(modifier)};
}

// Alt with a plain byte (ESC then the byte), when the PC has a code for it.
int AltScan(uint8_t b) {
    if (b >= 'a' && b <= 'z') return AltLetterScan[b - 'a'];
    if (b >= 'A' && b <= 'Z') return AltLetterScan[b - 'A'];
    if (b >= '1' && b <= '9') return 120 + (b - '1');
    if (b == '0') return 129;
    if (b == '-') return 130;
    if (b == '=') return 131;
    return -1;
}

// A UTF-8 character typed on the terminal, as a code-page-437 byte when one shows it.
KeyMatch MatchUtf8(const uint8_t* input, int length, bool complete) {
    uint8_t lead = input[0];
    int need;
    char32_t code;
    if ((lead & 0xE0) == 0xC0)
        need = 2, code = lead & 0x1F;
    else if ((lead & 0xF0) == 0xE0)
        need = 3, code = lead & 0x0F;
    else if ((lead & 0xF8) == 0xF0)
        need = 4, code = lead & 0x07;
    else
        return Ignore(1);
    for (int i = 1; i < need; i++) {
        if (i >= length) return complete ? Ignore(i) : Wait();
        if ((input[i] & 0xC0) != 0x80) return Ignore(i);
        code = (code << 6) | (input[i] & 0x3F);
    }
    int b = UnicodeToCp437(code);
    // Only the upper half: the lower glyphs would read as control keys.
    if (b < 0x80) return Ignore(need);
    return Byte(need, static_cast<uint8_t>(b));
}

KeyMatch MatchPlainByte(const uint8_t* input, int length, bool complete) {
    uint8_t b = input[0];
    switch (b) {
    case 0x7F:
    case 0x08: return Byte(1, 8); // Backspace
    case 0x0A:
    case 0x0D: return Byte(1, 13);    // Enter
    case 0x00: return Extended(1, 3); // Ctrl-@ / Ctrl-Space, as on the PC
    default: break;
    }
    if (b < 0x80) return Byte(1, b);
    return MatchUtf8(input, length, complete);
}

} // namespace

// A mouse report after ESC [: "M" and three bytes of 32 + button, column and row (X10), or
// "<button;column;row" and "M" (press) or "m" (release) (SGR 1006). Consumed 0 while it can
// still grow; a report that makes no sense is consumed and ignored.
KeyMatch MatchMouseReport(const uint8_t* input, int length, bool complete) {
    KeyMatch m = Ignore(0);
    int button = 0;
    if (input[2] == 'M') {
        if (length < 6) return complete ? Ignore(length) : Wait();
        button = input[3] - 32;
        m.Report.X = input[4] - 32;
        m.Report.Y = input[5] - 32;
        m.Report.Press = (button & 3) != 3 || (button & 64) != 0;
        m.Consumed = 6;
    } else {
        // The parameter bytes up to the final byte, as any CSI sequence has them.
        int values[3] = {0, 0, 0};
        int field = 0, i = 3;
        bool wellFormed = true;
        constexpr int MaxReport = 24;
        for (; i < length && input[i] >= 0x30 && input[i] <= 0x3F; i++) {
            uint8_t c = input[i];
            if (i >= MaxReport) return Ignore(i);
            if (c >= '0' && c <= '9') {
                if (field < 3 && values[field] < 10000)
                    values[field] = values[field] * 10 + (c - '0');
            } else if (c == ';') {
                field++;
            } else {
                wellFormed = false;
            }
        }
        if (i >= length) return complete ? Ignore(length) : Wait();
        if (!wellFormed || field != 2 || (input[i] != 'M' && input[i] != 'm')) return Ignore(i + 1);
        button = values[0];
        m.Report.X = values[1];
        m.Report.Y = values[2];
        m.Report.Press = input[i] == 'M';
        m.Consumed = i + 1;
    }
    m.Report.Motion = (button & 32) != 0;
    m.Report.Button = button & 64 ? 64 + (button & 1) : button & 3;
    m.Mouse = m.Report.X >= 1 && m.Report.Y >= 1;
    return m;
}

KeyMatch MatchTerminalKeys(const uint8_t* input, int length, bool complete) {
    if (length <= 0) return Wait();
    if (input[0] != Esc) return MatchPlainByte(input, length, complete);
    if (length == 1) return complete ? Byte(1, 27) : Wait();

    uint8_t next = input[1];
    if (next == '[' && length >= 3 && (input[2] == 'M' || input[2] == '<'))
        return MatchMouseReport(input, length, complete);
    if (next == '[' || next == 'O') {
        Sequence s = ReadSequence(input + 1, length - 1);
        switch (s.Status) {
        case Sequence::Known: return Produce(1 + s.Length, *s.Key, s.Modifiers);
        case Sequence::Unknown: return Ignore(1 + s.Length);
        case Sequence::Incomplete:
            if (!complete) return Wait();
            break;
        case Sequence::NotSequence: break;
        }
        // ESC O on its own is Alt-O; ESC [ is Esc then '['.
        if (next == 'O' && length == 2) return Extended(2, AltLetterScan['o' - 'a']);
        return Byte(1, 27);
    }
    if (next == Esc) {
        // ESC ESC [ ... is Alt with a key sequence (rxvt, and xterm with metaSendsEscape).
        if (length == 2) return complete ? Byte(1, 27) : Wait();
        if (input[2] == '[' || input[2] == 'O') {
            Sequence s = ReadSequence(input + 2, length - 2);
            if (s.Status == Sequence::Known)
                return Produce(2 + s.Length, *s.Key, s.Modifiers | ModifierAlt);
            if (s.Status == Sequence::Incomplete && !complete) return Wait();
        }
        return Byte(1, 27);
    }
    int scan = AltScan(next);
    if (scan >= 0) return Extended(2, static_cast<uint8_t>(scan));
    return Byte(1, 27);
}

std::vector<uint8_t> TranslateTerminalKeys(const std::string& input) {
    std::vector<uint8_t> out;
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(input.data());
    int length = static_cast<int>(input.size());
    int at = 0;
    while (at < length) {
        KeyMatch m = MatchTerminalKeys(bytes + at, length - at, true);
        if (m.Consumed <= 0) break; // cannot happen with complete set; guards the loop
        for (int i = 0; i < m.Count; i++) out.push_back(m.Bytes[i]);
        at += m.Consumed;
    }
    return out;
}
