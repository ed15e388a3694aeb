#include <gtest/gtest.h>

#include <fstream>

#include "platform/desktop/AlsaMicrophoneUsage.h"
#include "support/TempDir.h"

namespace bramblet {
namespace {

namespace fs = std::filesystem;

void writeStatus(const fs::path& root, const std::string& substream, const std::string& text) {
  fs::create_directories(root / substream);
  std::ofstream(root / substream / "status") << text;
}

TEST(AlsaMicrophoneUsage, TrueOnlyWhileACaptureStreamRuns) {
  struct Case {
    const char* name;
    const char* substream;
    const char* status;
    bool inUse;
  };
  const Case cases[] = {
      {"running capture", "card0/pcm0c/sub0", "state: RUNNING\nowner_pid   : 42\n", true},
      {"second card, second device", "card1/pcm3c/sub1", "state: RUNNING\n", true},
      {"prepared but not running", "card0/pcm0c/sub0", "state: PREPARED\n", false},
      {"closed substream", "card0/pcm0c/sub0", "closed\n", false},
      {"running playback is not the microphone", "card0/pcm0p/sub0", "state: RUNNING\n", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempDir dir;
    writeStatus(dir.path(), c.substream, c.status);
    EXPECT_EQ(AlsaMicrophoneUsage(dir.path()).inputDeviceInUse(), c.inUse);
  }
}

TEST(AlsaMicrophoneUsage, FalseWhenNothingCanBeRead) {
  testing::TempDir dir;
  EXPECT_FALSE(AlsaMicrophoneUsage(dir / "no-asound").inputDeviceInUse());
  fs::create_directories(dir / "card0/pcm0c/sub0");  // no status file
  EXPECT_FALSE(AlsaMicrophoneUsage(dir.path()).inputDeviceInUse());
}

}  // namespace
}  // namespace bramblet
