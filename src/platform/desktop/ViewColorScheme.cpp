#include "platform/desktop/ViewColorScheme.h"

#include "platform/desktop/ColorSchemePortal.h"
#include "platform/ui/Host.h"

namespace bramblet {

namespace {

void showScheme(ui::Host& host, const ColorSchemePortal& portal) {
  const ui::ColorScheme scheme = viewColorScheme(portal.scheme());
  if (host.scene().environment().colorScheme == scheme) return;
  ui::Environment environment = host.scene().environment();
  environment.colorScheme = scheme;
  host.setEnvironment(std::move(environment));
}

}  // namespace

ui::ColorScheme viewColorScheme(std::optional<Appearance> portalScheme) {
  const Appearance appearance = portalScheme.value_or(currentAppearance());
  return appearance == Appearance::dark ? ui::ColorScheme::dark : ui::ColorScheme::light;
}

void followColorScheme(ui::Host& host, ColorSchemePortal& portal) {
  showScheme(host, portal);
  // The host keeps the subscription, and only the portal calls it: both are alive then.
  host.keep(portal.observe([&host, &portal] { showScheme(host, portal); }));
}

}  // namespace bramblet
