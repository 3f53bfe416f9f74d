// Mouse events turned into keys: the translators of screen patterns, nested and restored, the
// defaults of the wheel and the right button, and the map window's drag.
#include <gtest/gtest.h>

#include <string>

#include "platform/mouse.h"
#include "platform/pckeys.h"

namespace {

// Builds the expected bytes for count presses: each is a zero byte, then the scan code, so
// Arrows(ScanUp, 2) is four bytes long. The zero goes in through the count constructor because a
// "\0" literal would add nothing.
std::string Arrows(uint8_t scan, int count) {
    std::string keys;
    for (int i = 0; i < count; i++) keys += std::string(1, '\0') + static_cast<char>(scan);
    return keys;
}

TEST(MouseKeys, TranslatorsNestAndTheDefaultsStay) {
    MouseEvent click{MouseAction::Click, 10, 5};
    MouseEvent wheelDown{MouseAction::WheelDown, 10, 5};
    MouseEvent right{MouseAction::RightClick, 10, 5};
    EXPECT_EQ(TranslateMouseEvent(click), "");
    EXPECT_EQ(TranslateMouseEvent(wheelDown), Arrows(ScanDown, 3));
    EXPECT_EQ(TranslateMouseEvent({MouseAction::WheelUp, 1, 1}), Arrows(ScanUp, 3));
    EXPECT_EQ(TranslateMouseEvent(right), std::string(1, static_cast<char>(KeyEsc)));
    {
        // Takes events in row 5 only, which all three events above are in. An empty string means
        // not taken, and the target holds until its block ends.
        MouseTarget outer([](const MouseEvent& e) { return e.Y == 5 ? std::string("o") : ""; });
        EXPECT_EQ(TranslateMouseEvent(click), "o");
        {
            MouseTarget inner([](const MouseEvent& e) {
                return e.Action == MouseAction::Click ? std::string("i") : "";
            });
            EXPECT_EQ(TranslateMouseEvent(click), "i");
            // What the pattern does not take keeps its default meaning.
            EXPECT_EQ(TranslateMouseEvent(right), std::string(1, static_cast<char>(KeyEsc)));
        }
        // The inner target ended with its block, so the outer one answers again.
        EXPECT_EQ(TranslateMouseEvent(click), "o");
    }
    EXPECT_EQ(TranslateMouseEvent(click), "");
    EXPECT_EQ(CursorMoveKeys(-2), Arrows(ScanUp, 2));
    EXPECT_EQ(CursorMoveKeys(0), "");
}

TEST(MouseKeys, TheQueueKeepsOrderAndABound) {
    MouseEvent e;
    // Events left by earlier code in this process would upset the numbering below, so the queue is
    // emptied first.
    while (TakeMouseEvent(e)) {
    }
    for (int i = 1; i <= 100; i++) PushMouseEvent({MouseAction::Click, i, 1});
    // X holds the push number, so matching 1, 2, 3 and on shows that a full queue drops the newest
    // events, not the oldest.
    int taken = 0;
    while (TakeMouseEvent(e)) EXPECT_EQ(e.X, ++taken);
    EXPECT_GT(taken, 0);
    EXPECT_LT(taken, 100);
}

TEST(MouseKeys, ADragGivesOneArrowPerStepAndKeepsTheRest) {
    struct Case {
        int Dx, Dy;
        std::string Keys;
        int CarryX, CarryY;
    } cases[] = {
        {DragStepPixels - 1, 0, "", DragStepPixels - 1, 0},
        {DragStepPixels, 0, Arrows(ScanLeft, 1), 0, 0},
        {-2 * DragStepPixels - 3, 0, Arrows(ScanRight, 2), -3, 0},
        {0, DragStepPixels * 3, Arrows(ScanUp, 3), 0, 0},
        {5, -DragStepPixels, Arrows(ScanDown, 1), 5, 0},
    };
    for (const Case& c : cases) {
        // The carry starts at zero and DragKeys updates it in place. The remainder keeps its sign:
        // -2 * DragStepPixels - 3 gives two right arrows and leaves -3.
        int x = 0, y = 0;
        EXPECT_EQ(DragKeys(x, y, c.Dx, c.Dy), c.Keys) << c.Dx << "," << c.Dy;
        EXPECT_EQ(x, c.CarryX);
        EXPECT_EQ(y, c.CarryY);
    }
    // Small moves add up.
    int x = 0, y = 0;
    std::string keys;
    // The first DragStepPixels - 1 calls only add to x; the last completes the step.
    for (int i = 0; i < DragStepPixels; i++) keys += DragKeys(x, y, 1, 0);
    EXPECT_EQ(keys, Arrows(ScanLeft, 1));
}

} // namespace
