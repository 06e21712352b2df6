#include "platform/heap_tuning.h"

#include <cstdlib>  // defines __GLIBC__ where the C library is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace pb {

void KeepLargeBlocksInTheirOwnMappings() {
#if defined(__GLIBC__)
  // The allocator's own starting threshold; setting it ends the raising.
  constexpr int kOwnMappingFromBytes = 128 * 1024;
  // Setting the threshold also fixes how much free space the top of the heap may keep, at 128 KB by
  // default: the frames' own allocations would then shrink and grow the heap several times a frame.
  constexpr int kKeptAtTheTopBytes = 4 * 1024 * 1024;
  mallopt(M_MMAP_THRESHOLD, kOwnMappingFromBytes);
  mallopt(M_TRIM_THRESHOLD, kKeptAtTheTopBytes);
#endif
}

}  // namespace pb
