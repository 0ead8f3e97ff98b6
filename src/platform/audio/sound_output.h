#pragma once

#include <cstdint>

namespace glowmere::audio {

// The output the engine mixes into: 44100 frames per second, two signed 16-bit channels in the
// machine's byte order, blocks of 1024 frames, mixed on SDL's audio thread.
inline constexpr int32_t outputRate = 44100;
inline constexpr int32_t outputChannels = 2;
inline constexpr int32_t outputBlockFrames = 1024;

// Opens the mixer on the system's output device or, when that fails, on SDL's silent "dummy"
// device, which consumes the mix in real time. False, with the reason on the debugger output, when
// neither opens.
bool openSoundOutput();
// Opens the mixer on SDL's silent "dummy" device only (for decoding without playing anything).
// While an output is open already, it is shared instead (in its format, which is the same).
bool openSilentOutput();
// Closes what openSilentOutput opened; an output that was open before stays open and watched.
void closeSilentOutput();
// Whether the device openSoundOutput opened has gone since (unplugged, or its driver failed). SDL
// then goes on mixing at the output's pace into nothing, so music, levels and the picture carry
// on as on a silent output; the loss is said once on the debugger output.
bool soundOutputLost();
// Closes what openSoundOutput or openSilentOutput opened.
void closeSoundOutput();

}  // namespace glowmere::audio
