#pragma once

namespace glowmere::gfx {

// Whether contexts are made with the debug flag (the debug mode is on).
bool wantsDebugContext();

// On the current context, when the debug mode is on: turns the driver's debug output on,
// synchronous (the report comes from inside the failing call), for errors only, into the handler
// that reports, counts and, in the abort mode, aborts.
void installGlDebugOutput();

}  // namespace glowmere::gfx
