#include <gtest/gtest.h>

#include <set>

#include "platform/core/Uuid.h"

namespace bramblet {
namespace {

TEST(UuidTest, RandomIsVersionFourInUpperCaseText) {
  Uuid id = Uuid::random();
  std::string text = id.text();
  ASSERT_EQ(text.size(), 36u);
  EXPECT_EQ(text[14], '4');
  EXPECT_NE(std::string("89AB").find(text[19]), std::string::npos) << text;
  for (std::size_t i : {8u, 13u, 18u, 23u}) EXPECT_EQ(text[i], '-');
  EXPECT_EQ(text.find_first_not_of("0123456789ABCDEF-"), std::string::npos) << text;
  EXPECT_EQ(Uuid::parse(text), id);
}

TEST(UuidTest, RandomValuesDiffer) {
  std::set<Uuid> seen;
  for (int i = 0; i < 1000; ++i) seen.insert(Uuid::random());
  EXPECT_EQ(seen.size(), 1000u);
}

TEST(UuidTest, ParseAcceptsEitherCaseAndRejectsAnythingElse) {
  auto lower = Uuid::parse("e621e1f8-c36c-495a-93fc-0c247a3e6e5f");
  ASSERT_TRUE(lower);
  EXPECT_EQ(lower->text(), "E621E1F8-C36C-495A-93FC-0C247A3E6E5F");
  for (const char* bad :
       {"", "E621E1F8C36C495A93FC0C247A3E6E5F", "E621E1F8-C36C-495A-93FC-0C247A3E6E5",
        "E621E1F8-C36C-495A-93FC-0C247A3E6E5FF", "G621E1F8-C36C-495A-93FC-0C247A3E6E5F",
        "E621E1F8+C36C-495A-93FC-0C247A3E6E5F"}) {
    EXPECT_FALSE(Uuid::parse(bad)) << bad;
  }
}

}  // namespace
}  // namespace bramblet
