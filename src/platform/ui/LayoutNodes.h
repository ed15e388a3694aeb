#pragma once

#include <functional>
#include <string>

#include "platform/ui/Node.h"
#include "platform/ui/View.h"

// The layout modifiers' nodes. Each wraps one child.
namespace bramblet::ui {

class PaddingNode : public Node {
 public:
  PaddingNode(NodePtr child, EdgeInsets insets) : child_(std::move(child)), insets_(insets) {}
  void place(Placed& self, const ProposedSize& proposal,
             const LayoutContext& context) const override;

 protected:
  QSizeF measure(const ProposedSize& proposal, const EnvironmentPtr& env,
                 const LayoutContext& context) const override;

 private:
  ProposedSize inner(const ProposedSize& proposal) const;
  NodePtr child_;
  EdgeInsets insets_;
};

class FrameNode : public Node {
 public:
  FrameNode(NodePtr child, std::optional<double> width, std::optional<double> height,
            Alignment alignment)
      : child_(std::move(child)), width_(width), height_(height), alignment_(alignment) {}
  void place(Placed& self, const ProposedSize& proposal,
             const LayoutContext& context) const override;

 protected:
  QSizeF measure(const ProposedSize& proposal, const EnvironmentPtr& env,
                 const LayoutContext& context) const override;

 private:
  ProposedSize inner(const ProposedSize& proposal) const;
  NodePtr child_;
  std::optional<double> width_;
  std::optional<double> height_;
  Alignment alignment_;
};

class FlexFrameNode : public Node {
 public:
  FlexFrameNode(NodePtr child, FrameLimits limits) : child_(std::move(child)), limits_(limits) {}
  void place(Placed& self, const ProposedSize& proposal,
             const LayoutContext& context) const override;

 protected:
  QSizeF measure(const ProposedSize& proposal, const EnvironmentPtr& env,
                 const LayoutContext& context) const override;

 private:
  ProposedSize inner(const ProposedSize& proposal) const;
  NodePtr child_;
  FrameLimits limits_;
};

class FixedSizeNode : public Node {
 public:
  FixedSizeNode(NodePtr child, bool horizontal, bool vertical)
      : child_(std::move(child)), horizontal_(horizontal), vertical_(vertical) {}
  void place(Placed& self, const ProposedSize& proposal,
             const LayoutContext& context) const override;

 protected:
  QSizeF measure(const ProposedSize& proposal, const EnvironmentPtr& env,
                 const LayoutContext& context) const override;

 private:
  ProposedSize inner(const ProposedSize& proposal) const;
  NodePtr child_;
  bool horizontal_;
  bool vertical_;
};

// Moves the drawing (and hit area) without changing the layout around it.
class OffsetNode : public WrapperNode {
 public:
  OffsetNode(NodePtr child, QPointF offset) : WrapperNode(std::move(child)), offset_(offset) {}
  void place(Placed& self, const ProposedSize& proposal,
             const LayoutContext& context) const override;

 private:
  QPointF offset_;
};

// Takes all the room offered and puts the child's centre at a point of it.
class PositionNode : public Node {
 public:
  PositionNode(NodePtr child, QPointF centre) : child_(std::move(child)), centre_(centre) {}
  void place(Placed& self, const ProposedSize& proposal,
             const LayoutContext& context) const override;

 protected:
  QSizeF measure(const ProposedSize& proposal, const EnvironmentPtr& env,
                 const LayoutContext& context) const override;

 private:
  NodePtr child_;
  QPointF centre_;
};

// An overlay or background: offered exactly the size of the view it decorates.
class DecorationNode : public WrapperNode {
 public:
  DecorationNode(NodePtr child, NodePtr decoration, Alignment alignment, bool behind)
      : WrapperNode(std::move(child)),
        decoration_(std::move(decoration)),
        alignment_(alignment),
        behind_(behind) {}
  void place(Placed& self, const ProposedSize& proposal,
             const LayoutContext& context) const override;

 private:
  NodePtr decoration_;
  Alignment alignment_;
  bool behind_;
};

class AspectRatioNode : public Node {
 public:
  AspectRatioNode(NodePtr child, std::optional<double> ratio, ContentMode mode)
      : child_(std::move(child)), ratio_(ratio), mode_(mode) {}
  void place(Placed& self, const ProposedSize& proposal,
             const LayoutContext& context) const override;

 protected:
  QSizeF measure(const ProposedSize& proposal, const EnvironmentPtr& env,
                 const LayoutContext& context) const override;

 private:
  ProposedSize inner(const ProposedSize& proposal, const EnvironmentPtr& env,
                     const LayoutContext& context) const;
  NodePtr child_;
  std::optional<double> ratio_;
  ContentMode mode_;
};

class EnvironmentNode : public Node {
 public:
  EnvironmentNode(NodePtr child, std::function<void(Environment&)> change)
      : child_(std::move(child)), change_(std::move(change)) {}
  void place(Placed& self, const ProposedSize& proposal,
             const LayoutContext& context) const override;

 protected:
  QSizeF measure(const ProposedSize& proposal, const EnvironmentPtr& env,
                 const LayoutContext& context) const override;

 private:
  const EnvironmentPtr& derived(const EnvironmentPtr& env) const;
  NodePtr child_;
  std::function<void(Environment&)> change_;
  mutable std::uint64_t derivedFrom_ = 0;
  mutable EnvironmentPtr derived_;
};

class IdNode : public WrapperNode {
 public:
  IdNode(NodePtr child, std::string id) : WrapperNode(std::move(child)), id_(std::move(id)) {}
  const std::string* explicitId() const override { return &id_; }

 private:
  std::string id_;
};

// Keeps its room but draws nothing and takes no input.
class HiddenNode : public WrapperNode {
 public:
  using WrapperNode::WrapperNode;
  void draw(Renderer&, const Placed&) const override {}
};

}  // namespace bramblet::ui
