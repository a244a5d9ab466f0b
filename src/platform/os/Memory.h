#pragma once
// How the process keeps the memory it frees.

namespace os {

// A large read (a report's rows, a list's pages) frees what it kept at once when it ends; the
// memory stays with the process for the next read up to a bound, instead of being given back and
// faulted in again page by page. Called once, at the start.
void keepFreedMemoryForReuse();

} // namespace os
