#include "core/globals.h"

namespace glowmere {

uint32_t clientWidth = 1024;
uint32_t clientHeight = 768;
os::Window* mainWindowHandle = nullptr;
math::Matrix identityMatrix;
uint32_t frameIndexCount = 0;
char titleBuffer[titleBufferLength] = {};
uint32_t presentInterval = 0;

}  // namespace glowmere
