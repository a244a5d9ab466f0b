#pragma once
// How the process keeps the memory it frees, and the large blocks a long read packs its rows into.

#include <cstddef>
#include <memory>

namespace os {

// A large read (a report's rows, a list's pages) frees what it kept at once when it ends; the
// memory stays with the process for the next read up to a bound, instead of being given back and
// faulted in again page by page. Called once, at the start.
void keepFreedMemoryForReuse();

// The size from which largeBlock() maps a block of its own.
constexpr std::size_t kLargeBlock = 2 * 1024 * 1024;

// `size` bytes (a multiple of kLargeBlock), mapped where the system backs it with large pages: a
// read of a million rows then takes its memory a few hundred times instead of a few hundred
// thousand. Where it cannot, plain memory.
std::shared_ptr<char[]> largeBlock(std::size_t size);

} // namespace os
