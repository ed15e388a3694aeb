/*
 * Lays out children in a row or column, on top of each other, or as a group, and sizes the spacers
 * between them. Stacks flatten their children once, when constructed, so that layout works on a
 * plain list with a stable number for each child. Measuring and placing a row or column both go
 * through childSizes, which shares out the length; the stack axis is passed down in the context so
 * that a spacer knows which way to grow.
 */
#include "platform/ui/StackNode.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "platform/ui/View.h"

namespace bramblet::ui {
namespace {

// Top-level children are numbered by their index; a group's children inside the group's
// own place (`place`).
void flattenInto(const std::vector<NodePtr>& children, std::optional<std::uint64_t> place,
                 FlatChildren& out) {
  for (std::size_t i = 0; i < children.size(); ++i) {
    const NodePtr& child = children[i];
    // An empty child is dropped but still uses up its index: of A, nothing, B the positions are 0
    // and 2, so B keeps its number when the middle view appears.
    if (!child) continue;
    std::uint64_t position = place ? childIdentity(*place, i) : i;
    if (const auto* group = child->groupChildren()) {
      flattenInto(*group, position, out);
    } else {
      out.nodes.push_back(child);
      out.positions.push_back(position);
    }
  }
}

}  // namespace

FlatChildren flattenChildren(const std::vector<NodePtr>& children) {
  FlatChildren out;
  out.nodes.reserve(children.size());
  out.positions.reserve(children.size());
  flattenInto(children, std::nullopt, out);
  return out;
}

StackNode::StackNode(Axis axis, HorizontalAlignment hAlign, VerticalAlignment vAlign,
                     std::optional<double> spacing, std::vector<NodePtr> children)
    : axis_(axis),
      hAlign_(hAlign),
      vAlign_(vAlign),
      spacing_(spacing.value_or(kDefaultSpacing)),
      children_(flattenChildren(children)) {}

QSizeF StackNode::measureAt(std::size_t child, const ProposedSize& proposal,
                            const EnvironmentPtr& env, const LayoutContext& context) const {
  return measureChild(children_.nodes[child], children_.positions[child], proposal, env, context);
}

// Converts from lengths along and across the stack to width and height: 30 along and 20 across is
// 30 x 20 in a row and 20 x 30 in a column.
ProposedSize StackNode::along(std::optional<double> main, std::optional<double> cross) const {
  return axis_ == Axis::horizontal ? ProposedSize{main, cross} : ProposedSize{cross, main};
}

double StackNode::main(const QSizeF& size) const {
  return axis_ == Axis::horizontal ? size.width() : size.height();
}

double StackNode::cross(const QSizeF& size) const {
  return axis_ == Axis::horizontal ? size.height() : size.width();
}

// Decides what each child is offered and what it takes, in the order the children were written. It
// works in two passes: each child is probed at both extremes to see how far it can stretch, then
// the room is handed out starting with the least flexible.
std::vector<StackNode::Offer> StackNode::childSizes(const ProposedSize& proposal,
                                                    const EnvironmentPtr& env,
                                                    const LayoutContext& outer) const {
  LayoutContext context = outer;
  context.stackAxis = axis_;
  std::size_t count = children_.nodes.size();
  std::vector<Offer> offers(count);
  std::optional<double> available = proposal.along(axis_);
  std::optional<double> crossProposal =
      axis_ == Axis::horizontal ? proposal.height : proposal.width;
  // With no length to share out, each child is asked for its ideal size and spacing plays no part.
  if (!available) {
    for (std::size_t i = 0; i < count; ++i) {
      offers[i].proposal = along(std::nullopt, crossProposal);
      offers[i].size = measureAt(i, offers[i].proposal, env, context);
    }
    return offers;
  }
  // Least flexible first: the difference between what a child takes at most and at least.
  std::vector<double> flexibility(count);
  std::vector<double> least(count);
  // Spacers take what the others leave: a child of bounded size is offered its share of the
  // room without the spacers' minimum lengths, so a spacer never squeezes a label beside it.
  double spacerMinimums = 0;
  std::size_t spacersLeft = 0;
  for (std::size_t i = 0; i < count; ++i) {
    // Offers of zero and of infinity give the range. A fixed child has a flexibility of 0, a
    // spacer along the stack an infinite one.
    least[i] = main(measureAt(i, along(0.0, crossProposal), env, context));
    double most = main(measureAt(i, along(kInfinity, crossProposal), env, context));
    flexibility[i] = most - least[i];
    if (children_.nodes[i]->isSpacer()) {
      spacerMinimums += least[i];
      ++spacersLeft;
    }
  }
  std::vector<std::size_t> order(count);
  std::iota(order.begin(), order.end(), 0);
  // A stable sort, so equally flexible children are served in the order they were written.
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return flexibility[a] < flexibility[b]; });
  // The gaps come off first: three children in 200 points with a spacing of 8 share 184. The check
  // on `count` keeps the unsigned subtraction from wrapping.
  double remaining = *available - spacing_ * double(count > 0 ? count - 1 : 0);
  std::size_t left = count;
  for (std::size_t i : order) {
    const bool spacer = children_.nodes[i]->isSpacer();
    const bool bounded = !spacer && std::isfinite(flexibility[i]) && left > spacersLeft;
    // Take a fixed 40-point label and a spacer of at least 8 in 100 points, spacing 8, so 92 to
    // share. The label is offered (92 - 8) / 1 = 84 and takes 40; the spacer gets the remaining
    // 52, and 40 + 8 + 52 fills the 100.
    double share = bounded ? (remaining - spacerMinimums) / double(left - spacersLeft)
                           : remaining / double(left);
    // A child may take more than it was offered and push `remaining` below zero; later children
    // are then offered nothing, not a negative length.
    offers[i].proposal = along(std::max(0.0, share), crossProposal);
    offers[i].size = measureAt(i, offers[i].proposal, env, context);
    // Subtracts what was taken, not what was offered, so room a child declines goes to those after
    // it.
    remaining -= main(offers[i].size);
    if (spacer) {
      // This spacer's minimum no longer has to be held back for later children.
      spacerMinimums -= least[i];
      --spacersLeft;
    }
    --left;
  }
  return offers;
}

