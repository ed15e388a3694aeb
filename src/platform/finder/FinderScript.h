#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace bramblet {

// One of the scripts the application sends the file manager, recognised from its source.
struct FinderScript {
  enum class Form { summary, items, sizing, emptyTrash };

  Form form;
  // The sizing script's 1-based positions as written (numbers too large for 64 bits
  // saturate); empty for the other forms.
  std::vector<std::int64_t> positions;

  // The script the source is, or absent when it is none of the four.
  static std::optional<FinderScript> parse(std::string_view source);
};

}  // namespace bramblet
