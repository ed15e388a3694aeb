#include "platform/ui/Node.h"

#include <algorithm>

#include "platform/ui/Renderer.h"
#include "platform/ui/ViewState.h"

namespace bramblet::ui {
namespace {

Identity mix(Identity seed, std::uint64_t value) {
  // SplitMix64 finaliser over the combined words: cheap and well spread.
  std::uint64_t z = seed ^ (value + 0x9E3779B97F4A7C15ull + (seed << 6) + (seed >> 2));
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

Identity childIdentity(Identity parent, std::uint64_t position) { return mix(parent, position); }

Identity childIdentity(Identity parent, const std::string& explicitId) {
  std::uint64_t hash = 1469598103934665603ull;
  for (unsigned char c : explicitId) hash = (hash ^ c) * 1099511628211ull;
  return mix(parent ^ 0x5157A7E1ull, hash);
}

QSizeF Node::sizeThatFits(const ProposedSize& proposal, const EnvironmentPtr& env,
                          const LayoutContext& context) const {
  for (const CacheEntry& entry : cache_) {
    if (entry.pass == context.pass && entry.id == context.id && entry.env == env->serial &&
        entry.axis == context.stackAxis && entry.proposal == proposal) {
      return entry.size;
    }
  }
  QSizeF size = measure(proposal, env, context);
  cache_[nextSlot_] =
      CacheEntry{context.pass, context.id, env->serial, context.stackAxis, proposal, size};
  nextSlot_ = (nextSlot_ + 1) % cache_.size();
  return size;
}

void Node::place(Placed&, const ProposedSize&, const LayoutContext&) const {}

void Node::draw(Renderer& renderer, const Placed& self) const { renderer.drawChildren(self); }

Identity identityOf(const Node& child, Identity parent, std::uint64_t position) {
  const std::string* explicitId = child.explicitId();
  return explicitId ? childIdentity(parent, *explicitId) : childIdentity(parent, position);
}

QSizeF measureChild(const NodePtr& child, std::uint64_t position, const ProposedSize& proposal,
                    const EnvironmentPtr& env, const LayoutContext& context) {
  LayoutContext inner = context;
  inner.id = identityOf(*child, context.id, position);
  return child->sizeThatFits(proposal, env, inner);
}

Placed& placeChild(Placed& parent, const NodePtr& child, std::uint64_t position, const QRectF& rect,
                   const ProposedSize& proposal, const EnvironmentPtr& env,
                   const LayoutContext& context) {
  Placed& placed = parent.children.emplace_back();
  placed.node = child.get();
  placed.id = identityOf(*child, parent.id, position);
  placed.frame = rect;
  placed.env = env;
  LayoutContext inner = context;
  inner.id = placed.id;
  inner.childFramesJump = false;
  if (ViewState* state = context.state) {
    state->markLive(placed.id);
    // Relative to the parent, so a child moves with its parent without animating itself.
    QPointF origin = parent.frame.topLeft();
    Animation animation = context.childFramesJump ? Animation::none() : context.changeAnimation();
    placed.frame =
        state->animateFrame(placed.id, rect.translated(-origin), animation).translated(origin);
  }
  child->place(placed, proposal, inner);
  if (const auto* wrapper = dynamic_cast<const WrapperNode*>(child.get());
      wrapper && placed.zIndex == 0) {
    for (const Placed& inside : placed.children) {
      if (inside.node == wrapper->child().get()) placed.zIndex = inside.zIndex;
    }
  }
  return placed;
}

std::vector<const Placed*> Placed::drawingOrder() const {
  std::vector<const Placed*> order;
  order.reserve(children.size());
  for (const Placed& child : children) order.push_back(&child);
  bool ordered = std::all_of(children.begin(), children.end(),
                             [](const Placed& child) { return child.zIndex == 0; });
  if (!ordered) {
    std::stable_sort(order.begin(), order.end(),
                     [](const Placed* a, const Placed* b) { return a->zIndex < b->zIndex; });
  }
  return order;
}

void ZIndexNode::place(Placed& self, const ProposedSize& proposal,
                       const LayoutContext& context) const {
  WrapperNode::place(self, proposal, context);
  self.zIndex = zIndex_;
}

QSizeF WrapperNode::measure(const ProposedSize& proposal, const EnvironmentPtr& env,
                            const LayoutContext& context) const {
  return measureChild(child_, 0, proposal, env, context);
}

void WrapperNode::place(Placed& self, const ProposedSize& proposal,
                        const LayoutContext& context) const {
  placeChild(self, child_, 0, self.frame, proposal, self.env, context);
}

}  // namespace bramblet::ui
