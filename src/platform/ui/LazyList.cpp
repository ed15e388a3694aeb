#include "platform/ui/LazyList.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace bramblet::ui {

View LazyList(std::size_t count, double rowHeight, std::function<View(std::size_t index)> row) {
  return View(std::make_shared<LazyListNode>(count, std::max(rowHeight, 0.0), std::move(row)));
}

QSizeF LazyListNode::measure(const ProposedSize& proposal, const EnvironmentPtr& env,
                             const LayoutContext& context) const {
  const double height = double(count_) * rowHeight_;
  if (proposal.width) return {*proposal.width, height};
  // Asked for its own width: the first row's stands for all.
  if (count_ == 0) return {0, 0};
  return {measureChild(row_(0).node(), 0, {std::nullopt, rowHeight_}, env, context).width(),
          height};
}

void LazyListNode::place(Placed& self, const ProposedSize&, const LayoutContext& context) const {
  if (count_ == 0 || rowHeight_ <= 0) return;
  std::size_t first = 0, end = count_;
  if (context.visibleArea) {
    const double top = context.visibleArea->top() - self.frame.top();
    const double bottom = context.visibleArea->bottom() - self.frame.top();
    if (bottom <= 0 || top >= self.frame.height()) return;
    first = std::size_t(std::max(0.0, std::floor(top / rowHeight_)));
    end = std::min(count_, std::size_t(std::ceil(bottom / rowHeight_)));
  }
  // The placed rows point at their nodes, which nothing else holds: the list keeps them.
  auto rows = std::make_shared<std::vector<NodePtr>>();
  const ProposedSize offer{self.frame.width(), rowHeight_};
  for (std::size_t i = first; i < end; ++i) {
    const QRectF rect(self.frame.x(), self.frame.y() + double(i) * rowHeight_, self.frame.width(),
                      rowHeight_);
    rows->push_back(row_(i).node());
    placeChild(self, rows->back(), i, rect, offer, self.env, context);
  }
  self.payload = std::move(rows);
}

}  // namespace bramblet::ui
