#pragma once
// Counts the fragment-shader invocations of the draws between Begin and End exactly, with a
// pipeline-statistics query: only in a desktop OpenGL context that offers them (see kGlProfileVariable in
// graphics_context.h). Discarded fragments count, clears do not. For benchmarks.
#include <cstdint>
#include <memory>
#include <string>

namespace pb {

class FragmentCounter {
 public:
  // Null with the reason in `error` when there is no context or it cannot count.
  static std::unique_ptr<FragmentCounter> Create(std::string& error);

  FragmentCounter(const FragmentCounter&) = delete;
  FragmentCounter& operator=(const FragmentCounter&) = delete;
  ~FragmentCounter();

  // One count at a time: Begin, the draws, then End, which waits for the GPU and gives the count.
  void Begin();
  std::uint64_t End();

 private:
  explicit FragmentCounter(unsigned query) : _query(query) {}
  unsigned _query;
  bool _counting = false;
};

}  // namespace pb
