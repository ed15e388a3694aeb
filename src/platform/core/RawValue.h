#pragma once

#include <iterator>
#include <optional>
#include <string_view>
#include <type_traits>

namespace bramblet {

// Enumerations that are stored, sent or named by text give a `rawValue(e)` overload and
// specialise this template to read the text back; an unknown text gives none.
template <class E>
std::optional<E> fromRawValue(std::string_view raw);

// The case among `allCases` whose raw value is `raw`: the body of those specialisations.
template <class Cases>
auto caseWithRawValue(const Cases& allCases, std::string_view raw)
    -> std::optional<std::decay_t<decltype(*std::begin(allCases))>> {
  for (const auto& candidate : allCases) {
    if (rawValue(candidate) == raw) return candidate;
  }
  return std::nullopt;
}

}  // namespace bramblet
