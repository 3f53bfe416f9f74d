// Tests of the 80-byte record layout and the Real48 rating bytes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/recordbytes.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Real48Bytes(double v) {
    Bytes out(6);
    EncodeReal48(v, out.data());
    return out;
}

// A record laid out byte by byte, with marked slack after every string.
Bytes KnownRecordBytes() {
    Bytes b(80, 0);
    b[0] = 5;
    std::memcpy(&b[1], "Hello", 5);
    for (int k = 6; k <= 30; k++) b[k] = 0xAA; // slack of Description
    b[31] = 6;
    std::memcpy(&b[32], "SCYTHE", 6);
    b[38] = 0xBB;
    b[39] = 0xBC;
    b[40] = 7; // Group
    b[41] = 3; // Flags as added: length 3, four characters
    std::memcpy(&b[42], "SC-T", 4);
    b[46] = 0x4D, b[47] = 0x3C, b[48] = 0x2B, b[49] = 0x1A; // LastPlay 0x1A2B3C4D
    b[50] = 0x84, b[55] = 0x20;                             // Rating 10.0
    b[56] = 1;                                              // Deleted
    b[57] = 0;                                              // Tagged
    b[58] = 0x34, b[59] = 0x12;                             // TimesPlayed 0x1234
    b[60] = 0xFE, b[61] = 0xFF, b[62] = 0xFF, b[63] = 0xFF; // ElapsedTime -2
    b[64] = 0xCD, b[65] = 0xAB;                             // Size 0xABCD
    b[66] = 4;
    std::memcpy(&b[67], "E1M1", 4);
    b[71] = 3;
    std::memcpy(&b[72], "ABC", 3);
    for (int k = 75; k <= 79; k++) b[k] = 0xCC; // slack of Path
    return b;
}

TEST(RecordBytes, DecodesEveryFieldAtItsOffset) {
    Bytes b = KnownRecordBytes();
    WadRecord r;
    DecodeWadRecord(b.data(), r);
    EXPECT_EQ(r.Description.Get(), "Hello");
    EXPECT_EQ(r.FileName.Get(), "SCYTHE");
    EXPECT_EQ(r.Group, 7);
    EXPECT_EQ(r.Flags.Length, 3);
    EXPECT_EQ(r.Flags.Get(), "SC-");
    EXPECT_EQ(FlagChars(r), "SC-T");
    EXPECT_EQ(r.LastPlay, 0x1A2B3C4D);
    EXPECT_EQ(r.Rating, 10.0);
    EXPECT_EQ(r.Deleted, 1);
    EXPECT_EQ(r.Tagged, 0);
    EXPECT_EQ(r.TimesPlayed, 0x1234);
    EXPECT_EQ(r.ElapsedTime, -2);
    EXPECT_EQ(r.Size, 0xABCD);
    EXPECT_EQ(r.EpisodeMission.Get(), "E1M1");
    EXPECT_EQ(r.Path.Get(), "ABC");
}

TEST(RecordBytes, EncodesARecordBuiltInMemory) {
    WadRecord r;
    std::memset(r.Description.Text, 0xAA, sizeof r.Description.Text);
    r.Description.Set("Hello");
    r.FileName.Text[6] = static_cast<char>(0xBB);
    r.FileName.Text[7] = static_cast<char>(0xBC);
    r.FileName.Set("SCYTHE");
    r.Group = 7;
    r.Flags.Set("SC-T");
    r.Flags.Length = 3;
    r.LastPlay = 0x1A2B3C4D;
    r.Rating = 10.0;
    r.Deleted = 1;
    r.TimesPlayed = 0x1234;
    r.ElapsedTime = -2;
    r.Size = 0xABCD;
    r.EpisodeMission.Set("E1M1");
    std::memset(r.Path.Text, 0xCC, sizeof r.Path.Text);
    r.Path.Set("ABC");
    Bytes out(80);
    EncodeWadRecord(r, out.data());
    EXPECT_EQ(out, KnownRecordBytes());
}

TEST(RecordBytes, SlackBytesSurviveDecodeAndEncode) {
    Bytes b = KnownRecordBytes();
    WadRecord r;
    DecodeWadRecord(b.data(), r);
    Bytes out(80);
    EncodeWadRecord(r, out.data());
    EXPECT_EQ(out, b);
}

TEST(RecordBytes, DamagedLengthBytesAreCutToTheirFields) {
    Bytes b = KnownRecordBytes();
    b[0] = 200;  // Description holds at most 30
    b[31] = 9;   // FileName at most 8
    b[41] = 255; // Flags at most 4
    b[66] = 5;   // EpisodeMission at most 4
    b[71] = 255; // Path at most 8: the record's last field, nothing behind it to read
    WadRecord r;
    DecodeWadRecord(b.data(), r);
    EXPECT_EQ(r.Description.Length, 30);
    EXPECT_EQ(r.Description.Get(), "Hello" + std::string(25, '\xAA'));
    EXPECT_EQ(r.FileName.Length, 8);
    EXPECT_EQ(r.FileName.Get(), std::string("SCYTHE\xBB\xBC"));
    EXPECT_EQ(r.Flags.Length, 4);
    EXPECT_EQ(r.EpisodeMission.Length, 4);
    EXPECT_EQ(r.Path.Length, 8);
    EXPECT_EQ(r.Path.Get(), std::string("ABC\xCC\xCC\xCC\xCC\xCC"));
}

