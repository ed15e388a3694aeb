#pragma once

#include <optional>
#include <string_view>

#include "platform/core/Date.h"
#include "platform/core/UserDefaults.h"
#include "platform/observe/ObservableObject.h"
#include "platform/observe/Published.h"

namespace bramblet {

// The pickup bookkeeping that survives a restart, kept in the user defaults. Dates are
// stored typed; an absent date removes its key. Every assignment publishes and then writes,
// also an unchanged value. Nothing is registered. Main thread only; `defaults` must outlive
// the state.
class PickupState : public ObservableObject {
 public:
  static constexpr std::string_view lastHandledKey = "lastHandledPickup";
  static constexpr std::string_view skippedKey = "skippedPickup";
  static constexpr std::string_view nudgedForKey = "nudgedForPickup";
  static constexpr std::string_view showsDotKey = "menuBarDot";

  // Reads the store; a key holding something other than a date reads as absent and is left
  // as it is until the property is next assigned.
  explicit PickupState(UserDefaults& defaults);

  // The scheduled pickup moment last dealt with (emptied, found empty, skipped or declined).
  std::optional<Date> lastHandled() const { return lastHandled_.get(); }
  // The upcoming pickup moment the user chose to skip.
  std::optional<Date> skipped() const { return skipped_.get(); }
  // The upcoming pickup moment the over-limit nudge was already posted for.
  std::optional<Date> nudgedFor() const { return nudgedFor_.get(); }
  // The menu-bar can shows its dot: news since the panel was last opened.
  bool showsDot() const { return showsDot_.get(); }

  void setLastHandled(std::optional<Date> date) { persistDate(lastHandled_, lastHandledKey, date); }
  void setSkipped(std::optional<Date> date) { persistDate(skipped_, skippedKey, date); }
  void setNudgedFor(std::optional<Date> date) { persistDate(nudgedFor_, nudgedForKey, date); }
  void setShowsDot(bool on);

  const Published<std::optional<Date>>& publishedLastHandled() const { return lastHandled_; }
  const Published<std::optional<Date>>& publishedSkipped() const { return skipped_; }
  const Published<std::optional<Date>>& publishedNudgedFor() const { return nudgedFor_; }
  const Published<bool>& publishedShowsDot() const { return showsDot_; }

 private:
  void persistDate(Published<std::optional<Date>>& property, std::string_view key,
                   std::optional<Date> date);

  UserDefaults& defaults_;
  Published<std::optional<Date>> lastHandled_{*this};
  Published<std::optional<Date>> skipped_{*this};
  Published<std::optional<Date>> nudgedFor_{*this};
  Published<bool> showsDot_{*this};
};

}  // namespace bramblet
