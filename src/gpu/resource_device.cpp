/*
 * One process-wide device pointer: setResourceDevice stores it, resourceDevice returns it, null
 * until set.
 */
#include "gpu/resource_device.h"

namespace glowmere {

namespace {

gfx::Device* currentDevice = nullptr;

}  // namespace

gfx::Device* resourceDevice() { return currentDevice; }

void setResourceDevice(gfx::Device* device) { currentDevice = device; }

}  // namespace glowmere
