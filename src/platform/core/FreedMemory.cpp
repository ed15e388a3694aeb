#include "platform/core/FreedMemory.h"

#include <malloc.h>

namespace bramblet::FreedMemory {

void release() { malloc_trim(0); }

void fixThresholds() {
  mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
  mallopt(M_TRIM_THRESHOLD, 256 * 1024);
}

}  // namespace bramblet::FreedMemory
