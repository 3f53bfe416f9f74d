// The one-decimal text of ratings and averages: decimal rounding of the shortest decimal form.
#include "util/ratingtext.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "util/textnum.h"

namespace {

// The significant digits and the decimal exponent of the shortest decimal form of a positive
// finite value: value = 0.digits x 10^point.
void ShortestDigits(double value, std::string& digits, int& point) {
    char text[48];
    for (int precision = 1; precision <= 17; precision++) {
        std::snprintf(text, sizeof text, "%.*e", precision - 1, value);
        if (std::strtod(text, nullptr) == value) break;
    }
    digits.clear();
    const char* p = text;
    for (; *p && *p != 'e'; p++)
        if (*p >= '0' && *p <= '9') digits += *p;
    point = (*p == 'e' ? std::atoi(p + 1) : 0) + 1;
}

} // namespace

std::string OneDecimalText(double value, int width) {
    if (!std::isfinite(value)) {
        char text[16];
        std::snprintf(text, sizeof text, "%.1f", value);
        return PadText(text, width, 0, ' ');
    }
    bool negative = value < 0;
    std::string digits = "0";
    int point = 1;
    if (value != 0) ShortestDigits(std::fabs(value), digits, point);
    // At least one digit before the point, and the first dropped digit after the decimal.
    while (point < 1) {
        digits.insert(0, 1, '0');
        point++;
    }
    size_t keep = static_cast<size_t>(point) + 1;
    if (digits.size() < keep + 1) digits.resize(keep + 1, '0');
    bool roundUp = digits[keep] >= '5';
    digits.resize(keep);
    if (roundUp) {
        size_t at = keep;
        while (at > 0 && digits[at - 1] == '9') digits[--at] = '0';
        if (at == 0) {
            digits.insert(0, 1, '1');
            point++;
        } else {
            digits[at - 1]++;
        }
    }
    std::string text = digits.substr(0, static_cast<size_t>(point)) + "." +
                       digits.substr(static_cast<size_t>(point));
    if (negative && digits.find_first_not_of('0') != std::string::npos) text = "-" + text;
    return PadText(text, width, 0, ' ');
}
