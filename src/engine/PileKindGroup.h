#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "platform/core/RawValue.h"

namespace bramblet {

// The file group an item counts under in receipts and the list's filter. Raw values are the
// filter chips' labels ("All", "Docs", ...). `all` is the filter that shows everything; no
// item belongs to it.
enum class PileKindGroup { all, docs, images, video, apps, other };

inline constexpr std::array<PileKindGroup, 6> allPileKindGroups{
    PileKindGroup::all,   PileKindGroup::docs, PileKindGroup::images,
    PileKindGroup::video, PileKindGroup::apps, PileKindGroup::other,
};

std::string_view rawValue(PileKindGroup group);

template <>
std::optional<PileKindGroup> fromRawValue<PileKindGroup>(std::string_view raw);

// The group's name on a receipt line ("Documents" for docs); absent for `all`, which is
// never a line.
std::optional<std::string_view> receiptLabel(PileKindGroup group);

}  // namespace bramblet
