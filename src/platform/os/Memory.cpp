#include "platform/os/Memory.h"

#include <cstdlib> // says which C library this is

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace os {

namespace {

// Freed memory the process keeps before it gives any back.
constexpr int kKeptBytes = 256 * 1024 * 1024;
// Blocks below this come from the kept memory too; larger ones are mapped for themselves.
constexpr int kMappedFrom = 32 * 1024 * 1024;

} // namespace

void keepFreedMemoryForReuse()
{
#if defined(__GLIBC__)
    mallopt(M_TRIM_THRESHOLD, kKeptBytes);
    mallopt(M_MMAP_THRESHOLD, kMappedFrom);
#endif
}

} // namespace os
