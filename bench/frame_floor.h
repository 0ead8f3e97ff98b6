#pragma once

// The floor of a frame: the time the renderer needs for the frame's passes when each pass only reads
// and writes its targets. A frame is recorded once (every draw, with the targets it draws into and
// the program it uses); a screen quad is one pass, and so is each run of other draws into the same
// targets (a view's scene pass, whatever programs its nodes use).
// The floor then draws one full-screen triangle per pass (per layer of a layered target) into
// targets of the same formats and sizes, each pixel reading its texel of a source of the same
// format for every target and writing it out, depth included.

#include <cstdint>
#include <vector>

namespace glowmere::bench {

struct FloorTarget {
  uint32_t texture = 0;  // the frame's texture, to tell targets apart
  uint32_t internalFormat = 0;
  int width = 0;
  int height = 0;
  bool operator==(const FloorTarget&) const = default;
};

struct FloorPass {
  std::vector<FloorTarget> colours;  // in draw-buffer order
  FloorTarget depth;                 // internalFormat 0: none
  int layers = 1;                    // a layered (cube or array) target: drawn once per layer
  uint32_t program = 0;              // the first draw's program, for listings
  bool screenQuad = false;
  bool sameTargets(const FloorPass& other) const {
    return colours == other.colours && depth == other.depth && layers == other.layers;
  }
};

// Records the passes of the draws made between start and stop; draws from the index buffer
// `screenQuadIndices` (a GL buffer name) are screen quads. The GL entry points are resolved by then
// (call it after a frame was drawn).
void startPassRecording(uint32_t screenQuadIndices);
std::vector<FloorPass> stopPassRecording();

// Makes the floor's targets and programs for these passes, runs them `repetitions` times (each
// run finished) and returns the median time of one run in milliseconds; -1 when a target format
// cannot be rendered to.
double measureFloor(const std::vector<FloorPass>& passes, int repetitions);

}  // namespace glowmere::bench
