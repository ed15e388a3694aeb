#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace bramblet::StoreJson {

// Deeper than any file of ours nests; a file of brackets would otherwise build a value per
// byte (about 70 bytes of memory each) before it fails.
inline constexpr int maxDepth = 32;

// The parsed file, or a discarded value for anything that is not JSON or nests too deep.
nlohmann::json parse(std::string_view bytes);

// Compact text; invalid UTF-8 in a text is replaced rather than failing the whole write.
std::string dump(const nlohmann::json& document);

}  // namespace bramblet::StoreJson
