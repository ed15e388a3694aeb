#include <gtest/gtest.h>

#include "shell/can/CanState.h"
#include "shell/can/CanStateInputs.h"

namespace bramblet {
namespace {

constexpr std::int64_t GB = 1'000'000'000;

struct RuleCase {
  const char* name;
  CanStateInputs inputs;  // count, bytes, size limit GB, item limit, eve
  CanState state;
  bool flies;
};

TEST(CanStateTest, StateAndFlyRules) {
  const RuleCase cases[] = {
      {"empty on the eve", {0, 7 * GB, 5, 100, true}, CanState::empty, false},
      {"empty, negative count", {-1, 0, 5, 100, false}, CanState::empty, false},
      {"at the curb, far below", {3, 10, 5, 100, true}, CanState::atTheCurb, true},
      {"at the curb beats over", {300, 9 * GB, 5, 100, true}, CanState::atTheCurb, true},
      {"a few", {3, 10, 5, 100, false}, CanState::filling, false},
      {"size exactly 0.75", {10, 3'750'000'000, 5, 100, false}, CanState::full, false},
      {"size just below 0.75", {10, 3'749'999'999, 5, 100, false}, CanState::filling, false},
      {"size exactly 1.0", {10, 5 * GB, 5, 100, false}, CanState::full, true},
      {"size one byte over", {10, 5 * GB + 1, 5, 100, false}, CanState::overflowing, true},
      {"80 items", {80, 10, 5, 100, false}, CanState::full, true},
      {"79 items", {79, 10, 5, 100, false}, CanState::full, false},
      {"74 items", {74, 10, 5, 100, false}, CanState::filling, false},
      {"101 items", {101, 10, 5, 100, false}, CanState::overflowing, true},
      {"larger ratio wins", {10, 4 * GB, 5, 100, false}, CanState::full, true},
      {"only an item limit", {90, 50 * GB, 0, 100, false}, CanState::full, true},
      {"only a size limit", {900, 1 * GB, 5, 0, false}, CanState::filling, false},
      {"both limits 0", {900, 50 * GB, 0, 0, false}, CanState::filling, false},
      {"both limits negative", {900, 50 * GB, -5, -1, false}, CanState::filling, false},
      {"no limits, on the eve", {1, 0, 0, 0, true}, CanState::atTheCurb, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(canState(c.inputs), c.state) << c.name;
    EXPECT_EQ(flyCadence(c.inputs), c.flies ? std::optional(FlySwarm::Cadence{3}) : std::nullopt)
        << c.name;
  }
}

TEST(CanStateTest, DisplayRuleNeverShowsAFailedReadingAsEmpty) {
  struct Case {
    CanState computed;
    CanState previous;
    bool failed;
    CanState shown;
  };
  const Case cases[] = {
      {CanState::empty, CanState::overflowing, true, CanState::overflowing},
      {CanState::empty, CanState::atTheCurb, true, CanState::atTheCurb},
      {CanState::empty, CanState::empty, true, CanState::filling},
      {CanState::empty, CanState::full, false, CanState::empty},
      {CanState::full, CanState::empty, true, CanState::full},
      {CanState::filling, CanState::overflowing, false, CanState::filling},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(displayed(c.computed, c.previous, c.failed), c.shown)
        << rawValue(c.computed) << " after " << rawValue(c.previous) << " failed " << c.failed;
  }
}

TEST(CanStateTest, RawValuesAreTheCaseNames) {
  const std::pair<CanState, std::string_view> names[] = {
      {CanState::empty, "empty"},         {CanState::filling, "filling"},
      {CanState::full, "full"},           {CanState::overflowing, "overflowing"},
      {CanState::atTheCurb, "atTheCurb"},
  };
  for (const auto& [state, name] : names) {
    EXPECT_EQ(rawValue(state), name);
    EXPECT_EQ(fromRawValue<CanState>(name), state);
  }
  EXPECT_EQ(fromRawValue<CanState>("AtTheCurb"), std::nullopt);
  EXPECT_EQ(fromRawValue<CanState>(""), std::nullopt);
}

}  // namespace
}  // namespace bramblet
