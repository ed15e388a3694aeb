#include "platform/ui/Interaction.h"

#include <algorithm>
#include <limits>

#include "platform/ui/InteractionNodes.h"
#include "platform/ui/ModifiedView.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/ShapeNode.h"
#include "platform/ui/ViewState.h"

namespace bramblet::ui {
namespace {

constexpr double kIndicatorWidth = 5;
constexpr double kIndicatorInset = 2;
// The indicator stays this long after the content last moved, then fades out.
constexpr double kIndicatorHold = 1.0;
constexpr double kIndicatorFade = 0.3;
constexpr double kNeverMoved = -std::numeric_limits<double>::infinity();

}  // namespace

bool KeyboardShortcut::matches(int pressed, Qt::KeyboardModifiers modifiers) const {
  auto has = [&](Qt::KeyboardModifier m) { return modifiers.testFlag(m); };
  int normalised = pressed;
  if (normalised >= 'a' && normalised <= 'z') normalised -= 'a' - 'A';
  int wanted = key >= 'a' && key <= 'z' ? key - ('a' - 'A') : key;
  return normalised == wanted && has(Qt::ControlModifier) == command &&
         has(Qt::ShiftModifier) == shift && has(Qt::AltModifier) == option;
}

QKeySequence KeyboardShortcut::sequence() const {
  int combined = key >= 'a' && key <= 'z' ? key - ('a' - 'A') : key;
  if (command) combined |= Qt::CTRL;
  if (shift) combined |= Qt::SHIFT;
  if (option) combined |= Qt::ALT;
  return QKeySequence(combined);
}

ButtonStyle plainButtonStyle() {
  return [](const View& label, const ButtonConfiguration&) { return label; };
}

View Button(const View& label, ButtonStyle style, std::function<void()> action) {
  if (label.isEmpty()) return View();
  return View(std::make_shared<ButtonNode>(label.node(), std::move(style), std::move(action)));
}

View Button(const std::string& title, ButtonStyle style, std::function<void()> action) {
  return Button(Text(title), std::move(style), std::move(action));
}

View ScrollView(const View& content, bool showsIndicators) {
  View inside = content.isEmpty() ? Rectangle().fill(Color::clear()).frame(0, 0) : content;
  return View(std::make_shared<ScrollViewNode>(inside.node(), showsIndicators));
}

View TimelineView(double minimumInterval, bool paused, std::function<View(double)> content) {
  return View(std::make_shared<TimelineNode>(minimumInterval, paused, std::move(content)));
}

View Animated(const std::string& key, double target, std::optional<Animation> animation,
              std::function<View(double)> content) {
  return View(
      std::make_shared<AnimatedNode>(key, target, std::move(animation), std::move(content)));
}

Color mix(const Color& from, const Color& to, double fraction, const Environment& env) {
  QColor a = from.resolve(env);
  QColor b = to.resolve(env);
  double t = std::clamp(fraction, 0.0, 1.0);
  auto lerp = [t](float x, float y) { return x + (y - x) * t; };
  return Color::rgb(lerp(a.redF(), b.redF()), lerp(a.greenF(), b.greenF()),
                    lerp(a.blueF(), b.blueF()), lerp(a.alphaF(), b.alphaF()));
}

View View::onTapGesture(std::function<void()> action) const {
  return wrap<TapNode>(node_, std::move(action));
}

View View::onHover(std::function<void(bool)> action) const {
  return wrap<HoverNode>(node_, std::move(action));
}

View View::contentShape(const Shape& shape) const {
  return wrap<ContentShapeNode>(node_, shape.definition());
}

View View::allowsHitTesting(bool enabled) const { return wrap<HitTestingNode>(node_, enabled); }

View View::help(std::string tooltip) const { return wrap<HelpNode>(node_, std::move(tooltip)); }

View View::keyboardShortcut(KeyboardShortcut shortcut, std::function<void()> action) const {
  return wrap<ShortcutNode>(node_, shortcut, std::move(action));
}

View View::transition(const Transition& insertion, const Transition& removal) const {
  return wrap<TransitionNode>(node_, insertion, removal);
}

View View::onAppear(std::function<void()> action) const {
  return wrap<AppearNode>(node_, std::move(action));
}

bool ContentShapeNode::contains(const QRectF& frame, QPointF point) const {
  return shapePath(*shape_, frame).contains(point);
}

NodePtr ButtonNode::styled(bool pressed, bool enabled) const {
  return style_(View(label_), ButtonConfiguration{pressed && enabled, enabled}).node();
}

QSizeF ButtonNode::measure(const ProposedSize& proposal, const EnvironmentPtr& env,
                           const LayoutContext& context) const {
  NodePtr look = styled(false, env->enabled);
  return look ? measureChild(look, 0, proposal, env, context) : QSizeF(0, 0);
}

void ButtonNode::place(Placed& self, const ProposedSize& proposal,
                       const LayoutContext& context) const {
  bool pressed = context.state && context.state->pressed == self.id;
  NodePtr look = styled(pressed, self.env->enabled);
  if (!look) return;
  // The styled look is built per layout; the placed tree keeps it alive.
  self.payload = look;
  placeChild(self, look, 0, self.frame, proposal, self.env, context);
}

QSizeF ScrollViewNode::measure(const ProposedSize& proposal, const EnvironmentPtr& env,
                               const LayoutContext& context) const {
  QSizeF content = measureChild(content_, 0, {proposal.width, std::nullopt}, env, context);
  return {proposal.width.value_or(content.width()), proposal.height.value_or(content.height())};
}

void ScrollViewNode::place(Placed& self, const ProposedSize& proposal,
                           const LayoutContext& context) const {
  ProposedSize offer{proposal.width, std::nullopt};
  QSizeF content = measureChild(content_, 0, offer, self.env, context);
  double limit = std::max(0.0, content.height() - self.frame.height());
  double offset = 0;
  double indicator = 0;
  if (context.state) {
    auto found = context.state->scrollOffsets.find(self.id);
    if (found != context.state->scrollOffsets.end()) {
      found->second = std::clamp(found->second, 0.0, limit);
      offset = found->second;
    }
    indicator = indicatorOpacity(*context.state, self.id, offset);
  }
  self.payload = std::make_shared<const double>(indicator);
  QRectF rect(Alignment::top.place(content, self.frame).x(), self.frame.y() - offset,
              content.width(), content.height());
  LayoutContext inside = context;
  inside.visibleArea = context.visibleArea ? *context.visibleArea & self.frame : self.frame;
  placeChild(self, content_, 0, rect, offer, self.env, inside);
}

double ScrollViewNode::indicatorOpacity(ViewState& state, Identity id, double offset) {
  const double now = state.now();
  auto [motion, fresh] =
      state.scrollMotions.try_emplace(id, ViewState::ScrollMotion{offset, kNeverMoved});
  if (!fresh && motion->second.offset != offset) motion->second = {offset, now};
  const double since = now - motion->second.movedAt;
  const bool shown = since < kIndicatorHold;
  if (shown) state.requestFrames(kIndicatorHold - since);
  return state.animate(id, "scroll indicator", shown ? 1 : 0,
                       shown ? Animation::none() : Animation::easeOut(kIndicatorFade));
}

double ScrollViewNode::maxOffset(const Placed& self) {
  if (self.children.empty()) return 0;
  return std::max(0.0, self.children.front().frame.height() - self.frame.height());
}

void ScrollViewNode::draw(Renderer& renderer, const Placed& self) const {
  QPainter& painter = renderer.painter();
  painter.save();
  painter.setClipRect(self.frame, Qt::IntersectClip);
  renderer.drawChildren(self);
  painter.restore();
  double limit = maxOffset(self);
  const auto* indicator = static_cast<const double*>(self.payload.get());
  if (!showsIndicators_ || limit <= 0 || self.children.empty() || !indicator || *indicator <= 0)
    return;
  // A slim overlay scroller along the trailing edge, sized by the visible fraction.
  double visible = self.frame.height() / self.children.front().frame.height();
  double offset = self.frame.y() - self.children.front().frame.y();
  double track = self.frame.height() - 2 * kIndicatorInset;
  double length = std::max(20.0, track * visible);
  double y = self.frame.y() + kIndicatorInset + (track - length) * (offset / limit);
  QRectF knob(self.frame.right() - kIndicatorInset - kIndicatorWidth, y, kIndicatorWidth, length);
  QColor ink =
      self.env->colorScheme == ColorScheme::dark ? QColor(255, 255, 255, 90) : QColor(0, 0, 0, 70);
  painter.save();
  painter.setOpacity(renderer.opacity() * *indicator);
  painter.setPen(Qt::NoPen);
  painter.setBrush(ink);
  painter.drawRoundedRect(knob, kIndicatorWidth / 2, kIndicatorWidth / 2);
  painter.restore();
}

NodePtr TimelineNode::build(double time) const {
  if (!built_ || builtAt_ != time) {
    built_ = content_(time).node();
    builtAt_ = time;
  }
  return built_;
}

QSizeF TimelineNode::measure(const ProposedSize& proposal, const EnvironmentPtr& env,
                             const LayoutContext& context) const {
  NodePtr content = build(context.time);
  return content ? measureChild(content, 0, proposal, env, context) : QSizeF(0, 0);
}

void TimelineNode::place(Placed& self, const ProposedSize& proposal,
                         const LayoutContext& context) const {
  if (context.state && !paused_) context.state->requestFrames(interval_);
  NodePtr content = build(context.time);
  if (!content) return;
  self.payload = content;
  placeChild(self, content, 0, self.frame, proposal, self.env, context);
}

void TransitionNode::place(Placed& self, const ProposedSize& proposal,
                           const LayoutContext& context) const {
  double progress = 1;
  if (ViewState* state = context.state) {
    bool inserted = state->firstAppearance(self.id) && state->hasLaidOut();
    Animation entrance = context.disablesAnimations ? Animation::none() : insertion_.animation;
    progress = inserted ? state->insert(self.id, "transition", 0, 1, entrance)
                        : state->animate(self.id, "transition", 1, context.changeAnimation());
  }
  self.payload = std::make_shared<const double>(progress);
  WrapperNode::place(self, proposal, context);
}

void TransitionNode::draw(Renderer& renderer, const Placed& self) const {
  std::optional<double> leaving = renderer.ghostProgress(self.id);
  const Transition& transition = leaving ? removal_ : insertion_;
  double progress = leaving ? *leaving : *std::static_pointer_cast<const double>(self.payload);
  double out = 1 - std::clamp(progress, 0.0, 1.0);
  if (out == 0) return renderer.drawChildren(self);
  QPointF shift = transition.offset * out;
  double opacity = 1 + (transition.opacity - 1) * out;
  renderer.withOpacity(opacity, [&] {
    renderer.withTransform(QTransform::fromTranslate(shift.x(), shift.y()),
                           [&] { renderer.drawChildren(self); });
  });
}

const NodePtr& AnimatedNode::atTarget() const {
  if (!atTarget_) atTarget_ = content_(target_).node();
  return atTarget_;
}

QSizeF AnimatedNode::measure(const ProposedSize& proposal, const EnvironmentPtr& env,
                             const LayoutContext& context) const {
  const NodePtr& content = atTarget();
  return content ? measureChild(content, 0, proposal, env, context) : QSizeF(0, 0);
}

void AnimatedNode::place(Placed& self, const ProposedSize& proposal,
                         const LayoutContext& context) const {
  double value = context.state ? context.state->animate(self.id, key_, target_,
                                                        context.changeAnimation(animation_))
                               : target_;
  current_ = value == target_ ? atTarget() : content_(value).node();
  if (!current_) return;
  self.payload = current_;
  placeChild(self, current_, 0, self.frame, proposal, self.env, context);
}

}  // namespace bramblet::ui
