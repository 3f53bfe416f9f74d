// The one-decimal text of ratings and averages, rounded as a person reads the decimal number.
#pragma once

#include <string>

// value with one decimal, right-aligned in width: its shortest decimal form (the one that
// reads back as the same double, as a typed or stored rating comes back) rounded half away
// from zero, so 2.25 gives "2.3" and 0.05 gives "0.1".
std::string OneDecimalText(double value, int width);