QSizeF StackNode::measure(const ProposedSize& proposal, const EnvironmentPtr& env,
                          const LayoutContext& context) const {
  // Without this the unsigned count minus one below would wrap around.
  if (children_.nodes.empty()) return {0, 0};
  std::vector<Offer> offers = childSizes(proposal, env, context);
  double total = spacing_ * double(offers.size() - 1);
  // Across the stack the thickest child decides; along it lengths and gaps add up, and the total
  // may exceed the proposal.
  double thickness = 0;
  for (const Offer& offer : offers) {
    total += main(offer.size);
    thickness = std::max(thickness, cross(offer.size));
  }
  return axis_ == Axis::horizontal ? QSizeF(total, thickness) : QSizeF(thickness, total);
}

void StackNode::place(Placed& self, const ProposedSize& proposal,
                      const LayoutContext& outer) const {
  LayoutContext context = outer;
  context.stackAxis = axis_;
  // The same offers as when the stack chose its size, so every child gets what it chose.
  std::vector<Offer> offers = childSizes(proposal, self.env, outer);
  self.children.reserve(children_.nodes.size());
  double cursor = axis_ == Axis::horizontal ? self.frame.x() : self.frame.y();
  for (std::size_t i = 0; i < children_.nodes.size(); ++i) {
    const QSizeF& size = offers[i].size;
    QRectF rect;
    if (axis_ == Axis::horizontal) {
      // The slot is exactly as long as the child, so the alignment along the stack has no effect
      // and only `vAlign_` moves it.
      Alignment align{HorizontalAlignment::leading, vAlign_};
      rect = QRectF(
          align.place(size, QRectF(cursor, self.frame.y(), size.width(), self.frame.height())),
          size);
    } else {
      Alignment align{hAlign_, VerticalAlignment::top};
      rect = QRectF(
          align.place(size, QRectF(self.frame.x(), cursor, self.frame.width(), size.height())),
          size);
    }
    // Passes on the very proposal the child was measured with, so that its own layout comes to the
    // same size.
    placeChild(self, children_.nodes[i], children_.positions[i], rect, offers[i].proposal, self.env,
               context);
    // With a spacing of 8, children of 40 and 52 points start at 0 and 48 from the stack's edge.
    cursor += main(size) + spacing_;
  }
}

