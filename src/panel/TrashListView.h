#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/PileKindGroup.h"
#include "panel/TrashListItems.h"
#include "platform/core/Calendar.h"
#include "platform/core/Date.h"
#include "platform/desktop/PopupMenu.h"
#include "platform/ui/Binding.h"
#include "platform/ui/View.h"

namespace bramblet {

// The pile tab's list: a sort button with its menu, a chip per file group, a line that counts
// and sizes what is shown (with "Show all in Finder" when the panel can open the Trash), and
// a 220-high scrolling column of rows. Sort and filter are the list's own: a list shown
// afresh starts sorted by size with every group. It only reads the items.
class TrashListView {
 public:
  using Sort = TrashListSort;

  // The sort and filter the list keeps while it stays in the panel.
  struct Choice {
    Sort sort = Sort::size;
    PileKindGroup filter = PileKindGroup::all;
    friend bool operator==(const Choice&, const Choice&) = default;
  };

  // `openTrashInFinder` may be empty (no button); `menu` opens the sort menu at the pointer.
  TrashListView(std::shared_ptr<const TrashListItems> items, Date now,
                std::function<void()> openTrashInFinder, Calendar calendar,
                std::shared_ptr<PopupMenu> menu);

  ui::View body() const;

  // Each chip's width, by group.
  static const std::map<PileKindGroup, double>& chipWidths();

  // "Showing 3 items, 1.5 MB": the count of `visible` and the sum of the sizes they have.
  std::string summaryText(const std::vector<TrashListItems::Index>& visible) const;

 private:
  ui::View content(const ui::Binding<Choice>& choice) const;
  ui::View sortLabel(Sort sort) const;
  void showSortMenu(const ui::Binding<Sort>& sort) const;
  ui::View chips(const ui::Binding<PileKindGroup>& filter) const;
  ui::View chip(PileKindGroup group, const ui::Binding<PileKindGroup>& filter) const;
  ui::View summaryLine(const std::vector<TrashListItems::Index>& visible) const;
  ui::View rows(const std::vector<TrashListItems::Index>& visible) const;

  std::shared_ptr<const TrashListItems> items_;
  Date now_;
  std::function<void()> openTrashInFinder_;
  Calendar calendar_;
  std::shared_ptr<PopupMenu> menu_;
};

}  // namespace bramblet
