#pragma once

#include <memory>

#include "platform/core/UserDefaults.h"
#include "platform/desktop/ColorSchemePortal.h"
#include "platform/desktop/QtRunLoop.h"
#include "platform/desktop/ReduceMotionSetting.h"
#include "platform/finder/ScriptHost.h"
#include "shell/AppServices.h"

namespace bramblet {

namespace ui {
class AssetCatalog;
}

// The real pieces on this desktop: defaults in the user's configuration folder, the Trash
// through the freedesktop.org trash folders, notifications over D-Bus, the tray, the panel
// window, logind's wakes and the XDG autostart entry. BRAMBLET_HOME_TRASH_ONLY=1 limits every
// read and empty to the home Trash (the trashes of mounted volumes are left alone), for runs
// in a sandboxed home. The fonts are registered once: when start-up asks, or sooner when the
// panel or the first run's window is about to draw. Needs the application object.
class DesktopAppServices : public AppServices {
 public:
  static constexpr const char* homeTrashOnlyVariable = "BRAMBLET_HOME_TRASH_ONLY";

  DesktopAppServices();
  ~DesktopAppServices() override;

  UserDefaults& defaults() override { return *defaults_; }
  RunLoop& loop() override { return loop_; }
  Clock clock() override;
  Calendar calendar() override;

  void registerFonts() override;
  std::shared_ptr<TrashProvider> makeTrashProvider() override;
  std::unique_ptr<UpdaterController> makeUpdater() override;
  std::shared_ptr<Notifier> makeNotifier() override;
  std::shared_ptr<TrashEmptier> makeEmptier() override;
  std::shared_ptr<WakeSource> makeWakeSource() override;
  std::unique_ptr<LoginItemService> makeLoginItem() override;
  StatusItemController::Desktop makeShellDesktop(std::function<void()> quit) override;
  OnboardingWindowController::Desktop makeOnboardingDesktop() override;
  void log(std::string_view line) override;
  void terminate() override;

 private:
  // The colours and pictures, read once for the panel and the first run.
  std::shared_ptr<const ui::AssetCatalog> assets();
  // The desktop's colour scheme, one reader for the tray's ink and every window (none without
  // a session bus).
  std::shared_ptr<ColorSchemePortal> colourScheme();
  // The desktop's reduce-motion setting, one reader for the truck, the flies and every window.
  std::shared_ptr<ReduceMotionSetting> reduceMotion();

  std::unique_ptr<UserDefaults> defaults_;
  std::shared_ptr<const ui::AssetCatalog> assets_;
  std::shared_ptr<ColorSchemePortal> colourScheme_;
  std::shared_ptr<ReduceMotionSetting> reduceMotion_;
  QtRunLoop loop_;
  // Reads and empties go through the same stand-in, so both keep to the same trashes.
  std::shared_ptr<ScriptHost> scriptHost_;
  bool fontsRegistered_ = false;
};

}  // namespace bramblet
