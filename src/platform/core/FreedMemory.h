#pragma once

namespace bramblet::FreedMemory {

// Hands the memory the allocator holds free back to the system. Reading a large Trash frees
// tens of megabytes (the file manager's reply, the first-seen file's text, the worker
// thread's own pool) that the allocator would otherwise keep for the rest of the run. Takes
// a few milliseconds; call it after such a release, not routinely.
void release();

// Fixes the allocator's thresholds, at start-up before any thread runs. glibc otherwise raises
// them after the first large block is freed (up to 32 MB), and from then on the pool of a
// thread that read the Trash keeps its freed top, which release() does not reach: about 6 MB
// after reading 50 000 items. Blocks of a megabyte or more are mapped on their own and go back
// when freed; a pool gives back a free top of more than 256 KB at once.
void fixThresholds();

}  // namespace bramblet::FreedMemory
