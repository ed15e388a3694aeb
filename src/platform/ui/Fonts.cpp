#include "platform/ui/Fonts.h"

#include <QFontDatabase>
#include <QRawFont>
#include <map>

namespace bramblet::ui::Fonts {
namespace {

std::map<std::string, FontFace>& registry() {
  static std::map<std::string, FontFace> faces;
  return faces;
}

quint16 readU16(const QByteArray& data, int at) {
  return quint16((quint8(data[at]) << 8) | quint8(data[at + 1]));
}

// nameID 6 of the font's "name" table; Windows (UTF-16BE) records first, then Macintosh.
std::string postScriptName(const QRawFont& font) {
  QByteArray table = font.fontTable("name");
  if (table.size() < 6) return {};
  int count = readU16(table, 2);
  int strings = readU16(table, 4);
  std::string mac;
  for (int i = 0; i < count; ++i) {
    int record = 6 + 12 * i;
    if (record + 12 > table.size()) break;
    int platform = readU16(table, record);
    int nameId = readU16(table, record + 6);
    int length = readU16(table, record + 8);
    int offset = strings + readU16(table, record + 10);
    if (nameId != 6 || offset + length > table.size()) continue;
    QByteArray bytes = table.mid(offset, length);
    if (platform == 3 || platform == 0) {
      std::u16string text;
      for (int at = 0; at + 1 < bytes.size(); at += 2) text.push_back(char16_t(readU16(bytes, at)));
      return QString::fromStdU16String(text).toStdString();
    }
    if (platform == 1 && mac.empty()) mac = bytes.toStdString();
  }
  return mac;
}

void registerFile(const std::filesystem::path& file) {
  QString path = QString::fromStdString(file.string());
  int id = QFontDatabase::addApplicationFont(path);
  if (id < 0) return;
  QRawFont raw(path, 12, QFont::PreferNoHinting);
  std::string name = raw.isValid() ? postScriptName(raw) : std::string();
  QStringList families = QFontDatabase::applicationFontFamilies(id);
  if (name.empty() || families.isEmpty()) return;
  QByteArray os2 = raw.fontTable("OS/2");
  int weight = os2.size() >= 6 ? readU16(os2, 4) : 400;  // usWeightClass
  registry()[name] =
      FontFace{families.first(), raw.styleName(), weight, raw.style() != QFont::StyleNormal};
}

// Builds of IBM Plex Mono differ in their PostScript names; accept either spelling.
const std::map<std::string, std::string>& aliases() {
  static const std::map<std::string, std::string> table = {
      {"IBMPlexMono", "IBMPlexMono-Regular"},        {"IBMPlexMono-Regular", "IBMPlexMono"},
      {"IBMPlexMono-Medm", "IBMPlexMono-Medium"},    {"IBMPlexMono-Medium", "IBMPlexMono-Medm"},
      {"IBMPlexMono-SmBld", "IBMPlexMono-SemiBold"}, {"IBMPlexMono-SemiBold", "IBMPlexMono-SmBld"},
  };
  return table;
}

}  // namespace

int registerBundled(const Resources& resources) {
  int registered = 0;
  for (const char* extension : {"otf", "ttf"}) {
    for (const auto& file : resources.urls(extension, "fonts")) {
      std::size_t before = registry().size();
      registerFile(file);
      if (registry().size() > before) ++registered;
    }
  }
  return registered;
}

std::optional<FontFace> face(const std::string& name) {
  const auto& faces = registry();
  if (auto found = faces.find(name); found != faces.end()) return found->second;
  if (auto alias = aliases().find(name); alias != aliases().end()) {
    if (auto found = faces.find(alias->second); found != faces.end()) return found->second;
  }
  return std::nullopt;
}

QString systemFamily() { return QStringLiteral("Inter"); }

std::optional<VerticalMetrics> verticalMetrics(const QFont& font) {
  QRawFont raw = QRawFont::fromFont(font);
  QByteArray hhea = raw.fontTable("hhea");
  QByteArray head = raw.fontTable("head");
  if (hhea.size() < 10 || head.size() < 20) return std::nullopt;
  double unitsPerEm = readU16(head, 18);
  if (unitsPerEm <= 0) return std::nullopt;
  auto em = [&](int at) { return double(qint16(readU16(hhea, at))) / unitsPerEm; };
  return VerticalMetrics{em(4), -em(6), em(8)};
}

}  // namespace bramblet::ui::Fonts
