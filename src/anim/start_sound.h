#pragma once

#include <cstdint>
#include <string>

#include "anim/sound_output_receiver.h"
#include "platform/audio/sound_engine.h"

namespace glowmere {

// The sound colour file, and the music file played when it names none.
inline constexpr const char* soundColorFilePath = "general/soundcolor.txt";
inline constexpr const char* defaultMusicPath = "sound/Default_Track.mp3";

// The music file; "sound/Default_Track.mp3" unless general/soundcolor.txt names another.
extern std::string musicPath;
// The running sound engine and the receiver of its mixed output; null when there is none.
extern audio::SoundEngine* soundEngine;
extern SoundOutputRec* soundOutputReceiver;

// The reading half of startSound: empties soundColorTrack and sets musicPath to
// "sound/Default_Track.mp3", then reads general/soundcolor.txt into both. False, after the "no such file"
// report, when the file cannot be opened. Tools that play no music use it alone.
bool readSoundSettings();

// The last start-up step: reads general/soundcolor.txt (the sound colour keys and the music
// file), opens the sound engine with the level receiver and starts the music playing once.
// Always returns 0: without the file, an output or a playable music file the program runs on in
// silence with a loudness of 0.
int32_t startSound();

// Part of teardown, after the update thread has ended: drops the sound engine, then deletes the
// receiver. Safe when startSound made neither.
void releaseSound();

}  // namespace glowmere
