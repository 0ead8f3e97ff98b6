/*
 * Tests how readSoundColorFile fills a colour track from a file's s lines and replaces a music
 * path from its mp3 lines, returning whether the file could be opened. The track and the path are
 * both passed in, so each test sees exactly what one read changed. The last test runs startSound
 * in an empty working folder and checks the shared sound state it leaves behind.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "anim/sound_color_file.h"
#include "anim/sound_color_track.h"
#include "../support/temp_folder.h"
#include "../support/working_folder.h"
#include "anim/start_sound.h"

namespace glowmere {
namespace {

// Holds the outputs of one read. The music path starts at the default, so a case can show that the
// path stays unchanged when no usable mp3 line appears.
struct Read {
  bool opened = false;
  ColorTrack track{math::Color{}};
  std::string musicPath = "sound/Default_Track.mp3";
};

// folder.write returns the path that is handed to the reader. Each call gets its own TempFolder,
// so no case sees another case's file.
Read readText(const std::string& text) {
  TempFolder folder;
  Read read;
  read.opened = readSoundColorFile(folder.write("general/soundcolor.txt", text), {read.track, read.musicPath});
  return read;
}

TEST(SoundColorFile, TheLastMp3LineWithAPathNamesTheMusic) {
  struct Case {
    const char* name;
    const char* text;
    const char* musicPath;
  };
  // Lines are split on spaces only, and the keyword must match exactly. So "MP3" is not read as
  // the keyword, and a tab makes "mp3\tmusic/a.mp3" one token that names no keyword.
  const Case cases[] = {
      {"no mp3 line: the default stays", "s J 0 1 0 0 1\n", "sound/Default_Track.mp3"},
      {"one mp3 line", "mp3 music/a.mp3\n", "music/a.mp3"},
      {"two mp3 lines: the second wins", "mp3 music/a.mp3\nmp3 music/b.ogg\n", "music/b.ogg"},
      {"an mp3 line without a path is ignored", "mp3 music/a.mp3\nmp3\nmp3   \n", "music/a.mp3"},
      {"extra tokens after the path are ignored", "mp3 music/a.mp3 loud\n", "music/a.mp3"},
      {"keywords are case-sensitive", "MP3 music/a.mp3\n", "sound/Default_Track.mp3"},
      {"a tab joins keyword and path into one token", "mp3\tmusic/a.mp3\n", "sound/Default_Track.mp3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Read read = readText(c.text);
    EXPECT_TRUE(read.opened);
    EXPECT_EQ(read.musicPath, c.musicPath);
  }
}

TEST(SoundColorFile, SLinesAreKeysOfTheSoundColourTrack) {
  const Read read = readText(
      "s J 0 0 0 1 1\n"
      "s I 2.5 1 0 0 1\n"
      "s SO 0.5 0 0 0\n"   // the sound factor: no key
      "s J 1 2\n"          // too few values: rejected
      "s X 1 2 3 4 5\n"    // unknown kind: rejected
      "s J\n"              // too short for an s line
      "mp3 music/a.mp3\n"
      "s P 1 0\n");
  ASSERT_EQ(read.track.keys.size(), 3u);
  EXPECT_EQ(read.track.keys[0].kind, KeyJump);
  EXPECT_EQ(read.track.keys[1].kind, KeyLerp);
  EXPECT_FLOAT_EQ(read.track.keys[1].duration, 2.5f);
  EXPECT_FLOAT_EQ(read.track.values[1].r, 1.0f);
  EXPECT_EQ(read.track.keys[2].kind, KeyPause);
  EXPECT_TRUE(read.track.soundDriven);
  EXPECT_FLOAT_EQ(read.track.soundFactor.r, 0.5f);
  // The first key is the track's value in both slots until it is evaluated.
  EXPECT_FLOAT_EQ(read.track.value[0].b, 1.0f);
  EXPECT_FLOAT_EQ(read.track.value[1].a, 1.0f);
  EXPECT_EQ(read.musicPath, "music/a.mp3");
}

TEST(SoundColorFile, MissingFileChangesNothing) {
  TempFolder folder;
  ColorTrack track{math::Color{}};
  std::string musicPath = "unchanged";
  // The path points to a file that was never written. The read fails and leaves the track and path
  // exactly as they were.
  EXPECT_FALSE(readSoundColorFile(folder.path("general/soundcolor.txt"), {track, musicPath}));
  EXPECT_TRUE(track.keys.empty());
  EXPECT_EQ(musicPath, "unchanged");
}

TEST(StartSound, WithoutASoundColourFileNoEngineIsMade) {
  TempFolder folder;
  InFolder inFolder(folder.root());
  // Since "left over" comes back as the default, startSound resets the music path even when there
  // is no sound-colour file.
  musicPath = "left over";
  EXPECT_EQ(startSound(), 0);
  EXPECT_EQ(musicPath, "sound/Default_Track.mp3");
  EXPECT_EQ(soundEngine, nullptr);
  EXPECT_EQ(soundOutputReceiver, nullptr);
  EXPECT_TRUE(soundColorTrack.keys.empty());
  releaseSound();  // nothing to release
}

}  // namespace
}  // namespace glowmere
