#include <gtest/gtest.h>
#include <stdlib.h>

#include <thread>

#include "ScriptedScriptHost.h"
#include "engine/FakeTrashEmptier.h"
#include "engine/FinderTrashEmptier.h"
#include "engine/IsRunningTests.h"
#include "engine/TrashProviderError.h"

namespace bramblet {
namespace {

using testing::awaitTask;
using testing::reply;
using testing::ScriptedScriptHost;
using testing::scriptError;

const EmptyConfirmation confirmation{.count = 3, .bytes = 1200, .at = Date(800000000)};

// Sets an environment variable for one test and puts back what was there.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const char* value) : name_(name) {
    if (const char* old = getenv(name)) old_ = old;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  ~ScopedEnvironment() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

class FinderTrashEmptierTest : public ::testing::Test {
 protected:
  ManualRunLoop loop;
  std::shared_ptr<ScriptedScriptHost> host = std::make_shared<ScriptedScriptHost>();
  FinderTrashEmptier emptier{host};
};

TEST_F(FinderTrashEmptierTest, SendsTheOneLineEmptyScriptOffTheMainThread) {
  EXPECT_EQ(FinderTrashEmptier::emptyScript, "tell application \"Finder\" to empty trash");
  EXPECT_EQ(FinderTrashEmptier::emptyScript.size(), 40u);
  awaitTask(loop, emptier.empty(confirmation));
  const auto calls = host->calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].what, FinderTrashEmptier::emptyScript);
  EXPECT_NE(calls[0].thread, std::this_thread::get_id());
}

TEST_F(FinderTrashEmptierTest, Outcomes) {
  const std::optional<TrashProviderError> succeeds;
  const auto noMessage = TrashProviderError::finder("Finder didn't empty the Trash");
  const struct {
    const char* what;
    bool compiles;
    ScriptResult result;
    std::optional<TrashProviderError> error;
  } cases[] = {
      {"no reply", true, ScriptResult{}, succeeds},
      {"a reply", true, reply(Descriptor::null()), succeeds},
      {"the script cannot be made", false, ScriptResult{}, noMessage},
      {"message", true, scriptError(-10000, "2 items couldn't be removed"),
       TrashProviderError::finder("2 items couldn't be removed")},
      {"refused permission is a finder error too", true, scriptError(-1743, "Not authorized"),
       TrashProviderError::finder("Not authorized")},
      {"error wins over a reply",
       true,
       {Descriptor::null(), ScriptErrorInfo{-1, "Busy"}},
       TrashProviderError::finder("Busy")},
      {"no message", true, scriptError(-10000, std::nullopt), noMessage},
      {"blank message", true, scriptError(-10000, ""), noMessage},
  };
  for (const auto& c : cases) {
    host->compiles = c.compiles;
    host->answer = [result = c.result](const std::string&) { return result; };
    try {
      awaitTask(loop, emptier.empty(confirmation));
      EXPECT_FALSE(c.error) << c.what << ": succeeded";
    } catch (const TrashProviderError& error) {
      EXPECT_EQ(std::optional(error), c.error) << c.what << ": " << error.message();
    }
  }
  // Nothing is sent when the script cannot be made.
  EXPECT_EQ(host->sources().size(), std::size(cases) - 1);
}

TEST(IsRunningTests, LooksForTheTestHostVariableExactly) {
  const struct {
    const char* name;
    const char* value;
    bool running;
  } cases[] = {
      {"XCTestConfigurationFilePath", nullptr, false},
      {"XCTestConfigurationFilePath", "/tmp/x.xctestconfiguration", true},
      {"XCTestConfigurationFilePath", "", true},
  };
  for (const auto& c : cases) {
    ScopedEnvironment variable(c.name, c.value);
    EXPECT_EQ(isRunningTests(), c.running) << (c.value ? c.value : "unset");
  }
  ScopedEnvironment unset("XCTestConfigurationFilePath", nullptr);
  ScopedEnvironment other("XCTestConfigurationFilePathX", "1");
  ScopedEnvironment lower("xctestconfigurationfilepath", "1");
  EXPECT_FALSE(isRunningTests());
}

TEST(FinderTrashEmptierDeathTest, RefusesInsideTheTestHost) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  auto host = std::make_shared<ScriptedScriptHost>();
  FinderTrashEmptier emptier(host);
  EXPECT_DEATH(
      {
        setenv("XCTestConfigurationFilePath", "/tmp/x.xctestconfiguration", 1);
        auto task = emptier.empty(confirmation);
      },
      "refusing to empty the Trash inside a test host");
  EXPECT_TRUE(host->calls().empty());
}

TEST(FakeTrashEmptier, RecordsEveryEmptyAndCallsBack) {
  ManualRunLoop loop;
  FakeTrashEmptier emptier;
  runTask(loop, emptier.empty(confirmation));
  int calls = 0;
  emptier.onEmpty = [&] { ++calls; };
  const EmptyConfirmation second{.count = 0, .bytes = 0, .at = Date(900000000)};
  runTask(loop, emptier.empty(second));
  EXPECT_EQ(emptier.confirmations, (std::vector{confirmation, second}));
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace bramblet
