#include "app/support/HeapSettings.h"

#include "engine/core/Log.h"

#include <malloc.h>

namespace lh {

bool HeapSettings::apply() {
  // Setting the threshold by hand also turns off glibc's raising of it.
  if (mallopt(M_MMAP_THRESHOLD, int(kOwnMappingBytes)) != 1) {
    log::warn("memory: the allocator kept its own threshold for mapped blocks");
    return false;
  }
  return true;
}

}  // namespace lh
