#include "platform/ui/TextNode.h"

#include <QFontMetricsF>
#include <QStaticText>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/ui/Renderer.h"
#include "platform/ui/Surface.h"
#include "platform/ui/ViewState.h"

namespace bramblet::ui {
namespace {

QFont textFont(const Environment& env) {
  QFont font = env.font.qfont();
  if (env.tracking != 0) font.setLetterSpacing(QFont::AbsoluteSpacing, env.tracking);
  return font;
}

Qt::TextElideMode elideMode(TruncationMode mode) {
  switch (mode) {
    case TruncationMode::head:
      return Qt::ElideLeft;
    case TruncationMode::middle:
      return Qt::ElideMiddle;
    case TruncationMode::tail:
      break;
  }
  return Qt::ElideRight;
}

// Lines of one paragraph wrapped at word boundaries (anywhere inside a word too long).
void wrapParagraph(const QString& paragraph, const QFont& font, std::optional<double> width,
                   std::vector<std::pair<QString, double>>& out) {
  if (paragraph.isEmpty()) {
    out.emplace_back(QString(), 0.0);
    return;
  }
  QTextLayout layout(paragraph, font, const_cast<QImage*>(&Surface::measuringDevice()));
  QTextOption option;
  option.setUseDesignMetrics(true);
  option.setWrapMode(width ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
  layout.setTextOption(option);
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width ? *width : 1e9);
    QString text = paragraph.mid(line.textStart(), line.textLength());
    while (text.endsWith(' ')) text.chop(1);  // trailing spaces at a wrap take no room
    out.emplace_back(text, line.naturalTextWidth());
  }
  layout.endLayout();
}

// The inked pieces of a line with digits set in cells as wide as the font's widest digit
// (Qt 6.4 cannot ask the font for its tabular figures). Each piece is drawn at `x`.
struct Piece {
  QString text;
  double x = 0;
};

double widestDigit(const QFontMetricsF& metrics) {
  double widest = 0;
  for (char digit = '0'; digit <= '9'; ++digit) {
    widest = std::max(widest, metrics.horizontalAdvance(QChar(digit)));
  }
  return widest;
}

std::vector<Piece> tabularPieces(const QString& line, const QFontMetricsF& metrics, double* width) {
  std::vector<Piece> pieces;
  double cell = widestDigit(metrics);
  double x = 0;
  int start = 0;
  auto flush = [&](int end) {
    if (end <= start) return;
    QString run = line.mid(start, end - start);
    pieces.push_back({run, x});
    x += metrics.horizontalAdvance(run);
  };
  for (int i = 0; i < line.size(); ++i) {
    if (!line[i].isDigit()) continue;
    flush(i);
    double advance = metrics.horizontalAdvance(line[i]);
    pieces.push_back({QString(line[i]), x + (cell - advance) / 2});
    x += cell;
    start = i + 1;
  }
  flush(int(line.size()));
  if (width) *width = x;
  return pieces;
}

std::shared_ptr<const TextLines> compute(const QString& text, const Environment& env,
                                         const ProposedSize& proposal) {
  QFont font = textFont(env);
  QFontMetricsF metrics(font, &Surface::measuringDevice());
  auto result = std::make_shared<TextLines>();
  result->lineHeight = env.font.lineHeight();
  result->ascent = env.font.ascent();
  double step = result->lineHeight + env.lineSpacing;
  std::optional<double> width;
  if (proposal.width && std::isfinite(*proposal.width)) width = std::max(0.0, *proposal.width);
  std::size_t maxLines = env.lineLimit ? std::size_t(std::max(1, *env.lineLimit)) : SIZE_MAX;
  if (proposal.height && std::isfinite(*proposal.height)) {
    double fitting = std::floor((*proposal.height + env.lineSpacing + 0.01) / step);
    maxLines = std::min(maxLines, std::size_t(std::max(1.0, fitting)));
  }

  std::vector<std::pair<QString, double>> wrapped;
  std::vector<int> starts;  // where each wrapped line starts in `text`
  int offset = 0;
  for (const QString& paragraph : text.split('\n')) {
    std::size_t before = wrapped.size();
    wrapParagraph(paragraph, font, width, wrapped);
    int cursor = offset;
    for (std::size_t i = before; i < wrapped.size(); ++i) {
      int found = text.indexOf(wrapped[i].first, cursor);
      starts.push_back(found < 0 ? cursor : found);
      cursor = starts.back() + int(wrapped[i].first.size());
    }
    offset += int(paragraph.size()) + 1;
  }

  if (wrapped.size() > maxLines ||
      (width && maxLines == 1 && wrapped.size() == 1 && wrapped[0].second > *width + 0.01)) {
    wrapped.resize(maxLines);
    QString rest = text.mid(starts[maxLines - 1]);
    rest.replace('\n', ' ');
    double room = width.value_or(metrics.horizontalAdvance(rest));
    QString elided = metrics.elidedText(rest, elideMode(env.truncation), room);
    wrapped.back() = {elided, metrics.horizontalAdvance(elided)};
    result->truncated = true;
  }
  double widest = 0;
  for (auto& [line, lineWidth] : wrapped) {
    if (env.monospacedDigits) tabularPieces(line, metrics, &lineWidth);
    widest = std::max(widest, lineWidth);
    result->lines.push_back({line, lineWidth});
  }
  double count = double(result->lines.size());
  result->size = QSizeF(std::ceil(widest * 64) / 64,
                        count * result->lineHeight + (count - 1) * env.lineSpacing);
  return result;
}

struct CacheKey {
  QString text;
  QString font;
  std::optional<double> width, height;
  std::optional<int> lineLimit;
  int truncation;
  double lineSpacing, tracking, size;
  bool monospacedDigits;
  bool operator==(const CacheKey&) const = default;
};

struct CacheKeyHash {
  std::size_t operator()(const CacheKey& key) const {
    std::size_t hash = qHash(key.text) ^ (qHash(key.font) << 1);
    hash ^= std::hash<double>()(key.width.value_or(-1)) + 0x9e3779b9 + (hash << 6);
    hash ^= std::hash<double>()(key.height.value_or(-1)) + 0x9e3779b9 + (hash << 6);
    hash ^= std::hash<double>()(key.size) + std::size_t(key.lineLimit.value_or(-1)) * 31;
    return hash;
  }
};

constexpr std::size_t kCacheLimit = 2048;

// Shaped glyph runs of recently drawn lines: shaping dominates drawing text otherwise.
const QStaticText& staticText(const QString& text, const QFont& font) {
  static std::unordered_map<QString, QStaticText> cache;
  QString key =
      font.key() + QChar(0x1F) + QString::number(font.letterSpacing()) + QChar(0x1F) + text;
  if (auto found = cache.find(key); found != cache.end()) return found->second;
  if (cache.size() >= kCacheLimit) cache.clear();
  QStaticText shaped(text);
  shaped.setTextFormat(Qt::PlainText);
  shaped.setTextOption(QTextOption(Qt::AlignLeft | Qt::AlignTop));
  shaped.prepare(QTransform(), font);
  return cache.emplace(std::move(key), std::move(shaped)).first->second;
}

}  // namespace

