#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "platform/desktop/AutostartLoginItem.h"
#include "support/TempDir.h"

namespace bramblet {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(AutostartLoginItem, EntryAppearsAndDisappears) {
  testing::TempDir config;
  AutostartLoginItem item(config.path(), "/opt/bramblet/bin/bramblet");
  EXPECT_FALSE(item.isRegistered());

  EXPECT_EQ(item.setRegistered(true), std::nullopt);
  const fs::path entry = config / "autostart" / "bramblet.desktop";
  ASSERT_TRUE(fs::is_regular_file(entry));
  EXPECT_TRUE(item.isRegistered());
  const std::string text = readFile(entry);
  EXPECT_EQ(text.rfind("[Desktop Entry]\n", 0), 0u);
  EXPECT_NE(text.find("\nType=Application\n"), std::string::npos);
  EXPECT_NE(text.find("\nExec=\"/opt/bramblet/bin/bramblet\"\n"), std::string::npos);
  EXPECT_EQ(fs::status(entry).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                fs::perms::others_read);

  EXPECT_EQ(item.setRegistered(true), std::nullopt);  // again: rewritten, still one entry
  EXPECT_EQ(std::distance(fs::directory_iterator(config / "autostart"), fs::directory_iterator()),
            1);

  EXPECT_EQ(item.setRegistered(false), std::nullopt);
  EXPECT_FALSE(fs::exists(entry));
  EXPECT_EQ(item.setRegistered(false), std::nullopt);  // nothing to remove is no failure
}

TEST(AutostartLoginItem, ExecQuotesWhatTheDesktopWouldExpand) {
  struct Case {
    const char* path;
    const char* exec;
  };
  const Case cases[] = {
      {"/home/a b/bramblet", "Exec=\"/home/a b/bramblet\"\n"},
      {"/tmp/100%/bramblet", "Exec=\"/tmp/100%%/bramblet\"\n"},
      {"/tmp/$HOME/`x`/bramblet", "Exec=\"/tmp/\\\\$HOME/\\\\`x\\\\`/bramblet\"\n"},
      {"/tmp/q\"uote\\/b", "Exec=\"/tmp/q\\\\\"uote\\\\\\\\/b\"\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const auto text = AutostartLoginItem::entryText(c.path);
    ASSERT_TRUE(text);
    EXPECT_NE(text->find(c.exec), std::string::npos) << *text;
  }
  // A line break would end the Exec line and start a key of its own.
  EXPECT_EQ(AutostartLoginItem::entryText("/tmp/a\nHidden=true"), std::nullopt);
  EXPECT_EQ(AutostartLoginItem::entryText(""), std::nullopt);
}

TEST(AutostartLoginItem, FailuresComeBackWithADescription) {
  EXPECT_NE(AutostartLoginItem("", "/bin/bramblet").setRegistered(true), std::nullopt);

  testing::TempDir config;
  std::ofstream(config / "autostart") << "a file where the folder should be";
  const auto error = AutostartLoginItem(config.path(), "/bin/bramblet").setRegistered(true);
  ASSERT_TRUE(error);
  EXPECT_NE(error->find("autostart"), std::string::npos) << *error;

  testing::TempDir readOnly;
  fs::create_directories(readOnly / "autostart");
  std::ofstream(readOnly / "autostart" / "bramblet.desktop") << "old";
  chmod((readOnly / "autostart").c_str(), 0555);
  AutostartLoginItem item(readOnly.path(), "/bin/bramblet");
  if (geteuid() != 0) {  // root writes anywhere
    EXPECT_NE(item.setRegistered(true), std::nullopt);
    EXPECT_NE(item.setRegistered(false), std::nullopt);
    EXPECT_EQ(readFile(readOnly / "autostart" / "bramblet.desktop"), "old");
  }
  chmod((readOnly / "autostart").c_str(), 0755);
}

}  // namespace
}  // namespace bramblet
