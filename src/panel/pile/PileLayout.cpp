#include "panel/pile/PileLayout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "panel/pile/PileLayoutsFile.h"
#include "platform/core/BoundedJson.h"

namespace bramblet {

namespace {

using json = nlohmann::json;

// The file nests four deep (file, layout, list, slot); anything deeper is not a layouts file.
constexpr int maxDepth = 8;

constexpr std::array allNames{PileLayout::Name::few, PileLayout::Name::full,
                              PileLayout::Name::overflowing};

// Each reader answers none for a value of the wrong type; a number must fit a double.
std::optional<double> number(const json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end() || !found->is_number()) return std::nullopt;
  const double value = found->get<double>();
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<bool> boolean(const json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end() || !found->is_boolean()) return std::nullopt;
  return found->get<bool>();
}

std::optional<PileLayout::Oval> oval(const json& value) {
  if (!value.is_object()) return std::nullopt;
  const auto x = number(value, "x"), y = number(value, "y");
  const auto w = number(value, "w"), h = number(value, "h");
  if (!x || !y || !w || !h) return std::nullopt;
  return PileLayout::Oval{*x, *y, *w, *h};
}

std::optional<PileLayout::Slot> slot(const json& value) {
  if (!value.is_object()) return std::nullopt;
  const auto kindText = value.find("kind");
  if (kindText == value.end() || !kindText->is_string()) return std::nullopt;
  const auto kind = fromRawValue<PileKind>(kindText->get_ref<const std::string&>());
  const auto cx = number(value, "cx"), cy = number(value, "cy");
  const auto size = number(value, "size"), rotation = number(value, "rotation");
  const auto filler = boolean(value, "filler");
  if (!kind || !cx || !cy || !size || !rotation || !filler) return std::nullopt;
  return PileLayout::Slot{*kind, *cx, *cy, *size, *rotation, *filler};
}

// A required array of which every element reads; none when it is absent, null or any element
// does not read.
template <class Read>
auto list(const json& object, const char* key, Read read)
    -> std::optional<std::vector<typename decltype(read(object))::value_type>> {
  const auto found = object.find(key);
  if (found == object.end() || !found->is_array()) return std::nullopt;
  std::vector<typename decltype(read(object))::value_type> values;
  values.reserve(found->size());
  for (const auto& element : *found) {
    auto value = read(element);
    if (!value) return std::nullopt;
    values.push_back(*value);
  }
  return values;
}

std::optional<PileLayout> layout(const json& value) {
  if (!value.is_object()) return std::nullopt;
  PileLayout result;
  const auto width = number(value, "width"), height = number(value, "height");
  if (!width || !height) return std::nullopt;
  result.width = *width;
  result.height = *height;
  // An absent or null shadow is none; anything else must be an oval.
  if (const auto shadow = value.find("shadow"); shadow != value.end() && !shadow->is_null()) {
    result.shadow = oval(*shadow);
    if (!result.shadow) return std::nullopt;
  }
  auto contacts = list(value, "contactShadows", oval);
  auto slots = list(value, "slots", slot);
  if (!contacts || !slots) return std::nullopt;
  result.contactShadows = std::move(*contacts);
  result.slots = std::move(*slots);
  return result;
}

// The oval among `ovals` whose centre x is nearest `x`; the first of equally near ones.
const PileLayout::Oval& nearestOval(const std::vector<PileLayout::Oval>& ovals, double x) {
  return *std::min_element(ovals.begin(), ovals.end(), [x](const auto& a, const auto& b) {
    return std::abs(a.x + a.w / 2 - x) < std::abs(b.x + b.w / 2 - x);
  });
}

struct Span {
  double min = std::numeric_limits<double>::infinity();
  double max = -std::numeric_limits<double>::infinity();

  void include(const PileLayout::Slot& slot) {
    min = std::min(min, slot.cx - slot.size / 2);
    max = std::max(max, slot.cx + slot.size / 2);
  }
};

}  // namespace

std::optional<PileLayout::Dictionary> PileLayout::decode(std::string_view bytes) {
  try {
    const json file = BoundedJson::parse(bytes, maxDepth);
    if (!file.is_object()) return std::nullopt;
    Dictionary layouts;
    for (const auto& [name, value] : file.items()) {
      auto decoded = layout(value);
      if (!decoded) return std::nullopt;
      layouts.insert_or_assign(name, std::move(*decoded));
    }
    return layouts;
  } catch (const std::exception&) {
    // Nothing above should throw; a file that makes it throw is as unusable as a bad one.
    return std::nullopt;
  }
}

const PileLayout::Dictionary& PileLayout::all() {
  static const Dictionary layouts = [] {
    const auto bytes = readPileLayoutsFile();
    if (!bytes) return Dictionary{};
    return decode(*bytes).value_or(Dictionary{});
  }();
  return layouts;
}

std::optional<PileLayout> PileLayout::named(Name name) {
  const auto& layouts = all();
  const auto found = layouts.find(rawValue(name));
  if (found == layouts.end()) return std::nullopt;
  return found->second;
}

std::vector<PileLayout::Slot> PileLayout::realSlots() const {
  std::vector<Slot> real;
  std::copy_if(slots.begin(), slots.end(), std::back_inserter(real),
               [](const Slot& slot) { return !slot.filler; });
  return real;
}

bool PileLayout::hasFiller() const {
  return std::any_of(slots.begin(), slots.end(), [](const Slot& slot) { return slot.filler; });
}

PileLayout::Shadows PileLayout::shadows(const std::set<std::size_t>& occupied) const {
  std::set<std::size_t> held;
  std::copy_if(occupied.begin(), occupied.end(), std::inserter(held, held.end()),
               [this](std::size_t index) { return index < slots.size(); });
  if (held.empty()) return {};
  if (hasFiller()) return {shadow, contactShadows};

  Shadows result;
  for (const std::size_t index : held) {
    const Slot& slot = slots[index];
    result.contacts.push_back(
        contactShadows.empty()
            ? Oval{slot.cx - 0.3 * slot.size, slot.cy + 0.32 * slot.size, 0.6 * slot.size, 6}
            : nearestOval(contactShadows, slot.cx));
  }
  if (held.size() < 2 || !shadow) return result;
  Span all, occupiedSpan;
  for (const Slot& slot : slots) {
    if (!slot.filler) all.include(slot);
  }
  for (const std::size_t index : held) occupiedSpan.include(slots[index]);
  const double x = occupiedSpan.min + (shadow->x - all.min);
  const double width = occupiedSpan.max - (all.max - (shadow->x + shadow->w)) - x;
  // The empty part of the heap can span more than the designed shadow: then there is none.
  if (width > 0) result.main = Oval{x, shadow->y, width, shadow->h};
  return result;
}

std::string_view rawValue(PileLayout::Name name) {
  switch (name) {
    case PileLayout::Name::few:
      return "few";
    case PileLayout::Name::full:
      return "full";
    case PileLayout::Name::overflowing:
      return "overflowing";
  }
  return {};
}

template <>
std::optional<PileLayout::Name> fromRawValue<PileLayout::Name>(std::string_view raw) {
  return caseWithRawValue(allNames, raw);
}

}  // namespace bramblet
