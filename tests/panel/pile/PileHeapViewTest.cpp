/*
 * Checks how trashed items are assigned to the slots of a heap, what the view draws and what a
 * click on it selects. The placement cases need no rendering: they compare a map from slot index
 * to item name. The drawing test renders a snapshot and looks for any visible pixel, and the click
 * test sends pointer events through a scene. The small builders at the top keep the geometry easy
 * to work out by hand, with every layout 200 wide and 100 high.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>

#include "panel/pile/PileHeapView.h"
#include "platform/ui/LayoutTree.h"
#include "platform/ui/Scene.h"
#include "platform/ui/Shape.h"
#include "platform/ui/UiTesting.h"

namespace bramblet {
namespace {

using Slot = PileLayout::Slot;

TrashItem item(std::string name, std::optional<std::int64_t> bytes, PileKind kind) {
  TrashItem trashed;
  // The id is built before the name is moved from on the next line. Swapping the two would build
  // the id from a moved-from string.
  trashed.id = "file:///trash/" + name;
  trashed.name = std::move(name);
  trashed.bytes = bytes;
  trashed.kind = kind;
  return trashed;
}

PileLayout layoutOf(std::vector<Slot> slots) {
  PileLayout layout;
  layout.width = 200;
  layout.height = 100;
  layout.slots = std::move(slots);
  return layout;
}

// Reduces a placement to slot index and item name, which is enough to tell the test items apart
// and easy to read when a comparison fails.
std::map<std::size_t, std::string> names(const PileHeapView::Placement& placement) {
  std::map<std::size_t, std::string> result;
  for (const auto& [index, placed] : placement) result[index] = placed.name;
  return result;
}

TEST(PileHeapViewTest, PlacesItemsLargestFirstInTheLayoutsSlotOrder) {
  using K = PileKind;
  // Middle x is 100. Without fillers: nearest the middle first, ties in file order.
  const PileLayout middleFirst = layoutOf({
      {K::photo, 20, 50, 40, 0, false},   // 0: 80 from the middle
      {K::photo, 110, 90, 40, 0, false},  // 1: 10
      {K::photo, 90, 10, 40, 0, false},   // 2: 10, after 1 in file order
      {K::photo, 150, 60, 40, 0, false},  // 3: 50
  });
  // With a filler: lowest (largest cy) first; the filler never takes an item.
  const PileLayout lowestFirst = layoutOf({
      {K::photo, 20, 50, 40, 0, false},     // 0
      {K::photo, 110, 90, 40, 0, false},    // 1
      {K::document, 100, 95, 40, 0, true},  // 2: filler, the lowest of all
      {K::photo, 150, 60, 40, 0, false},    // 3
  });
  // The slots lie 0, 40 and 70 from the middle, so the filling order equals the index order and
  // the cases can concentrate on matching kinds.
  const PileLayout kinds = layoutOf({
      {K::photo, 100, 50, 40, 0, false},    // 0: first
      {K::document, 60, 50, 40, 0, false},  // 1: second
      {K::movie, 170, 50, 40, 0, false},    // 2: third
  });
  // No slot in these layouts asks for music, so size alone decides. The item without a size ranks
  // behind both known sizes.
  const std::vector<TrashItem> unmatched{item("3 MB", 3'000'000, K::music),
                                         item("unknown", std::nullopt, K::music),
                                         item("5 MB", 5'000'000, K::music)};
  struct Case {
    const char* what;
    PileLayout layout;
    std::vector<TrashItem> items;
    std::map<std::size_t, std::string> expected;
  };
  // Slots are served one at a time, and each prefers its own kind over size. In the matching case
  // the 900-byte movie is the largest item, yet slot 0 takes the 20-byte photo, slot 1 the
  // document and slot 2 the movie, leaving the 10-byte photo out. In the case after it, slot 0
  // finds no photo and takes the 500-byte music, slot 1 finds no document and takes the 50-byte
  // zip, and slot 2 still gets its 5-byte movie.
  const Case cases[] = {
      {"nearest the middle first, ties in file order",
       middleFirst,
       unmatched,
       {{1, "5 MB"}, {2, "3 MB"}, {3, "unknown"}}},
      {"lowest first, fillers hold nothing",
       lowestFirst,
       unmatched,
       {{1, "5 MB"}, {3, "3 MB"}, {0, "unknown"}}},
      {"more items than slots: the smallest are left out",
       middleFirst,
       {item("a", 1, K::music), item("b", 2, K::music), item("c", 3, K::music),
        item("d", 4, K::music), item("e", 5, K::music)},
       {{1, "e"}, {2, "d"}, {3, "c"}, {0, "b"}}},
      {"equal sizes keep their order",
       middleFirst,
       {item("first", 7, K::music), item("second", 7, K::music)},
       {{1, "first"}, {2, "second"}}},
      {"a slot takes the largest of its kind, else the largest",
       kinds,
       {item("big movie", 900, K::movie), item("small photo", 10, K::photo),
        item("document", 50, K::document), item("large photo", 20, K::photo)},
       {{0, "large photo"}, {1, "document"}, {2, "big movie"}}},
      {"no matching kind left: the largest remaining",
       kinds,
       {item("movie", 5, K::movie), item("music", 500, K::music), item("zip", 50, K::zipArchive)},
       {{0, "music"}, {1, "zip"}, {2, "movie"}}},
      {"no items", middleFirst, {}, {}},
      {"no slots", layoutOf({}), unmatched, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(names(PileHeapView::placement(c.items, c.layout)), c.expected) << c.what;
  }
}

// One pixel with any opacity makes the image count as drawn on, so the check depends on the
// snapshot starting out fully transparent.
bool blank(const QImage& image) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (qAlpha(image.pixel(x, y)) != 0) return false;
    }
  }
  return true;
}

// A valid file may carry pictures or shadows of no size, and a placement may outlive its
// composition: such entries draw nothing and nothing reads past the slots.
TEST(PileHeapViewTest, NothingOfNoSizeIsDrawn) {
  // Slot 0 is a filler of size zero, slot 1 has a negative size and will hold an item, and slot 2
  // has a proper size but stays empty.
  PileLayout layout = layoutOf({{PileKind::appleCore, 50, 50, 0, 0, true},
                                {PileKind::photo, 120, 50, -4, 10, false},
                                {PileKind::photo, 160, 50, 40, 0, false}});
  layout.shadow = PileLayout::Oval{10, 80, -20, 10};
  layout.contactShadows = {{30, 80, 0, 6}, {100, 80, 30, -1}};
  auto placement = std::make_shared<PileHeapView::Placement>();
  placement->emplace(1, item("no size", 1, PileKind::photo));
  // Index 99 is far beyond the three slots, as if the placement had been made for a larger
  // composition.
  placement->emplace(99, item("gone", 1, PileKind::photo));
  const QImage image = ui::snapshot(PileHeapView(layout, placement, {}, {}).body(), {200, 100}, 2,
                                    ui::testing::environment());
  EXPECT_TRUE(blank(image));
}

// The click area is the turned picture, not the upright box around it.
TEST(PileHeapViewTest, ATapSelectsThePictureUnderThePointer) {
  const PileLayout layout = layoutOf({{PileKind::photo, 100, 50, 60, 45, false}});
  auto placement = std::make_shared<PileHeapView::Placement>(
      PileHeapView::placement({item("tilted", 1, PileKind::photo)}, layout));
  // The body and its tap callback capture these locals by reference, so they are declared before
  // the scene and outlive it.
  std::vector<std::pair<std::string, Point>> selected;
  auto body = [&] {
    return PileHeapView(layout, placement, {},
                        [&](const TrashItem& chosen, Point point) {
                          selected.emplace_back(chosen.name, point);
                        })
        .body();
  };
  ui::Scene scene(body, ui::testing::environment(), {200, 100}, [] { return 0.0; });
  auto click = [&](QPointF point) {
    scene.router().mouseDown(point);
    scene.router().mouseUp(point);
  };
  // Turned by 45 degrees, the 60-wide square reaches about 42.4 from its centre along each axis.
  // This point is 40 away on both axes: inside the box around the turned square, but 80 in summed
  // distance, well past its slanted edge.
  click({100 - 40, 50 - 40});  // a corner of the upright box, outside the turned square
  EXPECT_TRUE(selected.empty());
  // 35 above the centre lies within the 42.4 reach of the turned corner but beyond the 30 of an
  // unturned square, so a hit here proves that the rotation counts.
  click({100, 50 - 35});
  ASSERT_EQ(selected.size(), 1u);
  EXPECT_EQ(selected[0].first, "tilted");
  // The reported point comes from the slot, not from the pointer: 0.35 * 60 = 21 above the centre
  // gives y 29, although the click was at y 15.
  EXPECT_EQ(selected[0].second, (Point{100, 50 - 0.35 * 60}));
}

}  // namespace
}  // namespace bramblet
