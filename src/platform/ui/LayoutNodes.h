#pragma once

#include <functional>
#include <string>

#include "platform/ui/Node.h"
#include "platform/ui/View.h"

// The layout modifiers' nodes. Each wraps one child.
namespace bramblet::ui {

class PaddingNode : public WrapperNode {
 public:
  PaddingNode(NodePtr child, EdgeInsets insets) : WrapperNode(std::move(child)), insets_(insets) {}
  void place(Placed& self, const ProposedSize& proposal,
             const LayoutContext& context) const override;

 protected:
  QSizeF measure(const ProposedSize& proposal, const EnvironmentPtr& env,
                 const LayoutContext& context) const override;

 private:
  ProposedSize inner(const ProposedSize& proposal) const;
  EdgeInsets insets_;
};

class FrameNode : public WrapperNode {
 public:
  FrameNode(NodePtr child, std::optional<double> width, std::optional<double> height,
            Alignment alignment)
      : WrapperNode(std::move(child)), width_(width), height_(height), alignment_(alignment) {}
  void place(Placed& self, const ProposedSize& proposal,
             const LayoutContext& context) const override;

 protected:
  QSizeF measure(const ProposedSize& proposal, const EnvironmentPtr& env,
                 const LayoutContext& context) const override;

 private:
  ProposedSize inner(const ProposedSize& proposal) const;
  std::optional<double> width_;
  std::optional<double> height_;
  Alignment alignment_;
};

class FlexFrameNode : public WrapperNode {
 public:
  FlexFrameNode(NodePtr child, FrameLimits limits)
      : WrapperNode(std::move(child)), limits_(limits) {}
  void place(Placed& self, const ProposedSize& proposal,
             const LayoutContext& context) const override;

 protected:
  QSizeF measure(const ProposedSize& proposal, const EnvironmentPtr& env,
                 const LayoutContext& context) const override;

 private:
  ProposedSize inner(const ProposedSize& proposal) const;
  FrameLimits limits_;
};

class FixedSizeNode : public WrapperNode {
 public:
  FixedSizeNode(NodePtr child, bool horizontal, bool vertical)
      : WrapperNode(std::move(child)), horizontal_(horizontal), vertical_(vertical) {}
  void place(Placed& self, const ProposedSize& proposal,
             const LayoutContext& context) const override;

 protected:
  QSizeF measure(const ProposedSize& proposal, const EnvironmentPtr& env,
                 const LayoutContext& context) const override;

 private:
  ProposedSize inner(const ProposedSize& proposal) const;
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
class PositionNode : public WrapperNode {
 public:
  PositionNode(NodePtr child, QPointF centre) : WrapperNode(std::move(child)), centre_(centre) {}
  void place(Placed& self, const ProposedSize& proposal,
             const LayoutContext& context) const override;

 protected:
  QSizeF measure(const ProposedSize& proposal, const EnvironmentPtr& env,
                 const LayoutContext& context) const override;

 private:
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

class AspectRatioNode : public WrapperNode {
 public:
  AspectRatioNode(NodePtr child, std::optional<double> ratio, ContentMode mode)
      : WrapperNode(std::move(child)), ratio_(ratio), mode_(mode) {}
  void place(Placed& self, const ProposedSize& proposal,
             const LayoutContext& context) const override;

 protected:
  QSizeF measure(const ProposedSize& proposal, const EnvironmentPtr& env,
                 const LayoutContext& context) const override;

 private:
  ProposedSize inner(const ProposedSize& proposal, const EnvironmentPtr& env,
                     const LayoutContext& context) const;
  std::optional<double> ratio_;
  ContentMode mode_;
};

class EnvironmentNode : public WrapperNode {
 public:
  EnvironmentNode(NodePtr child, std::function<void(Environment&)> change)
      : WrapperNode(std::move(child)), change_(std::move(change)) {}
  void place(Placed& self, const ProposedSize& proposal,
             const LayoutContext& context) const override;

 protected:
  QSizeF measure(const ProposedSize& proposal, const EnvironmentPtr& env,
                 const LayoutContext& context) const override;

 private:
  const EnvironmentPtr& derived(const EnvironmentPtr& env) const;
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
