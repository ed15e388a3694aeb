#include "platform/finder/TrashText.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace bramblet::TrashText {
namespace {

// Bytes a file URL's path keeps as they are: RFC 3986's unreserved characters, sub-delims,
// ":", "@" and "/".
constexpr std::array<bool, 256> keptInUrl = [] {
  std::array<bool, 256> kept{};
  for (unsigned char c : std::string_view("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                          "0123456789-._~/!$&'()*+,;=:@")) {
    kept[c] = true;
  }
  return kept;
}();

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Length of the valid UTF-8 sequence at the start of bytes, or 0.
std::size_t validSequenceLength(std::string_view bytes) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  std::size_t length;
  std::uint32_t codePoint;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    codePoint = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    codePoint = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    codePoint = lead & 0x07;
  } else {
    return 0;
  }
  if (bytes.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    codePoint = (codePoint << 6) | (byte(i) & 0x3F);
  }
  const bool overlong = (length == 3 && codePoint < 0x800) || (length == 4 && codePoint < 0x10000);
  const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
  if (overlong || surrogate || codePoint > 0x10FFFF) return 0;
  return length;
}

std::string_view trimmedLine(std::string_view line) {
  if (line.ends_with('\r')) line.remove_suffix(1);
  return line;
}

std::optional<std::string_view> pathValue(std::string_view contents) {
  bool inTrashInfoGroup = false;
  while (!contents.empty()) {
    const std::size_t end = contents.find('\n');
    const std::string_view line = trimmedLine(contents.substr(0, end));
    contents.remove_prefix(end == std::string_view::npos ? contents.size() : end + 1);
    if (line.starts_with('[')) {
      inTrashInfoGroup = line == "[Trash Info]";
    } else if (inTrashInfoGroup && line.starts_with("Path=")) {
      return line.substr(5);
    }
  }
  return std::nullopt;
}

}  // namespace

void appendPercentEncoded(std::string& url, std::string_view bytes) {
  static constexpr char hex[] = "0123456789ABCDEF";
  while (!bytes.empty()) {
    std::size_t kept = 0;
    while (kept < bytes.size() && keptInUrl[static_cast<unsigned char>(bytes[kept])]) ++kept;
    url.append(bytes.substr(0, kept));
    bytes.remove_prefix(kept);
    if (bytes.empty()) return;
    const auto byte = static_cast<unsigned char>(bytes.front());
    const char escape[] = {'%', hex[byte >> 4], hex[byte & 0xF]};
    url.append(escape, 3);
    bytes.remove_prefix(1);
  }
}

std::string fileUrl(std::string_view path, bool isFolder) {
  std::string url = "file://";
  url.reserve(url.size() + path.size() + 8);
  appendPercentEncoded(url, path);
  if (isFolder && !url.ends_with('/')) url += '/';
  return url;
}

bool percentDecode(std::string_view text, std::string& decoded) {
  decoded.clear();
  while (!text.empty()) {
    const std::size_t plain = std::min(text.find('%'), text.size());
    decoded.append(text.substr(0, plain));
    text.remove_prefix(plain);
    if (text.empty()) return true;
    if (text.size() < 3) return false;
    const int high = hexValue(text[1]);
    const int low = hexValue(text[2]);
    if (high < 0 || low < 0) return false;
    decoded += static_cast<char>(high * 16 + low);
    text.remove_prefix(3);
  }
  return true;
}

std::optional<std::string> percentDecoded(std::string_view text) {
  std::string decoded;
  if (!percentDecode(text, decoded)) return std::nullopt;
  return decoded;
}

std::string_view validUtf8(std::string_view bytes, std::string& buffer) {
  std::size_t valid = 0;
  while (valid < bytes.size()) {
    const std::size_t length = validSequenceLength(bytes.substr(valid));
    if (length == 0) break;
    valid += length;
  }
  if (valid == bytes.size()) return bytes;
  buffer.assign(bytes.substr(0, valid));
  std::string_view rest = bytes.substr(valid);
  while (!rest.empty()) {
    const std::size_t length = validSequenceLength(rest);
    if (length == 0) {
      buffer += "\xEF\xBF\xBD";
      rest.remove_prefix(1);
    } else {
      buffer.append(rest.substr(0, length));
      rest.remove_prefix(length);
    }
  }
  return buffer;
}

std::string validUtf8(std::string bytes) {
  std::string replaced;
  validUtf8(std::string_view(bytes), replaced);
  // Only invalid text is written out, and it always gains a replacement character.
  return replaced.empty() ? bytes : replaced;
}

std::optional<std::string_view> originalName(std::string_view trashInfo, std::string& buffer) {
  const auto value = pathValue(trashInfo);
  if (!value || !percentDecode(*value, buffer) || buffer.find('\0') != std::string::npos) {
    return std::nullopt;
  }
  std::string_view path = buffer;
  while (path.ends_with('/')) path.remove_suffix(1);
  const std::size_t slash = path.rfind('/');
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  if (name.empty() || name == "." || name == "..") return std::nullopt;
  return name;
}

std::optional<std::string> originalName(std::string_view trashInfo) {
  std::string buffer;
  const auto name = originalName(trashInfo, buffer);
  if (!name) return std::nullopt;
  return std::string(*name);
}

}  // namespace bramblet::TrashText
