#pragma once

#include <QColor>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <memory>
#include <vector>

#include "platform/desktop/ImageCrossFade.h"
#include "platform/desktop/StatusItem.h"
#include "platform/observe/Subscription.h"

class QSystemTrayIcon;
class QWindow;

namespace bramblet {

class ColorSchemePortal;

// The status item as a QSystemTrayIcon. On X11 the icon is shown at once whether or not a tray
// runs yet: Qt docks it into an XEmbed tray that starts later only after show(), so there is
// always a button there, without a rectangle until a tray holds it. Elsewhere (a
// StatusNotifierItem host, which Qt never takes up when it starts later) there is a button only
// when a tray exists at construction. Template images take the bar's ink: the tray's own
// foreground colour, else light on a dark bar and dark on a light one, else the desktop's
// colour scheme as `colourScheme` reads it (none: the palette's look). Needs a QApplication.
class TrayStatusItem : public QObject, public StatusItem {
 public:
  // Told once, when the item is made while no tray runs.
  static constexpr const char* noTrayLine =
      "Bramblet: no system tray is running; the panel opens at the pointer.";

  explicit TrayStatusItem(std::shared_ptr<ColorSchemePortal> colourScheme = nullptr);
  ~TrayStatusItem() override;

  bool hasButton() const override { return hasButton_; }
  void setImage(const std::optional<QImage>& image, bool isTemplate) override;
  void crossFadeImage(const std::optional<QImage>& image, bool isTemplate, double seconds) override;
  void setAccessibilityDescription(const std::string& text) override;
  void setAction(std::function<void()> action) override { action_ = std::move(action); }
  // Trays draw no pressed state for their icons, so there is nothing to highlight.
  void setHighlighted(bool) override {}
  std::optional<ScreenRect> buttonFrame() const override;
  std::optional<TrayBar> bar() const override;
  std::optional<ScreenSize> imageSize() const override;
  Appearance appearance() const override;
  QColor ink() const override { return ink_; }
  std::optional<QColor> barColour() const override;
  void whenDrawn(std::function<void()> then) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void showImage();
  // The picture as the tray shows it: tinted when it is a template, an empty square when
  // there is none.
  QImage shownImage() const;
  void showFadeFrame();
  // Reads the ink again and redraws the picture when it changed.
  void updateInk();
  QColor readInk() const;
  bool watchIconWindow();
  void runAfterDrawn();

  std::unique_ptr<QSystemTrayIcon> icon_;
  std::shared_ptr<ColorSchemePortal> portal_;
  Subscription portalChanges_;
  bool hasButton_ = false;
  bool trayAtStart_ = false;
  bool drawn_ = false;
  std::vector<std::function<void()>> afterDrawn_;
  QTimer drawnLimit_;
  std::optional<QImage> image_;
  bool isTemplate_ = false;
  std::function<void()> action_;
  QColor ink_;
  QPointer<QWindow> iconWindow_;
  std::optional<ImageCrossFade> fade_;
  QElapsedTimer fadeClock_;
  QTimer fadeTimer_;
};

}  // namespace bramblet
