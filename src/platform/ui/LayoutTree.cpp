#include "platform/ui/LayoutTree.h"

#include <cmath>

#include "platform/ui/Renderer.h"
#include "platform/ui/Surface.h"
#include "platform/ui/ViewState.h"

namespace bramblet::ui {
namespace {

class RootNode : public Node {
 protected:
  QSizeF measure(const ProposedSize& proposal, const EnvironmentPtr&,
                 const LayoutContext&) const override {
    return {proposal.width.value_or(0), proposal.height.value_or(0)};
  }
};

const RootNode& rootNode() {
  static const RootNode node;
  return node;
}

std::uint64_t nextPass() {
  static std::uint64_t pass = 0;
  return ++pass;
}

}  // namespace

LayoutTree::LayoutTree(const View& view, const QSizeF& size, const Environment& env,
                       ViewState* state, const Transaction* transaction)
    : view_(view), size_(size) {
  root_.node = &rootNode();
  root_.frame = QRectF(QPointF(0, 0), size);
  root_.env = share(env);
  if (view.isEmpty()) {
    if (state) state->beginLayout(), state->endLayout();
    return;
  }
  LayoutContext context;
  context.pass = nextPass();
  context.state = state;
  context.time = state ? state->now() : 0;
  if (transaction) {
    if (transaction->animation) context.animation = &*transaction->animation;
    context.disablesAnimations = transaction->disablesAnimations;
  }
  ProposedSize proposal = ProposedSize::of(size);
  if (state) state->beginLayout();
  QSizeF chosen = measureChild(view.node(), 0, proposal, root_.env, context);
  placeChild(root_, view.node(), 0, QRectF(Alignment::center.place(chosen, root_.frame), chosen),
             proposal, root_.env, context);
  if (state) state->endLayout();
}

void LayoutTree::draw(QPainter& painter, const QRect& target,
                      const std::vector<Renderer::Ghost>* ghosts) const {
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.setRenderHint(QPainter::TextAntialiasing);
  Renderer renderer(painter, target);
  renderer.setGhosts(ghosts);
  renderer.draw(root_);
}

QImage snapshot(const LayoutTree& tree, double scale) {
  QSize pixels(int(std::ceil(tree.size().width() * scale)),
               int(std::ceil(tree.size().height() * scale)));
  QImage image = Surface::make(pixels);
  QPainter painter(&image);
  painter.scale(scale, scale);
  tree.draw(painter, image.rect());
  painter.end();
  return image;
}

QImage snapshot(const View& view, const QSizeF& size, double scale, const Environment& env) {
  return snapshot(LayoutTree(view, size, env), scale);
}

}  // namespace bramblet::ui
