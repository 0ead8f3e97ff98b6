/*
 * Defines the client area's width and height, starting at 1024 by 768.
 */
#include "core/globals.h"

namespace glowmere {

uint32_t clientWidth = 1024;
uint32_t clientHeight = 768;

}  // namespace glowmere
