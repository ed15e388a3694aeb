#pragma once

#include <functional>

#include "engine/Notice.h"
#include "platform/async/Task.h"

namespace bramblet {

// Receives the user's answers to notifications, always on the main thread.
using NoticeActionHandler = std::function<void(Notice::Kind, NoticeAction)>;

// Posts and withdraws the engine's notifications. Main thread only. Tasks returned by a
// notifier must not outlive it: callers hold the notifier by shared_ptr.
class Notifier {
 public:
  virtual ~Notifier() = default;

  // Asks for permission to show notifications; never fails: a failure answers false.
  virtual Task<bool> requestAuthorization() = 0;
  // Shows the notice at its fire date (at once without one), replacing the kind's earlier one.
  virtual void post(const Notice& notice) = 0;
  // Withdraws the kind's notice, whether still waiting or already shown.
  virtual void cancel(Notice::Kind kind) = 0;
  // Resumes once the posts and withdrawals made so far have reached whatever shows them, so
  // that quitting loses none; a notifier that hands them on at once resumes at once.
  virtual Task<void> delivered() { co_return; }

  // Called with the kind and the action the user chose; absent: answers are dropped.
  NoticeActionHandler onAction;
};

}  // namespace bramblet
