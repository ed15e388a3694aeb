#include "platform/ui/DynamicNode.h"

namespace bramblet::ui {

const NodePtr& DynamicNode::content(const LayoutContext& context, const EnvironmentPtr& env) const {
  bool fresh =
      built_ && builtPass_ == context.pass && builtId_ == context.id && builtEnv_ == env->serial;
  if (!fresh) {
    built_ = build_(context, *env).node();
    builtPass_ = context.pass;
    builtId_ = context.id;
    builtEnv_ = env->serial;
  }
  return built_;
}

QSizeF DynamicNode::measure(const ProposedSize& proposal, const EnvironmentPtr& env,
                            const LayoutContext& context) const {
  const NodePtr& made = content(context, env);
  return made ? measureChild(made, 0, proposal, env, context) : QSizeF(0, 0);
}

void DynamicNode::place(Placed& self, const ProposedSize& proposal,
                        const LayoutContext& context) const {
  NodePtr made = content(context, self.env);
  if (!made) return;
  self.payload = made;
  placeChild(self, made, 0, self.frame, proposal, self.env, context);
}

}  // namespace bramblet::ui
