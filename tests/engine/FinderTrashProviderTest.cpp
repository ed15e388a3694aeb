#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <thread>

#include "ScriptedScriptHost.h"
#include "engine/FinderTrashProvider.h"
#include "engine/TrashProviderError.h"
#include "platform/finder/ScriptTexts.h"

namespace bramblet {
namespace {

using testing::awaitTask;
using testing::reply;
using testing::ScriptedScriptHost;
using testing::scriptError;
using testing::texts;

Descriptor list(std::vector<Descriptor> items) { return Descriptor::list(std::move(items)); }
Descriptor real(double value) { return Descriptor::real(value); }
Descriptor missing() { return Descriptor::missingValue(); }
Descriptor pair(std::string url, Descriptor size) {
  return list({Descriptor::text(std::move(url)), std::move(size)});
}

class FinderTrashProviderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host->answer = [this](const std::string& source) {
      if (source == FinderTrashProvider::summaryScript) return summaryResult;
      if (source == FinderTrashProvider::itemsScript) return itemsResult;
      return sizing(source);
    };
  }

  TrashSummary readSummary() { return awaitTask(loop, provider->summary()); }
  std::vector<TrashItem> readItems() { return awaitTask(loop, provider->items()); }
  std::vector<std::string> sizingScripts() const {
    std::vector<std::string> scripts;
    for (const auto& source : host->sources()) {
      if (source.starts_with("set out to {}")) scripts.push_back(source);
    }
    return scripts;
  }
  void setSummary(int count, std::vector<std::string> urls, std::vector<Descriptor> sizes) {
    summaryResult = reply(list({Descriptor::int32(count), texts(urls), list(std::move(sizes))}));
  }
  void setItems(std::vector<std::string> urls, std::vector<Descriptor> sizes) {
    itemsResult =
        reply(list({texts(urls), texts(urls), list(std::move(sizes)), list({}), list({})}));
  }

  ManualRunLoop loop;
  std::shared_ptr<ScriptedScriptHost> host = std::make_shared<ScriptedScriptHost>();
  std::shared_ptr<FinderTrashProvider> provider = std::make_shared<FinderTrashProvider>(host);
  ScriptResult summaryResult = reply(list({Descriptor::int32(0), list({}), list({})}));
  ScriptResult itemsResult = reply(list({list({}), list({}), list({}), list({}), list({})}));
  std::function<ScriptResult(const std::string&)> sizing = [](const std::string&) {
    return reply(list({}));
  };
};

TEST(FinderTrashProviderScripts, AreTheFileManagerScriptsToTheCharacter) {
  EXPECT_EQ(FinderTrashProvider::summaryScript, testing::ScriptTexts::summary);
  EXPECT_EQ(FinderTrashProvider::itemsScript, testing::ScriptTexts::items);
  EXPECT_EQ(FinderTrashProvider::sizeScript({0, 2, 11}), testing::ScriptTexts::sizing("1, 3, 12"));
}

TEST(FinderTrashProviderReading, SizeElements) {
  const double huge = 9223372036854775808.0;  // 2^63
  const struct {
    const char* what;
    Descriptor element;
    std::optional<std::int64_t> size;
  } cases[] = {
      {"missing value", missing(), std::nullopt},
      {"integer", Descriptor::int32(512), 512},
      {"fraction truncated", real(12.9), 12},
      {"negative truncated toward zero", real(-3.7), -3},
      {"not a number", real(std::nan("")), std::nullopt},
      {"infinity", real(std::numeric_limits<double>::infinity()), std::nullopt},
      {"2^63 does not fit", real(huge), std::nullopt},
      {"beyond -2^63 does not fit", real(-huge * 2), std::nullopt},
      {"-2^63 fits", real(-huge), std::numeric_limits<std::int64_t>::min()},
      {"largest double below 2^63", real(std::nextafter(huge, 0.0)), 9223372036854774784},
      {"other type code", Descriptor::typeCode(TypeCode("cfol")), 0},
      {"text", Descriptor::text("12"), 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FinderTrashProvider::readSize(c.element), c.size) << c.what;
  }
}

TEST(FinderTrashProviderReading, DescriptorLists) {
  EXPECT_TRUE(FinderTrashProvider::descriptorList(std::nullopt).empty());
  EXPECT_TRUE(FinderTrashProvider::descriptorList(list({})).empty());
  EXPECT_EQ(FinderTrashProvider::descriptorList(Descriptor::text("a")),
            std::vector{Descriptor::text("a")});
  EXPECT_EQ(FinderTrashProvider::descriptorList(list({Descriptor::int32(1), missing()})),
            (std::vector{Descriptor::int32(1), missing()}));
}

