#include "engine/gfx/LargeAllocations.h"

#include <cstdlib>
#include <mutex>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

namespace {
constexpr int kSeparateFrom = 1 << 20;
}

void keepLargeAllocationsSeparate() {
    static std::once_flag once;
    std::call_once(once, [] {
#if defined(__GLIBC__)
        // Setting the threshold also stops glibc from moving it.
        if (!std::getenv("MALLOC_MMAP_THRESHOLD_")) {
            mallopt(M_MMAP_THRESHOLD, kSeparateFrom);
        }
#endif
    });
}

}  // namespace engine
