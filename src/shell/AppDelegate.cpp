#include "shell/AppDelegate.h"

#include "engine/FirstSeenStore.h"
#include "engine/IsRunningTests.h"
#include "engine/PickupState.h"
#include "engine/ReceiptStore.h"
#include "platform/async/Weak.h"

namespace bramblet {

AppDelegate::AppDelegate(AppServices& services)
    : services_(services), schedule_(std::make_shared<PickupSchedule>(services.defaults())) {}

void AppDelegate::applicationDidFinishLaunching() {
  services_.registerFonts();
  if (isRunningTests()) return;

  UserDefaults& defaults = services_.defaults();
  RunLoop& loop = services_.loop();
  auto provider = services_.makeTrashProvider();
  auto firstSeen = std::make_shared<FirstSeenStore>(FirstSeenStore::defaultURL());
  monitor_ = std::make_shared<TrashMonitor>(provider, firstSeen, loop, services_.clock(),
                                            services_.calendar());
  updates_ = std::make_shared<Updates>(services_.makeUpdater());
  settings_ = std::make_shared<AppSettings>(defaults);
  auto notifier = services_.makeNotifier();
  auto state = std::make_shared<PickupState>(defaults);
  auto receipts = std::make_shared<ReceiptStore>(ReceiptStore::defaultURL());
  auto emptier = services_.makeEmptier();

  const std::weak_ptr<AppDelegate> self = weak_from_this();
  const std::weak_ptr<AppSettings> settings = settings_;
  PickupCoordinator::Dependencies dependencies{.schedule = schedule_,
                                               .state = state,
                                               .monitor = monitor_,
                                               .receipts = receipts,
                                               .emptier = emptier,
                                               .notifier = notifier,
                                               .isPaused =
                                                   [settings] {
                                                     const auto strong = settings.lock();
                                                     return strong && strong->isPaused();
                                                   },
                                               .remindsNightBefore =
                                                   [self] {
                                                     const auto strong = self.lock();
                                                     return strong && strong->remindsNightBefore();
                                                   },
                                               .isFirstRunComplete =
                                                   [self] {
                                                     const auto strong = self.lock();
                                                     return strong && strong->isFirstRunComplete();
                                                   },
                                               .now = services_.clock(),
                                               .calendar = services_.calendar(),
                                               .loop = &loop,
                                               .wakes = services_.makeWakeSource()};
  auto pickup = std::make_shared<PickupCoordinator>(std::move(dependencies));
  notifier->onAction = weakly(std::weak_ptr<PickupCoordinator>(pickup),
                              [](PickupCoordinator& c, Notice::Kind kind, NoticeAction action) {
                                c.handleNotificationAction(kind, action);
                              });
  bindLoginItem();
  pickup_ = pickup;

  const std::weak_ptr<Updates> updates = updates_;
  StatusItemController::Engine engine{
      .schedule = schedule_,
      .monitor = monitor_,
      .pickup = pickup_,
      .settings = settings_,
      .receipts = receipts,
      .checkForUpdates = weakly(updates, [](Updates& u) { u.checkForUpdates(); }),
      .defaults = &defaults};
  statusItemController_ = StatusItemController::create(
      std::move(engine),
      services_.makeShellDesktop(weakly(self, [](AppDelegate& d) { d.quit(); })));

  monitor_->start();
  pickup_->start();

  if (!isFirstRunComplete()) openOnboardingWindow();
}

void AppDelegate::bindLoginItem() {
  loginItem_ = std::make_unique<LoginItem>(services_.makeLoginItem(),
                                           [this](std::string_view line) { services_.log(line); });
  // Applied only when the user changes the switch, never at launch.
  loginItemBinding_ =
      settings_->publishedOpenAtLogin().publisher().removeDuplicates().dropFirst().subscribe(
          [item = loginItem_.get()](bool on) { item->setEnabled(on); });
}

bool AppDelegate::remindsNightBefore() const {
  return settings_ && settings_->nightBeforeReminder();
}

bool AppDelegate::isFirstRunComplete() const {
  return services_.defaults().boolean(onboardingCompletedKey);
}

void AppDelegate::openOnboardingWindow() {}

void AppDelegate::onboardingWindowClosed() {}

void AppDelegate::quit() {
  if (quitting_) return;
  quitting_ = true;
  if (statusItemController_) statusItemController_->closePanel();
  if (!pickup_ || !pickup_->isEmptying.get()) {
    services_.terminate();
    return;
  }
  quitWhenIdle_ = pickup_->isEmptying.subscribe([this](bool emptying) {
    if (emptying) return;
    quitWhenIdle_.cancel();
    services_.terminate();
  });
}

}  // namespace bramblet