TEST_F(FinderTrashProviderTest, EmptyTrashRunsNoSizingScript) {
  EXPECT_EQ(readSummary(), (TrashSummary{0, 0, false}));
  EXPECT_TRUE(readItems().empty());
  EXPECT_EQ(host->sources(),
            (std::vector{FinderTrashProvider::summaryScript, FinderTrashProvider::itemsScript}));
}

TEST_F(FinderTrashProviderTest, SummaryKeepsTheFileManagersCountAndSumsSizes) {
  setSummary(5, {"file:///a", "file:///b"}, {real(100), Descriptor::int32(20)});
  EXPECT_EQ(readSummary(), (TrashSummary{5, 120, false}));
  EXPECT_TRUE(sizingScripts().empty());
}

TEST_F(FinderTrashProviderTest, OddRepliesGiveDefaults) {
  summaryResult = reply(Descriptor::text("odd"));
  EXPECT_EQ(readSummary(), (TrashSummary{0, 0, false}));
  summaryResult = reply(Descriptor::null());
  EXPECT_EQ(readSummary(), (TrashSummary{0, 0, false}));
  // Lone values stand for lists of one.
  summaryResult =
      reply(list({Descriptor::int32(3), Descriptor::text("file:///a"), Descriptor::int32(7)}));
  EXPECT_EQ(readSummary(), (TrashSummary{3, 7, false}));
  itemsResult = reply(Descriptor::null());
  EXPECT_TRUE(readItems().empty());
}

TEST_F(FinderTrashProviderTest, SumsSaturate) {
  setSummary(3, {"file:///a", "file:///b", "file:///c"}, {real(9e18), real(9e18), real(1)});
  EXPECT_EQ(readSummary().bytes, std::numeric_limits<std::int64_t>::max());
  setSummary(2, {"file:///a", "file:///b"}, {real(-9e18), real(-9e18)});
  EXPECT_EQ(readSummary().bytes, std::numeric_limits<std::int64_t>::min());
}

TEST_F(FinderTrashProviderTest, MissingSizeIsMeasuredOnceThenCached) {
  setSummary(2, {"file:///a", "file:///b/"}, {real(100), missing()});
  sizing = [](const std::string&) { return reply(list({pair("file:///b/", real(4096))})); };
  EXPECT_EQ(readSummary(), (TrashSummary{2, 4196, false}));
  EXPECT_EQ(sizingScripts(), std::vector{FinderTrashProvider::sizeScript({1})});

  EXPECT_EQ(readSummary().bytes, 4196);
  setItems({"file:///a", "file:///b/"}, {real(100), missing()});
  const auto items = readItems();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[1].bytes, 4096);
  EXPECT_EQ(sizingScripts().size(), 1u);
}

TEST_F(FinderTrashProviderTest, OutOfRangeSizeIsMeasuredLikeAMissingOne) {
  setSummary(1, {"file:///a"}, {real(1e300)});
  sizing = [](const std::string&) { return reply(list({pair("file:///a", real(10))})); };
  EXPECT_EQ(readSummary().bytes, 10);
  EXPECT_EQ(sizingScripts().size(), 1u);
}

TEST_F(FinderTrashProviderTest, UnreadableSizeCountsAsZeroAndStaysCached) {
  setSummary(1, {"file:///a/"}, {missing()});
  sizing = [](const std::string&) {
    return reply(list({pair("file:///a/", Descriptor::int32(-1))}));
  };
  EXPECT_EQ(readSummary().bytes, 0);
  EXPECT_EQ(readSummary().bytes, 0);
  EXPECT_EQ(sizingScripts().size(), 1u);
}

TEST_F(FinderTrashProviderTest, FailedSizingScriptGivesZeroAndMeasuresAgain) {
  setSummary(2, {"file:///a", "file:///b/"}, {real(100), missing()});
  sizing = [](const std::string&) { return scriptError(-10000, "busy"); };
  EXPECT_EQ(readSummary(), (TrashSummary{2, 100, false}));
  sizing = [](const std::string&) { return ScriptResult{}; };  // neither reply nor error
  EXPECT_EQ(readSummary().bytes, 100);
  sizing = [](const std::string&) { return reply(list({pair("file:///b/", real(1))})); };
  EXPECT_EQ(readSummary().bytes, 101);
  EXPECT_EQ(sizingScripts().size(), 3u);
}

