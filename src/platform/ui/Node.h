#pragma once

#include <QRectF>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Animation.h"
#include "platform/ui/Environment.h"
#include "platform/ui/Geometry.h"

namespace bramblet::ui {

class Node;
class Renderer;
class ViewState;

// A view's identity: its structural path (child positions) with explicit ids in place of
// positions where a view has one. State and animations are kept under it.
using Identity = std::uint64_t;
Identity childIdentity(Identity parent, std::uint64_t position);
Identity childIdentity(Identity parent, const std::string& explicitId);

// One laid-out view: the node, its frame in root coordinates (points, y down) and the
// environment it was laid out in.
struct Placed {
  const Node* node = nullptr;
  Identity id = 0;
  QRectF frame;
  EnvironmentPtr env;
  std::vector<Placed> children;
  std::shared_ptr<const void> payload;  // what a node computed for drawing (text lines ...)
  double zIndex = 0;                    // its order among its siblings, front-most highest

  // The children back to front: by zIndex, in layout order among equals.
  std::vector<const Placed*> drawingOrder() const;
};

struct LayoutContext {
  std::uint64_t pass = 0;
  Identity id = 0;              // the identity of the node being measured or placed
  Axis stackAxis = Axis::none;  // the axis a spacer grows along
  ViewState* state = nullptr;   // the host's per-identity state, absent offscreen
  double time = 0;              // seconds on the host's monotonic clock
  // The animation that value changes in this subtree move with (the transaction's, or a
  // value-scoped one); none: they jump.
  const Animation* animation = nullptr;  // outlives the layout (a transaction's, a node's)
  bool disablesAnimations = false;
  // The children placed next take the frame they are given at once (their parent animates it).
  bool childFramesJump = false;
  // The part of the root a scroll view around this subtree shows; none: all of it.
  std::optional<QRectF> visibleArea;

  // What a change made in this layout moves with: `own` (a view's own animation), else the
  // subtree's; none when the change disables animations.
  Animation changeAnimation(const std::optional<Animation>& own = std::nullopt) const {
    if (disablesAnimations) return Animation::none();
    if (own) return *own;
    return animation ? *animation : Animation::none();
  }
};

class Node {
 public:
  virtual ~Node() = default;

  // The size the view chooses for a proposal; memoised for the layout pass.
  QSizeF sizeThatFits(const ProposedSize& proposal, const EnvironmentPtr& env,
                      const LayoutContext& context) const;
  // Places the children inside `self.frame`, which the parent has already set.
  virtual void place(Placed& self, const ProposedSize& proposal,
                     const LayoutContext& context) const;
  virtual void draw(Renderer& renderer, const Placed& self) const;

  virtual const std::string* explicitId() const { return nullptr; }
  virtual bool isSpacer() const { return false; }
  virtual const std::vector<std::shared_ptr<const Node>>* groupChildren() const { return nullptr; }

 protected:
  virtual QSizeF measure(const ProposedSize& proposal, const EnvironmentPtr& env,
                         const LayoutContext& context) const = 0;

 private:
  struct CacheEntry {
    std::uint64_t pass = 0;
    Identity id = 0;
    std::uint64_t env = 0;
    Axis axis = Axis::none;
    ProposedSize proposal;
    QSizeF size;
  };
  mutable std::array<CacheEntry, 4> cache_{};
  mutable std::size_t nextSlot_ = 0;
};

using NodePtr = std::shared_ptr<const Node>;

// The identity of `child`, written at `position` inside the view of identity `parent`.
Identity identityOf(const Node& child, Identity parent, std::uint64_t position);
// The size `child` (at `position` among the children of the node `context` lays out)
// chooses for `proposal`.
QSizeF measureChild(const NodePtr& child, std::uint64_t position, const ProposedSize& proposal,
                    const EnvironmentPtr& env, const LayoutContext& context);

// Adds `child` to `parent` at `rect`, numbering it `position` for its identity, and lays it out.
Placed& placeChild(Placed& parent, const NodePtr& child, std::uint64_t position, const QRectF& rect,
                   const ProposedSize& proposal, const EnvironmentPtr& env,
                   const LayoutContext& context);

// A node with one child that it sizes and places exactly in its own frame.
class WrapperNode : public Node {
 public:
  explicit WrapperNode(NodePtr child) : child_(std::move(child)) {}
  const NodePtr& child() const { return child_; }
  void place(Placed& self, const ProposedSize& proposal,
             const LayoutContext& context) const override;

 protected:
  QSizeF measure(const ProposedSize& proposal, const EnvironmentPtr& env,
                 const LayoutContext& context) const override;

 private:
  NodePtr child_;
};

// Draws its child in front of (or behind) its siblings; the order passes up through the
// single-child modifiers around it to the stack that holds them.
class ZIndexNode : public WrapperNode {
 public:
  ZIndexNode(NodePtr child, double zIndex) : WrapperNode(std::move(child)), zIndex_(zIndex) {}
  void place(Placed& self, const ProposedSize& proposal,
             const LayoutContext& context) const override;

 private:
  double zIndex_;
};

}  // namespace bramblet::ui
