// The result screen's wheel and keys: where they put ScrollBar1, and that the screen is redrawn
// through the bar's change event only.
#include <climits>
#include <string>
#include <vector>

#include "Form1Fixture.h"
#include "support/RowName.h"

namespace kirafu::test {
namespace {

using test::PrintTo;

// One key press from position `from` on a bar of 0 to `max`, and the position `to` it must leave;
// the rows below put a page at 26 lines, as 10 goes to 36 and 40 to 14.
struct KeyCase {
    const char* label;
    int from, max;
    TForm1::Key key;
    int to;
};

class ScreenKeyTest : public Form1Test, public ::testing::WithParamInterface<KeyCase> {};

// The maximum and position are set on the recording bar after MakeForm, and the logs cleared, so
// only the key's own effects are counted.
TEST_P(ScreenKeyTest, MovesTheScrollBar) {
    const KeyCase& c = GetParam();
    MakeForm();
    scrollBar1.max = c.max;
    scrollBar1.position = c.from;
    log.clear();
    image1.calls.clear();
    form->ScreenKey(c.key);
    EXPECT_EQ(scrollBar1.position, c.to);
    // A move redraws once, through the change event; no move draws nothing.
    const bool moved = c.to != c.from;
    EXPECT_EQ(std::count(log.begin(), log.end(), "ScrollBar1 change"), moved ? 1 : 0);
    EXPECT_EQ(std::count(image1.calls.begin(), image1.calls.end(), "rect 0 0 545 337"),
              moved ? 1 : 0);
}

using Key = TForm1::Key;
// Moves stop at 0 and at the maximum: 90 plus 26 ends at 100, 20 minus 26 at 0, and a page down
// from INT_MAX - 3 must land on INT_MAX.
INSTANTIATE_TEST_SUITE_P(Keys, ScreenKeyTest,
                         ::testing::Values(KeyCase{"DownALine", 10, 100, Key::kDown, 11},
                                           KeyCase{"UpALine", 10, 100, Key::kUp, 9},
                                           KeyCase{"UpAtTheTopStays", 0, 100, Key::kUp, 0},
                                           KeyCase{"DownAtTheEndStays", 100, 100, Key::kDown, 100},
                                           KeyCase{"PageDownAScreen", 10, 100, Key::kPageDown, 36},
                                           KeyCase{"PageUpAScreen", 40, 100, Key::kPageUp, 14},
                                           KeyCase{"PageDownStopsAtTheEnd", 90, 100, Key::kPageDown,
                                                   100},
                                           KeyCase{"PageUpStopsAtTheTop", 20, 100, Key::kPageUp, 0},
                                           KeyCase{"HomeToTheFirstLine", 57, 100, Key::kHome, 0},
                                           KeyCase{"EndToTheMaximum", 3, 315, Key::kEnd, 315},
                                           KeyCase{"EndOfAnEmptyRange", 0, 0, Key::kEnd, 0},
                                           KeyCase{"PageDownNearTheTopOfInt", INT_MAX - 3, INT_MAX,
                                                   Key::kPageDown, INT_MAX}),
                         RowName());

// A turn of 120 is one notch and three lines; a negative delta moves down the screen, a positive
// one up.
struct WheelCase {
    const char* label;
    std::vector<int> deltas;  // one turn each, as the system gives them
    int to;                   // from position 50 of 0 to 100
};

class ScreenWheelTest : public Form1Test, public ::testing::WithParamInterface<WheelCase> {};

// The deltas of a row go to ScreenWheel one after another on one form, so part turns left by
// earlier calls count in later ones.
TEST_P(ScreenWheelTest, MovesThreeLinesANotch) {
    MakeForm();
    scrollBar1.max = 100;
    scrollBar1.position = 50;
    log.clear();
    for (const int delta : GetParam().deltas) form->ScreenWheel(delta);
    EXPECT_EQ(scrollBar1.position, GetParam().to);
}

// Traced sums: -40 twice is -80, short of a notch, so 50 stays; -15 nine times is -135, one notch
// with 15 over, so 53; -100, 100, -100 is -100, no notch; -3600 is 30 notches, 90 lines, stopped
// at 100.
INSTANTIATE_TEST_SUITE_P(
    Turns, ScreenWheelTest,
    ::testing::Values(
        WheelCase{"ANotchTowardsTheUserGoesDown", {-120}, 53},
        WheelCase{"ANotchAwayGoesUp", {120}, 47}, WheelCase{"TwoNotchesAtOnce", {-240}, 56},
        WheelCase{"PartTurnsWaitForANotch", {-40, -40}, 50},
        WheelCase{"PartTurnsMakeANotch", {-40, -40, -40}, 53},
        WheelCase{"FineTurnsAddUp", {-15, -15, -15, -15, -15, -15, -15, -15, -15}, 53},
        WheelCase{"ATurnBackCancelsAPart", {-100, 100, -100}, 50},
        WheelCase{"AtTheEndStops", {-120 * 30}, 100}, WheelCase{"AtTheTopStops", {120 * 30}, 0}),
    RowName());

// -200 gives one notch and keeps -80; the next -40 completes -120 for a second notch, 53 to 56.
TEST_F(Form1Test, ThePartTurnLeftOverIsKept) {
    MakeForm();
    scrollBar1.position = 50;
    form->ScreenWheel(-200);  // one notch and 80 over
    EXPECT_EQ(scrollBar1.position, 53);
    form->ScreenWheel(-40);  // the 80 and 40 make the next
    EXPECT_EQ(scrollBar1.position, 56);
}

}  // namespace
}  // namespace kirafu::test
