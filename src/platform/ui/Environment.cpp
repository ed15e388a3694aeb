#include "platform/ui/Environment.h"

namespace bramblet::ui {

EnvironmentPtr share(Environment env) {
  static std::uint64_t next = 0;
  env.serial = ++next;
  return std::make_shared<const Environment>(std::move(env));
}

}  // namespace bramblet::ui
