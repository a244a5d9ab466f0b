#include "platform/os/Memory.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib> // says which C library this is

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__linux__)
#include <sys/mman.h>

#include <mutex>
#include <utility>
#include <vector>
#endif

namespace os {

namespace {

// Freed memory the process keeps before it gives any back.
constexpr int kKeptBytes = 256 * 1024 * 1024;
// Blocks below this come from the kept memory too; larger ones are mapped for themselves.
constexpr int kMappedFrom = 32 * 1024 * 1024;

#if defined(__linux__) && defined(MADV_HUGEPAGE)
// Large blocks freed, kept for the next read up to the same bound: the system clears a block it
// maps anew, and clearing them took 7% of a long read.
struct KeptBlocks {
    std::mutex lock;
    std::vector<std::pair<char *, std::size_t>> blocks;
    std::size_t bytes = 0;
};

KeptBlocks &kept()
{
    static auto *blocks = new KeptBlocks; // outlives every block freed at exit
    return *blocks;
}

void unmapped(char *block, std::size_t size)
{
    KeptBlocks &k = kept();
    {
        const std::lock_guard guard(k.lock);
        if (k.bytes + size <= std::size_t{kKeptBytes}) {
            k.blocks.emplace_back(block, size);
            k.bytes += size;
            return;
        }
    }
    munmap(block, size);
}

char *keptBlock(std::size_t size)
{
    KeptBlocks &k = kept();
    const std::lock_guard guard(k.lock);
    const auto found =
        std::find_if(k.blocks.begin(), k.blocks.end(), [size](const auto &block) { return block.second == size; });
    if (found == k.blocks.end())
        return nullptr;
    char *block = found->first;
    k.blocks.erase(found);
    k.bytes -= size;
    return block;
}

// `size` bytes mapped on a large page's bound, or null.
char *mapped(std::size_t size)
{
    // One large page more than asked, so that the block can start on a large page's bound.
    const std::size_t area = size + kLargeBlock;
    void *whole = mmap(nullptr, area, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (whole == MAP_FAILED)
        return nullptr;
    char *start = static_cast<char *>(whole);
    const std::size_t skip = (kLargeBlock - reinterpret_cast<std::uintptr_t>(start) % kLargeBlock) % kLargeBlock;
    if (skip > 0)
        munmap(start, skip);
    munmap(start + skip + size, kLargeBlock - skip);
    madvise(start + skip, size, MADV_HUGEPAGE); // a hint: without it the block is still good
    return start + skip;
}
#endif

} // namespace

void keepFreedMemoryForReuse()
{
#if defined(__GLIBC__)
    mallopt(M_TRIM_THRESHOLD, kKeptBytes);
    mallopt(M_MMAP_THRESHOLD, kMappedFrom);
#endif
}

std::shared_ptr<char[]> largeBlock(std::size_t size)
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    char *block = keptBlock(size);
    if (!block)
        block = mapped(size);
    if (block)
        return std::shared_ptr<char[]>(block, [size](char *freed) { unmapped(freed, size); });
#endif
    return std::make_shared_for_overwrite<char[]>(size);
}

} // namespace os
