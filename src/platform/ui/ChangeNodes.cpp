#include "platform/ui/ChangeNodes.h"

#include "platform/ui/ViewState.h"

namespace bramblet::ui {
namespace {

// Whether `value` differs from what the view at `self` showed at its last layout.
bool changed(const Placed& self, const EquatableValue& value, const LayoutContext& context,
             std::optional<EquatableValue>* old = nullptr) {
  if (!context.state) return false;
  std::optional<EquatableValue> before = context.state->exchangeValue(self.id, value);
  // A value of another type is another view's at this identity: a first value, no change.
  bool differs = before && before->sameType(value) && !(*before == value);
  if (differs && old) *old = std::move(before);
  return differs;
}

}  // namespace

void ValueAnimationNode::place(Placed& self, const ProposedSize& proposal,
                               const LayoutContext& context) const {
  LayoutContext inner = context;
  if (changed(self, value_, context)) inner.animation = &animation_;
  placeChild(self, child(), 0, self.frame, proposal, self.env, inner);
}

void OnChangeNode::place(Placed& self, const ProposedSize& proposal,
                         const LayoutContext& context) const {
  std::optional<EquatableValue> old;
  if (changed(self, value_, context, &old)) {
    context.state->afterLayout([action = action_, old = *old, now = value_] { action(old, now); });
  }
  WrapperNode::place(self, proposal, context);
}

void MatchedGeometryNode::place(Placed& self, const ProposedSize& proposal,
                                const LayoutContext& context) const {
  QRectF shown = self.frame;
  if (context.state) {
    shown = context.state->matchGeometry(childIdentity(space_.id, id_), self.frame,
                                         context.changeAnimation());
  }
  // The shared geometry moves the child; its own frame must not animate on top of it.
  LayoutContext inner = context;
  inner.childFramesJump = true;
  placeChild(self, child(), 0, shown, proposal, self.env, inner);
}

}  // namespace bramblet::ui
