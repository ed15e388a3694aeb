#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

namespace bramblet::BoundedJson {

// The parsed text, or a discarded value for anything that is not JSON or nests deeper than
// `maxDepth` containers. Parsing stops at the first container too deep, so a file of brackets
// never builds a value per byte before it fails.
nlohmann::json parse(std::string_view bytes, int maxDepth);

}  // namespace bramblet::BoundedJson
