#pragma once
// FreedMemory: how the process's allocator treats memory it gets back. A drawn frame frees and makes
// again the same large blocks every time (the software rasteriser's bins, the frame's lists); handed
// back to the system at each frame end, they come back as fresh pages the processor faults in one by
// one on the next. A window keeps them instead.
namespace platform {

// Keeps freed memory in the process for reuse rather than giving it back at once. Call before the
// frames start; where the allocator has no such setting, does nothing.
void KeepFreedMemoryForReuse();

}  // namespace platform
