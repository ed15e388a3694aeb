/*
 * Moves the first run through its steps and runs the Finder check. next() and back() change the
 * step, the check's tasks change its outcome, and screen() derives what to show from both. Tasks
 * can be overtaken while suspended, so their guards read the published state and not a copy taken
 * earlier.
 */
#include "onboarding/OnboardingModel.h"

#include <stdexcept>

#include "platform/core/Calendar.h"
#include "platform/core/DateText.h"

namespace bramblet {

namespace {

using Kind = OnboardingModel::FinderCheck::Kind;

std::array<std::pair<int, int>, 48> halfHourSlots() {
  std::array<std::pair<int, int>, 48> slots{};
  // Even j is a full hour, odd j the half hour after it: 14 gives (7, 0) and 15 gives (7, 30).
  for (int j = 0; j < 48; ++j) slots[static_cast<std::size_t>(j)] = {j / 2, j % 2 == 1 ? 30 : 0};
  return slots;
}

// Does no range check; callers must rule out stepping past either end. It relies on the steps
// having consecutive values.
OnboardingModel::Step stepAfter(OnboardingModel::Step step, int delta) {
  return static_cast<OnboardingModel::Step>(static_cast<int>(step) + delta);
}

}  // namespace

const std::string OnboardingModel::automationSettingsURL =
    "x-apple.systempreferences:com.apple.preference.security?Privacy_Automation";

const std::array<std::pair<int, int>, 48> OnboardingModel::pickupTimeSlots = halfHourSlots();

OnboardingModel::OnboardingModel(Dependencies dependencies)
    : schedule(std::move(dependencies.schedule)),
      monitor(std::move(dependencies.monitor)),
      notifier(std::move(dependencies.notifier)),
      defaults(std::move(dependencies.defaults)),
      openURL(std::move(dependencies.openURL)),
      coordinator_(std::move(dependencies.coordinator)) {
  // Tests the members, because the argument's pointers have been moved from by now.
  if (!schedule || !monitor || !notifier || !defaults || !coordinator_ || !openURL) {
    throw std::invalid_argument("OnboardingModel: a dependency is missing");
  }
}

OnboardingModel::Screen OnboardingModel::screen() const {
  switch (step.get()) {
    case Step::welcome:
      return Screen::welcome;
    case Step::pickupDay:
      return Screen::pickupDay;
    case Step::sizeLimit:
      return Screen::sizeLimit;
    case Step::checkCan:
      switch (check.get().kind) {
        case Kind::granted:
          return Screen::found;
        case Kind::denied:
          return Screen::denied;
        case Kind::unavailable:
          return Screen::unavailable;
        // Both stages of an unfinished check share one screen.
        case Kind::ready:
        case Kind::asking:
          return Screen::check;
      }
      break;
    case Step::menuBar:
      return Screen::menuBar;
    case Step::allSet:
      return Screen::allSet;
  }
  return Screen::welcome;
}

void OnboardingModel::next() {
  switch (step.get()) {
    case Step::allSet:
      return;
    case Step::checkCan:
      // Only a granted check lets the walk-through go on; with any other outcome the step stays.
      if (check.get().kind == Kind::granted) step.set(Step::menuBar);
      return;
    default:
      step.set(stepAfter(step.get(), 1));
  }
}

void OnboardingModel::back() {
  if (step.get() == Step::welcome) return;
  const Kind kind = check.get().kind;
  if (step.get() == Step::checkCan &&
      (kind == Kind::granted || kind == Kind::denied || kind == Kind::unavailable)) {
    // Leaves the step alone, so a second back() is needed to reach the size limit. While the check
    // is ready or asking, one call is enough.
    check.set(FinderCheck::ready());
    return;
  }
  step.set(stepAfter(step.get(), -1));
}

// The static coroutines take the pointer by value, which keeps the model alive across suspensions;
// a member coroutine would hold only a bare this.
Task<void> OnboardingModel::checkCan() { return runCheck(shared_from_this()); }
Task<void> OnboardingModel::loadFound() { return runLoadFound(shared_from_this()); }
Task<void> OnboardingModel::retryCheck() { return runRetry(shared_from_this()); }
Task<void> OnboardingModel::recheckPermission() { return runRecheck(shared_from_this()); }
Task<void> OnboardingModel::finish() { return runFinish(shared_from_this()); }

Task<void> OnboardingModel::runCheck(std::shared_ptr<OnboardingModel> self) {
  if (self->step.get() != Step::checkCan || self->check.get().kind != Kind::ready) co_return;
  // Set before the first suspension, so a second call finds asking and returns at the guard.
  self->check.set(FinderCheck::asking());
  const AutomationPermission answer = co_await self->monitor->requestPermission();
  co_await self->monitor->refreshSummary();
  switch (answer) {
    case AutomationPermission::granted:
      co_await runLoadFound(self);
      break;
    case AutomationPermission::notDetermined:
      // No decision was made, so the user can start the check again.
      self->check.set(FinderCheck::ready());
      break;
    case AutomationPermission::denied:
      self->check.set(FinderCheck::denied());
      break;
    case AutomationPermission::unavailable:
      self->check.set(FinderCheck::unavailable());
      break;
  }
}

// Returns the outcome without storing it, so that runRecheck() can first test whether it is still
// wanted.
Task<OnboardingModel::FinderCheck> OnboardingModel::readFound(
    std::shared_ptr<OnboardingModel> self) {
  TrashMonitor& monitor = *self->monitor;
  co_await monitor.refreshItems();
  // Access was granted, yet the read can still fail: an empty can must not be shown then.
  switch (monitor.status.get().kind) {
    case TrashMonitor::Status::Kind::failed:
      co_return FinderCheck::unavailable();
    case TrashMonitor::Status::Kind::denied:
      co_return FinderCheck::denied();
    default:
      break;
  }
  const TrashSummary summary = monitor.summary.get();
  // The age is looked up only when there are items; an empty can has none.
  const std::optional<int> oldest =
      summary.count > 0 ? monitor.oldestItemAgeDays() : std::optional<int>();
  co_return FinderCheck::granted(summary, oldest);
}

Task<void> OnboardingModel::runLoadFound(std::shared_ptr<OnboardingModel> self) {
  const FinderCheck found = co_await readFound(self);
  self->check.set(found);
}

Task<void> OnboardingModel::runRetry(std::shared_ptr<OnboardingModel> self) {
  if (self->step.get() != Step::checkCan || self->check.get().kind != Kind::unavailable) co_return;
  // runCheck() accepts only a ready check and would return at once from unavailable.
  self->check.set(FinderCheck::ready());
  co_await runCheck(self);
}

bool OnboardingModel::isRefused() const {
  const Kind kind = check.get().kind;
  return step.get() == Step::checkCan && (kind == Kind::denied || kind == Kind::unavailable);
}

Task<void> OnboardingModel::runRecheck(std::shared_ptr<OnboardingModel> self) {
  // Tested here and again after the reads, since the state can change while they are suspended.
  if (!self->isRefused()) co_return;
  if (self->monitor->permission() != AutomationPermission::granted) co_return;
  co_await self->monitor->refreshSummary();
  const FinderCheck found = co_await readFound(self);
  // Another activation, a Back or a Try again may have answered meanwhile.
  if (self->isRefused()) self->check.set(found);
}

Task<void> OnboardingModel::runFinish(std::shared_ptr<OnboardingModel> self) {
  if (self->finishing_) co_return;
  // Never reset, so calls after a completed finish do nothing either.
  self->finishing_ = true;
  // Both before the prompt: the application may end while it is up. Without the handled
  // pickup, a first run completed after this week's pickup time would empty the Trash.
  self->coordinator_->markMostRecentPickupHandled();
  self->defaults->setBool(completedKey, true);
  co_await self->notifier->requestAuthorization();
  if (self->onFinish) self->onFinish();
}

std::string OnboardingModel::timeLabel(int hour, int minute, const std::string& localeId) {
  // A zone without daylight saving: a local "today" would turn 02:30 into 03:30 on the day
  // the clocks go forward.
  const Calendar utc(localeId, "UTC");
  // Seconds after a midnight in UTC: 7:30 gives 27000. In the pattern below, j leaves the choice
  // of a 12- or 24-hour clock to the locale.
  const Date time(hour * 3600.0 + minute * 60.0);
  return DateText::format(time, "jmm", utc);
}

}  // namespace bramblet
