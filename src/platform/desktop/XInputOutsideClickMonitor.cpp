#include "platform/desktop/XInputOutsideClickMonitor.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <deque>

#include "platform/desktop/X11RawClicks.h"

namespace bramblet {

namespace {
// How long the application's own copy of a press may take to arrive through Qt's connection.
constexpr int confirmMilliseconds = 120;
}  // namespace

// Remembers the time stamps of the presses that reached any window of the application.
class XInputOutsideClickMonitor::OwnPresses : public QObject {
 public:
  explicit OwnPresses(QObject* parent) : QObject(parent) { qApp->installEventFilter(this); }

  bool contains(unsigned long time) const {
    return std::find(times_.begin(), times_.end(), time) != times_.end();
  }

 protected:
  bool eventFilter(QObject* target, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonPress && target->isWindowType()) {
      times_.push_back(static_cast<QMouseEvent*>(event)->timestamp());
      if (times_.size() > 32) times_.pop_front();
    }
    return false;
  }

 private:
  std::deque<unsigned long> times_;
};

XInputOutsideClickMonitor::XInputOutsideClickMonitor() = default;

XInputOutsideClickMonitor::~XInputOutsideClickMonitor() { stop(); }

Subscription XInputOutsideClickMonitor::install(std::function<void()> handler) {
  auto subscription = slot_.set(std::move(handler), [this] { stop(); });
  if (!context_) start();
  return subscription;
}

void XInputOutsideClickMonitor::start() {
  context_ = std::make_unique<QObject>();
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 && x11->display()) {
    clicks_ = X11RawClicks::open(qEnvironmentVariable("DISPLAY").toStdString());
  }
  if (clicks_) {
    ownPresses_ = new OwnPresses(context_.get());
    notifier_ = std::make_unique<QSocketNotifier>(clicks_->fileDescriptor(), QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, context_.get(),
                     [this] { readPresses(); });
    // Under XWayland the X server sees no clicks in Wayland windows; losing the focus to one
    // is all that tells of them.
    if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) return;
  }
  watchActivation();
}

void XInputOutsideClickMonitor::watchActivation() {
  QObject::connect(qApp, &QGuiApplication::applicationStateChanged, context_.get(),
                   [this](Qt::ApplicationState state) {
                     if (state != Qt::ApplicationActive) slot_.call();
                   });
}

// Everything of the watch goes at once, its pending press checks and connections with it: left
// for a later turn they would call a new watch's handler, or this object once it is gone. Also
// called from inside a handler run by one of those checks or connections, which Qt allows: a
// timer or connection keeps its own callback while it runs, and only skips it once its context
// is deleted.
void XInputOutsideClickMonitor::stop() {
  notifier_.reset();
  context_.reset();
  ownPresses_ = nullptr;
  clicks_.reset();
}

void XInputOutsideClickMonitor::readPresses() {
  if (!clicks_) return;
  for (const auto& press : clicks_->takePresses()) {
    if (press.button != 1 && press.button != 3) continue;
    QTimer::singleShot(confirmMilliseconds, context_.get(), [this, time = press.time] {
      if (ownPresses_ && !ownPresses_->contains(time)) slot_.call();
    });
  }
}

}  // namespace bramblet
