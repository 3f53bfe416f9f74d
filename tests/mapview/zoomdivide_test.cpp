// ZoomDivide against C's division, around every multiple where a reciprocal goes wrong first.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

#include "mapview/zoomdivide.h"

TEST(ZoomDivideTest, MatchesTruncatingDivisionForEveryDivisor) {
    // Quotients near zero, through the translated map range and beyond; then the dividends
    // around 2^24, where the plain division takes over, and the ends of int32_t.
    const int64_t quotients[] = {0,       1,        2,        3,        100,
                                 655,     5041,     65535,    65536,    131071,
                                 1 << 20, 16777215, 16777216, 33554432, 1 << 30};
    for (int divisor = 1; divisor <= 255; divisor++) {
        ZoomDivider zoom = MakeZoomDivider(static_cast<uint8_t>(divisor));
        auto check = [&](int64_t n) {
            if (n < INT32_MIN || n > INT32_MAX) return;
            auto v = static_cast<int32_t>(n);
            ASSERT_EQ(ZoomDivide(v, zoom), v / divisor) << v << " / " << divisor;
            ASSERT_EQ(ZoomDivide(-v, zoom), -v / divisor) << -v << " / " << divisor;
        };
        for (int64_t q : quotients)
            for (int64_t delta : {-1, 0, 1}) check(q * divisor + delta);
        for (int64_t delta : {-2, -1, 0, 1}) check((int64_t{1} << 24) + delta);
        check(INT32_MAX);
        check(INT32_MIN + 1);
        ASSERT_EQ(ZoomDivide(INT32_MIN, zoom), INT32_MIN / divisor) << divisor;
    }
    // Every value of the map range for the fit divisors.
    for (int divisor : {1, 2, 3, 13, 50, 51}) {
        ZoomDivider zoom = MakeZoomDivider(static_cast<uint8_t>(divisor));
        for (int32_t n = -70000; n <= 70000; n++) ASSERT_EQ(ZoomDivide(n, zoom), n / divisor);
    }
}