TEST_F(FinderTrashProviderTest, SizingRepliesOfEveryShape) {
  const std::vector<std::string> urls = {"file:///a", "file:///b", "file:///c",
                                         "file:///d", "file:///e", "file:///f"};
  setSummary(6, urls, std::vector<Descriptor>(6, missing()));
  sizing = [](const std::string&) {
    return reply(list({
        Descriptor::text("not a pair"),
        list({Descriptor::int32(1), real(5)}),  // no URL text: skipped
        list({Descriptor::text("file:///c")}),  // no size: skipped
        pair("file:///d", missing()),           // 0
        pair("file:///e", real(3.9)),           // 3
        pair("file:///f", real(0.5)),           // below 1: 0
        pair("file:///gone", real(77)),         // not in the Trash: lands nowhere
        pair("file:///a", real(1e30)),          // not a 64-bit size: 0
    }));
  };
  EXPECT_EQ(readSummary(), (TrashSummary{6, 3, false}));
  // Only the skipped pairs are measured again.
  EXPECT_EQ(readSummary().bytes, 3);
  const auto scripts = sizingScripts();
  ASSERT_EQ(scripts.size(), 2u);
  EXPECT_EQ(scripts[1], FinderTrashProvider::sizeScript({1, 2}));
}

TEST_F(FinderTrashProviderTest, MeasuredSizeLandsOnTheUrlItCameWith) {
  setItems({"file:///a/", "file:///b/"}, {missing(), missing()});
  // The Trash changed between the scripts: the only answer is for the second item.
  sizing = [](const std::string&) { return reply(list({pair("file:///b/", real(500))})); };
  const auto items = readItems();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].bytes, 0);
  EXPECT_EQ(items[1].bytes, 500);
  readItems();
  EXPECT_EQ(sizingScripts().back(), FinderTrashProvider::sizeScript({0}));
}

TEST_F(FinderTrashProviderTest, CacheForgetsItemsThatLeftTheTrash) {
  sizing = [](const std::string&) { return reply(list({pair("file:///a/", real(100))})); };
  setSummary(1, {"file:///a/"}, {missing()});
  readSummary();
  setSummary(1, {"file:///b"}, {real(5)});
  readSummary();
  setSummary(1, {"file:///a/"}, {missing()});
  EXPECT_EQ(readSummary().bytes, 100);
  EXPECT_EQ(sizingScripts().size(), 2u);
}

TEST_F(FinderTrashProviderTest, ItemsFromEveryColumn) {
  sizing = [](const std::string&) { return reply(list({pair("file:///shots/", real(2000))})); };
  itemsResult = reply(list({
      texts({"file:///shots/", "file:///song.mp3", "file:///x"}),
      texts({"Screenshot 1.png", "song.mp3"}),  // shorter than the URLs
      list({missing(), real(30), Descriptor::int32(7)}),
      texts({"Folder"}),
      list({Descriptor::typeCode(TypeCode("cfol")), Descriptor::typeCode(TypeCode("docf"))}),
  }));
  const auto items = readItems();
  ASSERT_EQ(items.size(), 3u);
  const TrashItem expected[] = {
      {.id = "file:///shots/",
       .name = "Screenshot 1.png",
       .bytes = 2000,
       .kind = PileKind::cardboard,
       .kindLabel = "Folder"},
      {.id = "file:///song.mp3", .name = "song.mp3", .bytes = 30, .kind = PileKind::music},
      {.id = "file:///x", .name = "", .bytes = 7, .kind = PileKind::crumpledPaper},
  };
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(items[i], expected[i]) << i;
    EXPECT_EQ(items[i].firstSeen, Date::distantPast());
  }
}

TEST_F(FinderTrashProviderTest, ItemCountIsTheUrlCount) {
  itemsResult = reply(list({texts({"file:///a"}), texts({"a", "b", "c"}), list({real(1), real(2)}),
                            texts({"k", "k"}), list({})}));
  EXPECT_EQ(readItems().size(), 1u);
}

