#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/observe/Subscription.h"

namespace bramblet {

// Callbacks registered through Subscriptions. A token may outlive the list, and a callback may
// add or remove callbacks while the list calls them.
template <typename... Args>
class CallbackList {
 public:
  using Callback = std::function<void(Args...)>;

  Subscription add(Callback callback) {
    const int id = state_->nextId++;
    state_->callbacks.emplace(id, std::move(callback));
    return Subscription([weak = std::weak_ptr<State>(state_), id] {
      if (auto state = weak.lock()) state->callbacks.erase(id);
    });
  }

  void call(Args... args) const {
    std::vector<int> ids;
    for (const auto& [id, callback] : state_->callbacks) ids.push_back(id);
    for (int id : ids) {
      const auto found = state_->callbacks.find(id);
      if (found == state_->callbacks.end()) continue;
      const Callback callback = found->second;  // a copy survives its own removal
      callback(args...);
    }
  }

  bool isEmpty() const { return state_->callbacks.empty(); }
  std::size_t size() const { return state_->callbacks.size(); }

 private:
  struct State {
    int nextId = 0;
    std::map<int, Callback> callbacks;
  };
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace bramblet
