#pragma once

#include <cstddef>
#include <functional>

#include "platform/ui/Node.h"
#include "platform/ui/View.h"

namespace bramblet::ui {

// A column of `count` rows, each exactly `rowHeight` points high and as wide as offered,
// that builds only the rows inside the scroll view holding it: a list of fifty thousand
// items costs the few rows that show. Outside a scroll view every row is built.
//
//   ScrollView(LazyList(items.size(), 44, [&](std::size_t i) { return row(items[i]); }))
//       .frame(std::nullopt, 220)
View LazyList(std::size_t count, double rowHeight, std::function<View(std::size_t index)> row);

class LazyListNode : public Node {
 public:
  LazyListNode(std::size_t count, double rowHeight, std::function<View(std::size_t)> row)
      : count_(count), rowHeight_(rowHeight), row_(std::move(row)) {}
  void place(Placed& self, const ProposedSize& proposal,
             const LayoutContext& context) const override;

 protected:
  QSizeF measure(const ProposedSize& proposal, const EnvironmentPtr& env,
                 const LayoutContext& context) const override;

 private:
  std::size_t count_;
  double rowHeight_;
  std::function<View(std::size_t)> row_;
};

}  // namespace bramblet::ui