std::shared_ptr<const TextLines> layoutText(const QString& text, const Environment& env,
                                            const ProposedSize& proposal) {
  // Layout of the same text for the same offer repeats every frame; keep recent results.
  static std::unordered_map<CacheKey, std::shared_ptr<const TextLines>, CacheKeyHash> cache;
  CacheKey key{text,
               env.font.qfont().key(),
               proposal.width,
               proposal.height,
               env.lineLimit,
               int(env.truncation),
               env.lineSpacing,
               env.tracking,
               env.font.size(),
               env.monospacedDigits};
  if (auto found = cache.find(key); found != cache.end()) return found->second;
  if (cache.size() >= kCacheLimit) cache.clear();
  return cache.emplace(std::move(key), compute(text, env, proposal)).first->second;
}

QSizeF TextNode::measure(const ProposedSize& proposal, const EnvironmentPtr& env,
                         const LayoutContext&) const {
  return layoutText(text_, *env, proposal)->size;
}

namespace {

// What a laid-out text draws: its lines in its ink (mid-way through a change, say).
struct Presented {
  std::shared_ptr<const TextLines> lines;
  QColor ink;
};

}  // namespace

void TextNode::place(Placed& self, const ProposedSize& proposal,
                     const LayoutContext& context) const {
  QColor ink = self.env->foreground.resolve(*self.env);
  if (context.state) {
    ink = context.state->animateColor(self.id, "ink", ink, context.changeAnimation());
  }
  self.payload =
      std::make_shared<const Presented>(Presented{layoutText(text_, *self.env, proposal), ink});
}

const TextLines* TextNode::lines(const Placed& self) {
  if (!self.payload || !dynamic_cast<const TextNode*>(self.node)) return nullptr;
  return std::static_pointer_cast<const Presented>(self.payload)->lines.get();
}

void TextNode::draw(Renderer& renderer, const Placed& self) const {
  if (!self.payload) return;
  const auto& presented = *std::static_pointer_cast<const Presented>(self.payload);
  const TextLines* lines = presented.lines.get();
  if (!lines || lines->lines.empty()) return;
  const Environment& env = *self.env;
  QPainter& painter = renderer.painter();
  painter.save();
  QFont font = textFont(env);
  QTransform transform = painter.worldTransform();
  // Under a plain scale, glyphs are set at the device size with an identity transform:
  // Qt's transformed-glyph path is several times slower and gives the same advances. A
  // mirroring or vanishing scale has no font size of its own and takes that path.
  bool direct = transform.type() <= QTransform::TxScale && transform.m11() == transform.m22() &&
                transform.m11() > 0;
  if (direct) {
    double scale = transform.m11();
    font.setPointSizeF(env.font.size() * scale);
    if (env.tracking != 0) font.setLetterSpacing(QFont::AbsoluteSpacing, env.tracking * scale);
    painter.resetTransform();
  }
  painter.setFont(font);
  painter.setPen(presented.ink);
  painter.setOpacity(renderer.opacity());
  double baseline = self.frame.y() + lines->ascent;
  for (const TextLines::Line& line : lines->lines) {
    double x = self.frame.x();
    if (env.textAlignment == TextAlignment::center) x += (self.frame.width() - line.width) / 2;
    if (env.textAlignment == TextAlignment::trailing) x += self.frame.width() - line.width;
    QPointF origin(x, baseline - lines->ascent);
    if (env.monospacedDigits) {
      QFontMetricsF metrics(textFont(env), &Surface::measuringDevice());
      for (const Piece& piece : tabularPieces(line.text, metrics, nullptr)) {
        QPointF at = origin + QPointF(piece.x, 0);
        painter.drawStaticText(direct ? transform.map(at) : at, staticText(piece.text, font));
      }
    } else {
      painter.drawStaticText(direct ? transform.map(origin) : origin, staticText(line.text, font));
    }
    baseline += lines->lineHeight + env.lineSpacing;
  }
  painter.restore();
}

}  // namespace bramblet::ui
