#include <gtest/gtest.h>

#include "platform/core/Date.h"

namespace bramblet {
namespace {

TEST(DateTest, ReferenceDateAndUnixEpochAreThirtyOneYearsApart) {
  EXPECT_EQ(Date::fromUnixTime(978307200.0), Date(0));
  EXPECT_DOUBLE_EQ(Date(0.25).timeIntervalSince1970(), 978307200.25);
  EXPECT_LT(Date::distantPast(), Date(-1e9));
}

TEST(DateTest, NowIsAfterTheReferenceDate) { EXPECT_GT(Date::now(), Date(8e8)); }

}  // namespace
}  // namespace bramblet
