#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/PileKind.h"
#include "platform/core/RawValue.h"

namespace bramblet {

// One hand-made composition of the pile: where pictures sit and where the soft shadows under
// the heap lie. The three compositions ship in the "PileLayouts.json" resource.
struct PileLayout {
  // The composition for a fill level of the can.
  enum class Name { few, full, overflowing };

  struct Slot {
    PileKind kind = PileKind::crumpledPaper;  // the picture that suits this spot
    double cx = 0;                            // centre, y downwards from the top-left
    double cy = 0;
    double size = 0;      // side of the square picture
    double rotation = 0;  // degrees, clockwise on screen
    bool filler = false;  // decorative: always drawn with its own kind, never holds an item

    friend bool operator==(const Slot&, const Slot&) = default;
  };

  // The bounding box of an ellipse.
  struct Oval {
    double x = 0;
    double y = 0;
    double w = 0;
    double h = 0;

    friend bool operator==(const Oval&, const Oval&) = default;
  };

  struct Shadows {
    std::optional<Oval> main;
    std::vector<Oval> contacts;

    friend bool operator==(const Shadows&, const Shadows&) = default;
  };

  using Dictionary = std::map<std::string, PileLayout, std::less<>>;

  double width = 0;
  double height = 0;
  std::optional<Oval> shadow;  // under the whole heap
  std::vector<Oval> contactShadows;
  std::vector<Slot> slots;  // a slot's index is its identity

  friend bool operator==(const PileLayout&, const PileLayout&) = default;

  // The layouts file read once per process, on first use; empty when it is missing or bad.
  static const Dictionary& all();
  // The entry of `all` for the name; absent when the file lacks it.
  static std::optional<PileLayout> named(Name name);
  // The whole file or nothing: any member that is not a valid layout rejects it.
  static std::optional<Dictionary> decode(std::string_view bytes);

  std::vector<Slot> realSlots() const;
  bool hasFiller() const;
  // The shadows under the slots that hold an item (indices into `slots`).
  Shadows shadows(const std::set<std::size_t>& occupied) const;
};

std::string_view rawValue(PileLayout::Name name);

template <>
std::optional<PileLayout::Name> fromRawValue<PileLayout::Name>(std::string_view raw);

}  // namespace bramblet
