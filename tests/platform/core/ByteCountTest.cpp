#include <gtest/gtest.h>

#include <limits>

#include "platform/core/ByteCount.h"

namespace bramblet {
namespace {

TEST(ByteCountTest, FileStyleAtTheUnitBoundaries) {
  const struct {
    std::int64_t bytes;
    const char* expected;
  } cases[] = {
      {0, "Zero KB"},
      {1, "0 KB"},
      {500, "0 KB"},  // half to even
      {999, "1 KB"},
      {1000, "1 KB"},
      {1500, "2 KB"},
      {2500, "2 KB"},
      {999'999, "1,000 KB"},
      {1'000'000, "1 MB"},
      {1'050'000, "1 MB"},  // half to even: 1.05 -> 1.0
      {1'150'000, "1.2 MB"},
      {1'500'000, "1.5 MB"},
      {999'999'999, "1,000 MB"},
      {1'000'000'000, "1 GB"},
      {1'234'000'000, "1.23 GB"},
      {1'235'000'000, "1.24 GB"},
      {2'000'000'000, "2 GB"},
      {1'000'000'000'000, "1 TB"},
      {5'000'000'000'000, "5 TB"},
      {1'234'567'000'000'000, "1,234.57 TB"},
      {-1'500'000, "-1.5 MB"},
      {std::numeric_limits<std::int64_t>::max(), "9,223,372.04 TB"},
      {std::numeric_limits<std::int64_t>::min(), "-9,223,372.04 TB"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ByteCount::fileStyle(c.bytes, "en_US"), c.expected) << c.bytes;
  }
}

TEST(ByteCountTest, DigitsAreGroupedAsTheLocaleDoes) {
  EXPECT_EQ(ByteCount::fileStyle(999'999, "de_DE"), "1.000 KB");
  EXPECT_EQ(ByteCount::fileStyle(1'500'000, "de_DE"), "1,5 MB");
  EXPECT_EQ(ByteCount::fileStyle(1'234'000'000, "fr_FR"), "1,23 GB");
}

TEST(ByteCountTest, GigabytesWithOneDigitAndAPoint) {
  struct Case {
    double gigabytes;
    const char* expected;
  } cases[] = {{1.0, "1.0 GB"},    {0.995, "1.0 GB"}, {1.05, "1.1 GB"},
               {12.34, "12.3 GB"}, {0.25, "0.2 GB"},  {10000.0, "10000.0 GB"}};
  for (const Case& c : cases) EXPECT_EQ(ByteCount::gigabytesText(c.gigabytes), c.expected);
}

}  // namespace
}  // namespace bramblet
