/*
 * Builds the application's objects at launch, wires them together and ends the process in an
 * orderly way. Launch runs from the services through the monitor, settings and coordinator to the
 * status item, and each step uses members set by the steps before it, so their order matters.
 * Callbacks reach the delegate, coordinator and updates through weak pointers, which keeps
 * ownership free of cycles. Quitting closes the panel, waits for the coordinator's work and only
 * then terminates.
 */
#include "shell/AppDelegate.h"

#include "engine/FirstSeenStore.h"
#include "engine/IsRunningTests.h"
#include "engine/PickupState.h"
#include "engine/ReceiptStore.h"
#include "platform/async/Weak.h"

namespace bramblet {

// Only the schedule exists from construction on; the other object pointers stay null until launch,
// and in the test host for good.
AppDelegate::AppDelegate(AppServices& services)
    : services_(services), schedule_(std::make_shared<PickupSchedule>(services.defaults())) {}

namespace {

// A question answered by an object held weakly; false once the object is gone.
template <class T>
std::function<bool()> askWeakly(std::weak_ptr<T> object, bool (T::*question)() const) {
  // The object is locked for the length of the call, so it cannot go away while it answers.
  return [object = std::move(object), question] {
    const auto strong = object.lock();
    return strong && (strong.get()->*question)();
  };
}

}  // namespace

void AppDelegate::applicationDidFinishLaunching() {
  // The test host gets no monitor, coordinator or status item, which is why quit() checks for
  // them.
  if (isRunningTests()) {
    services_.registerFonts();
    return;
  }

  UserDefaults& defaults = services_.defaults();
  auto provider = services_.makeTrashProvider();
  auto firstSeen = std::make_shared<FirstSeenStore>(FirstSeenStore::defaultURL());
  monitor_ = std::make_shared<TrashMonitor>(provider, firstSeen, services_.loop(),
                                            services_.clock(), services_.calendar());
  updates_ = std::make_shared<Updates>(services_.makeUpdater());
  // Must come before makeCoordinator() and bindLoginItem(): the first takes a weak pointer to the
  // settings, which would stay empty if made from null, and the second dereferences them.
  settings_ = std::make_shared<AppSettings>(defaults);
  auto notifier = services_.makeNotifier();
  auto state = std::make_shared<PickupState>(defaults);
  auto receipts = std::make_shared<ReceiptStore>(ReceiptStore::defaultURL());
  auto emptier = services_.makeEmptier();
  auto pickup = makeCoordinator(state, receipts, emptier, notifier);
  // The coordinator is handed this notifier, so a strong pointer back to it here could keep both
  // alive for ever.
  notifier->onAction = weakly(std::weak_ptr<PickupCoordinator>(pickup),
                              [](PickupCoordinator& c, Notice::Kind kind, NoticeAction action) {
                                c.handleNotificationAction(kind, action);
                              });
  bindLoginItem();
  pickup_ = pickup;
  // Comes after pickup_ is set, since the controller refuses a null coordinator, and before
  // pickup_->start(), so that the coordinator's panel and truck hooks are in place when it starts.
  makeStatusItemController(receipts);

  monitor_->start();
  pickup_->start();

  // Registering the fonts and making the first run's window take longer than the tray takes to
  // show the can: they wait for its first picture rather than holding it back. Nothing draws
  // text before (the panel and the first run's window register the fonts if they come first).
  statusItemController_->statusItem().whenDrawn(
      weakly(weak_from_this(), [notifier](AppDelegate& d) { d.finishLaunching(notifier); }));
}

void AppDelegate::finishLaunching(std::shared_ptr<Notifier> notifier) {
  services_.registerFonts();
  if (!isFirstRunComplete()) openOnboardingWindow(std::move(notifier));
}

std::shared_ptr<PickupCoordinator> AppDelegate::makeCoordinator(
    std::shared_ptr<PickupState> state, std::shared_ptr<ReceiptStore> receipts,
    std::shared_ptr<TrashEmptier> emptier, std::shared_ptr<Notifier> notifier) {
  // The delegate owns the coordinator, so the questions the coordinator asks it go through a weak
  // pointer.
  const std::weak_ptr<AppDelegate> self = weak_from_this();
  return std::make_shared<PickupCoordinator>(PickupCoordinator::Dependencies{
      .schedule = schedule_,
      .state = std::move(state),
      .monitor = monitor_,
      .receipts = std::move(receipts),
      .emptier = std::move(emptier),
      .notifier = std::move(notifier),
      .isPaused = askWeakly(std::weak_ptr<AppSettings>(settings_), &AppSettings::isPaused),
      .remindsNightBefore = askWeakly(self, &AppDelegate::remindsNightBefore),
      .isFirstRunComplete = askWeakly(self, &AppDelegate::isFirstRunComplete),
      .now = services_.clock(),
      .calendar = services_.calendar(),
      .loop = &services_.loop(),
      .wakes = services_.makeWakeSource()});
}

void AppDelegate::makeStatusItemController(std::shared_ptr<ReceiptStore> receipts) {
  const std::weak_ptr<Updates> updates = updates_;
  StatusItemController::Engine engine{
      .schedule = schedule_,
      .monitor = monitor_,
      .pickup = pickup_,
      .settings = settings_,
      .receipts = std::move(receipts),
      .checkForUpdates = weakly(updates, [](Updates& u) { u.checkForUpdates(); }),
      .defaults = &services_.defaults()};
  auto quit = weakly(weak_from_this(), [](AppDelegate& d) { d.quit(); });
  statusItemController_ =
      StatusItemController::create(std::move(engine), services_.makeShellDesktop(quit));
}

void AppDelegate::bindLoginItem() {
  // The binding below uses a plain pointer to this object. That holds because loginItem_ is
  // declared before loginItemBinding_: members are destroyed in reverse order, so the subscription
  // ends first.
  loginItem_ = std::make_unique<LoginItem>(services_.makeLoginItem(),
                                           [this](std::string_view line) { services_.log(line); });
  // Applied only when the user changes the switch, never at launch.
  loginItemBinding_ =
      settings_->publishedOpenAtLogin().publisher().removeDuplicates().dropFirst().subscribe(
          [item = loginItem_.get()](bool on) { item->setEnabled(on); });
}

// Answers no until launch has made the settings.
bool AppDelegate::remindsNightBefore() const {
  return settings_ && settings_->nightBeforeReminder();
}

bool AppDelegate::isFirstRunComplete() const {
  return services_.defaults().boolean(onboardingCompletedKey);
}

void AppDelegate::openOnboardingWindow(std::shared_ptr<Notifier> notifier) {
  // The services outlive the delegate: the first run holds their defaults without owning them.
  const std::shared_ptr<UserDefaults> defaults(std::shared_ptr<UserDefaults>(),
                                               &services_.defaults());
  onboardingWindow_ = OnboardingWindowController::create({.schedule = schedule_,
                                                          .monitor = monitor_,
                                                          .notifier = std::move(notifier),
                                                          .defaults = defaults,
                                                          .coordinator = pickup_},
                                                         services_.makeOnboardingDesktop());
  // Completing and closing share one handler, which only resets the pointer, so it does no harm if
  // both arrive.
  const auto closed = weakly(weak_from_this(), [](AppDelegate& d) { d.onboardingWindowClosed(); });
  onboardingWindow_->onComplete = closed;
  onboardingWindow_->onClose = closed;
  onboardingWindow_->showWindow();
}

void AppDelegate::onboardingWindowClosed() { onboardingWindow_.reset(); }

void AppDelegate::quit() {
  // The flag is never cleared, so a second request while the work is finishing neither waits nor
  // terminates again.
  if (quitting_) return;
  quitting_ = true;
  if (statusItemController_) statusItemController_->closePanel();
  // With no coordinator there is no work to wait for.
  if (!pickup_) {
    services_.terminate();
    return;
  }
  spawn(services_.loop(), terminateAfterWork(weak_from_this()));
}

// Static and given a weak pointer, so the wait does not keep the delegate alive.
Task<void> AppDelegate::terminateAfterWork(std::weak_ptr<AppDelegate> weakSelf) {
  Task<void> work;
  // The strong pointer lasts only for this statement; the task it yields is awaited without it. If
  // the delegate is already gone, work stays invalid and the coroutine ends without terminating.
  if (const auto self = weakSelf.lock()) work = self->pickup_->finishWork();
  if (!work.isValid()) co_return;
  co_await std::move(work);
  // Locked anew, because the delegate may have gone during the wait.
  if (const auto self = weakSelf.lock()) self->services_.terminate();
}

}  // namespace bramblet
