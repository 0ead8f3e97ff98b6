#pragma once

namespace glowmere {

// Ends the update thread, then releases everything start-up made. Each part is skipped when its
// object was never made, so it also serves a start-up that failed half way.
void teardown();

}  // namespace glowmere
