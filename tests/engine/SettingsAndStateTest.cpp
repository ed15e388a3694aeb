#include <gtest/gtest.h>

#include "engine/AppSettings.h"
#include "engine/PickupState.h"
#include "support/TempDir.h"

namespace bramblet {
namespace {

TEST(AppSettingsTest, FreshStoreHasReminderAndSoundsOnNothingElse) {
  InMemoryDefaults defaults;
  AppSettings settings(defaults);
  EXPECT_TRUE(settings.nightBeforeReminder());
  EXPECT_TRUE(settings.truckSounds());
  EXPECT_FALSE(settings.openAtLogin());
  EXPECT_FALSE(settings.isPaused());
  EXPECT_TRUE(defaults.values().empty()) << "construction writes nothing back";
}

TEST(AppSettingsTest, EverySwitchWritesUnderItsKey) {
  const struct {
    void (AppSettings::*set)(bool);
    bool (AppSettings::*get)() const;
    const char* key;
    bool value;
  } cases[] = {
      {&AppSettings::setNightBeforeReminder, &AppSettings::nightBeforeReminder,
       "nightBeforeReminder", false},
      {&AppSettings::setTruckSounds, &AppSettings::truckSounds, "truckSounds", false},
      {&AppSettings::setOpenAtLogin, &AppSettings::openAtLogin, "openAtLogin", true},
      {&AppSettings::setIsPaused, &AppSettings::isPaused, "servicePaused", true},
  };
  for (const auto& c : cases) {
    InMemoryDefaults defaults;
    AppSettings settings(defaults);
    (settings.*c.set)(c.value);
    EXPECT_EQ((settings.*c.get)(), c.value) << c.key;
    EXPECT_EQ(defaults.values(), (DefaultsDictionary{{c.key, c.value}})) << c.key;
  }
}

TEST(AppSettingsTest, AnUnchangedAssignmentStillWritesAndNotifies) {
  InMemoryDefaults defaults;
  AppSettings settings(defaults);
  int delivered = 0;
  auto subscription = settings.publishedTruckSounds().subscribe([&](bool) { ++delivered; });
  settings.setTruckSounds(true);
  EXPECT_EQ(delivered, 1);
  EXPECT_EQ(defaults.values().at("truckSounds"), DefaultsValue(true));
}

TEST(AppSettingsTest, SwitchesSurviveARestartThroughTheDefaultsFile) {
  testing::TempDir dir;
  {
    FileDefaults defaults(dir / "defaults.json");
    AppSettings settings(defaults);
    settings.setNightBeforeReminder(false);
    settings.setIsPaused(true);
  }
  FileDefaults defaults(dir / "defaults.json");
  AppSettings settings(defaults);
  EXPECT_FALSE(settings.nightBeforeReminder());
  EXPECT_TRUE(settings.truckSounds());
  EXPECT_FALSE(settings.openAtLogin());
  EXPECT_TRUE(settings.isPaused());
}

TEST(PickupStateTest, FreshStoreHasNoDatesAndNoDot) {
  InMemoryDefaults defaults;
  PickupState state(defaults);
  EXPECT_EQ(state.lastHandled(), std::nullopt);
  EXPECT_EQ(state.skipped(), std::nullopt);
  EXPECT_EQ(state.nudgedFor(), std::nullopt);
  EXPECT_FALSE(state.showsDot());
  EXPECT_TRUE(defaults.values().empty());
}

TEST(PickupStateTest, DatesAndDotSurviveARestartExactly) {
  testing::TempDir dir;
  const Date handled(787000000.25), skipped(787604800.5), nudged(787604800.5);
  {
    FileDefaults defaults(dir / "defaults.json");
    PickupState state(defaults);
    state.setLastHandled(handled);
    state.setSkipped(skipped);
    state.setNudgedFor(nudged);
    state.setShowsDot(true);
    EXPECT_EQ(defaults.object("lastHandledPickup"), DefaultsValue(handled)) << "stored typed";
  }
  FileDefaults defaults(dir / "defaults.json");
  PickupState state(defaults);
  EXPECT_EQ(state.lastHandled(), handled);
  EXPECT_EQ(state.skipped(), skipped);
  EXPECT_EQ(state.nudgedFor(), nudged);
  EXPECT_TRUE(state.showsDot());
}

TEST(PickupStateTest, AnAbsentDateRemovesItsKey) {
  testing::TempDir dir;
  {
    FileDefaults defaults(dir / "defaults.json");
    PickupState state(defaults);
    state.setSkipped(Date(787604800));
    state.setSkipped(std::nullopt);
    EXPECT_EQ(defaults.object("skippedPickup"), DefaultsValue());
  }
  FileDefaults defaults(dir / "defaults.json");
  EXPECT_EQ(PickupState(defaults).skipped(), std::nullopt);
}

TEST(PickupStateTest, AKeyHoldingSomethingElseReadsAbsentAndIsLeftAlone) {
  const DefaultsValue strays[] = {std::int64_t{787000000}, 787000000.5, std::string("soon"), true};
  for (const auto& stray : strays) {
    InMemoryDefaults defaults({{"lastHandledPickup", stray}, {"nudgedForPickup", stray}});
    PickupState state(defaults);
    EXPECT_EQ(state.lastHandled(), std::nullopt) << stray.index();
    EXPECT_EQ(state.nudgedFor(), std::nullopt) << stray.index();
    EXPECT_EQ(defaults.values().at("lastHandledPickup"), stray) << "not rewritten";

    state.setLastHandled(Date(5));
    EXPECT_EQ(defaults.values().at("lastHandledPickup"), DefaultsValue(Date(5)));
  }
}

TEST(PickupStateTest, EveryAssignmentPublishesBeforeItReturns) {
  InMemoryDefaults defaults;
  PickupState state(defaults);
  std::vector<std::optional<Date>> seen;
  int dots = 0;
  auto dates = state.publishedNudgedFor().subscribe(
      [&](const std::optional<Date>& date) { seen.push_back(date); });
  auto dot = state.publishedShowsDot().subscribe([&](bool) { ++dots; });

  state.setNudgedFor(std::nullopt);  // unchanged
  state.setNudgedFor(Date(9));
  state.setNudgedFor(Date(9));
  state.setShowsDot(false);  // unchanged
  EXPECT_EQ(seen, (std::vector<std::optional<Date>>{std::nullopt, Date(9), Date(9)}));
  EXPECT_EQ(dots, 1);
  EXPECT_EQ(defaults.values().at("menuBarDot"), DefaultsValue(false));
}

}  // namespace
}  // namespace bramblet
