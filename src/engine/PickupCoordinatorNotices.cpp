// The coordinator's duties towards the coming pickup: the night-before reminder, the
// over-limit nudge, the skip and its undo, the notification answers, and the notice texts.
#include <algorithm>

#include "engine/PickupCoordinator.h"
#include "platform/core/ByteCount.h"

namespace bramblet {

namespace {

std::string countText(std::int64_t count) {
  return std::to_string(count) + (count == 1 ? " item" : " items");
}

}  // namespace

void PickupCoordinator::updateNightBeforeReminder() {
  if (const auto evening = reminderEvening()) {
    // Posting replaces the pending reminder, so its texts follow the can at every check.
    notifier_->post(nightBeforeNotice(*evening));
    return;
  }
  notifier_->cancel(Notice::Kind::nightBefore);
}

std::optional<Date> PickupCoordinator::reminderEvening() const {
  if (!remindsNightBefore_() || isHeld() || isUpcomingSkipped()) return std::nullopt;
  if (monitor_->summary.get().count <= 0) return std::nullopt;
  const Date at = now_();
  const auto next = upcomingPickup(at);
  if (!next) return std::nullopt;
  const auto eve = calendar_.addingDays(-1, calendar_.startOfDay(*next));
  if (!eve) return std::nullopt;
  const auto evening = calendar_.settingHourMinuteSecond(*eve, 18, 0, 0);
  if (!evening || *evening <= at) return std::nullopt;
  return evening;
}

void PickupCoordinator::checkOverLimit() {
  if (!isOverLimit() || isHeld()) return;
  // Keyed by the upcoming pickup: once per pickup, again when the pickup moves on.
  const auto next = upcomingPickup(now_());
  if (!next || state_->nudgedFor() == next) return;
  state_->setNudgedFor(*next);
  notifier_->post(overLimitNotice());
}

bool PickupCoordinator::isOverLimit() const {
  const TrashSummary summary = monitor_->summary.get();
  if (summary.count < 1) return false;
  const double limitBytes = static_cast<double>(schedule_->sizeLimitGB()) * 1e9;
  double ratio = limitBytes > 0 ? static_cast<double>(summary.bytes) / limitBytes : 0;
  if (const int itemLimit = schedule_->itemLimit(); itemLimit > 0) {
    ratio = std::max(ratio, static_cast<double>(summary.count) / itemLimit);
  }
  return ratio > 1.0;
}

void PickupCoordinator::skipThisWeek() {
  state_->setSkipped(schedule_->nextPickup(now_(), calendar_));
  notifier_->cancel(Notice::Kind::nightBefore);
}

void PickupCoordinator::unskip() {
  state_->setSkipped(std::nullopt);
  requestCheck();
}

bool PickupCoordinator::isUpcomingSkipped() const {
  const auto skipped = state_->skipped();
  if (!skipped) return false;
  const auto next = upcomingPickup(now_());
  return next && calendar_.isSameMinute(*skipped, *next);
}

void PickupCoordinator::handleNotificationAction(Notice::Kind, NoticeAction action) {
  switch (action) {
    case NoticeAction::skipThisWeek:
      skipThisWeek();
      break;
    case NoticeAction::review:
      openPanel();
      break;
    case NoticeAction::emptyNow:
      reviewNow();
      openPanel();
      break;
  }
}

std::string PickupCoordinator::weekdayName(int weekday, const Calendar& calendar) {
  const auto names = calendar.weekdaySymbols();
  if (names.empty()) return {};
  // Reduced first so that no stored value can overflow; the result is never negative.
  const int index = (weekday % 7 + 6) % 7;
  return names[static_cast<std::size_t>(index) % names.size()];
}

std::string PickupCoordinator::sizeText(std::int64_t bytes) const {
  return ByteCount::fileStyle(bytes, calendar_.localeId());
}

Notice PickupCoordinator::pickedUpNotice(const ConfirmRequest& request) const {
  const std::string size = sizeText(request.bytes);
  return {.kind = Notice::Kind::pickedUp,
          .title = "Picked up " + size,
          .body = countText(request.count) + ", " + size +
                  " went out with the truck. The receipt is in History.",
          .fireDate = std::nullopt};
}

Notice PickupCoordinator::nightBeforeNotice(Date evening) const {
  const TrashSummary summary = monitor_->summary.get();
  const std::string time = schedule_->timeText(calendar_, now_());
  return {.kind = Notice::Kind::nightBefore,
          .title = "Trash goes out tomorrow at " + time,
          .body = "Last call: " + countText(summary.count) + ", " + sizeText(summary.bytes) +
                  " before the truck comes at " + time + ".",
          .fireDate = evening};
}

Notice PickupCoordinator::overLimitNotice() const {
  const TrashSummary summary = monitor_->summary.get();
  return {.kind = Notice::Kind::overLimit,
          .title = schedule_->overLimitTitle(summary.bytes),
          .body = countText(summary.count) + ", " + sizeText(summary.bytes) +
                  ". Empty it now or wait for " + weekdayName(schedule_->weekday(), calendar_) +
                  ".",
          .fireDate = std::nullopt};
}

}  // namespace bramblet
