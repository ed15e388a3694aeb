#pragma once

#include <functional>

#include "platform/ui/Node.h"
#include "platform/ui/View.h"

namespace bramblet::ui {

// A view whose content is made during layout, from what the layout knows there: the
// view's identity, the host's state, the clock and the environment. The content is made
// once per layout pass and kept alive by the laid-out tree.
class DynamicNode : public Node {
 public:
  using Build = std::function<View(const LayoutContext& context, const Environment& env)>;
  explicit DynamicNode(Build build) : build_(std::move(build)) {}
  void place(Placed& self, const ProposedSize& proposal,
             const LayoutContext& context) const override;

 protected:
  QSizeF measure(const ProposedSize& proposal, const EnvironmentPtr& env,
                 const LayoutContext& context) const override;

 private:
  const NodePtr& content(const LayoutContext& context, const EnvironmentPtr& env) const;
  Build build_;
  mutable std::uint64_t builtPass_ = 0;
  mutable Identity builtId_ = 0;
  mutable std::uint64_t builtEnv_ = 0;
  mutable NodePtr built_;
};

}  // namespace bramblet::ui
