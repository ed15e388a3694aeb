#include <gtest/gtest.h>

#include "platform/finder/TrashText.h"

namespace bramblet {
namespace {

TEST(TrashText, FileUrlsEncodeEveryUnsafeByte) {
  EXPECT_EQ(TrashText::fileUrl("/home/a/Trash/files/Report 1.pdf", false),
            "file:///home/a/Trash/files/Report%201.pdf");
  EXPECT_EQ(TrashText::fileUrl("/t/files/photos", true), "file:///t/files/photos/");
  EXPECT_EQ(TrashText::fileUrl("/t/files/a%b#c?d\ne", false), "file:///t/files/a%25b%23c%3Fd%0Ae");
  EXPECT_EQ(TrashText::fileUrl("/t/files/caf\xC3\xA9", false), "file:///t/files/caf%C3%A9");
  EXPECT_EQ(TrashText::fileUrl("/t/files/\xFF", false), "file:///t/files/%FF");
}

TEST(TrashText, PercentDecoding) {
  EXPECT_EQ(TrashText::percentDecoded("a%20b%2Fc"), "a b/c");
  EXPECT_EQ(TrashText::percentDecoded("plain"), "plain");
  EXPECT_FALSE(TrashText::percentDecoded("bad%2").has_value());
  EXPECT_FALSE(TrashText::percentDecoded("bad%zz").has_value());
  EXPECT_FALSE(TrashText::percentDecoded("%").has_value());
}

TEST(TrashText, InvalidUtf8BecomesReplacementCharacters) {
  EXPECT_EQ(TrashText::validUtf8("caf\xC3\xA9"), "caf\xC3\xA9");
  EXPECT_EQ(TrashText::validUtf8("a\xFF"
                                 "b"),
            "a\xEF\xBF\xBD"
            "b");
  EXPECT_EQ(TrashText::validUtf8("\xC3"), "\xEF\xBF\xBD");
  EXPECT_EQ(TrashText::validUtf8("\xC0\xAF"), "\xEF\xBF\xBD\xEF\xBF\xBD");  // overlong "/"
  EXPECT_EQ(TrashText::validUtf8("\xED\xA0\x80"), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
  EXPECT_EQ(TrashText::validUtf8("\xF0\x9F\x97\x91"), "\xF0\x9F\x97\x91");
}

TEST(TrashText, OriginalNameFromTrashInfo) {
  struct Case {
    const char* info;
    std::optional<std::string> name;
  };
  const Case cases[] = {
      {"[Trash Info]\nPath=/home/a/Report%201.pdf\nDeletionDate=2026-01-01T10:00:00\n",
       "Report 1.pdf"},
      {"[Trash Info]\r\nPath=relative/on/volume.txt\r\n", "volume.txt"},
      {"[Trash Info]\nPath=/home/a/folder/\n", "folder"},
      {"[Trash Info]\nPath=/home/a/caf\xC3\xA9\n", "caf\xC3\xA9"},
      {"[Trash Info]\nPath=/home/a/line%0Abreak\n", "line\nbreak"},
      {"[Trash Info]\nPath=/etc/..\n", std::nullopt},
      {"[Trash Info]\nPath=/\n", std::nullopt},
      {"[Trash Info]\nPath=\n", std::nullopt},
      {"[Trash Info]\nPath=/a/b%00c\n", std::nullopt},
      {"[Trash Info]\nPath=/a/b%zz\n", std::nullopt},
      {"[Other]\nPath=/a/b\n", std::nullopt},
      {"Path=/a/b\n", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.info);
    EXPECT_EQ(TrashText::originalName(c.info), c.name);
  }
}

}  // namespace
}  // namespace bramblet
