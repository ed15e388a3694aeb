#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Notice.h"
#include "engine/Notifier.h"
#include "engine/PickupPlanner.h"
#include "engine/PickupSchedule.h"
#include "engine/PickupState.h"
#include "engine/Receipt.h"
#include "engine/ReceiptStore.h"
#include "engine/TrashEmptier.h"
#include "engine/TrashMonitor.h"
#include "engine/WakeSource.h"
#include "platform/async/Continuation.h"
#include "platform/async/RunLoop.h"
#include "platform/async/Task.h"
#include "platform/async/TimerHandle.h"
#include "platform/core/Calendar.h"
#include "platform/core/Date.h"
#include "platform/observe/ObservableObject.h"
#include "platform/observe/Published.h"
#include "platform/observe/Subscription.h"

namespace bramblet {

// Runs the weekly pickup: checks every minute, on wake and when a skip is undone; carries out
// a due pickup (read the items, truck run, empty, receipt, state, notices) or records a skipped
// one; keeps the night-before reminder and the over-limit nudge current; and serves the
// user's review, confirm, cancel, skip and undo. It reaches the menu bar only through its
// hooks. Main thread only; create it with std::make_shared (its tasks and timers hold it).
//
// Checks run one at a time: a check that arrives while another runs waits for it, and all
// that arrived meanwhile share one fresh check afterwards, so a pickup is never carried out
// twice.
class PickupCoordinator : public ObservableObject,
                          public std::enable_shared_from_this<PickupCoordinator> {
 public:
  // A pending request to empty, waiting for the user's answer.
  struct ConfirmRequest {
    std::int64_t count = 0;
    std::int64_t bytes = 0;  // missing sizes as 0
    // The scheduled pickup it belongs to; absent for a request the user made.
    std::optional<Date> pickup;

    friend bool operator==(const ConfirmRequest&, const ConfirmRequest&) = default;
  };

  // Everything the coordinator works with. All are required except `wakes`.
  struct Dependencies {
    std::shared_ptr<PickupSchedule> schedule;
    std::shared_ptr<PickupState> state;
    std::shared_ptr<TrashMonitor> monitor;
    std::shared_ptr<ReceiptStore> receipts;
    std::shared_ptr<TrashEmptier> emptier;
    std::shared_ptr<Notifier> notifier;
    std::function<bool()> isPaused;
    std::function<bool()> remindsNightBefore;
    // Whether the first-run setup has been completed. Until then no scheduled pickup is
    // carried out, reminded of or nudged about: nothing else stands between a fresh install
    // and an emptied Trash.
    std::function<bool()> isFirstRunComplete;
    Clock now;
    Calendar calendar;
    RunLoop* loop = nullptr;
    std::shared_ptr<WakeSource> wakes;  // optional: without it only the timer checks
  };

  static constexpr double checkIntervalSeconds = 60;

  // Throws std::invalid_argument when a required dependency is missing.
  explicit PickupCoordinator(Dependencies dependencies);

  Published<std::optional<ConfirmRequest>> confirmRequest{*this};
  Published<bool> isEmptying{*this, false};

  // Hooks the status item installs; each does nothing until then.
  std::function<void()> openPanel = [] {};
  // The truck drives in and holds the can up.
  std::function<void()> playTruckRun = [] {};
  // The truck sets the can down and leaves; true when the Trash was emptied.
  std::function<void(bool emptied)> releaseTruck = [](bool) {};
  // After each successful empty; true when it belonged to a scheduled pickup.
  std::function<void(bool scheduled)> onPickedUp = [](bool) {};

  PickupSchedule& schedule() const { return *schedule_; }
  PickupState& state() const { return *state_; }
  TrashMonitor& monitor() const { return *monitor_; }
  ReceiptStore& receipts() const { return *receipts_; }
  Date now() const { return now_(); }
  const Calendar& calendar() const { return calendar_; }

  // The minute timer, the wake observation and a first check (on the next turn). Once.
  void start();
  // One check: the planner's decision carried out, then the reminder and the nudge.
  Task<void> check();

  // Marks the most recent scheduled pickup at or before now as handled, so that it is not
  // carried out; the first run calls it when it finishes. The record never moves backwards,
  // except from the future: a handled pickup recorded after now (a clock that ran ahead)
  // becomes now's most recent one, which start and every check also do by themselves.
  void markMostRecentPickupHandled();

  // Asks for an on-demand empty by publishing a request (nothing when the can is empty,
  // reading failed or an empty is under way). A replaced scheduled request keeps its pickup.
  void reviewNow();
  // Empties for the pending request; no notice follows.
  Task<void> confirm();
  // Declines the pending request; a scheduled one counts its pickup as handled.
  void cancelConfirmation();

  // Resumes once no empty is under way, the notice that follows a scheduled pickup has been
  // posted and the notifier has delivered what it was given: quitting waits for it.
  Task<void> finishWork();

  // Skips the next pickup and withdraws the reminder.
  void skipThisWeek();
  // Clears the skip and starts a check, which restores the reminder when it applies.
  void unskip();
  // Whether the skip names the next pickup, to the minute.
  bool isUpcomingSkipped() const;

  // Posts the reminder for 18:00 on the eve of the next pickup, or withdraws it.
  void updateNightBeforeReminder();
  // Posts the over-limit nudge once per upcoming pickup.
  void checkOverLimit();
  // The notifier's answer callback.
  void handleNotificationAction(Notice::Kind kind, NoticeAction action);

  // The calendar's full name of a stored weekday (1 = Sunday ... 7 = Saturday), wrapping
  // values outside 1-7 around the week.
  static std::string weekdayName(int weekday, const Calendar& calendar);

 private:
  // For the timer, the wake and the undo of a skip: starts a check, or, while one runs,
  // asks for a fresh one after it, so that ticks during a long read do not pile up.
  void requestCheck();
  static Task<void> runChecks(std::shared_ptr<PickupCoordinator> self);
  static Task<void> checkOnce(std::shared_ptr<PickupCoordinator> self);
  static Task<void> carryOutDuePickup(std::shared_ptr<PickupCoordinator> self, Date scheduled);
  static Task<bool> empty(std::shared_ptr<PickupCoordinator> self, ConfirmRequest request);
  static Task<void> confirmPending(std::shared_ptr<PickupCoordinator> self);
  // Holds the coordinator weakly: a wait that is never answered must not keep it alive.
  static Task<void> waitForWork(std::weak_ptr<PickupCoordinator> weakSelf);
  bool isWorking() const;
  void finishEmptying();
  void resumeIfIdle();
  void recordSkip(Date scheduled);
  void fileReceipt(Receipt receipt);
  void finishEmpty(const ConfirmRequest& request, const std::vector<TrashItem>& items);

  bool isHeld() const;
  PickupPlanner::Decision decide(Date at) const;
  bool isStillDue(Date scheduled) const;
  bool isPendingFor(Date scheduled) const;
  // Never moves backwards: a stale request must not make a later pickup due again.
  void markHandled(Date scheduled);
  void markMostRecentPickupHandled(Date at);
  // A handled pickup recorded after `at` would hold back every pickup until the clock caught
  // up with it (a year of nothing after a year ahead).
  void correctHandledFromTheFuture(Date at);
  // The next pickup after `at`; absent when the appointment matches no moment.
  std::optional<Date> upcomingPickup(Date at) const;
  // 18:00 on the eve of the next pickup while a reminder for it is wanted and still ahead.
  std::optional<Date> reminderEvening() const;
  bool isOverLimit() const;

  std::string sizeText(std::int64_t bytes) const;
  Notice pickedUpNotice(const ConfirmRequest& request) const;
  Notice nightBeforeNotice(Date evening) const;
  Notice overLimitNotice() const;

  std::shared_ptr<PickupSchedule> schedule_;
  std::shared_ptr<PickupState> state_;
  std::shared_ptr<TrashMonitor> monitor_;
  std::shared_ptr<ReceiptStore> receipts_;
  std::shared_ptr<TrashEmptier> emptier_;
  std::shared_ptr<Notifier> notifier_;
  std::function<bool()> isPaused_;
  std::function<bool()> remindsNightBefore_;
  std::function<bool()> isFirstRunComplete_;
  Clock now_;
  Calendar calendar_;
  RunLoop* loop_;
  std::shared_ptr<WakeSource> wakes_;
  TimerHandle timer_;
  Subscription wakeObserver_;

  bool checking_ = false;
  bool recheckRequested_ = false;
  // Checks awaited while one ran; they share the next run.
  std::vector<Continuation<void>> waitingChecks_;
  // Scheduled pickups between the start of their empty and the post of their notice.
  int pickupsFinishing_ = 0;
  std::vector<Continuation<void>> idleWaiters_;
};

}  // namespace bramblet
