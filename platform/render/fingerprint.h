#pragma once
// A 64-bit FNV-1a hash over the bytes of plain values: what a render depends on, to tell an unchanged
// render from a changed one. Zero is never a result, so it can stand for "none".
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace pb::detail {

class Fingerprint {
 public:
  template <typename T>
  void Add(const T& value) {
    static_assert(std::is_trivially_copyable_v<T>, "hash plain values only");
    const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
    for (std::size_t i = 0; i < sizeof(T); ++i) _hash = (_hash ^ bytes[i]) * 1099511628211ull;
  }
  std::uint64_t value() const { return _hash == 0 ? 1 : _hash; }

 private:
  std::uint64_t _hash = 14695981039346656037ull;
};

}  // namespace pb::detail
