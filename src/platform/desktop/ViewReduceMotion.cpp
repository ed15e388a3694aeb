#include "platform/desktop/ViewReduceMotion.h"

#include "platform/desktop/ReduceMotionSetting.h"
#include "platform/ui/Host.h"

namespace bramblet {

namespace {

void showReduceMotion(ui::Host& host, const ReduceMotionSetting& setting) {
  const bool on = setting.isOn();
  if (host.scene().environment().reduceMotion == on) return;
  ui::Environment environment = host.scene().environment();
  environment.reduceMotion = on;
  host.setEnvironment(std::move(environment));
}

}  // namespace

void followReduceMotion(ui::Host& host, ReduceMotionSetting& setting) {
  showReduceMotion(host, setting);
  // The host keeps the subscription, and only the setting calls it: both are alive then.
  host.keep(setting.onChange([&host, &setting] { showReduceMotion(host, setting); }));
}

}  // namespace bramblet
