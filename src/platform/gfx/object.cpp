/*
 * Drops one reference and deletes the object once the count reaches zero.
 */
#include "platform/gfx/object.h"

namespace glowmere::gfx {

uint32_t Object::release() {
  const uint32_t left = --references;
  if (left == 0) delete this;
  return left;
}

}  // namespace glowmere::gfx
