#include <gtest/gtest.h>

#include "platform/async/ManualRunLoop.h"
#include "platform/core/Resources.h"
#include "platform/desktop/FakeStatusItem.h"
#include "platform/ui/AssetCatalog.h"
#include "shell/truck/overlay/TimerAnimationClock.h"
#include "shell/truck/overlay/TruckRunAnimator.h"
#include "shell/truck/overlay/TruckSound.h"
#include "tests/shell/RecordingStages.h"

namespace bramblet {
namespace {

using Phase = TruckRunFrame::Phase;

using testing::RecordingTruckStage;

// A can at x = 100 in a 1280 x 24 strip: the drive-in takes 2 s (e = 0), the first shake ends
// at 3.1 s.
const TruckRunGeometry geometry{makeScreenRect(0, 776, 1280, 24),
                                TruckRunLayout{Rect(100, 3, 18, 18), Size{1280, 24}}};

struct AnimatorFixture {
  AnimatorFixture() {
    item.image = QImage(18, 18, QImage::Format_ARGB32_Premultiplied);
    auto recording = std::make_unique<RecordingTruckStage>();
    stage = recording.get();
    animator = std::make_shared<TruckRunAnimator>(TruckRunAnimator::Dependencies{
        .button = &item,
        .clock = std::make_unique<TimerAnimationClock>(loop, 1.0 / 60),
        .stage = std::move(recording),
        .geometry = [this] { return located; },
        .reduceMotion = [this] { return reduceMotion; },
        .mediaTime = [this] { return loop.now(); },
        .canImage = [this](CanState state,
                           bool dot) { return CanImage::make(state, dot, *assets, 1); },
        .imageScale = 1});
  }

  void run(bool hold = true, CanState to = CanState::empty) {
    animator->run(CanState::full, to, true, hold, [this] { ++completions; });
  }
  std::string finalDescription(CanState state) const {
    return std::string(CanImage::spokenDescription(state)) + ", something new to see";
  }

