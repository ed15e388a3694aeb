#include <gtest/gtest.h>

#include <set>
#include <string>

#include "UiTesting.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/LayoutTree.h"
#include "platform/ui/LazyList.h"
#include "platform/ui/Scene.h"
#include "platform/ui/Shape.h"

namespace bramblet::ui {
namespace {

// Fifty thousand rows of 44 points in a 220-point scroll view; `built` collects the rows
// asked for in the last layout.
struct LongList {
  std::set<std::size_t> built;
  View body() {
    built.clear();
    return ScrollView(
               LazyList(50000, 44,
                        [this](std::size_t i) {
                          built.insert(i);
                          std::string name = "row" + std::to_string(i);
                          return Rectangle().fill(Color::white()).accessibilityLabel(name).id(name);
                        }))
        .frame(328, 220);
  }
};

TEST(UiLazyList, BuildsOnlyTheRowsTheScrollViewShows) {
  LongList list;
  Scene scene([&] { return list.body(); }, testing::environment(), {328, 220}, [] { return 0.0; });
  EXPECT_EQ(list.built, (std::set<std::size_t>{0, 1, 2, 3, 4}));
  auto row = Inspector(scene.tree()).label("row4");
  ASSERT_TRUE(row);
  EXPECT_EQ(row->frame, QRectF(0, 176, 328, 44));

  // A scroll of 1000 points shows rows 22 (from 968) to 27 (to 1232), cut at both edges.
  EXPECT_TRUE(scene.router().wheel({100, 100}, 1000));
  scene.rebuild();
  EXPECT_EQ(list.built, (std::set<std::size_t>{22, 23, 24, 25, 26, 27}));
  EXPECT_FALSE(Inspector(scene.tree()).label("row0"));
  EXPECT_NEAR(Inspector(scene.tree()).label("row22")->frame.y(), 22 * 44 - 1000, 1e-9);

  // The whole column scrolls: its last row ends at the bottom of the view.
  scene.router().wheel({100, 100}, 50000.0 * 44);
  scene.rebuild();
  EXPECT_EQ(*list.built.rbegin(), 49999u);
  EXPECT_NEAR(Inspector(scene.tree()).label("row49999")->frame.bottom(), 220, 1e-6);
}

TEST(UiLazyList, OutsideAScrollViewEveryRowIsBuilt) {
  int built = 0;
  View view = LazyList(3, 44, [&](std::size_t) {
    ++built;
    return Rectangle().fill(Color::black());
  });
  LayoutTree tree(view, {100, 300}, testing::environment());
  EXPECT_EQ(built, 3);
  EXPECT_EQ(tree.root().children.front().frame.size(), QSizeF(100, 132));
  LayoutTree empty(LazyList(0, 44, [](std::size_t) { return Text("never"); }), {100, 300},
                   testing::environment());
  EXPECT_EQ(empty.root().children.front().frame.height(), 0);
}

}  // namespace
}  // namespace bramblet::ui
