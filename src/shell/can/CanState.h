#pragma once

#include <optional>
#include <string_view>

#include "platform/core/RawValue.h"

namespace bramblet {

// The can's look, in the menu bar, in the truck run and in the panel header.
// Raw values equal the case names ("atTheCurb").
enum class CanState { empty, filling, full, overflowing, atTheCurb };

std::string_view rawValue(CanState state);

template <>
std::optional<CanState> fromRawValue<CanState>(std::string_view raw);

// The state to show: a Trash that cannot be read never shows an empty can. When the
// monitor has failed and the computed state is empty, keep the previous look (filling if
// that was empty too).
CanState displayed(CanState computed, CanState previous, bool monitorFailed);

}  // namespace bramblet
