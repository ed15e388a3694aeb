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
// The same into `decoded`, replacing its contents; false for a malformed escape.
bool percentDecode(std::string_view text, std::string& decoded);

// The bytes as UTF-8 text, each invalid sequence replaced by U+FFFD.
std::string validUtf8(std::string bytes);
// The same without copying valid text: the bytes themselves when they are valid, else the
// replaced text written to `buffer`.
std::string_view validUtf8(std::string_view bytes, std::string& buffer);

// The original file name from the contents of a .trashinfo file: the last component of
// its percent-decoded Path= value; absent when the file has none that names a file.
std::optional<std::string> originalName(std::string_view trashInfo);
// The same as a view into `buffer`, which holds the decoded path.
std::optional<std::string_view> originalName(std::string_view trashInfo, std::string& buffer);

}  // namespace bramblet::TrashText
