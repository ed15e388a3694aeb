#include "shell/can/CanState.h"

#include <array>
#include <utility>

namespace bramblet {
namespace {

constexpr std::array<std::pair<CanState, std::string_view>, 5> rawValues = {{
    {CanState::empty, "empty"},
    {CanState::filling, "filling"},
    {CanState::full, "full"},
    {CanState::overflowing, "overflowing"},
    {CanState::atTheCurb, "atTheCurb"},
}};

}  // namespace

std::string_view rawValue(CanState state) {
  for (const auto& [candidate, raw] : rawValues) {
    if (candidate == state) return raw;
  }
  return {};
}

template <>
std::optional<CanState> fromRawValue<CanState>(std::string_view raw) {
  for (const auto& [state, candidate] : rawValues) {
    if (candidate == raw) return state;
  }
  return std::nullopt;
}

CanState displayed(CanState computed, CanState previous, bool monitorFailed) {
  if (!monitorFailed || computed != CanState::empty) return computed;
  return previous == CanState::empty ? CanState::filling : previous;
}

}  // namespace bramblet
