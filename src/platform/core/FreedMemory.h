#pragma once

namespace bramblet::FreedMemory {

// Hands the memory the allocator holds free back to the system. Reading a large Trash frees
// tens of megabytes (the file manager's reply, the first-seen file's text, the worker
// thread's own pool) that the allocator would otherwise keep for the rest of the run. Takes
// a few milliseconds; call it after such a release, not routinely.
void release();

}  // namespace bramblet::FreedMemory
