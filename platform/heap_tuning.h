#pragma once
// Keeps a long session's resident size from creeping up level after level. Each level brings pictures of
// a few hundred KB to a few MB each, of ever different sizes (decoded images, their upload copies, the GL
// driver's textures). The C library's allocator gives blocks that large mappings of their own at first,
// but raises that threshold every time such a block is freed; from then on they are carved out of the
// main heap, whose freed middle is kept, not given back, so every level leaves some more of it resident.
// A fixed threshold keeps every large block in its own mapping, given back when it is freed.

namespace pb {

// Call once, early in the program. Does nothing where the allocator has no such settings (the browser's).
void KeepLargeBlocksInTheirOwnMappings();

}  // namespace pb
