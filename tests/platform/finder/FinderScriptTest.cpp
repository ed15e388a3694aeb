#include <gtest/gtest.h>

#include <limits>

#include "ScriptTexts.h"
#include "platform/finder/FinderScript.h"

namespace bramblet {
namespace {

namespace texts = testing::ScriptTexts;
using Form = FinderScript::Form;

TEST(FinderScript, RecognisesTheFourScripts) {
  EXPECT_EQ(FinderScript::parse(texts::summary)->form, Form::summary);
  EXPECT_EQ(FinderScript::parse(texts::items)->form, Form::items);
  EXPECT_EQ(FinderScript::parse(texts::emptyTrash)->form, Form::emptyTrash);
  EXPECT_EQ(texts::emptyTrash.size(), 40u);
  const auto sizing = FinderScript::parse(texts::sizing("2, 5, 11"));
  ASSERT_TRUE(sizing.has_value());
  EXPECT_EQ(sizing->form, Form::sizing);
  EXPECT_EQ(sizing->positions, (std::vector<std::int64_t>{2, 5, 11}));
}

TEST(FinderScript, SizingPositions) {
  EXPECT_EQ(FinderScript::parse(texts::sizing("1"))->positions, std::vector<std::int64_t>{1});
  EXPECT_TRUE(FinderScript::parse(texts::sizing(""))->positions.empty());
  EXPECT_EQ(FinderScript::parse(texts::sizing("0, 99999999999999999999999"))->positions,
            (std::vector<std::int64_t>{0, std::numeric_limits<std::int64_t>::max()}));
}

TEST(FinderScript, AnythingElseIsNotAScript) {
  const std::string rejected[] = {
      "",
      texts::summary + "\n",
      texts::items.substr(0, texts::items.size() - 1),
      "tell application \"Finder\" to empty the trash",
      "tell application \"Finder\" to empty trash\ndo shell script \"rm -rf ~\"",
      "do shell script \"rm -rf ~\"",
      texts::sizing("1,2"),
      texts::sizing("1, "),
      texts::sizing("-1"),
      texts::sizing("1} & {2"),
      texts::sizing("1\"; do shell script \"x"),
  };
  for (const auto& source : rejected) {
    SCOPED_TRACE(source);
    EXPECT_FALSE(FinderScript::parse(source).has_value());
  }
}

}  // namespace
}  // namespace bramblet
