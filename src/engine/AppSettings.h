#pragma once

#include <string_view>

#include "platform/core/UserDefaults.h"
#include "platform/observe/ObservableObject.h"
#include "platform/observe/Published.h"

namespace bramblet {

// The user's four switches, kept in the user defaults. Every assignment publishes and then
// writes, also an unchanged value. Main thread only; `defaults` must outlive the settings.
class AppSettings : public ObservableObject {
 public:
  static constexpr std::string_view nightBeforeReminderKey = "nightBeforeReminder";
  static constexpr std::string_view truckSoundsKey = "truckSounds";
  static constexpr std::string_view openAtLoginKey = "openAtLogin";
  static constexpr std::string_view isPausedKey = "servicePaused";

  // Registers reminder on, sounds on, open at login off, not paused; then reads the store.
  explicit AppSettings(UserDefaults& defaults);

  bool nightBeforeReminder() const { return nightBeforeReminder_.get(); }
  bool truckSounds() const { return truckSounds_.get(); }
  bool openAtLogin() const { return openAtLogin_.get(); }
  bool isPaused() const { return isPaused_.get(); }

  void setNightBeforeReminder(bool on) {
    setAndPersist(nightBeforeReminder_, nightBeforeReminderKey, on);
  }
  void setTruckSounds(bool on) { setAndPersist(truckSounds_, truckSoundsKey, on); }
  void setOpenAtLogin(bool on) { setAndPersist(openAtLogin_, openAtLoginKey, on); }
  void setIsPaused(bool on) { setAndPersist(isPaused_, isPausedKey, on); }

  const Published<bool>& publishedNightBeforeReminder() const { return nightBeforeReminder_; }
  const Published<bool>& publishedTruckSounds() const { return truckSounds_; }
  const Published<bool>& publishedOpenAtLogin() const { return openAtLogin_; }
  const Published<bool>& publishedIsPaused() const { return isPaused_; }

 private:
  void setAndPersist(Published<bool>& property, std::string_view key, bool value);

  UserDefaults& defaults_;
  Published<bool> nightBeforeReminder_{*this};
  Published<bool> truckSounds_{*this};
  Published<bool> openAtLogin_{*this};
  Published<bool> isPaused_{*this};
};

}  // namespace bramblet
