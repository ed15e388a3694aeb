#include <gtest/gtest.h>

#include "UiTesting.h"
#include "platform/ui/Accessibility.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/Scene.h"
#include "platform/ui/Shape.h"
#include "platform/ui/Stateful.h"

namespace bramblet::ui {
namespace {

void click(Scene& scene, const std::string& label) {
  QPointF point = Inspector(scene.tree()).label(label)->frame.center();
  scene.router().mouseDown(point);
  scene.router().mouseUp(point);
}

// A switch in the manner of the settings page: it only knows the binding it is given.
View toggle(const Binding<bool>& isOn, const std::string& label) {
  return Capsule()
      .fill(Color::named(isOn() ? "AccentColor" : "Hairline"))
      .frame(42, 24)
      .onTapGesture([isOn] { isOn.set(!isOn()); })
      .accessibilityLabel(label)
      .accessibilityValue(isOn() ? "On" : "Off");
}

struct Switches {
  bool nightBeforeReminder = false;
  bool truckSounds = true;
};

TEST(UiState, ABoundControlWritesTheOwnersValueAndShowsItAfterTheRebuild) {
  Switches model;
  int writes = 0;
  Binding<Switches> switches([&] { return model; },
                             [&](const Switches& value) {
                               model = value;
                               ++writes;
                             });
  auto body = [&] {
    return VStack({toggle(switches.field(&Switches::nightBeforeReminder), "Reminder"),
                   toggle(switches.field(&Switches::truckSounds), "Sounds"),
                   toggle(Binding<bool>::constant(true), "Preview")});
  };
  Scene scene(body, testing::environment(), {100, 120}, [] { return 0.0; });
  click(scene, "Reminder");
  click(scene, "Preview");  // a constant binding ignores the write
  EXPECT_TRUE(model.nightBeforeReminder);
  EXPECT_TRUE(model.truckSounds);  // the other field is written back unchanged
  EXPECT_EQ(writes, 1);
  scene.rebuild();
  auto value = [&](const char* label) {
    for (const AccessibleElement& e : accessibilityElements(scene.tree())) {
      if (e.label == label) return e.value;
    }
    return std::string();
  };
  EXPECT_EQ(value("Reminder"), "On");
  EXPECT_EQ(value("Preview"), "On");
}

TEST(UiState, ViewStateSurvivesRebuildsAndStartsAfreshAfterTheViewLeaves) {
  bool shown = true;
  int made = 0;
  auto counter = [&] {
    return Stateful<int>(std::function<int()>([&] { return ++made * 100; }),
                         [](const Binding<int>& count) {
                           return Text(std::to_string(count()))
                               .onTapGesture([count] { count.set(count() + 1); })
                               .accessibilityLabel("count");
                         });
  };
  auto body = [&] { return VStack({Text("title"), shown ? counter() : View()}); };
  Scene scene(body, testing::environment(), {100, 60}, [] { return 0.0; });
  EXPECT_TRUE(Inspector(scene.tree()).text("100"));

  click(scene, "count");
  EXPECT_TRUE(scene.needsRebuild());  // the write asks the host for a new layout
  scene.rebuild();
  click(scene, "count");
  scene.rebuild();
  scene.rebuild();
  EXPECT_TRUE(Inspector(scene.tree()).text("102"));
  EXPECT_EQ(made, 1);

  shown = false;
  scene.rebuild();
  shown = true;
  scene.rebuild();
  EXPECT_TRUE(Inspector(scene.tree()).text("200"));  // made again: the old state was dropped
}

TEST(UiState, ViewsReadWhetherTheirWindowIsShown) {
  auto body = [] {
    return EnvironmentReader(
        [](const Environment& env) { return Text(env.windowVisible ? "shown" : "hidden"); });
  };
  Scene scene(body, testing::environment(), {100, 40}, [] { return 0.0; });
  EXPECT_TRUE(Inspector(scene.tree()).text("shown"));
  scene.setWindowVisible(false);
  EXPECT_TRUE(scene.needsRebuild());
  scene.rebuild();
  EXPECT_TRUE(Inspector(scene.tree()).text("hidden"));
  Environment dark = testing::environment();
  dark.colorScheme = ColorScheme::dark;
  scene.setEnvironment(dark);  // a new appearance leaves the window's visibility alone
  EXPECT_TRUE(Inspector(scene.tree()).text("hidden"));
}

}  // namespace
}  // namespace bramblet::ui
