/*
 * Turns a view function into a laid-out tree and keeps it current. A new size or environment
 * rebuilds at once; other changes go through setNeedsRebuild, which enlists in the running
 * transaction or asks the host for a later turn. A rebuild hands the new tree to the router and
 * compares it with the previous one. Transition views that are gone from it stay on as ghosts,
 * drawn with the tree until their removal has finished.
 */
#include "platform/ui/Scene.h"

#include <algorithm>

#include "platform/ui/InteractionNodes.h"

namespace bramblet::ui {

Scene::Scene(std::function<View()> body, Environment env, QSizeF size, Clock clock)
    : body_(std::move(body)),
      env_(std::move(env)),
      size_(size),
      clock_(std::move(clock)),
      router_(state_) {
  state_.setOnChange([this] { setNeedsRebuild(); });
  rebuild();
}

void Scene::setSize(QSizeF size) {
  size_ = size;
  rebuild();
}

void Scene::setEnvironment(Environment env) {
  bool visible = env_.windowVisible;  // the host's to say
  env_ = std::move(env);
  env_.windowVisible = visible;
  rebuild();
}

void Scene::setWindowVisible(bool visible) {
  if (env_.windowVisible == visible) return;
  env_.windowVisible = visible;
  setNeedsRebuild();
}

void Scene::setRebuildHooks(std::function<void()> schedule,
                            std::function<void(const Transaction&)> rebuildNow) {
  schedule_ = std::move(schedule);
  rebuildNow_ = std::move(rebuildNow);
}

void Scene::setNeedsRebuild() {
  needsRebuild_ = true;
  // A write while the views are being built (a misuse) waits for a later turn: a layout
  // inside a layout would find the state half-way through.
  Transaction* transaction = layingOut_ ? nullptr : Transaction::current();
  if (transaction) {
    transaction->enlist(this, [this](const Transaction& done) {
      if (rebuildNow_) {
        rebuildNow_(done);
      } else {
        rebuild(&done);
      }
    });
    return;
  }
  if (schedule_) schedule_();
}

void Scene::rebuild(const Transaction* transaction) {
  // Cleared before the build, so a write made while the views are being built leaves the flag set
  // afterwards.
  needsRebuild_ = false;
  state_.setNow(clock_());
  layingOut_ = true;
  auto next = std::make_shared<const LayoutTree>(body_(), size_, env_, &state_, transaction);
  layingOut_ = false;
  // The router moves to the new tree before the old one can be released; `previous` holds that one
  // until the ghosts have taken their share of it.
  router_.setTree(next.get());
  std::shared_ptr<const LayoutTree> previous = std::move(tree_);
  tree_ = std::move(next);
  updateGhosts(previous, transaction && transaction->disablesAnimations);
  // Gathered into a local list before the first one runs, since an action may change state and
  // bring on another rebuild.
  std::vector<std::function<void()>> actions = state_.takeAfterLayout();
  for (auto& appearance : router_.takeAppearances()) actions.push_back(std::move(appearance));
  for (const auto& action : actions) {
    if (action) action();
  }
}

namespace {

// Collects the transition nodes below `placed` with their parent's identity. The pointers reach
// into the tree, so they hold only as long as it lives.
void transitions(const Placed& placed, Identity parent,
                 std::vector<std::pair<Identity, const Placed*>>& out) {
  if (dynamic_cast<const TransitionNode*>(placed.node)) out.emplace_back(parent, &placed);
  for (const Placed& child : placed.children) transitions(child, placed.id, out);
}

}  // namespace

void Scene::updateGhosts(const std::shared_ptr<const LayoutTree>& previous,
                         bool disablesAnimations) {
  double now = state_.now();
  std::vector<std::pair<Identity, const Placed*>> present;
  transitions(tree_->root(), 0, present);
  auto isPresent = [&](Identity id) {
    return std::any_of(present.begin(), present.end(),
                       [&](const auto& entry) { return entry.second->id == id; });
  };
  if (previous) {
    std::vector<std::pair<Identity, const Placed*>> before;
    transitions(previous->root(), 0, before);
    for (const auto& [parent, placed] : before) {
      if (isPresent(placed->id)) continue;
      const auto* node = static_cast<const TransitionNode*>(placed->node);
      // Starts at 1, fully shown, and heads for 0 with the view's own removal animation.
      AnimatedValue progress(1);
      progress.retarget(0, disablesAnimations ? Animation::none() : node->removal().animation, now);
      leaving_.push_back({previous, {parent, placed, 1}, progress});
    }
  }
  // A view that came back, or finished leaving, is no ghost any more.
  std::erase_if(leaving_, [&](const Leaving& leaving) {
    return leaving.progress.isFinished(now) || isPresent(leaving.ghost.placed->id);
  });
  ghosts_.clear();
  for (Leaving& leaving : leaving_) {
    leaving.ghost.progress = leaving.progress.value(now);
    ghosts_.push_back(leaving.ghost);
  }
  // Progress is sampled only here, during a rebuild, so further frames are requested while
  // anything is still leaving.
  if (!leaving_.empty()) state_.requestFrames(0);
}

void Scene::draw(QPainter& painter, const QRect& target) const {
  tree_->draw(painter, target, &ghosts_);
}

void Scene::withAnimation(const Animation& animation, const std::function<void()>& change) {
  // The member hides the free function, hence the `ui::`. The rebuild is noted inside the closure,
  // while the transaction is open, so that the scene can enlist in it.
  ui::withAnimation(animation, [&] {
    change();
    setNeedsRebuild();
  });
}

void Scene::withoutAnimation(const std::function<void()>& change) {
  ui::withoutAnimation([&] {
    change();
    setNeedsRebuild();
  });
}

}  // namespace bramblet::ui
