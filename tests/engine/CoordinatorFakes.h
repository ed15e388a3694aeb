#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/FakeNotifier.h"
#include "engine/FakeTrashEmptier.h"
#include "engine/FakeTrashProvider.h"
#include "engine/WakeSource.h"
#include "platform/async/Continuation.h"

// Fakes for the coordinator's tests: they write what happens into one shared log, so a test
// can check the order of a whole pickup, and they can hold a read or an empty until the test
// lets it go, so a test can act while the coordinator waits.
namespace bramblet::testing {

using EventLog = std::vector<std::string>;

// Lets held tasks go on, in the order they arrived.
class Gate {
 public:
  bool closed = false;

  Task<void> pass() {
    if (!closed) co_return;
    auto wait = [this](Continuation<void> turn) { waiting_.push_back(std::move(turn)); };
    co_await suspendWith<void>(wait);
  }
  void open() {
    closed = false;
    for (auto& turn : std::exchange(waiting_, {})) turn.resume();
  }
  std::size_t waitingCount() const { return waiting_.size(); }

 private:
  std::vector<Continuation<void>> waiting_;
};

class LoggingTrashProvider : public FakeTrashProvider {
 public:
  explicit LoggingTrashProvider(EventLog& log) : log_(log) {}

  Gate itemsGate;

  Task<TrashSummary> summary() override {
    log_.push_back("read summary");
    return FakeTrashProvider::summary();
  }
  Task<std::vector<TrashItem>> items() override {
    log_.push_back("read items");
    co_await itemsGate.pass();
    co_return co_await FakeTrashProvider::items();
  }

 private:
  EventLog& log_;
};

// Empties the fake Trash unless `failure` is set, which it throws instead.
class LoggingTrashEmptier : public FakeTrashEmptier {
 public:
  LoggingTrashEmptier(EventLog& log, std::shared_ptr<FakeTrashProvider> trash)
      : log_(log), trash_(std::move(trash)) {
    onEmpty = [this] {
      if (failure) throw *failure;
      trash_->trashItems.clear();
    };
  }

  Gate gate;
  std::optional<TrashProviderError> failure;

  Task<void> empty(EmptyConfirmation confirmation) override {
    log_.push_back("empty");
    co_await gate.pass();
    co_await FakeTrashEmptier::empty(confirmation);
  }

 private:
  EventLog& log_;
  std::shared_ptr<FakeTrashProvider> trash_;
};

class LoggingNotifier : public FakeNotifier {
 public:
  explicit LoggingNotifier(EventLog& log) : log_(log) {}

  void post(const Notice& notice) override {
    log_.push_back("post " + std::string(rawValue(notice.kind)));
    FakeNotifier::post(notice);
  }
  void cancel(Notice::Kind kind) override {
    log_.push_back("cancel " + std::string(rawValue(kind)));
    FakeNotifier::cancel(kind);
  }
  // Holds deliveries while closed.
  Task<void> delivered() override { co_await deliveryGate.pass(); }

  Gate deliveryGate;

 private:
  EventLog& log_;
};

class FakeWakeSource : public WakeSource {
 public:
  Subscription onWake(std::function<void()> callback) override {
    auto slot = std::make_shared<std::function<void()>>(std::move(callback));
    slots_.push_back(slot);
    return Subscription([weak = std::weak_ptr(slot)] {
      if (auto slot = weak.lock()) *slot = nullptr;
    });
  }
  void wake() const {
    for (const auto& slot : slots_) {
      if (*slot) (*slot)();
    }
  }

 private:
  std::vector<std::shared_ptr<std::function<void()>>> slots_;
};

}  // namespace bramblet::testing