ZStackNode::ZStackNode(Alignment alignment, std::vector<NodePtr> children)
    : alignment_(alignment), children_(flattenChildren(children)) {}

QSizeF ZStackNode::measure(const ProposedSize& proposal, const EnvironmentPtr& env,
                           const LayoutContext& outer) const {
  LayoutContext context = outer;
  // Clears the axis of a surrounding row or column, so a spacer in here does not grow along that
  // one.
  context.stackAxis = Axis::none;
  QSizeF size(0, 0);
  for (std::size_t i = 0; i < children_.nodes.size(); ++i) {
    // Takes the larger value in each dimension: children of 30 x 10 and 20 x 40 make 30 x 40.
    size = size.expandedTo(
        measureChild(children_.nodes[i], children_.positions[i], proposal, env, context));
  }
  return size;
}

void ZStackNode::place(Placed& self, const ProposedSize& proposal,
                       const LayoutContext& outer) const {
  LayoutContext context = outer;
  context.stackAxis = Axis::none;
  self.children.reserve(children_.nodes.size());
  for (std::size_t i = 0; i < children_.nodes.size(); ++i) {
    // Measured again with the same proposal as in measure, then aligned within the whole frame
    // independently of its siblings.
    QSizeF size =
        measureChild(children_.nodes[i], children_.positions[i], proposal, self.env, context);
    QRectF rect(alignment_.place(size, self.frame), size);
    placeChild(self, children_.nodes[i], children_.positions[i], rect, proposal, self.env, context);
  }
}

QSizeF SpacerNode::measure(const ProposedSize& proposal, const EnvironmentPtr&,
                           const LayoutContext& context) const {
  double least = minLength_.value_or(kDefaultSpacing);
  // The offer, but no less than the minimum: with a minimum of 8, offers of 3, 50 and none give 8,
  // 50 and 8. An infinite offer stays infinite, which puts spacers among the most flexible
  // children.
  auto grow = [&](std::optional<double> offered) {
    return std::max(least, offered.value_or(least));
  };
  switch (context.stackAxis) {
    case Axis::horizontal:
      // No thickness, so a spacer does not make its stack any thicker.
      return {grow(proposal.width), 0};
    case Axis::vertical:
      return {0, grow(proposal.height)};
    case Axis::none:
      break;
  }
  // Outside a row or column the spacer takes what it is offered in both directions; the minimum
  // length does not apply.
  return {proposal.width.value_or(0), proposal.height.value_or(0)};
}

// Used when a group stands on its own; stacks splice its children into their own list and do not
// measure the group itself.
QSizeF GroupNode::measure(const ProposedSize& proposal, const EnvironmentPtr& env,
                          const LayoutContext& context) const {
  QSizeF size(0, 0);
  for (std::size_t i = 0; i < children_.size(); ++i) {
    if (children_[i]) size = size.expandedTo(measureChild(children_[i], i, proposal, env, context));
  }
  return size;
}

void GroupNode::place(Placed& self, const ProposedSize& proposal,
                      const LayoutContext& context) const {
  for (std::size_t i = 0; i < children_.size(); ++i) {
    // An empty child is passed over but keeps its index, so the identities of the others do not
    // shift.
    if (!children_[i]) continue;
    QSizeF size = measureChild(children_[i], i, proposal, self.env, context);
    placeChild(self, children_[i], i, QRectF(Alignment::center.place(size, self.frame), size),
               proposal, self.env, context);
  }
}

}  // namespace bramblet::ui
