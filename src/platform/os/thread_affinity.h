#pragma once

#include <sched.h>

namespace glowmere::os {

// The set of processors a thread may run on.
struct AffinityMask {
  cpu_set_t processors{};

  static AffinityMask single(int processor);
  int lowestProcessor() const;  // -1 when the set is empty
  bool operator==(const AffinityMask& other) const;
};

AffinityMask currentThreadAffinity();
// Restricts the calling thread to the mask and returns the mask it had before. When the mask cannot
// be applied the thread keeps its affinity; the previous mask is returned all the same.
AffinityMask setCurrentThreadAffinity(const AffinityMask& mask);

}  // namespace glowmere::os
