#pragma once

#include <string>

#include "platform/audio/mixed_output_receiver.h"

namespace glowmere::audio {

// The sound engine: one output mixed on a thread of its own, one music stream, and at most one
// receiver of the mixed output. At most one engine exists at a time.
struct SoundEngine;

// Opens the output at 44100 frames per second, two signed 16-bit channels, in blocks of 1024
// frames. When the system's output device cannot be opened, the engine mixes into a silent output
// that still runs in real time, so its receiver keeps getting blocks. Returns null, and says why
// on the debugger output, when no output at all can be opened or an engine already exists.
SoundEngine* createSoundEngine();

// Registers the receiver of the mixed output; null registers none. When the call returns, a
// receiver registered before gets no further block.
void setMixedOutputReceiver(SoundEngine& engine, MixedOutputReceiver* receiver);

// Starts the music file playing once from its beginning, streamed as it plays (MP3, Ogg Vorbis,
// WAV and the other formats the decoders know). Music playing before is stopped. Returns false,
// and says why on the debugger output, when the file cannot be opened or decoded, is no regular
// file or is larger than os::maxAssetFileBytes; the output then goes on in silence.
bool play2D(SoundEngine& engine, const std::string& path);

// True while music started by play2D has not played to its end.
bool isMusicPlaying(const SoundEngine& engine);
// How far into the music file the mixer has played, in seconds; negative when there is no music
// or its decoder cannot tell.
double musicPosition(const SoundEngine& engine);

// Stops the music, unregisters the receiver and closes the output, then clears the reference.
// Does nothing for null.
void dropSoundEngine(SoundEngine*& engine);

}  // namespace glowmere::audio
