#pragma once

#include <QObject>
#include <memory>

#include "platform/desktop/CallbackList.h"
#include "platform/desktop/Screens.h"

class QScreen;

namespace bramblet {

// Screens from QGuiApplication. Needs the application object.
class QtScreens : public Screens {
 public:
  QtScreens();
  ~QtScreens() override;

  std::vector<ScreenInfo> screens() const override;
  ScreenPoint mouseLocation() const override;
  Subscription onChange(std::function<void()> callback) override;

 private:
  void watch(QScreen* screen);

  std::unique_ptr<QObject> context_;  // disconnects everything when it goes
  CallbackList<> changes_;
};

}  // namespace bramblet
