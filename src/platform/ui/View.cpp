#include "platform/ui/View.h"

#include "platform/ui/AccessibilityNode.h"
#include "platform/ui/ChangeNodes.h"
#include "platform/ui/DynamicNode.h"
#include "platform/ui/EffectNodes.h"
#include "platform/ui/LayoutNodes.h"
#include "platform/ui/ModifiedView.h"
#include "platform/ui/Shape.h"
#include "platform/ui/StackNode.h"
#include "platform/ui/TextNode.h"

namespace bramblet::ui {
namespace {

std::vector<NodePtr> nodes(const std::vector<View>& views) {
  std::vector<NodePtr> out;
  out.reserve(views.size());
  for (const View& view : views) out.push_back(view.node());
  return out;
}

// Accessibility modifiers fold into one node, so a view's element has one set of facts.
View withAccessibility(const NodePtr& node, const std::function<void(AccessibilityInfo&)>& change) {
  if (!node) return View();
  if (const auto* existing = dynamic_cast<const AccessibilityNode*>(node.get())) {
    AccessibilityInfo info = existing->info();
    change(info);
    return View(std::make_shared<AccessibilityNode>(existing->child(), std::move(info)));
  }
  AccessibilityInfo info;
  change(info);
  return View(std::make_shared<AccessibilityNode>(node, std::move(info)));
}

}  // namespace

View View::padding(double amount) const { return padding(Edge::all, amount); }

View View::padding(Edge::Set edges, double amount) const {
  return padding(EdgeInsets::on(edges, amount));
}

View View::padding(const EdgeInsets& insets) const { return wrap<PaddingNode>(node_, insets); }

View View::frame(std::optional<double> width, std::optional<double> height,
                 Alignment alignment) const {
  return wrap<FrameNode>(node_, width, height, alignment);
}

View View::frame(const FrameLimits& limits) const { return wrap<FlexFrameNode>(node_, limits); }

View View::fixedSize(bool horizontal, bool vertical) const {
  return wrap<FixedSizeNode>(node_, horizontal, vertical);
}

View View::offset(double x, double y) const { return wrap<OffsetNode>(node_, QPointF(x, y)); }

View View::position(double x, double y) const { return wrap<PositionNode>(node_, QPointF(x, y)); }

View View::overlay(const View& content, Alignment alignment) const {
  if (content.isEmpty()) return *this;
  return wrap<DecorationNode>(node_, content.node(), alignment, false);
}

View View::background(const View& content, Alignment alignment) const {
  if (content.isEmpty()) return *this;
  return wrap<DecorationNode>(node_, content.node(), alignment, true);
}

View View::background(const Color& color) const { return background(Rectangle().fill(color)); }

View View::aspectRatio(std::optional<double> ratio, ContentMode mode) const {
  return wrap<AspectRatioNode>(node_, ratio, mode);
}

View View::id(std::string identifier) const { return wrap<IdNode>(node_, std::move(identifier)); }

View View::environment(std::function<void(Environment&)> change) const {
  return wrap<EnvironmentNode>(node_, std::move(change));
}

View View::font(const Font& font) const {
  return environment([font](Environment& env) { env.font = font; });
}

View View::foregroundColor(const Color& color) const {
  return environment([color](Environment& env) { env.foreground = color; });
}

View View::lineLimit(std::optional<int> lines) const {
  return environment([lines](Environment& env) { env.lineLimit = lines; });
}

View View::truncationMode(TruncationMode mode) const {
  return environment([mode](Environment& env) { env.truncation = mode; });
}

View View::multilineTextAlignment(TextAlignment alignment) const {
  return environment([alignment](Environment& env) { env.textAlignment = alignment; });
}

View View::lineSpacing(double spacing) const {
  return environment([spacing](Environment& env) { env.lineSpacing = spacing; });
}

View View::tracking(double tracking) const {
  return environment([tracking](Environment& env) { env.tracking = tracking; });
}

View View::monospacedDigit() const {
  return environment([](Environment& env) { env.monospacedDigits = true; });
}

View View::disabled(bool disabled) const {
  if (!disabled) return *this;
  return environment([](Environment& env) { env.enabled = false; });
}

View View::opacity(double opacity) const { return wrap<OpacityNode>(node_, opacity); }

View View::compositingGroup() const { return wrap<CompositingGroupNode>(node_); }

View View::shadow(const Color& color, double radius, double x, double y) const {
  return wrap<ShadowNode>(node_, color, radius, QPointF(x, y));
}

View View::blur(double radius) const { return wrap<BlurNode>(node_, radius); }

View View::brightness(double amount) const { return wrap<BrightnessNode>(node_, amount); }

View View::rotationEffect(double radians, UnitPoint anchor) const {
  return wrap<TransformNode>(node_, radians, 1.0, 1.0, anchor);
}

View View::scaleEffect(double scale, UnitPoint anchor) const {
  return scaleEffect(scale, scale, anchor);
}

View View::scaleEffect(double x, double y, UnitPoint anchor) const {
  return wrap<TransformNode>(node_, 0.0, x, y, anchor);
}

View View::clipped() const {
  return wrap<ClipNode>(node_, std::shared_ptr<const Shape::Definition>());
}

View View::clipShape(const Shape& shape) const { return wrap<ClipNode>(node_, shape.definition()); }

View View::hidden(bool hidden) const { return hidden ? wrap<HiddenNode>(node_) : *this; }

View View::matchedGeometryEffect(const std::string& id, Namespace space) const {
  return wrap<MatchedGeometryNode>(node_, id, space);
}

View View::onChangeOf(
    EquatableValue value,
    std::function<void(const EquatableValue&, const EquatableValue&)> action) const {
  return wrap<OnChangeNode>(node_, std::move(value), std::move(action));
}

View View::animationOn(std::optional<Animation> animation, EquatableValue value) const {
  return wrap<ValueAnimationNode>(node_, std::move(animation), std::move(value));
}

View View::zIndex(double index) const { return wrap<ZIndexNode>(node_, index); }

View View::accessibilityLabel(std::string label) const {
  return withAccessibility(node_, [&](AccessibilityInfo& info) { info.label = label; });
}

View View::accessibilityValue(std::string value) const {
  return withAccessibility(node_, [&](AccessibilityInfo& info) { info.value = value; });
}

View View::accessibilityHidden(bool hidden) const {
  return withAccessibility(node_, [&](AccessibilityInfo& info) { info.hidden = hidden; });
}

View View::accessibilityAddTraits(AccessibilityTraits traits) const {
  return withAccessibility(node_, [&](AccessibilityInfo& info) { info.traits |= traits; });
}

View View::accessibilityElement(AccessibilityChildren children) const {
  return withAccessibility(node_, [&](AccessibilityInfo& info) { info.children = children; });
}

View View::accessibilityAction(std::function<void()> action) const {
  return withAccessibility(node_, [&](AccessibilityInfo& info) { info.action = action; });
}

View View::accessibilityAdjustableAction(std::function<void(bool)> action) const {
  return withAccessibility(node_, [&](AccessibilityInfo& info) {
    info.adjust = action;
    info.traits |= AccessibilityTrait::adjustable;
  });
}

View EmptyView() { return View(); }

View Group(std::vector<View> children) {
  return View(std::make_shared<GroupNode>(nodes(children)));
}

View VStack(std::vector<View> children) {
  return VStack(HorizontalAlignment::center, std::nullopt, std::move(children));
}

View VStack(HorizontalAlignment alignment, std::optional<double> spacing,
            std::vector<View> children) {
  return View(std::make_shared<StackNode>(Axis::vertical, alignment, VerticalAlignment::center,
                                          spacing, nodes(children)));
}

View HStack(std::vector<View> children) {
  return HStack(VerticalAlignment::center, std::nullopt, std::move(children));
}

View HStack(VerticalAlignment alignment, std::optional<double> spacing,
            std::vector<View> children) {
  return View(std::make_shared<StackNode>(Axis::horizontal, HorizontalAlignment::center, alignment,
                                          spacing, nodes(children)));
}

View ZStack(std::vector<View> children) { return ZStack(Alignment::center, std::move(children)); }

View ZStack(Alignment alignment, std::vector<View> children) {
  return View(std::make_shared<ZStackNode>(alignment, nodes(children)));
}

View Spacer(std::optional<double> minLength) {
  return View(std::make_shared<SpacerNode>(minLength));
}

View Text(std::string text) {
  return View(std::make_shared<TextNode>(QString::fromStdString(text)));
}

View Canvas(std::function<void(QPainter&, const QSizeF&, const Environment&)> draw) {
  return View(std::make_shared<CanvasNode>(std::move(draw)));
}

View WithNamespace(std::function<View(Namespace)> content) {
  return View(
      std::make_shared<DynamicNode>([content](const LayoutContext& context, const Environment&) {
        return content(Namespace{context.id});
      }));
}

View EnvironmentReader(std::function<View(const Environment&)> content) {
  return View(std::make_shared<DynamicNode>(
      [content](const LayoutContext&, const Environment& env) { return content(env); }));
}

}  // namespace bramblet::ui