  ManualRunLoop loop;
  FakeStatusItem item;
  RecordingTruckStage* stage = nullptr;
  std::optional<TruckRunGeometry> located = geometry;
  bool reduceMotion = false;
  std::shared_ptr<const ui::AssetCatalog> assets =
      ui::AssetCatalog::load(Resources::main().folder("assets"));
  std::shared_ptr<TruckRunAnimator> animator;
  int completions = 0;
};

TEST(TruckRunAnimator, BlanksTheCanAndShowsTheStripWithTheBarsColours) {
  AnimatorFixture f;
  f.item.look = Appearance::dark;
  f.run();
  EXPECT_TRUE(f.stage->shown);
  EXPECT_EQ(f.stage->shownFrame, geometry.screenFrame);
  EXPECT_EQ(f.stage->shownPalette.ink, labelColor(Appearance::dark));
  EXPECT_EQ(f.stage->shownPalette.knockout, QColor::fromRgbF(0.17f, 0.17f, 0.18f));
  EXPECT_EQ(f.item.description, TruckRunAnimator::blankDescription);
  ASSERT_TRUE(f.item.image);
  EXPECT_EQ(f.item.image->size(), QSize(18, 18));
  EXPECT_EQ(f.item.image->pixelColor(9, 9).alpha(), 0);
  ASSERT_EQ(f.stage->frames.size(), 1u);
  EXPECT_EQ(f.stage->frames[0].phase, Phase::driveIn);

  // The bar's colours change during the run (the tray drew its bar late): the strip follows.
  f.item.look = Appearance::light;
  f.item.background = QColor(200, 200, 200);
  f.loop.advance(0.05);
  EXPECT_EQ(f.stage->shownPalette.ink, labelColor(Appearance::light));
  EXPECT_EQ(f.stage->shownPalette.knockout, QColor(200, 200, 200));

  // A colour read from the bar wins over the usual one.
  f.item.background = QColor(40, 60, 80);
  f.run();
  EXPECT_EQ(f.stage->shownPalette.knockout, QColor(40, 60, 80));
}

TEST(TruckRunAnimator, ALongEmptyKeepsTheCanUpAndTheRunFinishesAfterTheRelease) {
  AnimatorFixture f;
  f.run();
  f.loop.advance(60);
  ASSERT_TRUE(f.animator->isRunning());
  const TruckRunFrame& held = f.stage->frames.back();
  EXPECT_TRUE(held.phase == Phase::lift || held.phase == Phase::shake);
  EXPECT_EQ(held.canState, CanState::full);
  EXPECT_LT(held.canRect.minY(), geometry.layout.canRect.minY());  // lifted
  EXPECT_EQ(f.completions, 0);

  f.animator->releaseHold(CanState::empty);
  f.loop.advance(0.6);
  EXPECT_EQ(f.stage->frames.back().phase, Phase::pullAway);
  EXPECT_EQ(f.stage->frames.back().canState, CanState::empty);
  f.loop.advance(10);
  EXPECT_FALSE(f.animator->isRunning());
  EXPECT_FALSE(f.stage->shown);
  EXPECT_EQ(f.completions, 1);
  EXPECT_EQ(f.item.description, f.finalDescription(CanState::empty));
  EXPECT_FALSE(f.item.fadeSeconds);
}

TEST(TruckRunAnimator, AHeldTruckNeverReleasedLeavesTwoMinutesAfterTheFirstShake) {
  AnimatorFixture f;
  f.run(true, CanState::filling);
  f.loop.advance(3.1 + 120 - 0.05);
  EXPECT_TRUE(f.animator->isRunning());
  EXPECT_NE(f.stage->frames.back().phase, Phase::setDown);
  f.loop.advance(1.3);  // the bump in progress, if any, then down
  EXPECT_NE(f.stage->frames.back().phase, Phase::shake);
  f.loop.advance(6);  // the pull-away across the 1280-point strip
  EXPECT_FALSE(f.animator->isRunning());
  EXPECT_EQ(f.completions, 1);
  EXPECT_EQ(f.item.description, f.finalDescription(CanState::filling));
}

TEST(TruckRunAnimator, AReleaseWithANewEndStateShowsItFromTheSetDownToTheButton) {
  AnimatorFixture f;
  f.run();
  f.loop.advance(5);
  f.animator->releaseHold(CanState::filling);
  f.loop.advance(0.7);
  EXPECT_EQ(f.stage->frames.back().canState, CanState::filling);
  f.loop.advance(10);
  EXPECT_EQ(f.item.description, f.finalDescription(CanState::filling));
}

TEST(TruckRunAnimator, ReducedMotionOrNoStripCrossFadesForAFractionOfASecond) {
  for (const bool reduceMotion : {true, false}) {
    SCOPED_TRACE(reduceMotion ? "reduced motion" : "no strip");
    AnimatorFixture f;
    f.reduceMotion = reduceMotion;
    if (!reduceMotion) f.located.reset();
    f.run(true);
    EXPECT_EQ(f.stage->shows, 0);
    EXPECT_EQ(f.item.fadeSeconds, TruckRunAnimator::crossFadeSeconds);
    EXPECT_EQ(f.item.description, f.finalDescription(CanState::empty));
    f.loop.advance(0.1);
    EXPECT_TRUE(f.animator->isRunning());
    f.loop.advance(0.1);
    EXPECT_FALSE(f.animator->isRunning());
    EXPECT_EQ(f.completions, 1);
    f.animator->releaseHold(CanState::filling);  // nothing to release
    EXPECT_EQ(f.animator->endState(), CanState::empty);
  }
}

TEST(TruckRunAnimator, ANewRunFinishesTheOneGoingFirst) {
  AnimatorFixture f;
  f.run();
  f.loop.advance(1);
  int second = 0;
  f.animator->run(CanState::full, CanState::empty, false, false, [&] { ++second; });
  EXPECT_EQ(f.completions, 1);
  EXPECT_TRUE(f.animator->isRunning());
  f.loop.advance(10);  // no hold: the run plays through
  EXPECT_EQ(second, 1);
  EXPECT_EQ(f.item.description, CanImage::spokenDescription(CanState::empty));
}

TEST(TruckSound, HonksOnlyWithTheSwitchOnAndNoMicrophoneRecording) {
  struct Case {
    bool enabled;
    bool microphone;
    bool plays;
  };
  const Case cases[] = {
      {true, false, true}, {false, false, false}, {true, true, false}, {false, true, false}};
  for (const Case& c : cases) {
    FakeSoundPlayer player;
    FakeMicrophoneUsage microphone;
    microphone.inUse = c.microphone;
    TruckSound::playHonk(c.enabled, player, microphone, Resources::main());
    ASSERT_EQ(player.played.size(), c.plays ? 1u : 0u);
    if (c.plays) {
      EXPECT_EQ(player.played[0].filename(), "TruckHonk.wav");
    }
  }
  FakeSoundPlayer player;
  TruckSound::playHonk(true, player, FakeMicrophoneUsage{}, Resources({}));
  EXPECT_TRUE(player.played.empty());  // no sound file, no sound
}

}  // namespace
}  // namespace bramblet
