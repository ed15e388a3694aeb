#include "engine/AppSettings.h"

#include <string>

namespace bramblet {

AppSettings::AppSettings(UserDefaults& defaults) : defaults_(defaults) {
  defaults_.registerDefaults({
      {std::string(nightBeforeReminderKey), true},
      {std::string(truckSoundsKey), true},
      {std::string(openAtLoginKey), false},
      {std::string(isPausedKey), false},
  });
  nightBeforeReminder_.set(defaults_.boolean(nightBeforeReminderKey));
  truckSounds_.set(defaults_.boolean(truckSoundsKey));
  openAtLogin_.set(defaults_.boolean(openAtLoginKey));
  isPaused_.set(defaults_.boolean(isPausedKey));
}

void AppSettings::setAndPersist(Published<bool>& property, std::string_view key, bool value) {
  property.set(value);
  defaults_.setBool(key, property.get());
}

}  // namespace bramblet
