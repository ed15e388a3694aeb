#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/Notifier.h"
#include "engine/PickupCoordinator.h"
#include "engine/PickupSchedule.h"
#include "engine/TrashMonitor.h"
#include "engine/TrashSummary.h"
#include "platform/async/Task.h"
#include "platform/core/UserDefaults.h"
#include "platform/observe/ObservableObject.h"
#include "platform/observe/Published.h"

namespace bramblet {

// The state machine behind the first-run window: the step of the walk-through, the Finder
// check of the fourth step, the screen both give, and the finish. Main thread only; create it
// with std::make_shared: its tasks hold it, so the window may close while one is suspended.
class OnboardingModel : public ObservableObject,
                        public std::enable_shared_from_this<OnboardingModel> {
 public:
  enum class Step {
    welcome = 0,
    pickupDay = 1,
    sizeLimit = 2,
    checkCan = 3,
    menuBar = 4,
    allSet = 5
  };

  // State and outcome of the Finder check.
  struct FinderCheck {
    enum class Kind { granted, ready, asking, denied, unavailable };

    Kind kind = Kind::ready;
    TrashSummary summary;           // granted only
    std::optional<int> oldestDays;  // granted only: absent for an empty can or no known age

    static FinderCheck granted(TrashSummary summary, std::optional<int> oldestDays) {
      return {Kind::granted, summary, oldestDays};
    }
    static FinderCheck ready() { return {Kind::ready, {}, {}}; }
    static FinderCheck asking() { return {Kind::asking, {}, {}}; }
    static FinderCheck denied() { return {Kind::denied, {}, {}}; }
    static FinderCheck unavailable() { return {Kind::unavailable, {}, {}}; }

    friend bool operator==(const FinderCheck&, const FinderCheck&) = default;
  };

  enum class Screen {
    welcome,
    pickupDay,
    sizeLimit,
    check,
    found,
    denied,
    unavailable,
    menuBar,
    allSet
  };

  using OpenURL = std::function<void(const std::string& url)>;

  // What the model drives; it owns none of it. All are required.
  struct Dependencies {
    std::shared_ptr<PickupSchedule> schedule;
    std::shared_ptr<TrashMonitor> monitor;
    std::shared_ptr<Notifier> notifier;
    std::shared_ptr<UserDefaults> defaults;
    // Holds scheduled pickups until the first run is complete; told at the finish.
    std::shared_ptr<PickupCoordinator> coordinator;
    OpenURL openURL;  // opens the denied screen's settings page
  };

  static constexpr std::string_view completedKey = "onboardingCompleted";
  static const std::string automationSettingsURL;
  // The 48 half-hour slots of a day as (hour, minute), from (0, 0) to (23, 30).
  static const std::array<std::pair<int, int>, 48> pickupTimeSlots;

  // Throws std::invalid_argument when a dependency is missing.
  explicit OnboardingModel(Dependencies dependencies);

  Published<Step> step{*this, Step::welcome};
  Published<FinderCheck> check{*this, FinderCheck::ready()};

  const std::shared_ptr<PickupSchedule> schedule;
  const std::shared_ptr<TrashMonitor> monitor;
  const std::shared_ptr<Notifier> notifier;
  const std::shared_ptr<UserDefaults> defaults;
  const OpenURL openURL;
  // Called once the onboarding is finished; the window controller sets it.
  std::function<void()> onFinish;

  Screen screen() const;

  void next();
  // One step back, or, on a finished check, back to the check screen.
  void back();
  // Asks for the Finder permission, then reads the Trash once.
  Task<void> checkCan();
  // Reads the Trash items once and stores the outcome.
  Task<void> loadFound();
  // From unavailable: the whole check again.
  Task<void> retryCheck();
  // After a refusal, picks up a permission granted since, without a prompt.
  Task<void> recheckPermission();
  // Records the pickup as handled and the onboarding as complete, asks for notification
  // permission, then calls onFinish. A second call while one runs does nothing.
  Task<void> finish();

  // The time of day in the locale's clock ("7:30 AM", "07:30"), never with a date.
  static std::string timeLabel(int hour, int minute, const std::string& localeId);

 private:
  static Task<void> runCheck(std::shared_ptr<OnboardingModel> self);
  static Task<void> runRetry(std::shared_ptr<OnboardingModel> self);
  static Task<void> runRecheck(std::shared_ptr<OnboardingModel> self);
  static Task<void> runLoadFound(std::shared_ptr<OnboardingModel> self);
  static Task<void> runFinish(std::shared_ptr<OnboardingModel> self);
  // The outcome of reading the items after access was granted.
  static Task<FinderCheck> readFound(std::shared_ptr<OnboardingModel> self);
  // Still on the check with the refusal a re-check answers.
  bool isRefused() const;

  std::shared_ptr<PickupCoordinator> coordinator_;
  bool finishing_ = false;
};

}  // namespace bramblet