struct Real48Case {
    double Value;
    Bytes Expected;
};

TEST(Real48, KnownBytes) {
    const Real48Case cases[] = {
        {10.0, {0x84, 0, 0, 0, 0, 0x20}},
        {0.0, {0, 0, 0, 0, 0, 0}},
        {1.0, {0x81, 0, 0, 0, 0, 0}},
        {0.5, {0x80, 0, 0, 0, 0, 0}},
        {-1.0, {0x81, 0, 0, 0, 0, 0x80}},
        {9.5, {0x84, 0, 0, 0, 0, 0x18}},
        // 0.1 and 0.3: the 39-bit fraction rounds up; 0.7: it rounds down.
        {0.1, {0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}},
        {0.3, {0x7F, 0x9A, 0x99, 0x99, 0x99, 0x19}},
        {0.7, {0x80, 0x33, 0x33, 0x33, 0x33, 0x33}},
    };
    for (const Real48Case& c : cases) {
        EXPECT_EQ(Real48Bytes(c.Value), c.Expected) << c.Value;
        EXPECT_EQ(DecodeReal48(c.Expected.data()), c.Value) << c.Value;
    }
}

TEST(Real48, ZeroExponentMeansZeroWhateverTheOtherBytes) {
    const uint8_t junk[6] = {0, 0x12, 0x34, 0x56, 0x78, 0x9A};
    EXPECT_EQ(DecodeReal48(junk), 0.0);
    EXPECT_EQ(Real48Value(junk), 0.0);
}

TEST(Real48, RoundsHalfwayToEven) {
    // 1 + 2^-40 lies halfway between 1 and the next Real48 number: it goes to the even one, 1.
    EXPECT_EQ(Real48Bytes(1.0 + std::ldexp(1.0, -40)), Real48Bytes(1.0));
    // 1 + 3 * 2^-40 lies halfway between f = 1 and f = 2: even f = 2.
    Bytes up = Real48Bytes(1.0 + 3 * std::ldexp(1.0, -40));
    EXPECT_EQ(up, (Bytes{0x81, 2, 0, 0, 0, 0}));
    // Just under 2 with all fraction bits rounding up carries into the exponent.
    EXPECT_EQ(Real48Bytes(std::nextafter(2.0, 0.0)), (Bytes{0x82, 0, 0, 0, 0, 0}));
}

TEST(Real48, OutOfRangeValuesKeepToTheFormat) {
    // Too large, infinite included: the largest number of the format, with its sign.
    const Bytes largest = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F};
    const Bytes negativeLargest = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(Real48Bytes(1e300), largest);
    EXPECT_EQ(Real48Bytes(HUGE_VAL), largest);
    EXPECT_EQ(Real48Bytes(-HUGE_VAL), negativeLargest);
    // Too small, and not a number: zero.
    EXPECT_EQ(Real48Bytes(1e-300), Bytes(6, 0));
    EXPECT_EQ(Real48Bytes(std::nan("")), Bytes(6, 0));
}

TEST(Real48, EveryOneDecimalRatingSurvivesTheBytes) {
    for (int tenths = 0; tenths <= 100; tenths++) {
        char text[8];
        std::snprintf(text, sizeof text, "%d.%d", tenths / 10, tenths % 10);
        double rating = std::strtod(text, nullptr);
        Bytes b = Real48Bytes(rating);
        double back = DecodeReal48(b.data());
        EXPECT_EQ(back, rating) << text;
        EXPECT_EQ(Real48Bytes(back), b) << text;
        // The exact binary value of the bytes is the nearest Real48 number to the decimal.
        EXPECT_NEAR(Real48Value(b.data()), rating, std::ldexp(1.0, -36)) << text;
    }
}

TEST(Real48, AnyNonZeroBytesReencodeToThemselves) {
    const Bytes samples[] = {
        {0x84, 0x01, 0x00, 0x00, 0x00, 0x20},
        {0x7D, 0xCC, 0xCC, 0xCC, 0xCC, 0x4C},
        {0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F},
        {0xFF, 0x12, 0x34, 0x56, 0x78, 0xDA},
    };
    for (const Bytes& b : samples) {
        double v = DecodeReal48(b.data());
        EXPECT_EQ(Real48Bytes(v), b);
        EXPECT_EQ(Real48Bytes(Real48Value(b.data())), b);
    }
}

} // namespace
