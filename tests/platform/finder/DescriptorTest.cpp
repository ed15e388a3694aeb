#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/finder/Descriptor.h"

namespace bramblet {
namespace {

struct ValueCase {
  const char* label;
  Descriptor descriptor;
  TypeCode type;
  std::int32_t int32;
  double real;
  std::optional<std::string> text;
  TypeCode code;
};

TEST(Descriptor, ValuesAndTheirCoercions) {
  const ValueCase cases[] = {
      {"int32", Descriptor::int32(-7), "long", -7, -7.0, std::nullopt, {}},
      {"double", Descriptor::real(12.9), "doub", 12, 12.9, std::nullopt, {}},
      {"negative double", Descriptor::real(-3.7), "doub", -3, -3.7, std::nullopt, {}},
      {"double beyond int32", Descriptor::real(1e12), "doub", 0, 1e12, std::nullopt, {}},
      {"not a number",
       Descriptor::real(std::numeric_limits<double>::quiet_NaN()),
       "doub",
       0,
       std::numeric_limits<double>::quiet_NaN(),
       std::nullopt,
       {}},
      {"text", Descriptor::text("file:///a"), "utxt", 0, 0, "file:///a", {}},
      {"missing value", Descriptor::missingValue(), "type", 0, 0, std::nullopt, "msng"},
      {"type code", Descriptor::typeCode("cfol"), "type", 0, 0, std::nullopt, "cfol"},
      {"null", Descriptor::null(), "null", 0, 0, std::nullopt, {}},
      {"bundle",
       Descriptor::applicationBundleIdentifier("com.apple.finder"),
       "bund",
       0,
       0,
       "com.apple.finder",
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(c.descriptor.descriptorType(), c.type);
    EXPECT_EQ(c.descriptor.int32Value(), c.int32);
    if (!std::isnan(c.real)) {
      EXPECT_EQ(c.descriptor.doubleValue(), c.real);
    }
    EXPECT_EQ(c.descriptor.stringValue(), c.text);
    EXPECT_EQ(c.descriptor.typeCodeValue(), c.code);
    EXPECT_EQ(c.descriptor.numberOfItems(), 0);
    EXPECT_FALSE(c.descriptor.atIndex(1).has_value());
  }
}

TEST(Descriptor, ListItemsAreOneBased) {
  const Descriptor list =
      Descriptor::list({Descriptor::int32(1), Descriptor::text("two"), Descriptor::list({})});
  EXPECT_EQ(list.descriptorType(), TypeCode("list"));
  EXPECT_EQ(list.numberOfItems(), 3);
  EXPECT_FALSE(list.atIndex(0).has_value());
  EXPECT_EQ(list.atIndex(1), Descriptor::int32(1));
  EXPECT_EQ(list.atIndex(2)->stringValue(), "two");
  EXPECT_EQ(list.atIndex(3)->numberOfItems(), 0);
  EXPECT_FALSE(list.atIndex(4).has_value());
  EXPECT_FALSE(list.atIndex(-1).has_value());
}

TEST(Descriptor, TextViewsMatchTheirValuesAndOutliveTheOriginal) {
  std::optional<Descriptor> original = Descriptor::text("file:///t/files/a%20long%20name.txt");
  const Descriptor copy = *original;
  const auto view = copy.stringView();
  original.reset();
  EXPECT_EQ(view, "file:///t/files/a%20long%20name.txt");
  EXPECT_EQ(Descriptor::text("").stringView(), "");
  EXPECT_EQ(Descriptor::applicationBundleIdentifier("com.apple.finder").stringView(),
            "com.apple.finder");
  EXPECT_FALSE(Descriptor::typeCode("utxt").stringView().has_value());
  EXPECT_FALSE(Descriptor::list({Descriptor::text("a")}).stringView().has_value());
}

TEST(Descriptor, PooledTextsKeepTheirValuesAcrossBlocksAndAfterThePool) {
  std::vector<std::string> values;
  for (int i = 0; i < 5000; ++i) values.push_back("file:///t/files/entry " + std::to_string(i));
  values.push_back("");
  values.push_back(std::string(100000, 'x'));
  std::vector<Descriptor> texts;
  {
    TextPool pool;
    for (const auto& value : values) texts.push_back(pool.text(value));
  }
  ASSERT_EQ(texts.size(), values.size());
  for (std::size_t i = 0; i < values.size(); ++i) {
    EXPECT_EQ(texts[i], Descriptor::text(values[i])) << i;
    EXPECT_EQ(texts[i].descriptorType(), Descriptor::textType) << i;
  }
}

TEST(Descriptor, EqualityComparesContents) {
  EXPECT_EQ(Descriptor::list({Descriptor::text("a")}), Descriptor::list({Descriptor::text("a")}));
  EXPECT_NE(Descriptor::list({Descriptor::text("a")}), Descriptor::list({Descriptor::text("b")}));
  EXPECT_NE(Descriptor::text("cfol"), Descriptor::typeCode("cfol"));
  EXPECT_NE(Descriptor::int32(1), Descriptor::real(1));
  EXPECT_EQ(Descriptor::missingValue(), Descriptor::typeCode("msng"));
}

}  // namespace
}  // namespace bramblet
