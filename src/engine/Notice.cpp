#include "engine/Notice.h"

namespace bramblet {

std::string_view rawValue(Notice::Kind kind) {
  switch (kind) {
    case Notice::Kind::nightBefore:
      return "nightBefore";
    case Notice::Kind::overLimit:
      return "overLimit";
    case Notice::Kind::pickupReady:
      return "pickupReady";
    case Notice::Kind::pickedUp:
      return "pickedUp";
  }
  return "pickupReady";
}

std::string_view rawValue(NoticeAction action) {
  switch (action) {
    case NoticeAction::skipThisWeek:
      return "skipThisWeek";
    case NoticeAction::review:
      return "review";
    case NoticeAction::emptyNow:
      return "emptyNow";
  }
  return "review";
}

template <>
std::optional<Notice::Kind> fromRawValue<Notice::Kind>(std::string_view raw) {
  return caseWithRawValue(allNoticeKinds, raw);
}

template <>
std::optional<NoticeAction> fromRawValue<NoticeAction>(std::string_view raw) {
  return caseWithRawValue(allNoticeActions, raw);
}

std::string requestIdentifier(Notice::Kind kind) {
  return "bramblet." + std::string(rawValue(kind));
}

std::string_view title(NoticeAction action) {
  switch (action) {
    case NoticeAction::skipThisWeek:
      return "Skip this week";
    case NoticeAction::review:
      return "Review";
    case NoticeAction::emptyNow:
      return "Empty Trash now";
  }
  return "Review";
}

bool opensApplication(NoticeAction action) { return action != NoticeAction::skipThisWeek; }

std::vector<NoticeAction> actions(Notice::Kind kind) {
  switch (kind) {
    case Notice::Kind::nightBefore:
      return {NoticeAction::skipThisWeek, NoticeAction::review};
    case Notice::Kind::overLimit:
      return {NoticeAction::emptyNow, NoticeAction::review};
    case Notice::Kind::pickupReady:
    case Notice::Kind::pickedUp:
      return {NoticeAction::review};
  }
  return {NoticeAction::review};
}

}  // namespace bramblet
