#include "platform/core/FreedMemory.h"

#include <malloc.h>

namespace bramblet::FreedMemory {

void release() { malloc_trim(0); }

}  // namespace bramblet::FreedMemory
