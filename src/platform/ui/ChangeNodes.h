#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/ui/EquatableValue.h"
#include "platform/ui/Node.h"
#include "platform/ui/View.h"

// Nodes that react when a value they are given differs from the one of the last layout,
// and the matched geometry shared by views across the tree.
namespace bramblet::ui {

// Changes inside move with `animation` in a layout where the value changed.
class ValueAnimationNode : public WrapperNode {
 public:
  ValueAnimationNode(NodePtr child, std::optional<Animation> animation, EquatableValue value)
      : WrapperNode(std::move(child)),
        animation_(animation.value_or(Animation::none())),
        value_(std::move(value)) {}
  void place(Placed& self, const ProposedSize& proposal,
             const LayoutContext& context) const override;

 private:
  Animation animation_;
  EquatableValue value_;
};

class OnChangeNode : public WrapperNode {
 public:
  using Action = std::function<void(const EquatableValue& old, const EquatableValue& now)>;
  OnChangeNode(NodePtr child, EquatableValue value, Action action)
      : WrapperNode(std::move(child)), value_(std::move(value)), action_(std::move(action)) {}
  void place(Placed& self, const ProposedSize& proposal,
             const LayoutContext& context) const override;

 private:
  EquatableValue value_;
  Action action_;
};

class MatchedGeometryNode : public WrapperNode {
 public:
  MatchedGeometryNode(NodePtr child, std::string id, Namespace space)
      : WrapperNode(std::move(child)), id_(std::move(id)), space_(space) {}
  void place(Placed& self, const ProposedSize& proposal,
             const LayoutContext& context) const override;

 private:
  std::string id_;
  Namespace space_;
};

}  // namespace bramblet::ui
