/*
 * Tests the rules of the first-run flow on OnboardingModel alone, with no window or view. A test
 * sets the model's step and check, calls a method or starts a task, and reads both values back.
 * Tasks run on a ManualRunLoop that moves only when told to, and the fake provider and notifier
 * hold their answers until released, so a test can look at the state in the middle of a check or a
 * prompt. After a release the loop has to run before the outcome is read.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FirstRunEngine.h"
#include "engine/FakeNotifier.h"
#include "onboarding/OnboardingModel.h"
#include "platform/async/ManualRunLoop.h"
#include "support/LocalTime.h"

namespace bramblet::testing {
namespace {

using Step = OnboardingModel::Step;
using Check = OnboardingModel::FinderCheck;
using Screen = OnboardingModel::Screen;

const Calendar utc("en_US", "UTC");

// A notifier whose permission answer waits for the test.
class HeldNotifier : public FakeNotifier {
 public:
  // Counts the request before it suspends, so a test can see it while no answer has come.
  Task<bool> requestAuthorization() override {
    ++requests;
    auto keep = [this](Continuation<void> c) { waiting.push_back(std::move(c)); };
    co_await suspendWith<void>(keep);
    co_return true;
  }
  void release() {
    // The list is emptied before anything resumes. A coroutine that asks again as it wakes adds to
    // the new list, not to the one being walked, and waits for the next release.
    for (Continuation<void>& c : std::exchange(waiting, {})) c.resume();
  }
  int requests = 0;
  std::vector<Continuation<void>> waiting;
};

class OnboardingModelTest : public ::testing::Test {
 public:
  // Takes the engine's members as they are now. A test that swaps engine.monitor has to call this
  // again, or the model goes on with the old one.
  std::shared_ptr<OnboardingModel> makeModel() {
    return std::make_shared<OnboardingModel>(
        OnboardingModel::Dependencies{.schedule = engine.schedule,
                                      .monitor = engine.monitor,
                                      .notifier = notifier,
                                      .defaults = engine.defaults,
                                      .coordinator = engine.makeCoordinator(),
                                      .openURL = [](const std::string&) {}});
  }

  void onCheckStep(Check check = Check::ready()) {
    model->step.set(Step::checkCan);
    model->check.set(check);
  }
  // Returns when the task has ended or is suspended on something the test holds, so an open
  // question can be examined right after the call.
  void start(Task<void> task) {
    spawn(loop, std::move(task));
    loop.runUntilIdle();
  }
  // Called once the request is already waiting: the answer has to be in place before the release,
  // because the provider reads it as the request resumes.
  void answer(AutomationPermission permission) {
    engine.provider->answer = permission;
    engine.provider->releasePermission();
    loop.runUntilIdle();
  }

  // The order of these members matters. The engine is built from the loop and the notifier, and
  // the model from the engine, so each follows what it uses; destruction runs the other way.
  ManualRunLoop loop;
  std::shared_ptr<HeldNotifier> notifier = std::make_shared<HeldNotifier>();
  // Tuesday 4 June 2024, an hour after the Tuesday 07:00 pickup.
  FirstRunEngine engine{loop, localTime(utc, 2024, 6, 4, 8, 0), notifier};
  std::shared_ptr<OnboardingModel> model = makeModel();
};

// The check decides the screen only on checkCan: welcome with a granted check is still welcome.
// Ready and asking share one screen, and each of the three outcomes has its own.
TEST_F(OnboardingModelTest, ScreenFollowsStepAndCheck) {
  const Check granted = Check::granted({2, 10, false}, 3);
  struct Case {
    Step step;
    Check check;
    Screen screen;
  } cases[] = {
      {Step::welcome, granted, Screen::welcome},
      {Step::pickupDay, Check::denied(), Screen::pickupDay},
      {Step::sizeLimit, Check::ready(), Screen::sizeLimit},
      {Step::checkCan, Check::ready(), Screen::check},
      {Step::checkCan, Check::asking(), Screen::check},
      {Step::checkCan, granted, Screen::found},
      {Step::checkCan, Check::denied(), Screen::denied},
      {Step::checkCan, Check::unavailable(), Screen::unavailable},
      {Step::menuBar, Check::ready(), Screen::menuBar},
      {Step::allSet, granted, Screen::allSet},
  };
  for (const Case& c : cases) {
    model->step.set(c.step);
    model->check.set(c.check);
    EXPECT_EQ(model->screen(), c.screen) << static_cast<int>(c.step);
  }
}

// On checkCan, next moves on only from a granted check. Back from an outcome clears the check to
// ready and stays on the step, while back from ready or asking leaves for sizeLimit. Back from
// menuBar keeps the granted check, so the earlier result shows again. At either end of the flow
// the outward move changes nothing.
TEST_F(OnboardingModelTest, NextAndBackFollowTheTransitionTable) {
  enum class Action { next, back };
  const Check granted = Check::granted({1, 5, false}, 0);
  struct Case {
    Step step;
    Check check;
    Action action;
    Step toStep;
    Check toCheck;
  } cases[] = {
      {Step::welcome, Check::ready(), Action::next, Step::pickupDay, Check::ready()},
      {Step::welcome, Check::ready(), Action::back, Step::welcome, Check::ready()},
      {Step::pickupDay, Check::ready(), Action::next, Step::sizeLimit, Check::ready()},
      {Step::pickupDay, Check::ready(), Action::back, Step::welcome, Check::ready()},
      {Step::sizeLimit, Check::ready(), Action::next, Step::checkCan, Check::ready()},
      {Step::sizeLimit, granted, Action::next, Step::checkCan, granted},
      {Step::sizeLimit, Check::ready(), Action::back, Step::pickupDay, Check::ready()},
      {Step::checkCan, Check::ready(), Action::next, Step::checkCan, Check::ready()},
      {Step::checkCan, Check::asking(), Action::next, Step::checkCan, Check::asking()},
      {Step::checkCan, Check::denied(), Action::next, Step::checkCan, Check::denied()},
      {Step::checkCan, Check::unavailable(), Action::next, Step::checkCan, Check::unavailable()},
      {Step::checkCan, granted, Action::next, Step::menuBar, granted},
      {Step::checkCan, Check::ready(), Action::back, Step::sizeLimit, Check::ready()},
      {Step::checkCan, Check::asking(), Action::back, Step::sizeLimit, Check::asking()},
      {Step::checkCan, granted, Action::back, Step::checkCan, Check::ready()},
      {Step::checkCan, Check::denied(), Action::back, Step::checkCan, Check::ready()},
      {Step::checkCan, Check::unavailable(), Action::back, Step::checkCan, Check::ready()},
      {Step::menuBar, granted, Action::next, Step::allSet, granted},
      {Step::menuBar, granted, Action::back, Step::checkCan, granted},
      {Step::allSet, granted, Action::next, Step::allSet, granted},
      {Step::allSet, granted, Action::back, Step::menuBar, granted},
  };
  for (const Case& c : cases) {
    model->step.set(c.step);
    model->check.set(c.check);
    c.action == Action::next ? model->next() : model->back();
    EXPECT_EQ(model->step.get(), c.toStep) << static_cast<int>(c.step);
    EXPECT_EQ(model->check.get(), c.toCheck) << static_cast<int>(c.step);
  }
}

// An answer of notDetermined returns the check to ready, so it can be pressed again. A granted
// permission does not settle the outcome: a read refused with notPermitted ends as denied, and the
// Finder error ends as unavailable.
TEST_F(OnboardingModelTest, TheCheckAsksOnceAndShowsItsOutcome) {
  // 300 and 700 bytes in two items make the {2, 1000, false} of the first row. For an empty can
  // the last value is nullopt, not 0.
  const std::vector<TrashItem> two = {{.id = "file:///t/a", .bytes = 300},
                                      {.id = "file:///t/b", .bytes = 700}};
  struct Case {
    const char* name;
    AutomationPermission answer;
    std::vector<TrashItem> trash;
    std::optional<TrashProviderError> readError;
    Check outcome;
  } cases[] = {
      {"granted", AutomationPermission::granted, two, {}, Check::granted({2, 1000, false}, 0)},
      {"granted, empty can",
       AutomationPermission::granted,
       {},
       {},
       Check::granted({0, 0, false}, std::nullopt)},
      {"not determined", AutomationPermission::notDetermined, two, {}, Check::ready()},
      {"denied", AutomationPermission::denied, two, {}, Check::denied()},
      {"unavailable", AutomationPermission::unavailable, two, {}, Check::unavailable()},
      {"granted, read fails", AutomationPermission::granted, two,
       TrashProviderError::finder("Finder got an error"), Check::unavailable()},
      {"granted, read refused", AutomationPermission::granted, two,
       TrashProviderError::notPermitted(), Check::denied()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new provider starts the request count at 0 for each row. The monitor is built on the
    // provider and the model on the monitor, so the three have to be replaced in this order.
    engine.provider = std::make_shared<HeldTrashProvider>();
    engine.monitor = std::make_shared<TrashMonitor>(
        engine.provider, std::make_shared<FirstSeenStore>(std::nullopt), loop,
        [this] { return engine.now; }, utc);
    model = makeModel();
    engine.provider->trash = c.trash;
    engine.provider->readError = c.readError;
    onCheckStep();

    start(model->checkCan());
    start(model->checkCan());  // the second press finds the check asking
    EXPECT_EQ(model->check.get(), Check::asking());
    EXPECT_EQ(engine.provider->permissionRequests, 1);

    answer(c.answer);
    EXPECT_EQ(model->check.get(), c.outcome);
    EXPECT_EQ(model->step.get(), Step::checkCan);
    EXPECT_EQ(engine.provider->permissionRequests, 1);
  }
}

// A retry is a full check, permission request included, but only from unavailable. From denied it
// returns without asking, as the count of 0 shows.
TEST_F(OnboardingModelTest, TryAgainRunsTheWholeCheckFromUnavailableOnly) {
  onCheckStep(Check::denied());
  start(model->retryCheck());
  EXPECT_EQ(engine.provider->permissionRequests, 0);
  EXPECT_EQ(model->check.get(), Check::denied());

  model->check.set(Check::unavailable());
  start(model->retryCheck());
  EXPECT_EQ(model->check.get(), Check::asking());
  answer(AutomationPermission::granted);
  EXPECT_EQ(model->check.get(), Check::granted({}, std::nullopt));
  EXPECT_EQ(engine.provider->permissionRequests, 1);
}

// A recheck reads the permission as it stands (current) and never requests it, so no prompt
// appears. It acts only on the checkCan step and only from denied or unavailable: a ready check,
// or a later step, stays as it is even with the permission granted.
TEST_F(OnboardingModelTest, RecheckPicksUpALaterGrantWithoutAPrompt) {
  engine.provider->trash = {{.id = "file:///t/a", .bytes = 5}};
  struct Case {
    Step step;
    Check check;
    AutomationPermission current;
    Check outcome;
  } cases[] = {
      {Step::checkCan, Check::denied(), AutomationPermission::granted,
       Check::granted({1, 5, false}, 0)},
      {Step::checkCan, Check::unavailable(), AutomationPermission::granted,
       Check::granted({1, 5, false}, 0)},
      {Step::checkCan, Check::denied(), AutomationPermission::denied, Check::denied()},
      {Step::checkCan, Check::unavailable(), AutomationPermission::notDetermined,
       Check::unavailable()},
      {Step::checkCan, Check::ready(), AutomationPermission::granted, Check::ready()},
      {Step::menuBar, Check::denied(), AutomationPermission::granted, Check::denied()},
  };
  for (const Case& c : cases) {
    model->step.set(c.step);
    model->check.set(c.check);
    engine.provider->current = c.current;
    start(model->recheckPermission());
    EXPECT_EQ(model->check.get(), c.outcome) << static_cast<int>(c.check.kind);
  }
  EXPECT_EQ(engine.provider->permissionRequests, 0);
}

// A recheck suspends while it reads the can, and the user can act meanwhile. The late result must
// not replace the ready left by back() or the asking of a new try, and two overlapping rechecks
// may set granted only once.
TEST_F(OnboardingModelTest, ARecheckAppliesOnlyWhileItsRefusalIsStillShown) {
  enum class Meanwhile { back, tryAgain, secondRecheck };
  for (Meanwhile meanwhile : {Meanwhile::back, Meanwhile::tryAgain, Meanwhile::secondRecheck}) {
    SCOPED_TRACE(static_cast<int>(meanwhile));
    model = makeModel();
    engine.provider->holdsReads = true;
    onCheckStep(Check::unavailable());
    // Counts the changes to granted, since the final value cannot tell one set from two.
    int grantedSets = 0;
    Subscription counting = model->check.subscribe(
        [&](const Check& check) { grantedSets += check.kind == Check::Kind::granted ? 1 : 0; });

    start(model->recheckPermission());
    ASSERT_EQ(engine.provider->waitingReads(), 1u);
    switch (meanwhile) {
      case Meanwhile::back:
        model->back();
        break;
      case Meanwhile::tryAgain:
        start(model->retryCheck());
        break;
      case Meanwhile::secondRecheck:
        start(model->recheckPermission());
        break;
    }
    while (engine.provider->waitingReads() > 0) {
      engine.provider->releaseReads();
      loop.runUntilIdle();
    }

    switch (meanwhile) {
      case Meanwhile::back:
        EXPECT_EQ(model->check.get(), Check::ready());
        break;
      case Meanwhile::tryAgain:
        // The try again's own check still waits for its answer.
        EXPECT_EQ(model->check.get(), Check::asking());
        break;
      case Meanwhile::secondRecheck:
        EXPECT_EQ(model->check.get(), Check::granted({}, std::nullopt));
        EXPECT_EQ(grantedSets, 1);
        break;
    }
    // Lets this round's tasks end before the next model is made. Holding is switched off first, so
    // a check freed by releasePermission() does not stop again at its read.
    engine.provider->holdsReads = false;
    engine.provider->releasePermission();
    engine.provider->releaseReads();
    loop.runUntilIdle();
  }
}

TEST_F(OnboardingModelTest, ClosingTheWindowMidCheckLetsTheCheckEndQuietly) {
  onCheckStep();
  start(model->checkCan());
  std::weak_ptr<OnboardingModel> weak = model;
  model.reset();                 // the window closed: its controller and the model go
  EXPECT_FALSE(weak.expired());  // the suspended check still holds it

  answer(AutomationPermission::granted);
  EXPECT_TRUE(weak.expired());
  // The one read shows that the check ran on after the window closed instead of stopping at the
  // question.
  EXPECT_EQ(engine.provider->itemReads, 1);
}

// The completed flag and the handled pickup are stored while the prompt is still open, so they do
// not depend on its answer. Only onFinish waits for it.
TEST_F(OnboardingModelTest, FinishRecordsBeforeThePromptAndRunsOnce) {
  model->step.set(Step::allSet);
  int finished = 0;
  model->onFinish = [&] { ++finished; };

  start(model->finish());
  EXPECT_TRUE(engine.defaults->boolean(OnboardingModel::completedKey));
  // This morning's pickup counts as handled, so "Done" does not empty the Trash a minute later.
  EXPECT_EQ(engine.state->lastHandled(), localTime(utc, 2024, 6, 4, 7, 0));
  EXPECT_EQ(notifier->requests, 1);
  EXPECT_EQ(finished, 0);

  start(model->finish());  // "Done" pressed again while the prompt is up
  EXPECT_EQ(notifier->requests, 1);

  notifier->release();
  loop.runUntilIdle();
  EXPECT_EQ(finished, 1);
}

// A slot's index is hour * 2 + minute / 30: 7:30 is 14 + 1 = 15, and 23:30 is 46 + 1 = 47, the
// last of 48.
TEST(OnboardingTimeTest, SlotsAreTheHalfHoursOfADay) {
  const auto& slots = OnboardingModel::pickupTimeSlots;
  ASSERT_EQ(slots.size(), 48u);
  EXPECT_EQ(slots.front(), std::make_pair(0, 0));
  EXPECT_EQ(slots[1], std::make_pair(0, 30));
  EXPECT_EQ(slots[15], std::make_pair(7, 30));
  EXPECT_EQ(slots.back(), std::make_pair(23, 30));
}

TEST(OnboardingTimeTest, LabelsFollowTheLocaleClockWhateverTheLocalZone) {
  // New York springs forward at 02:00 on 10 March 2024; a label made for that day in the
  // local zone would read 3:30.
  setenv("TZ", "America/New_York", 1);
  // The en_US labels have a narrow no-break space (U+202F) before AM, so an ordinary space would
  // not match. The escape takes exactly four hex digits, which leaves the A a letter.
  struct Case {
    int hour, minute;
    const char* locale;
    const char* label;
  } cases[] = {
      {7, 30, "en_US", "7:30\u202fAM"}, {7, 30, "de_DE", "07:30"},
      {0, 0, "en_US", "12:00\u202fAM"}, {23, 30, "de_DE", "23:30"},
      {2, 30, "en_US", "2:30\u202fAM"}, {2, 30, "de_DE", "02:30"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OnboardingModel::timeLabel(c.hour, c.minute, c.locale), c.label)
        << c.hour << ":" << c.minute << " " << c.locale;
  }
  unsetenv("TZ");
}

}  // namespace
}  // namespace bramblet::testing
