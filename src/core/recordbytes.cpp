// The 80-byte file layout of a WAD record, written and read field by field, little-endian.
#include "core/recordbytes.h"

#include "platform/byteorder.h"
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int OffDescription = 0, OffFileName = 31, OffGroup = 40, OffFlags = 41, OffLastPlay = 46,
              OffRating = 50, OffDeleted = 56, OffTagged = 57, OffTimesPlayed = 58,
              OffElapsedTime = 60, OffSize = 64, OffEpisodeMission = 66, OffPath = 71;
static_assert(OffPath + 9 == WadRecordSize, "the record is 80 bytes");

template <int N> void PutString(uint8_t* p, const ShortString<N>& s) {
    p[0] = s.Length;
    std::memcpy(p + 1, s.Text, N);
}

// The length byte is cut to the field so that no later use reads past the text.
template <int N> void GetString(const uint8_t* p, ShortString<N>& s) {
    s.Length = p[0] > N ? static_cast<uint8_t>(N) : p[0];
    std::memcpy(s.Text, p + 1, N);
}

} // namespace

void EncodeReal48(double value, uint8_t out[6]) {
    std::memset(out, 0, 6);
    if (value == 0.0 || std::isnan(value)) return;
    bool negative = value < 0;
    if (std::isinf(value)) value = negative ? -DBL_MAX : DBL_MAX; // then kept to the largest
    int exp2 = 0;
    double m = std::frexp(std::fabs(value), &exp2); // value = m * 2^exp2, m in [0.5, 1)
    // 53-bit integer mantissa, then rounded to the 40 bits of 1.f (ties to even).
    uint64_t mant = static_cast<uint64_t>(std::ldexp(m, 53));
    uint64_t q = mant >> 13, rest = mant & 0x1FFF;
    if (rest > 0x1000 || (rest == 0x1000 && (q & 1))) q++;
    int e = exp2 + 128; // value = 2^(e-129) * q / 2^39
    if (q >> 40) {
        q >>= 1;
        e++;
    }
    if (e < 1) return; // too small for the format: zero
    if (e > 255) {     // too large: the largest number of the format
        e = 255;
        q = (uint64_t(1) << 40) - 1;
    }
    uint64_t f = q - (uint64_t(1) << 39);
    out[0] = static_cast<uint8_t>(e);
    for (int k = 0; k < 5; k++) out[1 + k] = static_cast<uint8_t>(f >> (8 * k));
    if (negative) out[5] |= 0x80;
}

double Real48Value(const uint8_t in[6]) {
    if (in[0] == 0) return 0.0;
    uint64_t f = 0;
    for (int k = 4; k >= 0; k--) f = (f << 8) | in[1 + k];
    f &= (uint64_t(1) << 39) - 1;
    double v = std::ldexp(static_cast<double>((uint64_t(1) << 39) | f), in[0] - 129 - 39);
    return (in[5] & 0x80) ? -v : v;
}

double DecodeReal48(const uint8_t in[6]) {
    double exact = Real48Value(in);
    if (exact == 0.0) return 0.0;
    uint8_t again[6];
    char text[40];
    for (int digits = 1; digits < 17; digits++) {
        std::snprintf(text, sizeof text, "%.*g", digits, exact);
        double d = std::strtod(text, nullptr);
        EncodeReal48(d, again);
        if (std::memcmp(again, in, 6) == 0) return d;
    }
    return exact;
}

void EncodeWadRecord(const WadRecord& r, uint8_t out[WadRecordSize]) {
    PutString(out + OffDescription, r.Description);
    PutString(out + OffFileName, r.FileName);
    out[OffGroup] = r.Group;
    PutString(out + OffFlags, r.Flags);
    PutLE32(out + OffLastPlay, r.LastPlay);
    EncodeReal48(r.Rating, out + OffRating);
    out[OffDeleted] = r.Deleted;
    out[OffTagged] = r.Tagged;
    PutLE16(out + OffTimesPlayed, r.TimesPlayed);
    PutLE32(out + OffElapsedTime, r.ElapsedTime);
    PutLE16(out + OffSize, r.Size);
    PutString(out + OffEpisodeMission, r.EpisodeMission);
    PutString(out + OffPath, r.Path);
}

void DecodeWadRecord(const uint8_t in[WadRecordSize], WadRecord& r) {
    GetString(in + OffDescription, r.Description);
    GetString(in + OffFileName, r.FileName);
    r.Group = in[OffGroup];
    GetString(in + OffFlags, r.Flags);
    r.LastPlay = GetLE32(in + OffLastPlay);
    r.Rating = DecodeReal48(in + OffRating);
    r.Deleted = in[OffDeleted];
    r.Tagged = in[OffTagged];
    r.TimesPlayed = GetLE16(in + OffTimesPlayed);
    r.ElapsedTime = GetLE32(in + OffElapsedTime);
    r.Size = GetLE16(in + OffSize);
    GetString(in + OffEpisodeMission, r.EpisodeMission);
    GetString(in + OffPath, r.Path);
}
