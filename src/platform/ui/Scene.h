#pragma once

#include <functional>
#include <memory>

#include "platform/ui/EventRouter.h"
#include "platform/ui/LayoutTree.h"
#include "platform/ui/ViewState.h"

namespace bramblet::ui {

// A view function shown at a size: it keeps the view state, lays the view out again on
// request and routes input to the current tree. A window hosts one; tests drive one
// directly with a clock of their own.
class Scene {
 public:
  using Clock = std::function<double()>;  // seconds, monotonic
  Scene(std::function<View()> body, Environment env, QSizeF size, Clock clock);

  const LayoutTree& tree() const { return *tree_; }
  // Draws the tree with the views that are still leaving.
  void draw(QPainter& painter, const QRect& target) const;
  ViewState& state() { return state_; }
  EventRouter& router() { return router_; }
  const Environment& environment() const { return env_; }
  QSizeF size() const { return size_; }

  void setSize(QSizeF size);
  void setEnvironment(Environment env);
  // Builds and lays out the view anew at the clock's time. Runs the first-appearance
  // actions of new views afterwards; they may ask for another rebuild.
  void rebuild();
  // The next rebuild's value changes move with `animation` (or jump, without one).
  void withAnimation(const Animation& animation, const std::function<void()>& change);
  void withoutAnimation(const std::function<void()>& change);

 private:
  std::function<View()> body_;
  Environment env_;
  QSizeF size_;
  Clock clock_;
  ViewState state_;
  EventRouter router_;
  void updateGhosts(const std::shared_ptr<const LayoutTree>& previous);

  struct Leaving {
    std::shared_ptr<const LayoutTree> tree;  // keeps the leaving view's nodes alive
    Renderer::Ghost ghost;
    AnimatedValue progress;
  };
  std::shared_ptr<const LayoutTree> tree_;
  std::vector<Leaving> leaving_;
  std::vector<Renderer::Ghost> ghosts_;
};

}  // namespace bramblet::ui
