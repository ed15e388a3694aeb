#include "platform/observe/Publisher.h"

namespace bramblet {

Publisher<double> timerPublisher(RunLoop& loop, double intervalSeconds) {
  RunLoop* target = &loop;
  return Publisher<double>([target, intervalSeconds](Publisher<double>::Receiver receive) {
    auto timer = std::make_shared<TimerHandle>(
        target->schedule(intervalSeconds, true, [target, receive] { receive(target->now()); }));
    return Subscription([timer] { timer->invalidate(); });
  });
}

}  // namespace bramblet
