/*
 * Builds the list from top to bottom: sort button, filter chips, summary line and scrolling rows.
 * The current sort and filter sit in one stored Choice, which body() creates and hands to
 * content() as a binding. content() asks the items for the matching index order and passes that
 * same vector to the summary and the rows, so the count, the total and the rows shown agree. The
 * menu and the chips write back through the binding, and content() then runs again with the new
 * choice.
 */
#include "panel/TrashListView.h"

#include "engine/PileKind.h"
#include "panel/TrashRow.h"
#include "panel/controls/PanelControls.h"
#include "panel/controls/Typography.h"
#include "platform/core/ByteCount.h"
#include "platform/ui/Image.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/LazyList.h"
#include "platform/ui/Shape.h"
#include "platform/ui/Stateful.h"
#include "platform/ui/Transaction.h"

namespace bramblet {

using namespace ui;

namespace {

// Five rows of 44 points fill this height exactly.
constexpr double kScrollHeight = 220;

}  // namespace

TrashListView::TrashListView(std::shared_ptr<const TrashListItems> items, Date now,
                             std::function<void()> openTrashInFinder, Calendar calendar,
                             std::shared_ptr<PopupMenu> menu)
    : items_(std::move(items)),
      now_(now),
      openTrashInFinder_(std::move(openTrashInFinder)),
      calendar_(std::move(calendar)),
      menu_(std::move(menu)) {}

// chip() looks its group up with at(), which throws for a group that has no entry, so a new group
// needs a width here too. The six widths and five gaps of 6 come to 287 + 30 = 317 points, which
// fits the 328 of a row.
const std::map<PileKindGroup, double>& TrashListView::chipWidths() {
  static const std::map<PileKindGroup, double> widths = {
      {PileKindGroup::all, 32},   {PileKindGroup::docs, 47}, {PileKindGroup::images, 59},
      {PileKindGroup::video, 51}, {PileKindGroup::apps, 48}, {PileKindGroup::other, 50},
  };
  return widths;
}

View TrashListView::body() const {
  // The closure holds a copy of the view, not `this`, because it can be called after this object
  // is gone. The copy is cheap in items: it shares them through the pointer.
  const TrashListView self = *this;
  return Stateful<Choice>(Choice{},
                          [self](const Binding<Choice>& choice) { return self.content(choice); })
      .id("trash-list");
}

View TrashListView::content(const Binding<Choice>& choice) const {
  const Choice current = choice();
  // A reference into the order cache kept by the items. It stays valid when other orders are added
  // later, since a std::map does not move its entries on insertion.
  const std::vector<TrashListItems::Index>& visible = items_->visible(current.sort, current.filter);
  const Binding<Sort> sort = choice.field(&Choice::sort);
  const TrashListView self = *this;
  // The action captures its own copy of the view for the same reason as body(): the click comes
  // long after this function has returned.
  View sortButton = Button(sortLabel(current.sort), plainButtonStyle(),
                           [self, sort] { self.showSortMenu(sort); });
  return VStack(HorizontalAlignment::leading, 0,
                {
                    sortButton,
                    chips(choice.field(&Choice::filter))
                        .frame(std::nullopt, 21)
                        .padding(Edge::top, 11),
                    summaryLine(visible).frame(std::nullopt, 13).padding(Edge::top, 7),
                    rows(visible).padding(Edge::top, 5),
                })
      .padding(Edge::horizontal, 16)
      .frame(FrameLimits{.maxWidth = kInfinity, .alignment = Alignment::leading});
}

View TrashListView::sortLabel(Sort sort) const {
  return HStack(VerticalAlignment::center, 2,
                {
                    Text("Sort: " + std::string(rawValue(sort))),
                    Image::system("chevron.down").font(Font::system(6, FontWeight::bold)),
                })
      .font(Typography::inter12Medium())
      .frame(std::nullopt, 15);
}

// Offers the orders in the sequence of allTrashListSorts with the current one passed as the
// selection. The choice is written without animation, so the rows don't slide to their new places.
void TrashListView::showSortMenu(const Binding<Sort>& sort) const {
  const std::vector<Sort> sorts(allTrashListSorts.begin(), allTrashListSorts.end());
  menu_->popUp(PanelControls::choiceItems<Sort>(
      sorts, sort(), [](const Sort& s) { return std::string(rawValue(s)); },
      [sort](const Sort& s) { withoutAnimation([&] { sort.set(s); }); }));
}

View TrashListView::chips(const Binding<PileKindGroup>& filter) const {
  std::vector<View> row;
  for (PileKindGroup group : allPileKindGroups) row.push_back(chip(group, filter));
  return HStack(VerticalAlignment::center, 6, std::move(row));
}

View TrashListView::chip(PileKindGroup group, const Binding<PileKindGroup>& filter) const {
  // The selected chip is filled and 19 high, the others are outlined and 21 high; the row centres
  // them, so the selected one sits 1 point in at top and bottom. The outline's radius of 10.5 is
  // half of 21, which gives fully round ends. The width is the same in both states, so selecting a
  // chip doesn't shift its neighbours.
  const bool selected = group == filter();
  View background = selected ? RoundedRectangle(10).fill(Color::named("GreenSoft"))
                             : RoundedRectangle(10.5).strokeBorder(Color::named("Hairline"), 1);
  View label = Text(std::string(rawValue(group)))
                   .font(selected ? Typography::inter11Semibold() : Typography::inter11Regular())
                   .foregroundColor(Color::named(selected ? "ChipText" : "InkSecondary"))
                   .frame(chipWidths().at(group), selected ? 19 : 21)
                   .background(background)
                   .contentShape(Rectangle());
  return Button(label, plainButtonStyle(),
                [filter, group] { withoutAnimation([&] { filter.set(group); }); })
      .accessibilityAddTraits(PanelControls::traitsFor(selected));
}

// Items whose size is not known are counted but add 0 bytes, so the total can be lower than the
// real one. The singular is used for exactly 1: an empty list reads "0 items".
std::string TrashListView::summaryText(const std::vector<TrashListItems::Index>& visible) const {
  std::int64_t bytes = 0;
  for (TrashListItems::Index index : visible) bytes += items_->all()[index].bytes.value_or(0);
  const std::size_t count = visible.size();
  return "Showing " + std::to_string(count) + (count == 1 ? " item, " : " items, ") +
         ByteCount::fileStyle(bytes);
}

View TrashListView::summaryLine(const std::vector<TrashListItems::Index>& visible) const {
  // Without a callback this stays a default View, and the text and spacer are laid out as usual.
  View button;
  if (openTrashInFinder_) {
    button = Button(Text("Show all in Finder")
                        .font(Typography::inter11Medium())
                        .foregroundColor(Color::named("ChipText")),
                    plainButtonStyle(), openTrashInFinder_);
  }
  return HStack(VerticalAlignment::center, std::nullopt,
                {
                    Text(summaryText(visible))
                        .font(Typography::inter11Regular())
                        .foregroundColor(Color::named("InkSecondary")),
                    Spacer(),
                    button,
                });
}

// Only the rows scrolled into view are built: a Trash of fifty thousand items costs the few
// that show.
View TrashListView::rows(const std::vector<TrashListItems::Index>& visible) const {
  // Copied into the row builder below to keep the items, and with them `visible`, alive while rows
  // are still being built on scrolling.
  const TrashListView self = *this;
  // `visible` lives in the items, which the builder holds, for as long as the rows are built.
  auto row = [self, &visible](std::size_t i) {
    const TrashItem& item = self.items_->all()[visible[i]];
    // The last row gets no separator: of 3 rows, i = 2 gives 3 < 3, which is false. The id comes
    // from the item, not its position, so a row keeps its identity when the order changes.
    return TrashRow{item, self.now_, i + 1 < visible.size(), self.calendar_}.body().id(item.id);
  };
  // The list is given the count and one fixed row height, so a row's place follows from its index
  // alone; TrashRow has to keep to that height.
  return ScrollView(LazyList(visible.size(), TrashRow::height, row), true)
      .frame(std::nullopt, kScrollHeight);
}

}  // namespace bramblet
