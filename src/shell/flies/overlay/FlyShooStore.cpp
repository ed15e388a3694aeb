#include "shell/flies/overlay/FlyShooStore.h"

namespace bramblet {

bool FlyShooStore::isShooed(Date now) const {
  const auto at = shooedAt();
  return at && *at <= now && calendar.isSameDay(*at, now);
}

}  // namespace bramblet
