#include "engine/PileKind.h"

#include <algorithm>
#include <initializer_list>

#include "platform/core/UniformTypes.h"

namespace bramblet {

namespace {

struct KindInfo {
  std::string_view raw;
  PileKindGroup group;
};

using G = PileKindGroup;

// Indexed by the enumeration's value, in declaration order.
constexpr KindInfo kindTable[] = {
    {"appleCore", G::other},  {"bananaPeel", G::other},  {"crumpledPaper", G::other},
    {"document", G::docs},    {"installerBox", G::apps}, {"movie", G::video},
    {"music", G::other},      {"photo", G::images},      {"screenshot", G::images},
    {"spreadsheet", G::docs}, {"takeoutBox", G::other},  {"zipArchive", G::other},
    {"kraftPaper", G::other}, {"cardboard", G::other},   {"sodaCan", G::other},
    {"coffeeCup", G::other},  {"trashBag", G::other},    {"photoPocket", G::images},
    {"photoCat", G::images},
};
static_assert(std::size(kindTable) == allPileKinds.size());

const KindInfo& info(PileKind kind) { return kindTable[static_cast<std::size_t>(kind)]; }

// The text after the last dot of the name's last path component; empty when there is none,
// when the name ends in a dot, or when the only dot starts the name (".profile").
std::string lowerCasedExtension(std::string_view name) {
  while (name.size() > 1 && name.back() == '/') name.remove_suffix(1);
  if (auto slash = name.rfind('/'); slash != std::string_view::npos) name.remove_prefix(slash + 1);
  auto dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return {};
  std::string extension(name.substr(dot + 1));
  std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) {
    return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  });
  return extension;
}

bool isOneOf(std::string_view extension, std::initializer_list<std::string_view> list) {
  return std::find(list.begin(), list.end(), extension) != list.end();
}

}  // namespace

std::string_view rawValue(PileKind kind) { return info(kind).raw; }

template <>
std::optional<PileKind> fromRawValue<PileKind>(std::string_view raw) {
  return caseWithRawValue(allPileKinds, raw);
}

std::string imageName(PileKind kind) {
  std::string name = "Pile";
  name += rawValue(kind);
  name[4] = static_cast<char>(name[4] - 'a' + 'A');  // every raw value starts in lower case
  return name;
}

PileKindGroup group(PileKind kind) { return info(kind).group; }

PileKind classify(std::string_view name, bool isFolder) {
  return classify(name, isFolder, UniformTypes::system());
}

PileKind classify(std::string_view name, bool isFolder, const UniformTypes& types) {
  if (isFolder) return PileKind::cardboard;
  const std::string extension = lowerCasedExtension(name);
  if (name.starts_with("Screenshot") || name.starts_with("Screen Shot")) {
    return PileKind::screenshot;
  }
  const auto type = types.typeForExtension(extension);
  if (!type) return extension.empty() ? PileKind::crumpledPaper : PileKind::takeoutBox;

  // Later rules only see what earlier ones left: a spreadsheet that is also text stays a
  // spreadsheet, an archive is never a document.
  using F = TypeFamily;
  if (isOneOf(extension, {"dmg", "pkg", "app", "mpkg"})) return PileKind::installerBox;
  if (type->conformsTo(F::archive) || isOneOf(extension, {"zip", "rar", "7z", "tar", "gz"})) {
    return PileKind::zipArchive;
  }
  if (type->conformsTo(F::movie) || type->conformsTo(F::video)) return PileKind::movie;
  if (type->conformsTo(F::audio)) return PileKind::music;
  if (type->conformsTo(F::image)) return PileKind::photo;
  if (type->conformsTo(F::spreadsheet) || isOneOf(extension, {"csv", "numbers", "xlsx", "xls"})) {
    return PileKind::spreadsheet;
  }
  if (type->conformsTo(F::text) || type->conformsTo(F::pdf) || type->conformsTo(F::presentation)) {
    return PileKind::document;
  }
  if (isOneOf(extension, {"doc", "docx", "pages", "key", "rtf", "md"})) return PileKind::document;
  return PileKind::takeoutBox;
}

}  // namespace bramblet
