#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/PileKindGroup.h"
#include "platform/core/RawValue.h"

namespace bramblet {

class UniformTypes;

// The picture a Trash item is drawn as. Raw values equal the case names; the order of the
// cases is the order in which they are listed everywhere.
enum class PileKind {
  appleCore,
  bananaPeel,
  crumpledPaper,
  document,
  installerBox,
  movie,
  music,
  photo,
  screenshot,
  spreadsheet,
  takeoutBox,
  zipArchive,
  kraftPaper,
  cardboard,
  sodaCan,
  coffeeCup,
  trashBag,
  photoPocket,
  photoCat,
};

inline constexpr std::array<PileKind, 19> allPileKinds{
    PileKind::appleCore,    PileKind::bananaPeel,  PileKind::crumpledPaper, PileKind::document,
    PileKind::installerBox, PileKind::movie,       PileKind::music,         PileKind::photo,
    PileKind::screenshot,   PileKind::spreadsheet, PileKind::takeoutBox,    PileKind::zipArchive,
    PileKind::kraftPaper,   PileKind::cardboard,   PileKind::sodaCan,       PileKind::coffeeCup,
    PileKind::trashBag,     PileKind::photoPocket, PileKind::photoCat,
};

std::string_view rawValue(PileKind kind);

template <>
std::optional<PileKind> fromRawValue<PileKind>(std::string_view raw);

// The picture's asset name: "Pile" + the raw value with its first letter upper-cased.
std::string imageName(PileKind kind);

// The file group the kind counts under (music and archives count as other).
PileKindGroup group(PileKind kind);

// The picture for a Trash entry from its name and whether it is a folder. Uses the desktop's
// file types; the overload takes the type database explicitly.
PileKind classify(std::string_view name, bool isFolder);
PileKind classify(std::string_view name, bool isFolder, const UniformTypes& types);

}  // namespace bramblet
