#include "world/world.h"

namespace glowmere {

World* theWorld = nullptr;

}  // namespace glowmere
