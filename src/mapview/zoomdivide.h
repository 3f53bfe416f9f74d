// Map coordinates divided by the zoom divisor through a multiply and a shift instead of a
// division per coordinate: the viewer divides four coordinates per line on every redraw.
#pragma once

#include <cstdint>

// The divisor (1-255) and its reciprocal, set up once per redraw by MakeZoomDivider.
struct ZoomDivider {
    uint64_t Magic = 0; // floor(2^32 / divisor) + 1
    int32_t Divisor = 1;
};

inline ZoomDivider MakeZoomDivider(uint8_t divisor) {
    return {(uint64_t{1} << 32) / divisor + 1, divisor};
}

// n / divisor, truncated towards zero as C divides. (a * magic) / 2^32 exceeds a / d by
// a * e / (d * 2^32), where e = magic * d - 2^32 is 1 to d: less than 1 / d while a * e < 2^32,
// so the floor is that of a / d for every a below 2^24 and divisor up to 255. Larger
// magnitudes take the plain division.
inline int32_t ZoomDivide(int32_t n, const ZoomDivider& d) {
    uint32_t a = n < 0 ? 0U - static_cast<uint32_t>(n) : static_cast<uint32_t>(n);
    if (a >= (1U << 24)) return n / d.Divisor;
    auto q = static_cast<int32_t>((a * d.Magic) >> 32);
    int32_t sign = n < 0 ? -1 : 0;
    return (q ^ sign) - sign;
}
