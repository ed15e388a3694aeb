#include "platform/ui/Scene.h"

namespace bramblet::ui {

Scene::Scene(std::function<View()> body, Environment env, QSizeF size, Clock clock)
    : body_(std::move(body)),
      env_(std::move(env)),
      size_(size),
      clock_(std::move(clock)),
      router_(state_) {
  rebuild();
}

void Scene::setSize(QSizeF size) {
  size_ = size;
  rebuild();
}

void Scene::setEnvironment(Environment env) {
  env_ = std::move(env);
  rebuild();
}

void Scene::rebuild() {
  state_.setNow(clock_());
  auto next = std::make_unique<LayoutTree>(body_(), size_, env_, &state_);
  router_.setTree(next.get());
  tree_ = std::move(next);
  for (const auto& action : router_.takeAppearances()) {
    if (action) action();
  }
}

void Scene::withAnimation(const Animation& animation, const std::function<void()>& change) {
  state_.setTransaction(animation, false);
  change();
}

void Scene::withoutAnimation(const std::function<void()>& change) {
  state_.setTransaction(std::nullopt, true);
  change();
}

}  // namespace bramblet::ui
