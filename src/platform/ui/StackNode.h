#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/ui/Node.h"

namespace bramblet::ui {

// Splices groups into a flat list and drops empty views. Each child keeps the number of the
// place it was written at (a group's children are numbered within the group's place), so an
// optional view coming and going leaves the identities of its siblings alone.
struct FlatChildren {
  std::vector<NodePtr> nodes;
  std::vector<std::uint64_t> positions;
};
FlatChildren flattenChildren(const std::vector<NodePtr>& children);

// VStack and HStack: children along one axis with spacing; the least flexible children
// are offered room first, each an equal share of what is left.
class StackNode : public Node {
 public:
  StackNode(Axis axis, HorizontalAlignment hAlign, VerticalAlignment vAlign,
            std::optional<double> spacing, std::vector<NodePtr> children);
  void place(Placed& self, const ProposedSize& proposal,
             const LayoutContext& context) const override;

 protected:
  QSizeF measure(const ProposedSize& proposal, const EnvironmentPtr& env,
                 const LayoutContext& context) const override;

 private:
  struct Offer {
    ProposedSize proposal;
    QSizeF size;
  };
  std::vector<Offer> childSizes(const ProposedSize& proposal, const EnvironmentPtr& env,
                                const LayoutContext& context) const;
  QSizeF measureAt(std::size_t child, const ProposedSize& proposal, const EnvironmentPtr& env,
                   const LayoutContext& context) const;
  ProposedSize along(std::optional<double> main, std::optional<double> cross) const;
  double main(const QSizeF& size) const;
  double cross(const QSizeF& size) const;

  Axis axis_;
  HorizontalAlignment hAlign_;
  VerticalAlignment vAlign_;
  double spacing_;
  FlatChildren children_;
};

class ZStackNode : public Node {
 public:
  ZStackNode(Alignment alignment, std::vector<NodePtr> children);
  void place(Placed& self, const ProposedSize& proposal,
             const LayoutContext& context) const override;

 protected:
  QSizeF measure(const ProposedSize& proposal, const EnvironmentPtr& env,
                 const LayoutContext& context) const override;

 private:
  Alignment alignment_;
  FlatChildren children_;
};

class SpacerNode : public Node {
 public:
  explicit SpacerNode(std::optional<double> minLength) : minLength_(minLength) {}
  bool isSpacer() const override { return true; }

 protected:
  QSizeF measure(const ProposedSize& proposal, const EnvironmentPtr& env,
                 const LayoutContext& context) const override;

 private:
  std::optional<double> minLength_;
};

class GroupNode : public Node {
 public:
  explicit GroupNode(std::vector<NodePtr> children) : children_(std::move(children)) {}
  const std::vector<NodePtr>* groupChildren() const override { return &children_; }
  void place(Placed& self, const ProposedSize& proposal,
             const LayoutContext& context) const override;

 protected:
  // Outside a stack a group behaves like a ZStack of its children.
  QSizeF measure(const ProposedSize& proposal, const EnvironmentPtr& env,
                 const LayoutContext& context) const override;

 private:
  std::vector<NodePtr> children_;
};

}  // namespace bramblet::ui
