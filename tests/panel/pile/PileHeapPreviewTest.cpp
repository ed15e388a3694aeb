/*
 * Draws contact sheets of the heap compositions for people to compare by eye and saves them as PNG
 * files. Made-up items are placed into each layout at four fill levels, every result is wrapped in
 * a card, and the cards form one row per layout. The sheet is rendered for each colour scheme and
 * scale. The checks cover only the number of layouts and whether each image could be saved, so a
 * change in looks does not fail the test.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <filesystem>

#include "panel/pile/PileHeapView.h"
#include "platform/ui/LayoutTree.h"
#include "platform/ui/Shape.h"
#include "platform/ui/UiTesting.h"

namespace bramblet {
namespace {

// A plausible Trash: every classified kind, sizes spread over three orders of magnitude.
std::vector<TrashItem> trash(std::size_t count) {
  const PileKind kinds[] = {PileKind::document,   PileKind::photo,        PileKind::screenshot,
                            PileKind::zipArchive, PileKind::installerBox, PileKind::crumpledPaper,
                            PileKind::movie,      PileKind::spreadsheet,  PileKind::music,
                            PileKind::takeoutBox, PileKind::cardboard};
  std::vector<TrashItem> items;
  for (std::size_t i = 0; i < count; ++i) {
    TrashItem trashed;
    trashed.id = "file:///trash/" + std::to_string(i);
    trashed.name = "item " + std::to_string(i);
    // The size depends only on the index, so the sheets show the same items on every run. The
    // first factor runs from 1 to 1000 and the last from 1 to 3, giving 1,000 to 3,000,000 bytes.
    // Item 0 gets 1,000 and item 1 gets 920 * 1000 * 2 = 1,840,000.
    trashed.bytes = static_cast<std::int64_t>((i * 7919) % 1000 + 1) * 1000 * (i % 3 + 1);
    // Steps of 5 through 11 kinds share no factor, so any 11 items in a row cover every kind:
    // indices 0, 5, 10, 4, 9 and so on. Changing the number of kinds to a multiple of 5 would
    // break that.
    trashed.kind = kinds[(i * 5) % std::size(kinds)];
    items.push_back(trashed);
  }
  return items;
}

// What people look at: each composition at 1, 3 and 10 items and with every slot taken, on the
// pile card, in both appearances and at both scales.
TEST(PileHeapPreviewTest, CompositionsAtEveryFill) {
  const auto& layouts = PileLayout::all();
  ASSERT_EQ(layouts.size(), 3u);
  for (const auto scheme : {ui::ColorScheme::light, ui::ColorScheme::dark}) {
    std::vector<ui::View> rows;
    for (const char* name : {"few", "full", "overflowing"}) {
      const PileLayout& layout = layouts.at(name);
      const double cardHeight = std::string(name) == "few" ? 251 : 268;
      std::vector<ui::View> cards;
      // The last fill is the number of real slots, because fillers never take an item.
      for (const std::size_t fill :
           {std::size_t{1}, std::size_t{3}, std::size_t{10}, layout.realSlots().size()}) {
        auto placement = std::make_shared<const PileHeapView::Placement>(
            PileHeapView::placement(trash(fill), layout));
        const auto card = ui::RoundedRectangle(12);
        cards.push_back(PileHeapView(layout, placement, {}, {})
                            .body()
                            .frame(328, cardHeight, ui::Alignment::bottom)
                            .background(card.fill(ui::Color::named("PileSurface")))
                            .overlay(card.strokeBorder(ui::Color::named("Hairline"), 1))
                            .clipShape(card));
      }
      rows.push_back(ui::HStack(ui::VerticalAlignment::top, 16, cards));
    }
    auto env = ui::testing::environment();
    env.colorScheme = scheme;
    const auto sheet = ui::VStack(ui::HorizontalAlignment::leading, 16, rows)
                           .padding(16)
                           .background(ui::Color::named("PanelTint"));
    // The size is written out by hand and must follow the layout above: padding on both sides,
    // four cards of 328 with three gaps give 1392 wide, and rows of 251, 268 and 268 with two gaps
    // give 851 high.
    const QSizeF size(16 * 2 + 4 * 328 + 3 * 16, 16 * 2 + 251 + 2 * 268 + 2 * 16);
    const char* suffix = scheme == ui::ColorScheme::light ? "light" : "dark";
    for (const int scale : {1, 2}) {
      const auto file =
          std::filesystem::current_path() /
          ("pile-compositions-" + std::string(suffix) + "@" + std::to_string(scale) + "x.png");
      EXPECT_TRUE(
          ui::snapshot(sheet, size, scale, env).save(QString::fromStdString(file.string())));
    }
  }
}

}  // namespace
}  // namespace bramblet
