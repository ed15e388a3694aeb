#include "engine/PickupState.h"

namespace bramblet {

PickupState::PickupState(UserDefaults& defaults) : defaults_(defaults) {
  lastHandled_.set(defaults_.date(lastHandledKey));
  skipped_.set(defaults_.date(skippedKey));
  nudgedFor_.set(defaults_.date(nudgedForKey));
  showsDot_.set(defaults_.boolean(showsDotKey));
}

void PickupState::setShowsDot(bool on) {
  showsDot_.set(on);
  defaults_.setBool(showsDotKey, showsDot_.get());
}

void PickupState::persistDate(Published<std::optional<Date>>& property, std::string_view key,
                              std::optional<Date> date) {
  property.set(date);
  defaults_.setDate(key, property.get());
}

}  // namespace bramblet
