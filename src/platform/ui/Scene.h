#pragma once

#include <functional>
#include <memory>

#include "platform/ui/EventRouter.h"
#include "platform/ui/LayoutTree.h"
#include "platform/ui/Transaction.h"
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
  // Whether the host's window is shown and exposed, for views that read it.
  void setWindowVisible(bool visible);
  // Builds and lays out the view anew at the clock's time; what changed moves with the
  // `transaction`'s animation. Runs the first-appearance actions of new views afterwards;
  // they may ask for another rebuild.
  void rebuild(const Transaction* transaction = nullptr);

  // Something the views read has changed. Inside a transaction the scene is rebuilt when the
  // change is done, under it; otherwise `schedule` runs (the host rebuilds on a later turn).
  void setNeedsRebuild();
  bool needsRebuild() const { return needsRebuild_; }
  // `schedule` asks for a later rebuild; `rebuildNow` rebuilds under a transaction (the
  // host also refreshes what it shows). Without them a scene only notes the need.
  void setRebuildHooks(std::function<void()> schedule,
                       std::function<void(const Transaction&)> rebuildNow);

  // The changes made by `change` move with `animation` in this scene, also where they
  // reach it by no observed path.
  void withAnimation(const Animation& animation, const std::function<void()>& change);
  void withoutAnimation(const std::function<void()>& change);

 private:
  void updateGhosts(const std::shared_ptr<const LayoutTree>& previous, bool disablesAnimations);

  std::function<View()> body_;
  Environment env_;
  QSizeF size_;
  Clock clock_;
  ViewState state_;
  EventRouter router_;
  bool needsRebuild_ = false;
  bool layingOut_ = false;
  std::function<void()> schedule_;
  std::function<void(const Transaction&)> rebuildNow_;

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
