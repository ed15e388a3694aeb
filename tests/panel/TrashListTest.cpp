/*
 * Checks the Trash list from the inside out: the text of one row, then the ordering and filtering
 * of items, then the whole list drawn in a scene and clicked. The ordering tests work on indices,
 * since visible() gives positions in all(), and names() turns them into names. The scene tests go
 * through a fixture whose show() must run before any lookup or click. A click rebuilds the scene
 * before it returns, so the next read sees the new state.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "panel/TrashListView.h"
#include "panel/TrashRow.h"
#include "platform/core/NameCollator.h"
#include "platform/desktop/PopupMenu.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/Scene.h"
#include "platform/ui/UiTesting.h"
#include "support/LocalTime.h"

namespace bramblet {
namespace {

using Sort = TrashListView::Sort;
using Group = PileKindGroup;

// Zone and moment are both fixed, so ages in days don't depend on the machine or the date of the
// run.
const Calendar utc("en_US", "UTC");
const Date now = testing::localTime(utc, 2024, 6, 6, 12, 0);

// The id is built before the name is moved from, because designated initialisers run in their
// written order. The age may be a fraction or negative: 0.5 puts firstSeen 43'200 seconds before
// now, -2 puts it two days after.
TrashItem item(std::string name, std::optional<std::int64_t> bytes = 1'000,
               PileKind kind = PileKind::document, double daysAgo = 1) {
  return TrashItem{.id = "file:///trash/" + name,
                   .name = std::move(name),
                   .bytes = bytes,
                   .kind = kind,
                   .firstSeen = now.addingTimeInterval(-daysAgo * 86'400)};
}

std::shared_ptr<const std::vector<TrashItem>> shared(std::vector<TrashItem> items) {
  return std::make_shared<const std::vector<TrashItem>>(std::move(items));
}

std::vector<std::string> names(const TrashListItems& items, Sort sort, Group filter = Group::all) {
  std::vector<std::string> shown;
  for (TrashListItems::Index index : items.visible(sort, filter))
    shown.push_back(items.all()[index].name);
  return shown;
}

TEST(TrashRowTest, TheRowSaysHowLongAnItemHasBeenInTheCanWhatItIsAndItsSize) {
  // Ages are cut to whole days and stop at zero, so half a day and two days ahead both read 0
  // days. Units are decimal: 1'500'000 bytes is 1.5 MB. An absent size differs from a known zero.
  const struct {
    const char* name;
    TrashItem item;
    const char* subtitle;
    const char* size;
  } cases[] = {
      {"a file", item("notes.pdf", 1'500'000, PileKind::document, 3),
       "In the can 3 days · Document", "1.5 MB"},
      {"a folder still being sized", item("old-project", std::nullopt, PileKind::cardboard, 1),
       "In the can 1 day · Folder", "…"},
      {"under a day", item("a.png", 0, PileKind::screenshot, 0.5), "In the can 0 days · Image",
       "Zero KB"},
      {"dated after now", item("b.mov", 10'000, PileKind::movie, -2), "In the can 0 days · Video",
       "10 KB"},
      {"a decorative kind", item("c", 10'000, PileKind::bananaPeel, 2), "In the can 2 days · File",
       "10 KB"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TrashRow row{c.item, now, false, utc};
    EXPECT_EQ(row.subtitle(), c.subtitle);
    EXPECT_EQ(row.sizeText(), c.size);
  }
}

TEST(TrashRowTest, ANameThatIsNotUtf8IsShownWithoutLosingTheRestOfIt) {
  // The byte 0xE9 is é in Latin-1, but in UTF-8 it opens a three-byte sequence that the space
  // after it cannot continue.
  const TrashItem latin1 = item("caf\xe9 menu.txt");
  ui::LayoutTree tree(TrashRow{latin1, now, true, utc}.body(), {328, 44},
                      ui::testing::environment());
  const auto texts = ui::Inspector(tree).texts();
  ASSERT_FALSE(texts.empty());
  const QString shown = QString::fromStdString(texts.front().text);
  EXPECT_TRUE(shown.startsWith("caf")) << texts.front().text;
  EXPECT_TRUE(shown.endsWith(" menu.txt")) << texts.front().text;
  // Measured from the row's own edge; inside the list view names start at 50, which rowNames()
  // relies on.
  EXPECT_EQ(texts.front().frame.left(), 34);
}

TEST(TrashListItemsTest, SortsAreStableAndSizelessItemsCountAsEmpty) {
  // Largest first: the two 9s, the two 5s, then b and e, where the absent size ties with the real
  // 0. Ties keep the given order, so b stays before e.
  const TrashListItems items(shared({item("a", 5), item("b", std::nullopt), item("c", 9),
                                     item("d", 5), item("e", 0), item("f", 9)}),
                             "en_US");
  EXPECT_EQ(names(items, Sort::size), (std::vector<std::string>{"c", "f", "a", "d", "b", "e"}));
}

TEST(TrashListItemsTest, OldestFirstAndFiltersKeepTheGivenOrderWithinAGroup) {
  // Equal sizes make the sort by size one long tie, which shows the given order after filtering.
  // By age the days run 20, 9, 4, 1.
  const TrashListItems items(
      shared({item("new doc", 1, PileKind::document, 1), item("old pic", 1, PileKind::photo, 9),
              item("older doc", 1, PileKind::spreadsheet, 20),
              item("song", 1, PileKind::music, 4)}),
      "en_US");
  EXPECT_EQ(names(items, Sort::oldest),
            (std::vector<std::string>{"older doc", "old pic", "song", "new doc"}));
  EXPECT_EQ(names(items, Sort::size, Group::docs),
            (std::vector<std::string>{"new doc", "older doc"}));
  EXPECT_EQ(names(items, Sort::oldest, Group::docs),
            (std::vector<std::string>{"older doc", "new doc"}));
  EXPECT_EQ(names(items, Sort::size, Group::other), (std::vector<std::string>{"song"}));
  EXPECT_TRUE(names(items, Sort::name, Group::apps).empty());
}

TEST(TrashListItemsTest, NamesSortByNumberIgnoringCaseInTheUsersCollation) {
  // Digits compare as numbers, so 2 precedes 10. German files Ä with A, and Äpfel precedes apple
  // because f comes before p; Swedish puts Ä after Z.
  const std::vector<TrashItem> given = {item("File 10"), item("file 2"), item("Zebra"),
                                        item("Äpfel"), item("apple")};
  const struct {
    const char* locale;
    std::vector<std::string> order;
  } cases[] = {
      {"de_DE", {"Äpfel", "apple", "file 2", "File 10", "Zebra"}},
      {"sv_SE", {"apple", "file 2", "File 10", "Zebra", "Äpfel"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale);
    EXPECT_EQ(names(TrashListItems(shared(given), c.locale), Sort::name), c.order);
  }
}

// A large Trash has its name keys made in shares side by side: the order is the one a
// single collator gives, across the shares' edges too.
TEST(TrashListItemsTest, ALargeTrashSortsByNameAsOneCollatorWould) {
  std::vector<TrashItem> many;
  // 7'919 shares no factor with 12'000, so each number from 0 to 11'999 comes up once: file 0,
  // File 7919, File 3838 and so on. No two names differ by case alone, which leaves the expected
  // order without ties.
  for (int i = 0; i < 12'000; ++i) {
    many.push_back(item((i % 3 ? "File " : "file ") + std::to_string((i * 7'919) % 12'000)));
  }
  const NameCollator collator("en_US");
  std::vector<std::string> expected;
  for (const TrashItem& each : many) expected.push_back(each.name);
  std::stable_sort(expected.begin(), expected.end(),
                   [&](const auto& a, const auto& b) { return collator.compare(a, b) < 0; });
  EXPECT_EQ(names(TrashListItems(shared(many), "en_US"), Sort::name), expected);
}

TEST(TrashListItemsTest, TheItemsAreHeldNotCopiedAndAnOrderIsComputedOnceAndKept) {
  const auto given = shared({item("b", 1), item("a", 2)});
  const TrashListItems items(given, "en_US");
  EXPECT_EQ(&items.all(), given.get());
  // Compared by address, not content: a list rebuilt for the second request would hold equal
  // indices and still be caught. The size order asked for in between must not move this one.
  const auto* first = &items.visible(Sort::name, Group::all);
  items.visible(Sort::size, Group::all);
  EXPECT_EQ(&items.visible(Sort::name, Group::all), first);
}

// The list shown in a scene, clicked where its texts are.
class TrashListViewTest : public ::testing::Test {
 protected:
  // The view is made anew from the same list at every rebuild, and the captured menu is the
  // fixture's own fake. The scene's clock stands still at 0.
  void show(
      std::vector<TrashItem> items, std::function<void()> openTrash = [] {}) {
    auto listed = std::make_shared<const TrashListItems>(shared(std::move(items)), "en_US");
    scene = std::make_unique<ui::Scene>(
        [listed, openTrash, m = menu] {
          return TrashListView(listed, now, openTrash, utc, m).body().frame(360, 336);
        },
        ui::testing::environment(), QSizeF(360, 336), [] { return 0.0; });
    scene->rebuild();
  }
  std::optional<ui::Inspector::Element> text(const std::string& shown) {
    return ui::Inspector(scene->tree()).text(shown);
  }
  // A failed ASSERT leaves this helper but not the test that called it, so the checks after a
  // missed click still run.
  void click(const std::string& shown) {
    const auto element = text(shown);
    ASSERT_TRUE(element) << shown;
    scene->router().mouseDown(element->frame.center());
    scene->router().mouseUp(element->frame.center());
    scene->rebuild();
  }
  // Names are recognised by place and size alone, so a change to the row's layout must be followed
  // here. An item whose own name starts with "In the can" would be left out.
  std::vector<std::string> rowNames() {
    std::vector<std::string> shown;
    for (const auto& element : ui::Inspector(scene->tree()).texts()) {
      if (element.frame.width() <= 200 && element.frame.height() <= 16 &&
          element.frame.left() == 50 && element.text.rfind("In the can", 0) != 0) {
        shown.push_back(element.text);
      }
    }
    return shown;
  }
  std::shared_ptr<FakePopupMenu> menu = std::make_shared<FakePopupMenu>();
  std::unique_ptr<ui::Scene> scene;
};

TEST_F(TrashListViewTest, TheSortMenuListsItsOrdersWithOneCheckAndSortsTheRows) {
  show({item("b", 1), item("a", 3), item("c", 2)});
  EXPECT_EQ(rowNames(), (std::vector<std::string>{"a", "c", "b"}));
  // Set before the click, because the fake answers while the menu opens. Counting from zero, 2 is
  // Name.
  menu->choice = 2;
  click("Sort: Size");
  ASSERT_EQ(menu->shown.size(), 3u);
  std::vector<std::string> titles;
  // Size still has the check, as the entries were recorded before the choice took effect.
  for (const auto& entry : menu->shown) titles.push_back(entry.title + (entry.checked ? "*" : ""));
  EXPECT_EQ(titles, (std::vector<std::string>{"Size*", "Oldest", "Name"}));
  EXPECT_TRUE(text("Sort: Name"));
  EXPECT_EQ(rowNames(), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(TrashListViewTest, ChipsFilterAndTheSummaryCountsAndSizesWhatIsShown) {
  // The folder has no size yet: it counts as an item but adds nothing to the 1.5 MB.
  show({item("doc", 1'000'000, PileKind::document), item("pic", 500'000, PileKind::photo),
        item("dir", std::nullopt, PileKind::cardboard)});
  EXPECT_TRUE(text("Showing 3 items, 1.5 MB"));
  click("Images");
  EXPECT_TRUE(text("Showing 1 item, 500 KB"));
  EXPECT_EQ(rowNames(), std::vector<std::string>{"pic"});
  click("Video");
  EXPECT_TRUE(text("Showing 0 items, Zero KB"));
  EXPECT_TRUE(rowNames().empty());
  EXPECT_TRUE(text("All"));
  EXPECT_TRUE(text("Sort: Size"));
}

TEST_F(TrashListViewTest, OnlyTheRowsInViewAreBuiltAndScrollingBringsTheNext) {
  std::vector<TrashItem> many;
  // Sizes fall from 1'000 to 501 without a repeat, so the starting sort by size keeps number
  // order.
  for (int i = 0; i < 500; ++i) many.push_back(item("item " + std::to_string(i), 1'000 - i));
  show(many);
  const auto first = rowNames();
  ASSERT_GE(first.size(), 5u);
  EXPECT_LE(first.size(), 6u);
  EXPECT_EQ(first.front(), "item 0");
  const auto rows = text("item 0");
  // Rows are 44 high, so this scrolls by exactly 100 of them.
  scene->router().wheel(rows->frame.center(), 44 * 100);
  scene->rebuild();
  EXPECT_EQ(rowNames().front(), "item 100");
}

TEST_F(TrashListViewTest, ShowAllInFinderOnlyWithTheActionAndRowsTakeNoClicks) {
  int openings = 0;
  show({item("doc")}, [&openings] { ++openings; });
  click("Show all in Finder");
  EXPECT_EQ(openings, 1);
  // Nothing of the row is hit where its name is drawn.
  const auto name = text("doc");
  ASSERT_TRUE(name);
  for (const ui::Placed* hit :
       ui::EventRouter::hitTest(scene->tree().root(), name->frame.center(), false)) {
    EXPECT_NE(hit->frame.size(), QSizeF(TrashRow::width, TrashRow::height));
  }

  // An empty function, unlike the do-nothing default of show(), means there is no action to offer.
  show({item("doc")}, nullptr);
  EXPECT_FALSE(text("Show all in Finder"));
}

}  // namespace
}  // namespace bramblet
