#pragma once

#include <functional>
#include <memory>

#include "platform/observe/Subscription.h"

namespace bramblet {

// Tells of left and right mouse-downs that go to other applications (outside every window of
// this one), while the returned subscription lives. At most one watcher exists: installing a
// new one removes the one before.
class OutsideClickMonitor {
 public:
  virtual ~OutsideClickMonitor() = default;
  virtual Subscription install(std::function<void()> handler) = 0;
  virtual bool isInstalled() const = 0;

 protected:
  // The one handler; a subscription removes it only while it is still the current one.
  class Slot {
   public:
    Subscription set(std::function<void()> handler, std::function<void()> onRemove = {});
    bool isSet() const { return bool(state_->handler); }
    void call() const;

   private:
    struct State {
      unsigned generation = 0;
      std::function<void()> handler;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
  };
};

class FakeOutsideClickMonitor : public OutsideClickMonitor {
 public:
  Subscription install(std::function<void()> handler) override {
    ++installCount;
    return slot_.set(std::move(handler));
  }
  bool isInstalled() const override { return slot_.isSet(); }
  // A click in another application.
  void clickOutside() const { slot_.call(); }

  int installCount = 0;

 private:
  Slot slot_;
};

}  // namespace bramblet
