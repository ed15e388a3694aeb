#pragma once

#include <QObject>
#include <memory>

#include "platform/desktop/StatusItem.h"

class QSystemTrayIcon;

namespace bramblet {

// The status item as a QSystemTrayIcon. Whether there is a button is decided once, at
// construction, by whether the desktop has a tray then. Needs a QApplication.
class TrayStatusItem : public QObject, public StatusItem {
 public:
  TrayStatusItem();
  ~TrayStatusItem() override;

  bool hasButton() const override { return hasButton_; }
  void setImage(const std::optional<QImage>& image, bool isTemplate) override;
  void setAccessibilityDescription(const std::string& text) override;
  void setAction(std::function<void()> action) override { action_ = std::move(action); }
  // Trays draw no pressed state for their icons, so there is nothing to highlight.
  void setHighlighted(bool) override {}
  std::optional<ScreenRect> buttonFrame() const override;
  std::optional<ScreenSize> imageSize() const override;
  Appearance appearance() const override { return currentAppearance(); }

 private:
  void showImage();

  std::unique_ptr<QSystemTrayIcon> icon_;
  bool hasButton_ = false;
  std::optional<QImage> image_;
  bool isTemplate_ = false;
  std::function<void()> action_;
};

}  // namespace bramblet
