#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "platform/ui/Node.h"

namespace bramblet::ui {

// Text laid out for a width: lines after wrapping, the last one truncated with an ellipsis
// when the line limit or the height offered is reached.
struct TextLines {
  struct Line {
    QString text;
    double width = 0;
  };
  std::vector<Line> lines;
  QSizeF size;
  double lineHeight = 0;
  double ascent = 0;
  bool truncated = false;
};

std::shared_ptr<const TextLines> layoutText(const QString& text, const Environment& env,
                                            const ProposedSize& proposal);

class TextNode : public Node {
 public:
  explicit TextNode(QString text) : text_(std::move(text)) {}
  const QString& text() const { return text_; }
  // The lines a laid-out text view shows.
  static const TextLines* lines(const Placed& self);
  void place(Placed& self, const ProposedSize& proposal,
             const LayoutContext& context) const override;
  void draw(Renderer& renderer, const Placed& self) const override;

 protected:
  QSizeF measure(const ProposedSize& proposal, const EnvironmentPtr& env,
                 const LayoutContext& context) const override;

 private:
  QString text_;
};

}  // namespace bramblet::ui
