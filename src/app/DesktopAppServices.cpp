/*
 * Supplies the application with its desktop implementations: each make method builds one service
 * or a bundle of them for the tray shell or the first run. What must be common to them is held as
 * members and handed out shared: the script host, the run loop, the asset catalogue and the two
 * desktop setting readers. Catalogue and readers are made on first use, the rest in the
 * constructor. The bundles hold callbacks and pointers into this object, so it has to outlive
 * them.
 */
#include "app/DesktopAppServices.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "app/HostedPanelWindow.h"
#include "app/ViewEnvironment.h"
#include "engine/FinderTrashEmptier.h"
#include "engine/FinderTrashProvider.h"
#include "onboarding/OnboardingWindow.h"
#include "panel/controls/Typography.h"
#include "platform/core/Files.h"
#include "platform/core/Resources.h"
#include "platform/desktop/AlsaMicrophoneUsage.h"
#include "platform/desktop/AutostartLoginItem.h"
#include "platform/desktop/CanberraSoundPlayer.h"
#include "platform/desktop/DesktopReduceMotion.h"
#include "platform/desktop/FreedesktopWorkspace.h"
#include "platform/desktop/LogindWakeMonitor.h"
#include "platform/desktop/PackageManagerUpdater.h"
#include "platform/desktop/QtScreens.h"
#include "platform/desktop/SystemLog.h"
#include "platform/desktop/SystemNotifier.h"
#include "platform/desktop/TrayStatusItem.h"
#include "platform/desktop/ViewColorScheme.h"
#include "platform/desktop/ViewReduceMotion.h"
#include "platform/desktop/X11OverlaySupport.h"
#include "platform/desktop/XInputOutsideClickMonitor.h"
#include "platform/finder/LinuxScriptHost.h"
#include "platform/ui/AssetCatalog.h"
#include "shell/flies/overlay/FlyPanelStage.h"
#include "shell/truck/overlay/TruckRunOverlay.h"

namespace bramblet {

namespace {

// Without a path for the settings file the defaults live in memory, so the application still runs
// but its settings end with the process.
std::unique_ptr<UserDefaults> userDefaults() {
  if (const auto path = FileDefaults::defaultPath()) return std::make_unique<FileDefaults>(*path);
  return std::make_unique<InMemoryDefaults>();
}

// Only the exact value "1" drops the mounted volumes; "true" or an empty value leaves them in. The
// constructor calls this once, so a later change of the variable has no effect.
TrashRoots trashRoots() {
  TrashRoots roots = TrashRoots::current();
  const char* homeOnly = std::getenv(DesktopAppServices::homeTrashOnlyVariable);
  if (homeOnly && std::strcmp(homeOnly, "1") == 0) roots.mountTable.clear();
  return roots;
}

// The tray draws the can at the screen's own resolution, at least 1x and at most 3x.
double imageScale() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const double ratio = screen ? screen->devicePixelRatio() : 1;
  // Rounded up so that the picture is never smaller than the screen needs: 1.25 gives 2, and 4 is
  // held to 3. With no screen the ratio counts as 1.
  return std::clamp(std::ceil(ratio), 1.0, 3.0);
}

}  // namespace

DesktopAppServices::DesktopAppServices()
    : defaults_(userDefaults()), scriptHost_(std::make_shared<LinuxScriptHost>(trashRoots())) {
  Files::setSaveFailureLog(SystemLog::write);
}

DesktopAppServices::~DesktopAppServices() = default;

Clock DesktopAppServices::clock() { return systemClock(); }

Calendar DesktopAppServices::calendar() { return Calendar::current(); }

// Start-up, the panel and the first run's window may each call this in any order; the flag lets
// only the first call through.
void DesktopAppServices::registerFonts() {
  if (fontsRegistered_) return;
  fontsRegistered_ = true;
  Typography::registerFonts();
}

std::shared_ptr<TrashProvider> DesktopAppServices::makeTrashProvider() {
  return std::make_shared<FinderTrashProvider>(scriptHost_);
}

std::unique_ptr<UpdaterController> DesktopAppServices::makeUpdater() {
  return std::make_unique<PackageManagerUpdater>();
}

std::shared_ptr<Notifier> DesktopAppServices::makeNotifier() {
  return std::make_shared<SystemNotifier>(loop_);
}

std::shared_ptr<TrashEmptier> DesktopAppServices::makeEmptier() {
  return std::make_shared<FinderTrashEmptier>(scriptHost_);
}

std::shared_ptr<WakeSource> DesktopAppServices::makeWakeSource() {
  return std::make_shared<LogindWakeMonitor>();
}

