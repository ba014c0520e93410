#pragma once

namespace engine {

/// Makes the C library give buffers of a megabyte or more (decoded pictures, a software GL driver's
/// textures) pages of their own that go back to the system when freed. By default glibc raises that limit
/// each time such a buffer is freed, so after a few pictures are loaded and dropped the next ones land in
/// the heap and leave holes it never returns (about 30 MB at the biggest screen size). Idempotent and
/// thread-safe; does nothing without glibc or when MALLOC_MMAP_THRESHOLD_ is set in the environment.
void keepLargeAllocationsSeparate();

}  // namespace engine
