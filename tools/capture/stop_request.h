#pragma once

namespace glowmere::capture {

// From now on SIGINT (Ctrl-C) and SIGTERM do not end the process but ask the capture to stop
// (and interrupt a blocking write, which then fails with EINTR); SIGPIPE is ignored, so that
// writing to an encoder that has gone fails with EPIPE instead of killing the process.
void watchStopSignals();

// The signal that asked to stop, or 0.
int stopSignal();

}  // namespace glowmere::capture
