// Text and number formatting: padding, upper case, lenient parsing, thousands, hex and bits.
#include "util/textnum.h"

#include <charconv>
#include <cstdint>

namespace {

const char BitDigits[] = "01";
const char HexDigits[] = "0123456789ABCDEF";

std::string CutText(std::string text) {
    if (text.size() > MaxTextLength) text.resize(MaxTextLength);
    return text;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

size_t SkipBlanks(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') i++;
    return i;
}

} // namespace

std::string PadText(const std::string& text, int width, int side, char fill) {
    if (width <= 0 || text.size() >= static_cast<size_t>(width)) return text;
    std::string padding(static_cast<size_t>(width) - text.size(), fill);
    return CutText(side == 0 ? padding + text : text + padding);
}

std::string CentreLine(const std::string& text) {
    int front = 39 - static_cast<int>(text.size() / 2);
    std::string line = front > 0 ? std::string(static_cast<size_t>(front), ' ') + text : text;
    return PadText(line, 79, 1, ' ');
}

std::string IntToText(int32_t n) {
    return std::to_string(n);
}

int32_t ParseNumber(const std::string& text) {
    // Blanks, a sign, then decimal digits or "$" and hex digits; the value of the digits read
    // before the first character that does not fit (or would leave the 32-bit range).
    size_t i = SkipBlanks(text);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int64_t value = 0;
    if (i < text.size() && text[i] == '$') {
        i++;
        for (; i < text.size() && HexDigitValue(text[i]) >= 0; i++) {
            int64_t next = value * 16 + HexDigitValue(text[i]);
            if (next > 0xFFFFFFFFLL) break;
            value = next;
        }
        uint32_t bits = static_cast<uint32_t>(value);
        if (negative) bits = 0u - bits;
        return static_cast<int32_t>(bits);
    }
    const int64_t limit = negative ? 2147483648LL : 2147483647LL;
    for (; i < text.size() && IsDigit(text[i]); i++) {
        int64_t next = value * 10 + (text[i] - '0');
        if (next > limit) break;
        value = next;
    }
    return static_cast<int32_t>(negative ? -value : value);
}

double ParseReal(const std::string& text) {
    // The longest leading part of the form [sign] digits [. digits] [e [sign] digits].
    size_t i = SkipBlanks(text);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    const size_t start = i;
    size_t digits = 0;
    while (i < text.size() && IsDigit(text[i])) i++, digits++;
    size_t end = i;
    if (i < text.size() && text[i] == '.') {
        i++;
        while (i < text.size() && IsDigit(text[i])) i++, digits++;
        if (digits > 0) end = i;
    }
    if (digits == 0) return 0.0;
    size_t mantissaEnd = end;
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        size_t j = end + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) j++;
        size_t expStart = j;
        while (j < text.size() && IsDigit(text[j])) j++;
        if (j > expStart) end = j;
    }
    std::string number = text.substr(start, end - start);
    if (!number.empty() && number[0] == '.') number = "0" + number;
    double value = 0.0;
    auto parsed = std::from_chars(number.data(), number.data() + number.size(), value);
    if (parsed.ec != std::errc()) {
        // An exponent out of range: keep the mantissa alone.
        number = text.substr(start, mantissaEnd - start);
        if (number[0] == '.') number = "0" + number;
        value = 0.0;
        std::from_chars(number.data(), number.data() + number.size(), value);
    }
    return negative ? -value : value;
}

std::string GroupThousands(int32_t n, char sep) {
    // Separators go in from the right at fixed places counted on the growing text; a
    // separator that lands in front is removed again. Only sizes and counts are passed, so a
    // negative number keeps the separator after its minus sign.
    std::string t = IntToText(n);
    auto insertAt = [&](int position) { // 1-based, as the text grows
        if (position < 1) position = 1;
        t.insert(static_cast<size_t>(position - 1), 1, sep);
    };
    insertAt(static_cast<int>(t.size()) - 2);
    if (t.size() > 6) insertAt(static_cast<int>(t.size()) - 6);
    if (t.size() > 10) insertAt(static_cast<int>(t.size()) - 10);
    if (!t.empty() && t[0] == sep) t.erase(0, 1);
    return t;
}

std::string BitText16(uint16_t w) {
    std::string text;
    for (int bit = 15; bit >= 0; bit--) text += BitDigits[(w >> bit) & 1];
    return text;
}

std::string BitText8(uint8_t b) {
    std::string text;
    for (int bit = 7; bit >= 0; bit--) text += BitDigits[(b >> bit) & 1];
    return text;
}

std::string HexText16(uint16_t w) {
    return HexText8(static_cast<uint8_t>(w >> 8)) + HexText8(static_cast<uint8_t>(w & 0xFF));
}

std::string HexText8(uint8_t b) {
    return std::string{HexDigits[b >> 4], HexDigits[b & 0x0F]};
}

uint32_t HexValue(const std::string& text) {
    // Digit by digit from the right; other characters count as 0. Wraps to 32 bits.
    uint32_t sum = 0, power = 1;
    for (size_t k = text.size(); k-- > 0;) {
        int d = HexDigitValue(text[k]);
        if (d > 0) sum += static_cast<uint32_t>(d) * power;
        power *= 16;
    }
    return sum;
}

uint16_t MakeWord(uint8_t high, uint8_t low) {
    return static_cast<uint16_t>(high * 256 + low);
}

void CycleValue(uint8_t& v, uint8_t resetTo, uint8_t limit, uint8_t step) {
    v = static_cast<uint8_t>((v + step) % 256);
    if (v > limit) v = resetTo;
}