std::unique_ptr<LoginItemService> DesktopAppServices::makeLoginItem() {
  return std::make_unique<AutostartLoginItem>(AutostartLoginItem::forCurrentUser());
}

// Gathers everything the tray shell needs. The panel itself is not made here, only the function
// that makes it.
StatusItemController::Desktop DesktopAppServices::makeShellDesktop(std::function<void()> quit) {
  auto assets = this->assets();
  StatusItemController::Desktop desktop;
  desktop.statusItem = std::make_unique<TrayStatusItem>(colourScheme());
  // The shared readers are captured by value, so a panel made later uses the same ones as the
  // tray. The colour scheme may be null.
  desktop.makePanel = [this, assets, colourScheme = colourScheme(),
                       reduceMotion = reduceMotion()](std::shared_ptr<PanelView> view) {
    // Font registration is passed on as a callback, which puts it off until the panel's host is
    // about to be made.
    return std::make_unique<HostedPanelWindow>(std::move(view), assets, colourScheme, reduceMotion,
                                               [this] { registerFonts(); });
  };
  desktop.outsideClicks = std::make_unique<XInputOutsideClickMonitor>();
  desktop.screens = std::make_shared<QtScreens>();
  desktop.workspace = std::make_shared<FreedesktopWorkspace>();
  // The local pointer is empty after this move, so the truck overlay below takes its catalogue
  // from desktop.assets.
  desktop.assets = std::move(assets);
  desktop.imageScale = imageScale();
  desktop.loop = &loop_;
  desktop.now = clock();
  desktop.calendar = calendar();
  desktop.quit = std::move(quit);
  desktop.overlays.truckStage = std::make_unique<TruckRunOverlay>(desktop.assets);
  desktop.overlays.flyStage = std::make_unique<FlyPanelStage>();
  desktop.overlays.support = std::make_shared<X11OverlaySupport>();
  desktop.overlays.reduceMotion = reduceMotion();
  desktop.overlays.sound = std::make_shared<CanberraSoundPlayer>();
  desktop.overlays.microphone = std::make_shared<AlsaMicrophoneUsage>();
  desktop.overlays.resources = Resources::main();
  return desktop;
}

std::shared_ptr<const ui::AssetCatalog> DesktopAppServices::assets() {
  if (!assets_) assets_ = ui::AssetCatalog::load(Resources::main().folder("assets"));
  return assets_;
}

// Null without a session bus. That result is not remembered, so a later call tries again.
std::shared_ptr<ColorSchemePortal> DesktopAppServices::colourScheme() {
  if (!colourScheme_ && QDBusConnection::sessionBus().isConnected()) {
    colourScheme_ = std::make_shared<ColorSchemePortal>();
  }
  return colourScheme_;
}

std::shared_ptr<ReduceMotionSetting> DesktopAppServices::reduceMotion() {
  if (!reduceMotion_) reduceMotion_ = std::make_shared<DesktopReduceMotion>();
  return reduceMotion_;
}

OnboardingWindowController::Desktop DesktopAppServices::makeOnboardingDesktop() {
  OnboardingWindowController::Desktop desktop;
  desktop.makeWindow = [this, assets = assets(), colourScheme = colourScheme(),
                        reduceMotion = reduceMotion()](std::shared_ptr<OnboardingView> view) {
    // The fonts must be in place before the window lays out its text.
    registerFonts();
    auto window = std::make_unique<OnboardingWindow>(
        std::move(view), viewEnvironment(assets, colourScheme.get(), *reduceMotion));
    // The environment above sets the look the window starts with; these calls pass on later
    // changes. Without a colour scheme reader there is nothing to follow.
    if (colourScheme) followColorScheme(window->host(), *colourScheme);
    followReduceMotion(window->host(), *reduceMotion);
    return window;
  };
  // Held by a shared pointer because a std::function must be copyable.
  desktop.openURL = [workspace = std::make_shared<FreedesktopWorkspace>()](const std::string& url) {
    workspace->open(url);
  };
  desktop.loop = &loop_;
  desktop.now = clock();
  // The function itself, not its result, so the calendar is asked for afresh at each use, unlike
  // the fixed one given to the shell.
  desktop.calendar = Calendar::current;
  return desktop;
}

void DesktopAppServices::log(std::string_view line) { SystemLog::write(line); }

// Only asks the event loop to end; the caller carries on until control returns to that loop.
void DesktopAppServices::terminate() { QCoreApplication::quit(); }

}  // namespace bramblet
