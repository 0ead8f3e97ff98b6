#include "anim/measure_loudness.h"

#include <cmath>

#include "anim/loudness.h"
#include "anim/sound_color_track.h"
#include "anim/sound_levels.h"
#include "core/frame_slots.h"

namespace glowmere {

void measureLoudness() {
  // Single precision throughout, the levels summed in index order.
  float sum = 0.0f;
  for (const std::atomic<float>& level : sampleLevels) sum += level.load(std::memory_order_relaxed);
  float measure = sum * 0.00390625f;  // the mean of the 256 levels
  // Smaller mean levels give larger measures: |ln(mean) * 20 / 120|.
  if (measure > 0.0f) measure = std::fabs(std::log(measure) * 20.0f / 120.0f);
  const float previous = loudness[renderSlot];
  if (previous > measure) {
    measure = previous - updateDelta * 0.8f;
    if (measure < 0.0f) measure = 0.0f;
  }
  loudness[updateSlot] = measure;
  evaluate(soundColorTrack, updateDelta);
}

}  // namespace glowmere