TEST_F(FinderTrashProviderTest, ScriptFailuresMapToErrors) {
  const auto answerError = TrashProviderError::finder("Finder didn't answer");
  const struct {
    const char* what;
    bool compiles;
    ScriptResult result;
    TrashProviderError error;
  } cases[] = {
      {"cannot compile", false, reply(list({})), answerError},
      {"neither reply nor error", true, ScriptResult{}, answerError},
      {"not permitted", true, scriptError(-1743, "Not authorized"),
       TrashProviderError::notPermitted()},
      {"not permitted despite a reply",
       true,
       {list({}), ScriptErrorInfo{-1743, std::nullopt}},
       TrashProviderError::notPermitted()},
      {"message", true, scriptError(-1728, "Can't get trash."),
       TrashProviderError::finder("Can't get trash.")},
      {"error wins over a reply",
       true,
       {list({}), ScriptErrorInfo{-10000, "Busy"}},
       TrashProviderError::finder("Busy")},
      {"message without a number", true, scriptError(std::nullopt, "Odd"),
       TrashProviderError::finder("Odd")},
      {"no message", true, scriptError(-10000, std::nullopt), answerError},
      {"blank message", true, scriptError(-10000, ""), answerError},
      {"empty error information", true, scriptError(std::nullopt, std::nullopt), answerError},
  };
  auto expectFailure = [](const char* what, const std::function<void()>& read,
                          const TrashProviderError& expected) {
    try {
      read();
      ADD_FAILURE() << what << ": no error";
    } catch (const TrashProviderError& error) {
      EXPECT_EQ(error, expected) << what << ": " << error.message();
    }
  };
  for (const auto& c : cases) {
    host->compiles = c.compiles;
    summaryResult = itemsResult = c.result;
    expectFailure(
        c.what, [this] { readSummary(); }, c.error);
    expectFailure(
        c.what, [this] { readItems(); }, c.error);
  }
}

TEST_F(FinderTrashProviderTest, FailedReadKeepsTheCache) {
  sizing = [](const std::string&) { return reply(list({pair("file:///a/", real(100))})); };
  setSummary(1, {"file:///a/"}, {missing()});
  readSummary();
  const ScriptResult good = summaryResult;
  summaryResult = scriptError(-10000, "Busy");
  EXPECT_THROW(readSummary(), TrashProviderError);
  summaryResult = good;
  EXPECT_EQ(readSummary().bytes, 100);
  EXPECT_EQ(sizingScripts().size(), 1u);
}

TEST_F(FinderTrashProviderTest, PermissionAnswers) {
  const struct {
    std::int32_t status;
    AutomationPermission permission;
  } cases[] = {
      {0, AutomationPermission::granted},     {-1744, AutomationPermission::notDetermined},
      {-1743, AutomationPermission::denied},  {-600, AutomationPermission::unavailable},
      {1, AutomationPermission::unavailable},
  };
  for (const auto& c : cases) {
    host->permissionStatus = c.status;
    EXPECT_EQ(provider->permission(), c.permission) << c.status;
    EXPECT_EQ(awaitTask(loop, provider->requestPermission()), c.permission) << c.status;
  }
  host->hasTarget = false;
  EXPECT_EQ(provider->permission(), AutomationPermission::unavailable);
  EXPECT_EQ(awaitTask(loop, provider->requestPermission()), AutomationPermission::unavailable);
  EXPECT_EQ(host->calls().size(), 2 * std::size(cases));
}

TEST_F(FinderTrashProviderTest, OnlyPromptingQueriesAndScriptsRunOnTheQueueInOrder) {
  const auto main = std::this_thread::get_id();
  provider->permission();
  auto outcomes = std::make_tuple(std::make_shared<detail::TaskOutcome<TrashSummary>>(),
                                  std::make_shared<detail::TaskOutcome<AutomationPermission>>(),
                                  std::make_shared<detail::TaskOutcome<std::vector<TrashItem>>>());
  auto& [summary, permission, items] = outcomes;
  spawn(loop, detail::captureOutcome(provider->summary(), summary));
  spawn(loop, detail::captureOutcome(provider->requestPermission(), permission));
  spawn(loop, detail::captureOutcome(provider->items(), items));
  ASSERT_TRUE(loop.runUntil([&] { return summary->value && permission->value && items->value; }));

  const auto calls = host->calls();
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0].what, "permission");
  EXPECT_FALSE(calls[0].ask);
  EXPECT_EQ(calls[0].thread, main);
  EXPECT_EQ(calls[1].what, FinderTrashProvider::summaryScript);
  EXPECT_EQ(calls[2].what, "permission");
  EXPECT_TRUE(calls[2].ask);
  EXPECT_EQ(calls[3].what, FinderTrashProvider::itemsScript);
  for (std::size_t i = 1; i < calls.size(); ++i) {
    EXPECT_NE(calls[i].thread, main);
    EXPECT_EQ(calls[i].thread, calls[1].thread);
  }
}

}  // namespace
}  // namespace bramblet
