#include "platform/desktop/QtRunLoop.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <chrono>
#include <cmath>

namespace bramblet {

QtRunLoop::QtRunLoop() : context_(std::make_unique<QObject>()) {}

QtRunLoop::~QtRunLoop() = default;

void QtRunLoop::post(std::function<void()> fn) {
  QMetaObject::invokeMethod(context_.get(), std::move(fn), Qt::QueuedConnection);
}

TimerHandle QtRunLoop::schedule(double intervalSeconds, bool repeating, std::function<void()> fn) {
  auto state = std::make_shared<TimerHandle::State>();
  auto* timer = new QTimer(context_.get());
  // Animation clocks tick at 1/60 s: coarse timers would jitter by several milliseconds.
  timer->setTimerType(Qt::PreciseTimer);
  timer->setSingleShot(!repeating);
  timer->setInterval(int(std::lround(std::max(0.0, intervalSeconds) * 1000)));
  QObject::connect(timer, &QTimer::timeout, timer, [timer, state, repeating, fn = std::move(fn)] {
    if (state->finished) return;
    if (!repeating) state->finished = true;
    fn();
    if (!repeating) timer->deleteLater();
  });
  // deleteLater: the handle may be invalidated from inside the timer's own callback.
  state->onCancel = [guard = QPointer<QTimer>(timer)] {
    if (guard) {
      guard->stop();
      guard->deleteLater();
    }
  };
  timer->start();
  return TimerHandle(state);
}

double QtRunLoop::now() const {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace bramblet
