#include "frame_plan.h"

#include <algorithm>
#include <cmath>

namespace glowmere::capture {

FramePlan planFrames(double from, double to, FrameRate rate) {
  const double perSecond = static_cast<double>(rate.num) / static_cast<double>(rate.den);
  // The nearest frame to a time t is the smallest n with n + 1/2 > t * fps less one, that is
  // ceil(t * fps + 1/2) - 1, which also takes the earlier frame at a tie.
  const auto nearest = [perSecond](double time) {
    return static_cast<long long>(std::ceil(time * perSecond + 0.5)) - 1;
  };
  FramePlan plan;
  plan.first = std::max(nearest(from), 0LL);
  plan.count = std::max(nearest(to) - plan.first + 1, 0LL);
  return plan;
}

}  // namespace glowmere::capture
