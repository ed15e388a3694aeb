#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/AppSettings.h"
#include "engine/PickupSchedule.h"
#include "panel/controls/PanelControls.h"
#include "platform/core/Calendar.h"
#include "platform/ui/Binding.h"
#include "platform/ui/View.h"

namespace bramblet {

// The in-panel settings page (360 x 480): pickup day and time, the can's two limits, the
// reminder, sound and login switches, and a footer with the pause link and "Done". Every
// control writes straight into the schedule or the switches, which publish and store the
// change at once; the page has no state and no Apply step. The panel rebuilds it on every
// change of either object.
//
//   SettingsPanelView(schedule, settings, [&] { panel.setShowingSettings(false); },
//                     [&] { settings->setIsPaused(!settings->isPaused()); }).body()
class SettingsPanelView {
 public:
  SettingsPanelView(std::shared_ptr<PickupSchedule> schedule, std::shared_ptr<AppSettings> settings,
                    std::function<void()> onDone, std::function<void()> onPause,
                    Calendar calendar = Calendar::current(),
                    std::shared_ptr<PopupMenu> menu = PanelControls::systemMenu());

  ui::View body() const;

  // 25, 50, 100, 250, 500 and 1000 items, with the current limit among them when it is not.
  std::vector<int> itemLimitOptions() const;
  static const std::vector<int>& sizeLimitOptions();
  static std::string sizeLimitTitle(const int& gigabytes);
  static std::string itemLimitTitle(const int& items);

  ui::View backButton() const;
  ui::View limitFields() const;
  ui::View footer() const;

 private:
  ui::Binding<int> scheduleBinding(int (PickupSchedule::*get)() const,
                                   void (PickupSchedule::*set)(int)) const;
  ui::Binding<bool> switchBinding(bool (AppSettings::*get)() const,
                                  void (AppSettings::*set)(bool)) const;

  std::shared_ptr<PickupSchedule> schedule_;
  std::shared_ptr<AppSettings> settings_;
  std::function<void()> onDone_;
  std::function<void()> onPause_;
  Calendar calendar_;
  std::shared_ptr<PopupMenu> menu_;
};

}  // namespace bramblet
