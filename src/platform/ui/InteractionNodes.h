#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/ui/Interaction.h"
#include "platform/ui/Node.h"
#include "platform/ui/Shape.h"

// Nodes of input, scrolling, animation and timelines. The event router finds them in the
// laid-out tree by type.
namespace bramblet::ui {

// A wrapper that carries one action; `Role` makes each use its own type for the router.
template <class Signature, class Role>
class ActionNode : public WrapperNode {
 public:
  ActionNode(NodePtr child, std::function<Signature> action)
      : WrapperNode(std::move(child)), action_(std::move(action)) {}
  const std::function<Signature>& action() const { return action_; }

 private:
  std::function<Signature> action_;
};

using TapNode = ActionNode<void(), struct TapRole>;
using HoverNode = ActionNode<void(bool), struct HoverRole>;
using AppearNode = ActionNode<void(), struct AppearRole>;

class ContentShapeNode : public WrapperNode {
 public:
  ContentShapeNode(NodePtr child, std::shared_ptr<const Shape::Definition> shape)
      : WrapperNode(std::move(child)), shape_(std::move(shape)) {}
  bool contains(const QRectF& frame, QPointF point) const;

 private:
  std::shared_ptr<const Shape::Definition> shape_;
};

class HitTestingNode : public WrapperNode {
 public:
  HitTestingNode(NodePtr child, bool enabled) : WrapperNode(std::move(child)), enabled_(enabled) {}
  bool enabled() const { return enabled_; }

 private:
  bool enabled_;
};

class HelpNode : public WrapperNode {
 public:
  HelpNode(NodePtr child, std::string text)
      : WrapperNode(std::move(child)), text_(std::move(text)) {}
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

class ShortcutNode : public WrapperNode {
 public:
  ShortcutNode(NodePtr child, KeyboardShortcut shortcut, std::function<void()> action)
      : WrapperNode(std::move(child)), shortcut_(shortcut), action_(std::move(action)) {}
  const KeyboardShortcut& shortcut() const { return shortcut_; }
  const std::function<void()>& action() const { return action_; }

 private:
  KeyboardShortcut shortcut_;
  std::function<void()> action_;
};

// A button: its style draws the label for the pressed and enabled state the host keeps.
class ButtonNode : public Node {
 public:
  ButtonNode(NodePtr label, ButtonStyle style, std::function<void()> action)
      : label_(std::move(label)), style_(std::move(style)), action_(std::move(action)) {}
  const std::function<void()>& action() const { return action_; }
  void place(Placed& self, const ProposedSize& proposal,
             const LayoutContext& context) const override;

 protected:
  QSizeF measure(const ProposedSize& proposal, const EnvironmentPtr& env,
                 const LayoutContext& context) const override;

 private:
  NodePtr styled(bool pressed, bool enabled) const;
  NodePtr label_;
  ButtonStyle style_;
  std::function<void()> action_;
};

class ScrollViewNode : public Node {
 public:
  ScrollViewNode(NodePtr content, bool showsIndicators)
      : content_(std::move(content)), showsIndicators_(showsIndicators) {}
  void place(Placed& self, const ProposedSize& proposal,
             const LayoutContext& context) const override;
  void draw(Renderer& renderer, const Placed& self) const override;
  // How far the content can scroll in a laid-out scroll view.
  static double maxOffset(const Placed& self);

 protected:
  QSizeF measure(const ProposedSize& proposal, const EnvironmentPtr& env,
                 const LayoutContext& context) const override;

 private:
  // How strongly the indicator shows at this layout: fully while the offset changes and for a
  // moment after, then fading out; never before the content has moved.
  static double indicatorOpacity(ViewState& state, Identity id, double offset);
  NodePtr content_;
  bool showsIndicators_;
};

class TimelineNode : public Node {
 public:
  TimelineNode(double interval, bool paused, std::function<View(double)> content)
      : interval_(interval), paused_(paused), content_(std::move(content)) {}
  void place(Placed& self, const ProposedSize& proposal,
             const LayoutContext& context) const override;

 protected:
  QSizeF measure(const ProposedSize& proposal, const EnvironmentPtr& env,
                 const LayoutContext& context) const override;

 private:
  NodePtr build(double time) const;
  double interval_;
  bool paused_;
  std::function<View(double)> content_;
  mutable double builtAt_ = -1;
  mutable NodePtr built_;
};

class TransitionNode : public WrapperNode {
 public:
  TransitionNode(NodePtr child, Transition insertion, Transition removal)
      : WrapperNode(std::move(child)), insertion_(insertion), removal_(removal) {}
  const Transition& removal() const { return removal_; }
  // The view's own id names its transition too, so `.id(a).transition(...)` giving way to
  // `.id(b).transition(...)` at the same place is one view leaving and another arriving.
  const std::string* explicitId() const override { return child()->explicitId(); }
  void place(Placed& self, const ProposedSize& proposal,
             const LayoutContext& context) const override;
  void draw(Renderer& renderer, const Placed& self) const override;

 private:
  Transition insertion_;
  Transition removal_;
};

class AnimatedNode : public Node {
 public:
  AnimatedNode(std::string key, double target, std::optional<Animation> animation,
               std::function<View(double)> content)
      : key_(std::move(key)),
        target_(target),
        animation_(std::move(animation)),
        content_(std::move(content)) {}
  void place(Placed& self, const ProposedSize& proposal,
             const LayoutContext& context) const override;

 protected:
  QSizeF measure(const ProposedSize& proposal, const EnvironmentPtr& env,
                 const LayoutContext& context) const override;

 private:
  const NodePtr& atTarget() const;
  std::string key_;
  double target_;
  std::optional<Animation> animation_;
  std::function<View(double)> content_;
  mutable NodePtr atTarget_;
  mutable NodePtr current_;
};

}  // namespace bramblet::ui
