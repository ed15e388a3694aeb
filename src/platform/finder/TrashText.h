#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace bramblet::TrashText {

// Appends the bytes percent-encoded for a file URL's path, byte by byte (so any name gives a
// distinct ASCII text).
void appendPercentEncoded(std::string& url, std::string_view bytes);

// "file://" and the path, percent-encoded, with a trailing "/" for folders.
std::string fileUrl(std::string_view path, bool isFolder);

// The path with every "%XX" decoded; absent for a malformed escape.
std::optional<std::string> percentDecoded(std::string_view text);

// The bytes as UTF-8 text, each invalid sequence replaced by U+FFFD.
std::string validUtf8(std::string bytes);

// The original file name from the contents of a .trashinfo file: the last component of
// its percent-decoded Path= value; absent when the file has none that names a file.
std::optional<std::string> originalName(std::string_view trashInfo);

}  // namespace bramblet::TrashText
