#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Date.h"
#include "platform/core/RawValue.h"

namespace bramblet {

// One notification to the user. Raw values equal the case names; a kind's raw value is also
// its action set's name and the tail of its request identifier ("bramblet.nightBefore").
struct Notice {
  enum class Kind { nightBefore, overLimit, pickupReady, pickedUp };

  Kind kind = Kind::nightBefore;
  std::string title;
  std::string body;
  std::optional<Date> fireDate;  // absent: show at once

  friend bool operator==(const Notice&, const Notice&) = default;
};

inline constexpr std::array<Notice::Kind, 4> allNoticeKinds{
    Notice::Kind::nightBefore, Notice::Kind::overLimit, Notice::Kind::pickupReady,
    Notice::Kind::pickedUp};

// The user's answer to a notification.
enum class NoticeAction { skipThisWeek, review, emptyNow };

inline constexpr std::array<NoticeAction, 3> allNoticeActions{
    NoticeAction::skipThisWeek, NoticeAction::review, NoticeAction::emptyNow};

std::string_view rawValue(Notice::Kind kind);
std::string_view rawValue(NoticeAction action);
template <>
std::optional<Notice::Kind> fromRawValue<Notice::Kind>(std::string_view raw);
template <>
std::optional<NoticeAction> fromRawValue<NoticeAction>(std::string_view raw);

// "bramblet." followed by the kind's raw value: one request per kind exists at a time.
std::string requestIdentifier(Notice::Kind kind);

// The button's title ("Skip this week", "Review", "Empty Trash now").
std::string_view title(NoticeAction action);
// Whether answering with the action brings the application forward (all but the skip).
bool opensApplication(NoticeAction action);
// A kind's buttons, in the order they are offered.
std::vector<NoticeAction> actions(Notice::Kind kind);

}  // namespace bramblet
