#pragma once

#include <QObject>
#include <QTimer>

#include "platform/desktop/TitledWindow.h"

namespace bramblet {

namespace ui {
class Host;
}

// The titled window behaviour on a view host made with the titled chrome (not yet shown; it
// must outlive this object). The host's fixed size stays the window's size.
class QtTitledWindow : public QObject, public TitledWindow {
 public:
  explicit QtTitledWindow(ui::Host& host);

  void setTitle(const std::string& title) override;
  void present() override;
  void close() override;
  bool isVisible() const override;
  void setOnClose(std::function<void()> action) override { onClose_ = std::move(action); }
  void setOnBecameActive(std::function<void()> action) override {
    onBecameActive_ = std::move(action);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void centreOnThePointersScreen();

  ui::Host& host_;
  std::function<void()> onClose_;
  std::function<void()> onBecameActive_;
  // How long the desktop may take to activate the window before the user is asked to look.
  QTimer activationGrace_;
};

}  // namespace bramblet
