#pragma once
// Counts the fragment-shader invocations of the draws between Begin and End exactly, with a
// pipeline-statistics query: only in a desktop OpenGL context that offers them (see kGlProfileVariable in
// graphics_context.h). Discarded fragments count, clears do not. For benchmarks.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/geometry_types.h"

namespace pb {

// One draw call's work, from the per-draw count.
struct DrawWork {
  std::string material;   // the material's name
  bool onScreen = false;  // else into a texture
  PixelSize target;
  IntRect box;      // the target's pixels the draw's mesh box covers
  IntRect scissor;  // empty: none
  std::uint64_t fragments = 0;
};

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

  // Instead of Begin and End: counts every draw call on its own (waiting for the GPU after each) and
  // gives them in the order drawn.
  void BeginPerDraw();
  std::vector<DrawWork> EndPerDraw();

 private:
  class Probe;
  explicit FragmentCounter(unsigned query);
  unsigned _query;
  bool _counting = false;
  std::unique_ptr<Probe> _probe;
};

}  // namespace pb
