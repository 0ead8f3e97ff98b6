#include "app/teardown.h"

#include "app/update_thread.h"

namespace glowmere {

void teardown() { stopUpdateThread(); }

}  // namespace glowmere
