#include "platform/ui/LayoutNodes.h"

#include <algorithm>
#include <cmath>

namespace bramblet::ui {
namespace {

std::optional<double> shrink(std::optional<double> offered, double by) {
  if (!offered) return std::nullopt;
  return std::max(0.0, *offered - by);
}

void placeAligned(Placed& self, const NodePtr& child, const ProposedSize& proposal,
                  Alignment alignment, const LayoutContext& context) {
  QSizeF size = measureChild(child, 0, proposal, self.env, context);
  placeChild(self, child, 0, QRectF(alignment.place(size, self.frame), size), proposal, self.env,
             context);
}

}  // namespace

ProposedSize PaddingNode::inner(const ProposedSize& proposal) const {
  return {shrink(proposal.width, insets_.horizontal()),
          shrink(proposal.height, insets_.vertical())};
}

QSizeF PaddingNode::measure(const ProposedSize& proposal, const EnvironmentPtr& env,
                            const LayoutContext& context) const {
  QSizeF size = measureChild(child(), 0, inner(proposal), env, context);
  return {size.width() + insets_.horizontal(), size.height() + insets_.vertical()};
}

void PaddingNode::place(Placed& self, const ProposedSize& proposal,
                        const LayoutContext& context) const {
  QRectF rect =
      self.frame.adjusted(insets_.leading, insets_.top, -insets_.trailing, -insets_.bottom);
  placeChild(self, child(), 0, rect, inner(proposal), self.env, context);
}

ProposedSize FrameNode::inner(const ProposedSize& proposal) const {
  return {width_ ? width_ : proposal.width, height_ ? height_ : proposal.height};
}

QSizeF FrameNode::measure(const ProposedSize& proposal, const EnvironmentPtr& env,
                          const LayoutContext& context) const {
  if (width_ && height_) return {*width_, *height_};
  QSizeF size = measureChild(child(), 0, inner(proposal), env, context);
  return {width_.value_or(size.width()), height_.value_or(size.height())};
}

void FrameNode::place(Placed& self, const ProposedSize& proposal,
                      const LayoutContext& context) const {
  placeAligned(self, child(), inner(proposal), alignment_, context);
}

namespace {

std::optional<double> clampOffer(std::optional<double> offered, std::optional<double> least,
                                 std::optional<double> ideal, std::optional<double> most) {
  if (!offered) return ideal;
  double value = *offered;
  if (most) value = std::min(value, *most);
  if (least) value = std::max(value, *least);
  return value;
}

double flexDimension(double child, std::optional<double> offered, std::optional<double> least,
                     std::optional<double> ideal, std::optional<double> most) {
  if (!offered) {
    if (ideal) return *ideal;
    double value = child;
    if (most) value = std::min(value, *most);
    if (least) value = std::max(value, *least);
    return value;
  }
  double value = child;
  if (least) value = std::max(*least, std::min(value, *offered));
  if (most) value = std::min(*most, std::max(value, *offered));
  return value;
}

}  // namespace

ProposedSize FlexFrameNode::inner(const ProposedSize& proposal) const {
  return {clampOffer(proposal.width, limits_.minWidth, limits_.idealWidth, limits_.maxWidth),
          clampOffer(proposal.height, limits_.minHeight, limits_.idealHeight, limits_.maxHeight)};
}

QSizeF FlexFrameNode::measure(const ProposedSize& proposal, const EnvironmentPtr& env,
                              const LayoutContext& context) const {
  QSizeF size = measureChild(child(), 0, inner(proposal), env, context);
  return {flexDimension(size.width(), proposal.width, limits_.minWidth, limits_.idealWidth,
                        limits_.maxWidth),
          flexDimension(size.height(), proposal.height, limits_.minHeight, limits_.idealHeight,
                        limits_.maxHeight)};
}

void FlexFrameNode::place(Placed& self, const ProposedSize&, const LayoutContext& context) const {
  // The child is offered the size the frame chose: asked for its ideal size, a frame held at
  // its minimum stretches a flexible child to fill it rather than centring the child's own.
  placeAligned(self, child(), inner(ProposedSize::of(self.frame.size())), limits_.alignment,
               context);
}

ProposedSize FixedSizeNode::inner(const ProposedSize& proposal) const {
  return {horizontal_ ? std::nullopt : proposal.width, vertical_ ? std::nullopt : proposal.height};
}

QSizeF FixedSizeNode::measure(const ProposedSize& proposal, const EnvironmentPtr& env,
                              const LayoutContext& context) const {
  return measureChild(child(), 0, inner(proposal), env, context);
}

void FixedSizeNode::place(Placed& self, const ProposedSize& proposal,
                          const LayoutContext& context) const {
  placeAligned(self, child(), inner(proposal), Alignment::center, context);
}

void OffsetNode::place(Placed& self, const ProposedSize& proposal,
                       const LayoutContext& context) const {
  placeChild(self, child(), 0, self.frame.translated(offset_), proposal, self.env, context);
}

QSizeF PositionNode::measure(const ProposedSize& proposal, const EnvironmentPtr& env,
                             const LayoutContext& context) const {
  QSizeF ideal = measureChild(child(), 0, proposal, env, context);
  return {proposal.width.value_or(ideal.width()), proposal.height.value_or(ideal.height())};
}

void PositionNode::place(Placed& self, const ProposedSize& proposal,
                         const LayoutContext& context) const {
  QSizeF size = measureChild(child(), 0, proposal, self.env, context);
  QPointF centre = self.frame.topLeft() + centre_;
  placeChild(self, child(), 0,
             QRectF(centre.x() - size.width() / 2, centre.y() - size.height() / 2, size.width(),
                    size.height()),
             proposal, self.env, context);
}

void DecorationNode::place(Placed& self, const ProposedSize& proposal,
                           const LayoutContext& context) const {
  LayoutContext inner = context;
  inner.stackAxis = Axis::none;
  ProposedSize exact = ProposedSize::of(self.frame.size());
  auto decorate = [&] {
    QSizeF size = measureChild(decoration_, 1, exact, self.env, inner);
    placeChild(self, decoration_, 1, QRectF(alignment_.place(size, self.frame), size), exact,
               self.env, inner);
  };
  if (behind_) decorate();
  placeChild(self, child(), 0, self.frame, proposal, self.env, context);
  if (!behind_) decorate();
}

ProposedSize AspectRatioNode::inner(const ProposedSize& proposal, const EnvironmentPtr& env,
                                    const LayoutContext& context) const {
  double ratio = 1;
  if (ratio_) {
    ratio = *ratio_;
  } else {
    QSizeF ideal = measureChild(child(), 0, {}, env, context);
    if (ideal.height() > 0 && ideal.width() > 0) ratio = ideal.width() / ideal.height();
  }
  bool hasWidth = proposal.width && std::isfinite(*proposal.width);
  bool hasHeight = proposal.height && std::isfinite(*proposal.height);
  if (hasWidth && hasHeight) {
    double width = *proposal.width;
    double height = width / ratio;
    bool tooTall = height > *proposal.height;
    if ((mode_ == ContentMode::fit) == tooTall) {
      height = *proposal.height;
      width = height * ratio;
    }
    return {width, height};
  }
  if (hasWidth) return {*proposal.width, *proposal.width / ratio};
  if (hasHeight) return {*proposal.height * ratio, *proposal.height};
  QSizeF ideal = measureChild(child(), 0, {}, env, context);
  return {ideal.width(), ideal.height()};
}

QSizeF AspectRatioNode::measure(const ProposedSize& proposal, const EnvironmentPtr& env,
                                const LayoutContext& context) const {
  return measureChild(child(), 0, inner(proposal, env, context), env, context);
}

void AspectRatioNode::place(Placed& self, const ProposedSize& proposal,
                            const LayoutContext& context) const {
  placeAligned(self, child(), inner(proposal, self.env, context), Alignment::center, context);
}

const EnvironmentPtr& EnvironmentNode::derived(const EnvironmentPtr& env) const {
  if (!derived_ || derivedFrom_ != env->serial) {
    Environment copy = *env;
    change_(copy);
    derived_ = share(std::move(copy));
    derivedFrom_ = env->serial;
  }
  return derived_;
}

QSizeF EnvironmentNode::measure(const ProposedSize& proposal, const EnvironmentPtr& env,
                                const LayoutContext& context) const {
  return measureChild(child(), 0, proposal, derived(env), context);
}

void EnvironmentNode::place(Placed& self, const ProposedSize& proposal,
                            const LayoutContext& context) const {
  placeChild(self, child(), 0, self.frame, proposal, derived(self.env), context);
}

}  // namespace bramblet::ui
