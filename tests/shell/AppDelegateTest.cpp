/*
 * Runs the app delegate against fake services and checks its launch, its first run and its
 * quitting. launch() builds the delegate and turns the loop until it is idle; the delegate asks
 * the services for its parts, and those requests are logged in order. Tests move the time and the
 * loop by hand, and can hold an empty or a delivery open until they resume it. The parts are
 * handed out during the launch, so a test sets up its fakes before calling it. The plain pointers
 * to the updater, the login item and the window do not own what they point to.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/FakeNotifier.h"
#include "engine/FakeTrashProvider.h"
#include "platform/async/Continuation.h"
#include "platform/desktop/FakeLoginItem.h"
#include "platform/desktop/FakeWakeMonitor.h"
#include "platform/desktop/TitledWindow.h"
#include "shell/AppDelegate.h"
#include "tests/shell/ShellTestbed.h"

namespace bramblet {
namespace {

using testing::ShellTestbed;

// An emptier whose empty waits until the test lets it finish.
class HeldEmptier : public TrashEmptier {
 public:
  // The coroutine stops here with its continuation in pending, and resume() lets it finish.
  // Nothing clears pending afterwards, so a value there means that an empty has begun, not that
  // one is still running.
  Task<void> empty(EmptyConfirmation) override {
    auto keep = [this](Continuation<void> c) { pending.emplace(c); };
    co_await suspendWith<void>(keep);
  }
  std::optional<Continuation<void>> pending;
};

// A notifier whose deliveries wait until the test lets them through.
class HeldDeliveryNotifier : public FakeNotifier {
 public:
  // Holds the wait for delivery in the same way as HeldEmptier holds an empty, so a test can look
  // at the app after the emptying has ended but before the notices are through.
  Task<void> delivered() override {
    auto keep = [this](Continuation<void> c) { pending.emplace(c); };
    co_await suspendWith<void>(keep);
  }
  std::optional<Continuation<void>> pending;
};

// The platform's pieces as fakes, each call written down in order.
class RecordingServices : public AppServices {
 public:
  UserDefaults& defaults() override { return bed.defaults; }
  RunLoop& loop() override { return bed.loop; }
  Clock clock() override {
    // Reads bed.now at each call, so moving that value also moves the time for whoever took the
    // clock earlier.
    return [this] { return bed.now; };
  }
  Calendar calendar() override { return bed.calendar; }

  void registerFonts() override {
    calls.push_back("fonts");
    // Noted at this very moment, because after the launch a test could no longer tell whether the
    // can or a window came before the fonts. The pointers are checked since neither the can nor a
    // window has to exist yet.
    canShownBeforeFonts = bed.statusItem && bed.statusItem->image.has_value();
    windowOpenBeforeFonts = (bed.panel && bed.panel->visible) || onboardingWindow;
  }
  std::shared_ptr<TrashProvider> makeTrashProvider() override {
    calls.push_back("provider");
    return provider;
  }
  std::unique_ptr<UpdaterController> makeUpdater() override {
    calls.push_back("updater");
    auto made = std::make_unique<FakeUpdaterController>();
    // Keep a plain pointer before the ownership goes to the caller, so that a test can still read
    // the counts.
    updater = made.get();
    return made;
  }
  std::shared_ptr<Notifier> makeNotifier() override {
    calls.push_back("notifier");
    return notifier;
  }
  std::shared_ptr<TrashEmptier> makeEmptier() override {
    calls.push_back("emptier");
    return emptier;
  }
  std::shared_ptr<WakeSource> makeWakeSource() override {
    calls.push_back("wakes");
    return std::make_shared<FakeWakeMonitor>();
  }
  std::unique_ptr<LoginItemService> makeLoginItem() override {
    calls.push_back("login item");
    auto made = std::make_unique<FakeLoginItem>();
    loginItem = made.get();
    // Copied as the item is made: a loginFailure set after the launch would have no effect.
    loginItem->failure = loginFailure;
    return made;
  }
  StatusItemController::Desktop makeShellDesktop(std::function<void()> quit) override {
    calls.push_back("shell desktop");
    auto desktop = bed.desktop();
    // Set before the desktop is handed over, so the can's state is settled when the controller
    // first looks. The rest of the desktop stays the bed's, apart from quit, which becomes the
    // caller's.
    bed.statusItem->drawn = canDrawnAtOnce;
    desktop.quit = std::move(quit);
    return desktop;
  }
  OnboardingWindowController::Desktop makeOnboardingDesktop() override {
    calls.push_back("onboarding desktop");
    return {.makeWindow =
                [this](std::shared_ptr<OnboardingView>) {
                  // The view passed in is not drawn; tests work on the model and on the state of
                  // this fake window.
                  auto made = std::make_unique<FakeTitledWindow>();
                  onboardingWindow = made.get();
                  return made;
                },
            .openURL = [](const std::string&) {},
            .loop = &bed.loop,
            .now = [this] { return bed.now; },
            .calendar = [this] { return bed.calendar; }};
  }
  void log(std::string_view line) override { logged.emplace_back(line); }
  void terminate() override {
    // Counts the call and does not end the process, so a test can go on and check that it came
    // exactly once. The copy holds the notices posted up to now; one posted later would be missing
    // from it.
    ++terminations;
    postedAtTermination = notifier->posted;
  }

  ShellTestbed bed;
  std::shared_ptr<FakeTrashProvider> provider = std::make_shared<FakeTrashProvider>();
  std::shared_ptr<FakeNotifier> notifier = std::make_shared<FakeNotifier>();
  std::shared_ptr<HeldEmptier> emptier = std::make_shared<HeldEmptier>();
  FakeUpdaterController* updater = nullptr;
  FakeLoginItem* loginItem = nullptr;
  FakeTitledWindow* onboardingWindow = nullptr;  // the first run's, while it exists
  std::optional<std::string> loginFailure;
  std::vector<std::string> calls;
  bool canDrawnAtOnce = true;  // whether the tray draws the can within the launch
  bool canShownBeforeFonts = false;
  bool windowOpenBeforeFonts = false;
  std::vector<std::string> logged;
  int terminations = 0;
  std::vector<Notice> postedAtTermination;
};

class AppDelegateTest : public ::testing::Test {
 protected:
  // Turning the loop until idle runs what the launch has queued without letting time pass, so a
  // test starts from a settled app whose timers are still waiting.
  std::shared_ptr<AppDelegate> launch() {
    auto delegate = std::make_shared<AppDelegate>(services);
    delegate->applicationDidFinishLaunching();
    services.bed.loop.runUntilIdle();
    return delegate;
  }

  // New for each test. It outlives the delegate, which is a local of the test body and so is
  // destroyed first.
  RecordingServices services;
};

TEST_F(AppDelegateTest, InsideTheUnitTestHostOnlyTheFontsAreRegistered) {
  setenv("XCTestConfigurationFilePath", "/tmp/x.xctestconfiguration", 1);
  auto delegate = launch();
  // The variable belongs to the whole process, so it goes as soon as the launch is over; otherwise
  // later tests in the same run would get the short launch too.
  unsetenv("XCTestConfigurationFilePath");
  EXPECT_EQ(services.calls, std::vector<std::string>{"fonts"});
  // The schedule exists even in the short launch, while the monitor, the coordinator and the can's
  // controller are not made.
  EXPECT_NE(delegate->schedule(), nullptr);
  EXPECT_EQ(delegate->monitor(), nullptr);
  EXPECT_EQ(delegate->pickup(), nullptr);
  EXPECT_EQ(delegate->statusItemController(), nullptr);
  EXPECT_EQ(services.bed.loop.activeTimerCount(), 0u);
}

TEST_F(AppDelegateTest, StartsEverythingInOrderAndWiresTheHooks) {
  auto delegate = launch();
  // The order matters as much as the content: the fonts follow the shell desktop, which puts up
  // the can, and precede the onboarding desktop, which opens a window.
  EXPECT_EQ(services.calls, (std::vector<std::string>{"provider", "updater", "notifier", "emptier",
                                                      "wakes", "login item", "shell desktop",
                                                      "fonts", "onboarding desktop"}));
  EXPECT_EQ(services.updater->starts, 1);
  // The monitor read the summary and the coordinator checked at once; the monitor's poll, the
  // coordinator's minute and the can's minute run.
  EXPECT_EQ(services.provider->summaryFetches, 1);
  EXPECT_EQ(services.bed.loop.activeTimerCount(), 3u);

  // A notification's "Review" reaches the coordinator, whose hook opens the panel.
  ASSERT_TRUE(services.notifier->onAction);
  services.notifier->onAction(Notice::Kind::nightBefore, NoticeAction::review);
  services.bed.loop.runUntilIdle();
  EXPECT_TRUE(services.bed.panel->visible);

  // The gear menu's update check reaches the updater.
  delegate->statusItemController()->panelView().actions().checkForUpdates();
  EXPECT_EQ(services.updater->checks, 1);
}

TEST_F(AppDelegateTest, TheFontsComeOnceTheCanShowsAndBeforeAnyWindowOpens) {
  auto delegate = launch();
  // Both flags were taken inside registerFonts(), so they describe that moment and not the end of
  // the launch.
  EXPECT_TRUE(services.canShownBeforeFonts);
  EXPECT_FALSE(services.windowOpenBeforeFonts);
  EXPECT_EQ(std::count(services.calls.begin(), services.calls.end(), "fonts"), 1);
}

TEST_F(AppDelegateTest, TheLoginSwitchIsAppliedOnlyWhenTheUserChangesIt) {
  services.bed.defaults.setBool("openAtLogin", true);  // as stored: not applied at launch
  auto delegate = launch();
  AppSettings& settings = *delegate->settings();
  EXPECT_TRUE(services.loginItem->calls.empty());
  // Setting a value that is already there does not reach the login item: true on the stored true
  // does nothing, and of false, false, true the second false is dropped, which leaves {false,
  // true}.
  settings.setOpenAtLogin(true);
  EXPECT_TRUE(services.loginItem->calls.empty());
  settings.setOpenAtLogin(false);
  settings.setOpenAtLogin(false);
  settings.setOpenAtLogin(true);
  EXPECT_EQ(services.loginItem->calls, (std::vector<bool>{false, true}));
  EXPECT_TRUE(services.logged.empty());
}

TEST_F(AppDelegateTest, AFailedLoginItemChangeIsLoggedAndTheSwitchKeepsItsValue) {
  services.loginFailure = "couldn't write /home/u/.config/autostart/bramblet.desktop: Read-only";
  auto delegate = launch();
  delegate->settings()->setOpenAtLogin(true);
  // The service's reason is kept word for word behind the app's own opening words.
  EXPECT_EQ(services.logged,
            std::vector<std::string>{"Bramblet: couldn't change the login item: couldn't write "
                                     "/home/u/.config/autostart/bramblet.desktop: Read-only"});
  // The setting is not rolled back, so it reads true although the service reported a failure.
  EXPECT_TRUE(delegate->settings()->openAtLogin());
}

TEST_F(AppDelegateTest, TheFirstRunGateReadsTheDefaultsAtEveryCheck) {
  auto delegate = launch();
  EXPECT_FALSE(delegate->isFirstRunComplete());
  // Written straight to the store without telling the delegate, so an answer remembered from the
  // launch would fail here.
  services.bed.defaults.setBool("onboardingCompleted", true);
  EXPECT_TRUE(delegate->isFirstRunComplete());
  services.bed.defaults.remove("onboardingCompleted");
  EXPECT_FALSE(delegate->isFirstRunComplete());
}

TEST_F(AppDelegateTest, AFirstRunOpensItsWindowInFrontAndClosingItDropsIt) {
  auto delegate = launch();
  ASSERT_NE(delegate->onboardingWindow(), nullptr);
  ASSERT_NE(services.onboardingWindow, nullptr);
  EXPECT_TRUE(services.onboardingWindow->visible);
  EXPECT_EQ(services.onboardingWindow->presentCount, 1);
  EXPECT_EQ(services.onboardingWindow->title, "Welcome to Bramblet");

  services.onboardingWindow->close();  // the title bar's close button
  // The delegate lets go within the close itself, before the loop has turned again.
  EXPECT_EQ(delegate->onboardingWindow(), nullptr);
  services.bed.loop.runUntilIdle();  // the window itself goes on a later turn
  // Closing the window does not count as finishing the first run.
  EXPECT_FALSE(services.bed.defaults.boolean("onboardingCompleted"));
}

TEST_F(AppDelegateTest, TheFontsAndTheFirstRunWaitForTheCansFirstPicture) {
  services.canDrawnAtOnce = false;
  auto delegate = launch();
  // The loop is idle and the rest of the launch is done, but without a picture of the can neither
  // the fonts nor the window may come.
  EXPECT_EQ(std::count(services.calls.begin(), services.calls.end(), "fonts"), 0);
  EXPECT_EQ(services.onboardingWindow, nullptr);
  EXPECT_EQ(services.provider->summaryFetches, 1);  // the monitor does not wait
  services.bed.statusItem->draw();
  // No loop turn lies between the drawing and this check, so the fonts and the window have to come
  // from within draw().
  EXPECT_EQ(std::count(services.calls.begin(), services.calls.end(), "fonts"), 1);
  ASSERT_NE(services.onboardingWindow, nullptr);
  EXPECT_TRUE(services.onboardingWindow->visible);
  EXPECT_NE(delegate->onboardingWindow(), nullptr);
}

TEST_F(AppDelegateTest, ACompletedFirstRunOpensNoWindow) {
  services.bed.defaults.setBool("onboardingCompleted", true);
  auto delegate = launch();
  EXPECT_EQ(delegate->onboardingWindow(), nullptr);
  EXPECT_EQ(services.onboardingWindow, nullptr);
  // Not even the means to open a window are asked for.
  EXPECT_EQ(std::count(services.calls.begin(), services.calls.end(), "onboarding desktop"), 0);
}

TEST_F(AppDelegateTest, AFirstRunOpenAcrossThePickupEmptiesNothingAndNextWeeksPickupComes) {
  services.provider->trashItems = {TrashItem{.id = "file:///t/files/a", .name = "a", .bytes = 10}};
  auto delegate = launch();
  auto passes = [&](double seconds) {
    // The date moves before the loop, so a timer that fires in advance() already reads the new
    // time. Both have to move by the same amount, or the timers and the date would drift apart.
    services.bed.now = services.bed.now.addingTimeInterval(seconds);
    services.bed.loop.advance(seconds);
    services.bed.loop.runUntilIdle();
  };
  // Monday 12:00; the pickup is Tuesday 07:00. The window stays open past it.
  passes(19 * 3600 + 120);
  // It is 07:02 by now, 19 hours and two minutes after the launch, and the unfinished first run
  // has held the pickup back.
  EXPECT_FALSE(services.emptier->pending.has_value());

  OnboardingModel& model = delegate->onboardingWindow()->model();
  // Goes straight to the last page. finish() is a task, so it does its work only as the loop
  // turns.
  model.step.set(OnboardingModel::Step::allSet);
  spawn(services.bed.loop, model.finish());  // "Done"
  services.bed.loop.runUntilIdle();
  EXPECT_EQ(delegate->onboardingWindow(), nullptr);
  EXPECT_TRUE(services.bed.defaults.boolean("onboardingCompleted"));
  // Five minutes let the coordinator's minute timer fire, so a late catch-up of the missed pickup
  // would show.
  passes(300);
  EXPECT_FALSE(services.emptier->pending.has_value()) << "Done empties nothing";
  services.bed.statusItem->click();  // the can is in the tray and opens its panel
  services.bed.loop.runUntilIdle();
  EXPECT_TRUE(services.bed.panel->visible);

  // A week less the 300 seconds already spent, which lands on the same time of day as the first
  // check.
  passes(7 * 24 * 3600 - 300);  // next Tuesday 07:02
  EXPECT_TRUE(services.emptier->pending.has_value()) << "next week's pickup comes";
  // Lets the held empty run to its end before the objects of the test are destroyed.
  services.emptier->pending->resume();
  services.bed.loop.runUntilIdle();
}

TEST_F(AppDelegateTest, QuitClosesThePanelAtOnceAndEndsOnlyOnceNoEmptyRuns) {
  services.provider->trashItems = {TrashItem{.id = "file:///t/files/a", .name = "a", .bytes = 10}};
  auto delegate = launch();
  PickupCoordinator& pickup = *delegate->pickup();
  delegate->statusItemController()->openPanel();
  services.bed.loop.runUntilIdle();
  pickup.reviewNow();
  // Confirming is a task as well: the loop turn after it starts the empty, which then stays held
  // in the emptier with isEmptying true.
  spawn(services.bed.loop, pickup.confirm());
  services.bed.loop.runUntilIdle();
  ASSERT_TRUE(pickup.isEmptying.get());

  delegate->quit();
  EXPECT_FALSE(services.bed.panel->visible);
  EXPECT_EQ(services.terminations, 0);
  // The second request must not lead to a second end, hence the count of exactly 1 below.
  delegate->quit();  // Ctrl-C again changes nothing
  services.emptier->pending->resume();
  services.bed.loop.runUntilIdle();
  EXPECT_FALSE(pickup.isEmptying.get());
  EXPECT_EQ(services.terminations, 1);
}

TEST_F(AppDelegateTest, QuitDuringAScheduledPickupEndsOnceItsReceiptAndNoticeAreDelivered) {
  // With the first run behind it, the app lets the scheduled pickup go ahead.
  services.bed.defaults.setBool("onboardingCompleted", true);
  services.provider->trashItems = {TrashItem{.id = "file:///t/files/a", .name = "a", .bytes = 10}};
  auto notifier = std::make_shared<HeldDeliveryNotifier>();
  // Swapped in before the launch, which is when the app takes its notifier. The local variable
  // keeps the derived type, and with it access to pending.
  services.notifier = notifier;
  auto delegate = launch();
  // A reference to the live list, so the size read at the end includes what the pickup adds.
  const auto& receipts = delegate->pickup()->receipts().receipts;
  const std::size_t receiptsBefore = receipts.get().size();  // the test home's earlier runs
  // Monday 12:00 to Tuesday 07:02: the pickup is emptying.
  const double untilPickup = 19 * 3600 + 120;
  services.bed.now = services.bed.now.addingTimeInterval(untilPickup);
  // The date has already moved, so the timers that fire here find the pickup due and start it.
  services.bed.loop.advance(untilPickup);
  services.bed.loop.runUntilIdle();
  ASSERT_TRUE(services.emptier->pending.has_value());

  delegate->quit();  // SIGTERM
  services.emptier->pending->resume();
  services.bed.loop.runUntilIdle();
  // Two holds open one after the other: the empty is over, but quitting also waits for
  // delivered(), which is still suspended.
  EXPECT_EQ(services.terminations, 0) << "the notice is still on its way";
  ASSERT_TRUE(notifier->pending.has_value());
  notifier->pending->resume();
  services.bed.loop.runUntilIdle();
  ASSERT_EQ(services.terminations, 1);
  // Looks in the copy made by terminate(), so the notice must have been posted before the end and
  // not merely by now.
  EXPECT_TRUE(
      std::any_of(services.postedAtTermination.begin(), services.postedAtTermination.end(),
                  [](const Notice& notice) { return notice.kind == Notice::Kind::pickedUp; }));
  // Exactly one more: quitting in the middle neither loses the receipt nor writes it twice.
  EXPECT_EQ(receipts.get().size(), receiptsBefore + 1);
}

TEST_F(AppDelegateTest, QuitWithoutAnEmptyEndsAtOnce) {
  auto delegate = launch();
  // Uses the panel's own quit action and not the delegate's method, so the wiring between the two
  // is checked too.
  delegate->statusItemController()->panelView().actions().quit();
  services.bed.loop.runUntilIdle();  // no time passes: only the turns already due
  EXPECT_EQ(services.terminations, 1);
}

}  // namespace
}  // namespace bramblet
