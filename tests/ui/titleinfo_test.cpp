// Tests of the title line, the picture decoder and the information screen.
#include "ui/titleinfo.h"

#include <vector>

#include "platform/headless.h"
#include "platform/screen.h"
#include "support/testenv.h"
#include "ui/textwindow.h"

namespace {

// Decodes bytes into a fresh cell buffer with a guard area after the 8000 bytes.
std::vector<uint8_t> Decode(const std::vector<uint8_t>& data) {
    std::vector<uint8_t> cells(ScreenBytes + 64, 0xAA);
    UncrunchPicture(data.data(), static_cast<int>(data.size()), cells.data());
    return cells;
}
uint8_t Char(const std::vector<uint8_t>& cells, int x, int y) {
    return cells[CellOffset(x, y)];
}
uint8_t Attr(const std::vector<uint8_t>& cells, int x, int y) {
    return cells[CellOffset(x, y) + 1];
}

TEST(TitleLineTest, NameVersionAndCreditInOrder) {
    std::string title = TitleLine();
    EXPECT_EQ(title, "Tarnwick v1.01 - A Front End For DOOM And DOOM II");
    EXPECT_LE(title.size(), 255u);
}

TEST(UncrunchTest, RunOfBlanksFillsARow) {
    auto cells = Decode({25, 79});
    for (int x = 1; x <= 80; x++) {
        EXPECT_EQ(Char(cells, x, 1), ' ');
        EXPECT_EQ(Attr(cells, x, 1), 0x00);
    }
    EXPECT_EQ(Char(cells, 1, 2), 0xAA); // nothing beyond the run
}

TEST(UncrunchTest, RunOfACharacterInCurrentAttribute) {
    auto cells = Decode({14, 17, 26, 2, 0xDB, 'x'});
    for (int x = 1; x <= 3; x++) {
        EXPECT_EQ(Char(cells, x, 1), 0xDB);
        EXPECT_EQ(Attr(cells, x, 1), 0x1E);
    }
    EXPECT_EQ(Char(cells, 4, 1), 'x');
}

TEST(UncrunchTest, EndOfLineGoesToNextRowFromLineStart) {
    // A short line, then a full line of 80 cells: each 24 moves one row from where its line began.
    std::vector<uint8_t> data = {7, 'a', 'b', 24, 26, 79, '=', 24, 'c', 24, 24, 'd'};
    auto cells = Decode(data);
    EXPECT_EQ(Char(cells, 1, 1), 'a');
    EXPECT_EQ(Char(cells, 3, 1), 0xAA);
    EXPECT_EQ(Char(cells, 1, 2), '=');
    EXPECT_EQ(Char(cells, 80, 2), '=');
    EXPECT_EQ(Char(cells, 1, 3), 'c');
    EXPECT_EQ(Char(cells, 1, 4), 0xAA);
    EXPECT_EQ(Char(cells, 1, 5), 'd');
    EXPECT_EQ(Attr(cells, 1, 5), 0x07);
}

TEST(UncrunchTest, ColourCodesAndBlinkToggle) {
    std::vector<uint8_t> data = {12, 'a', 27, 'b', 20, 'c', 9, 'd', 27, 'e', 28, 29, 30, 31, 'f'};
    auto cells = Decode(data);
    EXPECT_EQ(Attr(cells, 1, 1), 0x0C);
    EXPECT_EQ(Attr(cells, 2, 1), 0x8C);
    EXPECT_EQ(Attr(cells, 3, 1), 0xCC); // background change keeps the blink bit
    EXPECT_EQ(Attr(cells, 4, 1), 0xC9); // foreground change keeps background and blink
    EXPECT_EQ(Attr(cells, 5, 1), 0x49);
    EXPECT_EQ(Char(cells, 6, 1), 'f'); // 28-31 ignored
    EXPECT_EQ(Attr(cells, 6, 1), 0x49);
}

TEST(UncrunchTest, LengthBoundsDecodingAndBufferIsNeverOverrun) {
    std::vector<uint8_t> data = {'a', 'b', 'c'};
    std::vector<uint8_t> cells(ScreenBytes, 0xAA);
    UncrunchPicture(data.data(), 2, cells.data());
    EXPECT_EQ(cells[4], 0xAA);
    // A run or a character code cut off by the end of the data writes nothing.
    auto cut = Decode({'a', 26, 5});
    EXPECT_EQ(Char(cut, 2, 1), 0xAA);
    cut = Decode({25});
    EXPECT_EQ(Char(cut, 1, 1), 0xAA);
    // Rows past the 50th of the buffer are dropped.
    std::vector<uint8_t> tall(49, 24);
    for (uint8_t b : {uint8_t(26), uint8_t(200), uint8_t('#'), uint8_t(24), uint8_t('z')})
        tall.push_back(b);
    auto big = Decode(tall);
    EXPECT_EQ(Char(big, 80, 50), '#');
    for (int i = ScreenBytes; i < ScreenBytes + 64; i++) EXPECT_EQ(big[i], 0xAA) << i;
}

class InformationScreenTest : public GameDirTest {};

TEST_F(InformationScreenTest, PictureTitleAndCursor) {
    TextAttr = 0x1E;
    ShowInformationScreen();
    std::string title = TitleLine();
    EXPECT_EQ(ScreenRowText(10).substr(4, title.size()), title);
    for (size_t i = 0; i < title.size(); i++) EXPECT_EQ(ScreenAttr(5 + i, 10), 0x4F) << i;
    EXPECT_EQ(WhereX(), 1);
    EXPECT_EQ(WhereY(), 23);
    EXPECT_EQ(ScreenChar(1, 1), 0xC9); // the frame
    EXPECT_EQ(ScreenChar(80, 22), 0xBC);
    EXPECT_EQ(ScreenRowText(23), std::string(80, ' ')); // room below for the prompt
    EXPECT_EQ(ScreenAttr(1, 24) & 0x70, 0x00);          // cleared on black
}

TEST_F(InformationScreenTest, PictureLeavesTheTitlePlaceFree) {
    std::vector<uint8_t> cells(ScreenBytes, 0);
    UncrunchPicture(InformationPicture, InformationPictureLength, cells.data());
    std::string title = TitleLine();
    for (size_t i = 0; i < title.size(); i++) {
        EXPECT_EQ(cells[CellOffset(5 + i, 10)], ' ') << i;
    }
}

} // namespace
