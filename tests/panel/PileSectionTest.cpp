/*
 * Checks the pile tab from its numbers to its pixels: card geometry and fly count for each kind of
 * can, the texts laid out, the look of a waiting button, and where a click on a picture anchors
 * its details. The fixture fills the monitor and the summary together, and each test then builds a
 * fresh section or scene to see the new state. The last tests drive the fly canvas and the fly
 * clock alone, with time supplied by a closure so that the results do not depend on real time. The
 * snapshot test writes images for people to look at and compares them with nothing.
 */
#include <gtest/gtest.h>

#include <QPainter>
#include <filesystem>

#include "PanelFixture.h"
#include "panel/PileSection.h"
#include "panel/pile/FlyCanvas.h"
#include "panel/pile/PileFlyClock.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/LayoutTree.h"
#include "platform/ui/Scene.h"
#include "platform/ui/Shape.h"
#include "platform/ui/UiTesting.h"

namespace bramblet {
namespace {

using Banner = PanelView::Banner;
using Name = PileLayout::Name;

Date june(int day, int hour) { return testing::june(day, hour, 0); }

// Sizes grow by one byte per item, so no two items tie on size, and the kinds repeat after twelve:
// item 12 has the kind of item 0 again.
std::vector<TrashItem> trash(int count, std::int64_t bytes) {
  std::vector<TrashItem> items;
  for (int i = 0; i < count; ++i) {
    TrashItem item;
    item.id = "file:///trash/" + std::to_string(i);
    item.name = "item " + std::to_string(i);
    item.bytes = bytes + i;
    item.kind = allPileKinds[static_cast<std::size_t>(i) % 12];
    item.firstSeen = june(1, 12);
    items.push_back(item);
  }
  return items;
}

class PileSectionTest : public testing::PanelFixture {
 protected:
  // `count` items of `bytes` each, and the summary that goes with them.
  void heap(int count, std::int64_t bytes) {
    monitor->items.set(trash(count, bytes));
    // The summary leaves out the extra byte per index: 90 items of 1'000 give 90'000 here, while
    // the list itself adds up to 94'005. The "90 KB" expected below therefore comes from the
    // summary. The product is taken in 64 bits, which 120 * 50'000'000 needs.
    fill(count, count * bytes);
  }
  PileSection section() { return PileSection(panel, placements); }
  ui::LayoutTree laidOut() {
    // The panel is 480 points high and the section starts 108 points down, which leaves 372.
    return ui::LayoutTree(section().body(), {360, 372}, ui::testing::environment());
  }

