#pragma once
// Revision numbers for renderer data (meshes, materials): each change takes the next number of the run, so
// equal revisions mean unchanged data, even across objects made later at the same address.
#include <atomic>
#include <cstdint>

namespace pb::detail {

inline std::uint64_t NextRevision() {
  static std::atomic<std::uint64_t> last{0};
  return ++last;
}

}  // namespace pb::detail
