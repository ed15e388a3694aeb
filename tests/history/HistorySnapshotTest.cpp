#include <gtest/gtest.h>

#include <string>

#include "ReceiptFixtures.h"
#include "history/HistoryView.h"
#include "platform/ui/LayoutTree.h"
#include "platform/ui/UiTesting.h"
#include "support/LocalTime.h"

namespace bramblet {
namespace {

using namespace ui;
using bramblet::testing::localTime;
using bramblet::testing::receiptWith;

const Calendar kNewYork("en_US", "America/New_York");

struct Scene {
  const char* name;
  HistoryView view;
};

std::vector<Scene> scenes() {
  const Date now = localTime(kNewYork, 2026, 3, 12, 9, 30);
  Receipt lastWeek = receiptWith(4, 41, localTime(kNewYork, 2026, 3, 10, 7, 0));
  Receipt skipped =
      receiptWith(0, 42, localTime(kNewYork, 2026, 3, 3, 7, 0), Receipt::Kind::skipped);
  skipped.totalCount = 12;
  skipped.totalBytes = 2'480'000'000;
  skipped.nextPickup = localTime(kNewYork, 2026, 3, 10, 7, 0);
  Receipt older = receiptWith(2, 40, localTime(kNewYork, 2026, 2, 24, 7, 2));
  Receipt lastYear = receiptWith(1, 39, localTime(kNewYork, 2025, 12, 30, 7, 0));
  Receipt preview = receiptWith(3, 43, localTime(kNewYork, 2026, 3, 17, 7, 0));
  return {
      {"preview", {{lastWeek, skipped, older, lastYear}, now, preview, kNewYork}},
      {"pickup", {{lastWeek, skipped, older, lastYear}, now, std::nullopt, kNewYork}},
      {"skipped", {{skipped, older, lastYear}, now, std::nullopt, kNewYork}},
      {"empty", {{}, now, std::nullopt, kNewYork}},
  };
}

TEST(HistorySnapshot, TheTabInEachStateAtBothScalesInBothAppearances) {
  for (const Scene& scene : scenes()) {
    for (ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
      for (double scale : {1.0, 2.0}) {
        Environment env = ui::testing::environment();
        env.colorScheme = scheme;
        View shown = scene.view.body()
                         .background(Color::named("PanelTint"))
                         .foregroundColor(Color::named("InkPrimary"));
        QImage image = snapshot(shown, {360, 324}, scale, env);
        const std::string name = std::string(BRAMBLET_TEST_OUTPUT_DIR) + "/history-" + scene.name +
                                 "-" + (scheme == ColorScheme::light ? "light" : "dark") + "@" +
                                 std::to_string(int(scale)) + "x.png";
        SCOPED_TRACE(name);
        EXPECT_EQ(image.width(), 360 * scale);
        EXPECT_TRUE(image.save(QString::fromStdString(name)));
      }
    }
  }
}

}  // namespace
}  // namespace bramblet
