#pragma once

#include <QImage>
#include <QPainter>

#include "platform/ui/Node.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/Transaction.h"
#include "platform/ui/View.h"

namespace bramblet::ui {

// A view laid out in a window of a given size. The root's only child is the view itself,
// centred in the window at the size it chose; the tree keeps the view's nodes alive.
class LayoutTree {
 public:
  // With a `state`, views find their pressed, scrolled and animated state in it (at its
  // clock's time) and it forgets the identities this layout does not meet. What changed
  // since the last layout moves with the `transaction`'s animation.
  LayoutTree(const View& view, const QSizeF& size, const Environment& env,
             ViewState* state = nullptr, const Transaction* transaction = nullptr);

  const Placed& root() const { return root_; }
  const QSizeF& size() const { return size_; }
  const View& view() const { return view_; }

  // Draws into `painter`, which maps points to the device pixels of `target`.
  void draw(QPainter& painter, const QRect& target,
            const std::vector<Renderer::Ghost>* ghosts = nullptr) const;

 private:
  View view_;
  QSizeF size_;
  Placed root_;
};

// The view drawn offscreen at `size` points and `scale` pixels per point, on transparency.
QImage snapshot(const View& view, const QSizeF& size, double scale = 2,
                const Environment& env = {});
QImage snapshot(const LayoutTree& tree, double scale = 2);

}  // namespace bramblet::ui
