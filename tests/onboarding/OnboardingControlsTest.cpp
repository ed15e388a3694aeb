/*
 * Checks the controls of the first run: their texts, sizes, animation frames and pixels. Fixed
 * states are laid out or snapshotted directly, while anything that moves runs in a TimedScene,
 * whose clock stands still until the test calls at(). That call rebuilds and draws the scene, so
 * after a press or a changed selection a test first calls at() with the time unchanged, to let the
 * scene see the change, and then again with a later time to see the movement. Pixel helpers turn
 * the images into a width or a row that can be compared.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <string>
#include <vector>

#include "onboarding/CubicBezier.h"
#include "onboarding/DayChip.h"
#include "onboarding/FigmaText.h"
#include "onboarding/FoundCard.h"
#include "onboarding/MenuBarMock.h"
#include "onboarding/OnboardingButtonStyle.h"
#include "onboarding/SizeArtView.h"
#include "onboarding/SizeChip.h"
#include "onboarding/StaggerIn.h"
#include "onboarding/StepDots.h"
#include "onboarding/TimePopup.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/LayoutTree.h"
#include "platform/ui/Scene.h"
#include "platform/ui/Shape.h"
#include "platform/ui/UiTesting.h"

namespace bramblet {
namespace {

using namespace ui;
using Check = OnboardingModel::FinderCheck;

// The frames of the views that hold no others (the shapes and texts drawn).
void collectLeaves(const Placed& placed, QPointF origin, std::vector<QRectF>& leaves) {
  // A frame is relative to its parent, so the parent's corner is added at each level down. Leaves
  // are gathered in the order of the children, which is what lets the dot widths be compared as a
  // list.
  const QRectF frame = placed.frame.translated(origin);
  if (placed.children.empty()) leaves.push_back(frame);
  for (const Placed& child : placed.children) collectLeaves(child, frame.topLeft(), leaves);
}

// Gives the size a view takes for itself when offered 400 by 200. The root stands for the whole
// offer, so the view's own frame is that of its first child.
QSizeF laidOutSize(const View& view) {
  LayoutTree tree(view, {400, 200}, ui::testing::environment());
  return tree.root().children.at(0).frame.size();
}

TEST(OnboardingFoundLine, CountsSizesAndWords) {
  // An empty can is told by its count alone, even with 5 GB given. The unit is chosen before
  // rounding: 999,999,999 bytes is still under a GB, so it reads 1,000 MB and not 1.0 GB. At
  // progress 0.4 three items become 1.2, shown as 1, and so "item".
  struct Case {
    std::int64_t count, bytes;
    double progress;
    const char* line;
  } cases[] = {
      {0, 5'000'000'000, 1, "Your can is empty"},
      {1, 420'000, 1, "Found 1 item \u00B7 420 KB"},
      {3, 999'999'999, 1, "Found 3 items \u00B7 1,000 MB"},
      {3, 1'000'000'000, 1, "Found 3 items \u00B7 1.0 GB"},
      // Counting up: the word follows the count shown, the unit the final size.
      {3, 1'000'000'000, 0.4, "Found 1 item \u00B7 0.4 GB"},
      {3, 1'000'000'000, 0.1, "Found 0 items \u00B7 0.1 GB"},
      {4, 2'000'000, 0.5, "Found 2 items \u00B7 1 MB"},
      {5, 2'000'000, 0.5, "Found 3 items \u00B7 1 MB"},  // halves round away from zero
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FoundCard::foundLine(c.count, c.bytes, c.progress), c.line) << c.line;
  }
}

TEST(OnboardingFoundCard, CountsUpAfterAPauseAndReadsTheFinalFigures) {
  EXPECT_EQ(FoundCard::progress(0), 0);
  EXPECT_EQ(FoundCard::progress(0.2), 0);
  // Halfway through the 0.6 seconds from 0.2 to 0.8 the value is already 1 - 0.5³ = 0.875: the
  // count starts fast and slows towards its end.
  EXPECT_DOUBLE_EQ(FoundCard::progress(0.5), 0.875);
  EXPECT_EQ(FoundCard::progress(0.8), 1);
  EXPECT_EQ(FoundCard::progress(60), 1);

  const FoundCard card{Check::granted({12, 3'000'000'000, false}, 1)};
  // card() takes the progress itself, not a time, so 0.5 shows half of 12 items and half of 3.0
  // GB.
  LayoutTree tree(card.card(0.5), {300, 56}, ui::testing::environment());
  const Inspector inspector(tree);
  EXPECT_TRUE(inspector.text("Found 6 items \u00B7 1.5 GB"));
  EXPECT_TRUE(inspector.text("Oldest item: 1 day"));
  // The label holds the final figures while the text still counts, so a screen reader isn't told a
  // number on its way up.
  EXPECT_TRUE(inspector.label("Found 12 items \u00B7 3.0 GB"));
}

TEST(OnboardingFoundCard, AnEmptyCanOrAnUnfinishedCheckShowsOneLine) {
  // A check that hasn't been granted shows the same line as an empty can, and none of the three
  // shows a line about the oldest item.
  for (const Check& check : {Check::granted({}, std::nullopt), Check::ready(), Check::denied()}) {
    LayoutTree tree(FoundCard{check}.card(1), {300, 56}, ui::testing::environment());
    const std::vector<Inspector::Element> texts = Inspector(tree).texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "Your can is empty");
  }
}

TEST(OnboardingTimePopup, TheMenuChecksAndPlacesTheCurrentSlot) {
  struct Case {
    int hour, minute;
    // The slot is twice the hour, plus one for the half hour: 7:30 is 15 and 23:30 is 47. 7:15
    // falls between two slots and has none.
    std::optional<std::size_t> current;
  } cases[] = {{7, 30, 15}, {0, 0, 0}, {23, 30, 47}, {7, 15, std::nullopt}};
  for (const Case& c : cases) {
    auto menu = std::make_shared<FakePopupMenu>();
    std::vector<std::pair<int, int>> chosen;
    // The fake menu picks item 1, the slot for 0:30, so the same choice is expected whatever time
    // was current.
    menu->choice = 1;
    TimePopup popup{c.hour, c.minute, [&](int h, int m) { chosen.emplace_back(h, m); }, "en_US",
                    menu};
    popup.showMenu();
    ASSERT_EQ(menu->shown.size(), 48u);
    EXPECT_EQ(menu->positionedItem, c.current);
    for (std::size_t i = 0; i < menu->shown.size(); ++i) {
      // An empty current equals no index, so for 7:15 this requires every item to be unchecked.
      EXPECT_EQ(menu->shown[i].checked, c.current == i) << i;
    }
    EXPECT_EQ(menu->shown[15].title, "7:30\u202fAM");
    EXPECT_EQ(chosen, (std::vector<std::pair<int, int>>{{0, 30}}));
  }
}

TEST(OnboardingMenuBarMock, FramesAtTheMomentsThatMatter) {
  // The curve is symmetric, so its middle is exactly half. Times outside 0 to 1 are held at the
  // ends instead of running on.
  EXPECT_NEAR(cubicBezierValue(0.5, 0.42, 0, 0.58, 1), 0.5, 1e-8);
  EXPECT_EQ(cubicBezierValue(-0.5, 0.42, 0, 0.58, 1), 0);
  EXPECT_EQ(cubicBezierValue(1.5, 0.42, 0, 0.58, 1), 1);

  const MenuBarMockFrame start = MenuBarMock::frame(0, false);
  EXPECT_EQ(start, (MenuBarMockFrame{280, 0, 1, 306, 332, 1, 0, 1, 0, false}));

  // Midway through the drag the can is lifted, enlarged and between its old place at 280 and its
  // new one at 332. The Spotlight icon already stands at 280, while Control Center hasn't left 332
  // yet.
  const MenuBarMockFrame dragging = MenuBarMock::frame(1.5, false);
  EXPECT_NEAR(dragging.canLift, -3, 1e-9);
  EXPECT_NEAR(dragging.canScale, 1.18, 1e-9);
  EXPECT_GT(dragging.canX, 280);
  EXPECT_LT(dragging.canX, 332);
  EXPECT_NEAR(dragging.pathOpacity, 1, 1e-9);
  EXPECT_NEAR(dragging.spotlightX, 280, 1e-9);
  EXPECT_NEAR(dragging.controlCenterX, 332, 1e-9);
  EXPECT_TRUE(dragging.commandHeld);

  // By 3.5 seconds all has faded, including the ring and the path, so nothing is left showing when
  // the loop starts over.
  const MenuBarMockFrame gone = MenuBarMock::frame(3.5, false);
  EXPECT_EQ(gone.fade, 0);
  EXPECT_EQ(gone.ringOpacity, 0);
  EXPECT_EQ(gone.pathOpacity, 0);

  // The second argument decides how the animation begins: with true it is still fading in at 0.1
  // seconds, with false it is fully visible at once.
  EXPECT_NEAR(MenuBarMock::frame(0.1, true).fade, 0.4, 1e-9);
  EXPECT_EQ(MenuBarMock::frame(0.1, false).fade, 1);
  // The key is held only for the drag: not at 0, held at 1.5, let go by 2.45.
  EXPECT_FALSE(MenuBarMock::frame(2.45, false).commandHeld);

  EXPECT_EQ(MenuBarMock::stillFrame(), (MenuBarMockFrame{332, 0, 1, 280, 306, 1, 1, 1, 1, false}));
}

TEST(OnboardingMenuBarMock, TheDragArcIsDrawnAboveTheBarUnclipped) {
  // The mock inside a taller frame, 20 points down: the arc lies in those 20 points.
  View shown = MenuBarMock{}.body().offset(0, 20).frame(470, 46, Alignment::topLeading);
  const QImage image = snapshot(shown, {470, 46}, 1, ui::testing::environment());
  int arc = 0;
  // Only the rows above the bar are searched, in the columns around the drag's path, so the icons
  // in the bar itself can't add to the count. Clipping the mock to its own frame would leave these
  // rows empty.
  for (int x = 288; x < 342; ++x) {
    for (int y = 3; y < 20; ++y) arc += ui::testing::alphaAt(image, x, y) > 0 ? 1 : 0;
  }
  EXPECT_GT(arc, 20);
}

TEST(OnboardingKit, FigmaTextSpacesLinesAndShiftsByHalfTheExtra) {
  auto topOf = [](std::optional<double> lineHeight) {
    FigmaText text = FigmaText::body("Pick a quiet time.");
    text.lineHeight = lineHeight;
    LayoutTree tree(text.body(), {400, 100}, ui::testing::environment());
    return Inspector(tree).text("Pick a quiet time.")->frame.top();
  };
  // 16.953125 is the font's own line height here, so asking for it gives the same place as asking
  // for none. Other heights move the text by half the difference: 20 is 3.046875 more, a shift of
  // 1.5234375 down, and 12.953125 is 4 less, a shift of 2 up.
  const double natural = topOf(16.953125);
  EXPECT_DOUBLE_EQ(topOf(std::nullopt), natural);
  EXPECT_NEAR(topOf(12.953125), natural - 2, 1e-6);
  EXPECT_NEAR(topOf(20), natural + 1.5234375, 1e-6);
}

TEST(OnboardingKit, ButtonsAndDots) {
  using Kind = OnboardingButtonStyle::Kind;
  const ButtonConfiguration normal{false, true}, disabled{false, false};
  const QSizeF primary =
      laidOutSize(OnboardingButtonStyle{Kind::primary}.body(Text("Back"), normal));
  const QSizeF secondary =
      laidOutSize(OnboardingButtonStyle{Kind::secondary}.body(Text("Back"), normal));
  EXPECT_EQ(secondary.height(), primary.height() + 1);
  EXPECT_EQ(primary.width(), 96);  // a short label still gets the minimum width

  // A busy button is disabled by its screen, yet keeps its full colour.
  auto fillAlpha = [](const ButtonConfiguration& state, bool busy) {
    View button = OnboardingButtonStyle{Kind::primary, busy}.body(Text("Next"), state);
    // Reads a point near the left edge at half height, where the fill shows and the short label
    // doesn't reach.
    return ui::testing::alphaAt(snapshot(button, {96, 36}, 1, ui::testing::environment()), 6, 18);
  };
  EXPECT_EQ(fillAlpha(disabled, true), fillAlpha(normal, false));
  EXPECT_LT(fillAlpha(disabled, false), fillAlpha(normal, false));

  auto dotWidths = [](std::optional<int> active) {
    LayoutTree tree(StepDots{active}.body(), {100, 10}, ui::testing::environment());
    std::vector<QRectF> leaves;
    collectLeaves(tree.root(), {}, leaves);
    std::vector<double> widths;
    for (const QRectF& leaf : leaves) widths.push_back(leaf.width());
    return widths;
  };
  // The round brackets matter: they make six values of 6, where braces would make a list of just
  // two.
  EXPECT_EQ(dotWidths(std::nullopt), (std::vector<double>(6, 6)));
  EXPECT_EQ(dotWidths(5), (std::vector<double>{6, 6, 6, 6, 6, 18}));
  EXPECT_EQ(dotWidths(0), (std::vector<double>{18, 6, 6, 6, 6, 6}));
}

// A scene on a clock the test moves, drawn to read pixels.
struct TimedScene {
  // The clock given to the scene reads this object through its address, so a TimedScene must not
  // be copied or moved. Building the scene once here, at time 0, makes 0 the moment its views
  // first show.
  explicit TimedScene(std::function<View()> body, QSizeF size)
      : scene(std::move(body), ui::testing::environment(), size, [this] { return now; }) {
    scene.rebuild();
  }
  QImage at(double time) {
    now = time;
    scene.rebuild();
    QImage image(scene.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    // Starts from a clear image, so a pixel's alpha tells how much was drawn there. Unlike the
    // receipt snapshots, one point is one pixel here.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    scene.draw(painter, image.rect());
    return image;
  }
  // Declared before the scene so that it is set by the time the scene, which reads it as its
  // clock, is constructed.
  double now = 0;
  Scene scene;
};

TEST(OnboardingKit, StaggeredElementsEnterInTheirTurnOrAtOnceUnderReducedMotion) {
  for (MotionMode motion : {MotionMode::full, MotionMode::reduced}) {
    TimedScene shown(
        [motion] { return StaggerIn(Rectangle().fill(Color::black()).frame(20, 20), 4, motion); },
        {20, 30});
    const bool reduced = motion == MotionMode::reduced;
    // The fifth element waits 0.28 s before it starts to enter.
    EXPECT_EQ(ui::testing::alphaAt(shown.at(0.27), 10, 10), reduced ? 255 : 0);
    EXPECT_GT(ui::testing::alphaAt(shown.at(0.40), 10, 10), 0);
    EXPECT_EQ(ui::testing::alphaAt(shown.at(2), 10, 6), 255);  // risen to its place
  }
}

// How many pixels across the middle row are mostly opaque.
int opaqueWidth(const QImage& image) {
  int width = 0;
  // Pixels at half alpha or less are left out, so soft edges don't widen the result.
  for (int x = 0; x < image.width(); ++x) width += qAlpha(image.pixel(x, image.height() / 2)) > 128;
  return width;
}

TEST(OnboardingChips, APressShrinksTheChipWhileHeldAndTheReleaseChooses) {
  int chosen = 0;
  for (bool day : {true, false}) {
    TimedScene shown(
        [&] {
          return day ? DayChip{"M", "Monday", true, [&] { ++chosen; }}.body()
                     : SizeChip{5, true, [&] { ++chosen; }}.body();
        },
        {100, 60});
    const int resting = opaqueWidth(shown.at(0));
    shown.scene.router().mouseDown({50, 30});
    // Drawn at the old time first, so that the shrinking starts at 0 and has a whole second to
    // finish before the next line measures it. The release below is handled the same way, from 1
    // to 2.
    shown.at(0);
    // The held chip is 0.94 of its resting width. The margin allows for edges that fall between
    // pixels.
    EXPECT_NEAR(opaqueWidth(shown.at(1)), resting * 0.94, 1.5);
    shown.scene.router().mouseUp({50, 30});
    shown.at(1);
    EXPECT_EQ(opaqueWidth(shown.at(2)), resting);
  }
  // One for each kind of chip: pressing, holding and redrawing must not choose a second time.
  EXPECT_EQ(chosen, 2);
}

TEST(OnboardingFoundCard, CountsUpFromTheMomentItFirstShows) {
  const FoundCard card{Check::granted({12, 3'000'000'000, false}, 2)};
  // body() runs the count from the clock, while the earlier test passed the progress to card() by
  // hand.
  TimedScene shown([card] { return card.body(); }, {300, 56});
  auto line = [&](double time) {
    shown.at(time);
    return Inspector(shown.scene.tree()).texts().at(0).text;
  };
  EXPECT_EQ(line(0), "Found 0 items \u00B7 0.0 GB");  // the first frame starts the clock
  EXPECT_EQ(line(0.2), "Found 0 items \u00B7 0.0 GB");
  // Progress is 0.875 here: 12 items give 10.5, rounded to 11, and 3.0 GB gives 2.625, shown as
  // 2.6.
  EXPECT_EQ(line(0.5), "Found 11 items \u00B7 2.6 GB");
  EXPECT_EQ(line(1), "Found 12 items \u00B7 3.0 GB");
  EXPECT_EQ(line(30), "Found 12 items \u00B7 3.0 GB");
}

// The lowest row holding the can's dark outline (the light glow spreads further down).
int lowestInk(const QImage& image) {
  // Searches from the bottom up, so the first match is the lowest row. An image without any
  // outline gives -1, which the test below catches before comparing.
  for (int y = image.height() - 1; y >= 0; --y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor pixel = image.pixelColor(x, y);
      if (pixel.alpha() > 40 && pixel.red() < 110 && pixel.green() < 110) return y;
    }
  }
  return -1;
}

TEST(OnboardingArt, ANewlyChosenCanHopsUnderFullMotionOnly) {
  for (MotionMode motion : {MotionMode::full, MotionMode::reduced}) {
    SCOPED_TRACE(motion == MotionMode::full ? "full" : "reduced");
    int selected = 5;
    TimedScene shown([&] { return SizeArtView{selected, motion}.body(); }, {130, 150});
    const int resting = lowestInk(shown.at(5));
    ASSERT_GT(resting, 0);
    // The scene's body reads this variable by reference, so the new choice reaches the view at the
    // next rebuild. The at(5) that follows starts the hop at 5 seconds, and 5.05 then catches it
    // just after its start.
    selected = 10;
    shown.at(5);
    const int moving = lowestInk(shown.at(5.05));
    if (motion == MotionMode::full) {
      // Rows are counted downwards, so a larger number means that the can stands lower.
      EXPECT_GE(moving, resting + 3);  // dropped 6 points at the start of the hop
    } else {
      EXPECT_NEAR(moving, resting, 1);  // the cans' curved bottoms differ by a row at 1x
    }
    EXPECT_NEAR(lowestInk(shown.at(7)), resting, 1);  // settled on the shared baseline
  }
}

}  // namespace
}  // namespace bramblet
