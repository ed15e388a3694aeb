#include "platform/finder/FinderScript.h"

#include <limits>

namespace bramblet {
namespace {

constexpr std::string_view summarySource =
    "tell application \"Finder\"\n"
    "    set n to count items of trash\n"
    "    if n is 0 then return {0, {}, {}}\n"
    "    return {n, URL of every item of trash, size of every item of trash}\n"
    "end tell";

constexpr std::string_view itemsSource =
    "tell application \"Finder\"\n"
    "    if (count items of trash) is 0 then return {{}, {}, {}, {}, {}}\n"
    "    return {URL of every item of trash, name of every item of trash, size of every item of "
    "trash, \u00ac\n"
    "        kind of every item of trash, class of every item of trash}\n"
    "end tell";

constexpr std::string_view emptySource = "tell application \"Finder\" to empty trash";

constexpr std::string_view sizingHead =
    "set out to {}\n"
    "repeat with i in {";

constexpr std::string_view sizingTail =
    "}\n"
    "    try\n"
    "        tell application \"Finder\"\n"
    "            set t to item (contents of i) of trash\n"
    "            set u to URL of t\n"
    "            set f to t as alias\n"
    "        end tell\n"
    "        try\n"
    "            set s to size of (info for f)\n"
    "        on error\n"
    "            set s to -1\n"
    "        end try\n"
    "        set end of out to {u, s}\n"
    "    end try\n"
    "end repeat\n"
    "return out";

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::int64_t saturatingDecimal(std::string_view digits) {
  constexpr std::int64_t max = std::numeric_limits<std::int64_t>::max();
  std::int64_t value = 0;
  for (char c : digits) {
    const int digit = c - '0';
    if (value > (max - digit) / 10) return max;
    value = value * 10 + digit;
  }
  return value;
}

// "1, 2, 10" or nothing at all; absent for anything else.
std::optional<std::vector<std::int64_t>> parsePositions(std::string_view text) {
  std::vector<std::int64_t> positions;
  if (text.empty()) return positions;
  while (true) {
    std::size_t length = 0;
    while (length < text.size() && isDigit(text[length])) ++length;
    if (length == 0) return std::nullopt;
    positions.push_back(saturatingDecimal(text.substr(0, length)));
    text.remove_prefix(length);
    if (text.empty()) return positions;
    if (!text.starts_with(", ")) return std::nullopt;
    text.remove_prefix(2);
  }
}

std::optional<FinderScript> parseSizing(std::string_view source) {
  if (!source.starts_with(sizingHead) || !source.ends_with(sizingTail)) return std::nullopt;
  source.remove_prefix(sizingHead.size());
  source.remove_suffix(sizingTail.size());
  auto positions = parsePositions(source);
  if (!positions) return std::nullopt;
  return FinderScript{FinderScript::Form::sizing, std::move(*positions)};
}

}  // namespace

std::optional<FinderScript> FinderScript::parse(std::string_view source) {
  if (source == summarySource) return FinderScript{Form::summary, {}};
  if (source == itemsSource) return FinderScript{Form::items, {}};
  if (source == emptySource) return FinderScript{Form::emptyTrash, {}};
  return parseSizing(source);
}

}  // namespace bramblet
