#pragma once

#include <QObject>
#include <functional>
#include <memory>

class QSocketNotifier;

namespace bramblet {

// SIGINT (Ctrl-C) and SIGTERM as calls on the main thread: the signal handler only writes a
// byte to a pipe the event loop watches. One at a time per process. Needs the application
// object.
class TerminationSignals : public QObject {
 public:
  explicit TerminationSignals(std::function<void()> onSignal);
  ~TerminationSignals() override;

 private:
  std::function<void()> onSignal_;
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace bramblet