  PilePlacementCache placements{monitor};
};

// A banner pushes the card down by 60 and takes the same 60 off its height, so the bottom edge
// stays put: 120 + 268 = 180 + 208 = 388. Without a banner, the hint for a few items takes another
// 17 points, giving 251. The title is one text expected on the tab, not always the headline: it
// may be the banner's second line, the figures or the hint.
TEST_F(PileSectionTest, BannerDensityAndFliesSetTheCardsGeometry) {
  struct Case {
    const char* what;
    Date now;
    int count;
    std::int64_t bytes;
    std::optional<Banner> banner;
    double height, top;
    int flies;
    const char* title;
  };
  const Case cases[] = {
      {"8 items over 5 GB: over-limit banner, no flies for a few", june(6, 12), 8, 700'000'000,
       Banner::overLimit, 208, 120 + 60, 0, "Over your 5 GB limit"},
      {"90 items at 90 % of the item limit", june(1, 12), 90, 1'000, std::nullopt, 268, 120, 2,
       "90 items · 90 KB"},
      {"the day before pickup, 5 items: last call", june(3, 12), 5, 1'000, Banner::lastCall, 208,
       180, 0, "Trash goes out tomorrow at 7\u202fAM"},
      {"the day before pickup, over the limit: the limit wins until 18:00", june(3, 12), 30,
       200'000'000, Banner::overLimit, 208, 180, 4, "Over your 5 GB limit"},
      {"from 18:00 the can is at the curb: last call, full", june(3, 18), 30, 200'000'000,
       Banner::lastCall, 208, 180, 2, "Last call: everything in the can goes."},
      {"over both limits: four flies", june(6, 12), 120, 50'000'000, Banner::overLimit, 208, 180, 4,
       "Empty it now or wait for Tuesday."},
      {"over the item limit alone: the banner names that limit", june(6, 12), 150, 1'000,
       Banner::overLimit, 208, 180, 4, "Over your 100 item limit"},
      {"a few items, no banner: the hint", june(6, 12), 3, 1'000, std::nullopt, 251, 120, 0,
       "Bigger files sit lower in the pile. Click one for details."},
  };
  for (const auto& c : cases) {
    clock = c.now;
    heap(c.count, c.bytes);
    const PileSection pile = section();
    EXPECT_EQ(panel.bannerKind(), c.banner) << c.what;
    EXPECT_EQ(pile.cardHeight(), c.height) << c.what;
    EXPECT_EQ(pile.cardTop(), c.top) << c.what;
    EXPECT_EQ(pile.flyCount(false), c.flies) << c.what;
    // With true there are no flies in any of the cases, even those that give 4 with false.
    EXPECT_EQ(pile.flyCount(true), 0) << c.what;
    const auto tree = laidOut();
    EXPECT_TRUE(ui::Inspector(tree).text(c.title)) << c.what << ": " << c.title;
    const bool hint = ui::Inspector(tree)
                          .text("Bigger files sit lower in the pile. Click one for details.")
                          .has_value();
    // A banner takes the place of the hint, so 8 items over the limit show none although they are
    // few.
    EXPECT_EQ(hint, !c.banner && c.count <= 10) << c.what;
  }
}

// One item takes the singular, but zero days take the plural. 1'000 bytes read as 1 KB, so the
// units are decimal.
TEST_F(PileSectionTest, FiguresCountTheItemsAndTheOldestDays) {
  clock = june(1, 12);  // the items were first seen today
  heap(1, 1'000);
  const auto tree = laidOut();
  EXPECT_TRUE(ui::Inspector(tree).text("1 item · 1 KB")) << ui::Inspector(tree).texts().size();
  EXPECT_TRUE(ui::Inspector(tree).text("Oldest: 0 days"));
}

TEST_F(PileSectionTest, TheEmptyButtonWaitsWhileAnEmptyRuns) {
  heap(8, 700'000'000);
  // How dark the button's darkest letter pixel is: a waiting button is drawn faint.
  auto ink = [](const ui::LayoutTree& tree) {
    // The frame is in points and may be fractional; the aligned rectangle is the smallest whole
    // one that covers it. At scale 1 a point is a pixel, so it can index the image directly.
    const QRect letters = ui::Inspector(tree).text("Empty")->frame.toAlignedRect();
    const QImage image = ui::snapshot(tree, 1);
    int darkest = 255;
    // QRect's bottom() and right() are the last row and column inside the rectangle, hence <=.
    for (int y = letters.top(); y <= letters.bottom(); ++y) {
      for (int x = letters.left(); x <= letters.right(); ++x) {
        darkest = std::min(darkest, qGray(image.pixel(x, y)));
      }
    }
    // Inverted so that more ink is a larger number: plain white gives 0 and black gives 255.
    return 255 - darkest;
  };
  coordinator->isEmptying.set(true);
  auto tree = laidOut();
  // Must come before the uses below, which dereference the result without checking it.
  ASSERT_TRUE(ui::Inspector(tree).text("Empty"));
  EXPECT_FALSE(ui::Inspector(tree).text("Empty")->enabled);
  const int waiting = ink(tree);
  coordinator->isEmptying.set(false);
  // A tree is laid out once from the body, so the changed flag shows only in a new one.
  tree = laidOut();
  EXPECT_TRUE(ui::Inspector(tree).text("Empty")->enabled);
  // Faint means less than two thirds of the normal ink: if the active button measured 200, the
  // waiting one would have to stay below 133.
  EXPECT_LT(waiting, ink(tree) * 2 / 3);
}

// What people look at: the pile tab at each density and with each banner, and the cards with
// their flies, at both scales in both appearances.
TEST_F(PileSectionTest, Snapshots) {
  struct Case {
    Date now;
    int count;
    std::int64_t bytes;
  };
  const Case cases[] = {
      {june(6, 12), 6, 1'000},         // few, no banner
      {june(6, 12), 8, 700'000'000},   // few, over the limit
      {june(3, 12), 40, 1'000},        // full, last call
      {june(1, 12), 90, 1'000},        // full, flies
      {june(6, 12), 140, 50'000'000},  // overflowing, over the limit, flies
  };
  // Side by side, 8 points apart.
  auto strip = [](const std::vector<QImage>& images, int scale) {
    // Five pictures of 360 points and four gaps of 8 make 1'832 points, or 3'664 pixels at scale
    // 2. The 5 has to follow the number of cases. The first image sets the height for all of them.
    QImage joined((5 * 360 + 4 * 8) * scale, images.front().height(),
                  QImage::Format_ARGB32_Premultiplied);
    joined.fill(Qt::transparent);
    QPainter painter(&joined);
    for (std::size_t i = 0; i < images.size(); ++i) {
      // One step is a picture and its gap, 360 + 8 = 368 points.
      painter.drawImage(QPoint(static_cast<int>(i) * 368 * scale, 0), images[i]);
    }
    return joined;
  };
  for (const auto scheme : {ui::ColorScheme::light, ui::ColorScheme::dark}) {
    auto env = ui::testing::environment();
    env.colorScheme = scheme;
    const char* suffix = scheme == ui::ColorScheme::light ? "light" : "dark";
    for (const int scale : {1, 2}) {
      std::vector<QImage> tabs, cards;
      for (const auto& c : cases) {
        clock = c.now;
        heap(c.count, c.bytes);
        ui::Scene scene([this] { return panel.body(); }, env, {360, 480}, [] { return 0.0; });
        tabs.push_back(ui::snapshot(scene.tree(), scale));
        const PileSection pile = section();
        // The frame gives each card the height of the tallest, 268, with shorter ones held at the
        // top, so that all images in a strip match in size.
        cards.push_back(ui::snapshot(pile.pileCard(4, 2.5).frame(360, 268, ui::Alignment::top),
                                     {360, 268}, scale, env));
      }
      for (const auto& [name, images] :
           {std::pair{"pile-tab-", tabs}, std::pair{"pile-card-flies-", cards}}) {
        const auto file = std::filesystem::current_path() /
                          (name + std::string(suffix) + "@" + std::to_string(scale) + "x.png");
        EXPECT_TRUE(strip(images, scale).save(QString::fromStdString(file.string())));
      }
    }
  }
}

// A click on a picture selects its item with the point just above it, in panel coordinates.
TEST_F(PileSectionTest, ATapOnAPictureAnchorsTheDetailsAboveIt) {
  heap(1, 1'000);
  const auto layout = PileLayout::named(Name::few);
  ASSERT_TRUE(layout);
  // The result is keyed by slot index, which is how the slot of the only item is found below.
  const auto placed = PileHeapView::placement(monitor->items.get(), *layout);
  ASSERT_EQ(placed.size(), 1u);
  const auto& slot = layout->slots[placed.begin()->first];
  const PileSection pile = section();
  // The heap stands on the bottom edge of the card, so its top is that edge less the height of the
  // layout.
  const double top = pile.cardTop() + pile.cardHeight() - layout->height;
  // The section starts 108 points down the panel.
  ui::Scene scene([this] { return section().body(); }, ui::testing::environment(), {360, 372},
                  [] { return 0.0; });
  // Slot positions are relative to the heap, which is inset by 16 points. The scene holds the
  // section alone, so the 108 points above it are taken off for the click.
  const QPointF centre(slot.cx + 16, slot.cy + top - 108);
  scene.router().mouseDown(centre);
  scene.router().mouseUp(centre);
  ASSERT_TRUE(panel.selection());
  EXPECT_EQ(panel.selection()->item.name, "item 0");
  // The anchor keeps panel coordinates, without the 108 taken off, and lies 0.35 of the slot's
  // size above its centre: 35 points for a size of 100.
  EXPECT_EQ(panel.selection()->anchor, QPointF(slot.cx + 16, slot.cy - 0.35 * slot.size + top));
}

// Flies in front cover the whole panel at the top of the stack: clicks go through them to
// the tabs, the footer and the banner buttons beneath.
TEST(FlyCanvasTest, FrontFliesTakeNoClicks) {
  int clicks = 0;
  FlyPose fly;
  // The fly sits exactly where the click lands, so the click has to pass through a drawn fly and
  // not just through empty canvas.
  fly.center = {50, 50};
  fly.scale = 1;
  auto body = [&] {
    return ui::ZStack(
        {ui::Button("Footer", ui::plainButtonStyle(), [&] { ++clicks; }).frame(100, 100),
         FlyCanvas{{fly}, {0, 0}}.body().frame(100, 100).zIndex(1)});
  };
  ui::Scene scene(body, ui::testing::environment(), {100, 100}, [] { return 0.0; });
  scene.router().mouseDown({50, 50});
  scene.router().mouseUp({50, 50});
  EXPECT_EQ(clicks, 1);
}

// The fly time starts at 0 when the clock appears, when the composition changes and when the
// panel is shown again; hidden, it gives no time.
TEST(PileFlyClockTest, TheFlyTimeRestarts) {
  // Starting at 100 shows that the fly time is measured from the clock's appearance: a time passed
  // on unchanged would read 100, not 0.
  double now = 100;
  Name layout = Name::full;
  std::optional<double> seen;
  auto body = [&] {
    return PileFlyClock(true, layout,
                        [&](std::optional<double> time) {
                          seen = time;
                          return ui::EmptyView();
                        })
        .body();
  };
  ui::Scene scene(body, ui::testing::environment(), {100, 100}, [&] { return now; });
  EXPECT_EQ(seen, 0.0);
  now = 102.5;
  scene.rebuild();
  EXPECT_EQ(seen, 2.5);

  // The time stays at 102.5, so only the new composition can bring the fly time back to 0.
  layout = Name::overflowing;
  scene.rebuild();
  EXPECT_EQ(seen, 0.0);
  now = 104;
  scene.rebuild();
  EXPECT_EQ(seen, 1.5);

  scene.setWindowVisible(false);
  scene.rebuild();
  EXPECT_EQ(seen, std::nullopt);
  EXPECT_FALSE(scene.state().nextFrameInterval());
  // Time moves on while the panel is hidden. Without a restart the fly time would come back as 110
  // - 102.5 = 7.5.
  now = 110;
  scene.setWindowVisible(true);
  scene.rebuild();
  EXPECT_EQ(seen, 0.0);
  EXPECT_TRUE(scene.state().nextFrameInterval());
}

TEST(PileFlyClockTest, NoFliesNoTimeAndNoFrames) {
  // Starts with a value so that the empty result below proves the closure ran and was given no
  // time.
  std::optional<double> seen = 1;
  ui::Scene scene(
      [&] {
        return PileFlyClock(false, Name::full,
                            [&](std::optional<double> time) {
                              seen = time;
                              return ui::EmptyView();
                            })
            .body();
      },
      ui::testing::environment(), {100, 100}, [] { return 5.0; });
  EXPECT_EQ(seen, std::nullopt);
  EXPECT_FALSE(scene.state().nextFrameInterval());
}

}  // namespace
}  // namespace bramblet
