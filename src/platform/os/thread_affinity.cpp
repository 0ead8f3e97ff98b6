/*
 * Wraps cpu_set_t for the calling thread: masks are built with at most one processor, compared
 * with CPU_EQUAL, and read or replaced through the pthread affinity calls.
 */
#include "platform/os/thread_affinity.h"

#include <pthread.h>

namespace glowmere::os {

AffinityMask AffinityMask::single(int processor) {
  AffinityMask mask;
  CPU_ZERO(&mask.processors);
  // A processor outside 0 to CPU_SETSIZE - 1 (for example -1) leaves the mask empty, so
  // lowestProcessor on it returns -1.
  if (processor >= 0 && processor < CPU_SETSIZE) CPU_SET(processor, &mask.processors);
  return mask;
}

int AffinityMask::lowestProcessor() const {
  for (int processor = 0; processor < CPU_SETSIZE; ++processor) {
    if (CPU_ISSET(processor, &processors)) return processor;
  }
  return -1;
}

bool AffinityMask::operator==(const AffinityMask& other) const {
  return CPU_EQUAL(&processors, &other.processors);
}

AffinityMask currentThreadAffinity() {
  AffinityMask mask;
  CPU_ZERO(&mask.processors);
  pthread_getaffinity_np(pthread_self(), sizeof(mask.processors), &mask.processors);
  return mask;
}

AffinityMask setCurrentThreadAffinity(const AffinityMask& mask) {
  // The old mask is read before the change so that a caller can restore it with a second call.
  AffinityMask previous = currentThreadAffinity();
  pthread_setaffinity_np(pthread_self(), sizeof(mask.processors), &mask.processors);
  return previous;
}

}  // namespace glowmere::os
