#pragma once

#include <string>

namespace glowmere::audio {

// Whether the sound engine can open the file as music: a regular file within the asset size
// limit whose format SDL_mixer knows and whose beginning it decodes. Only the file's start is
// read, so this is quick where decodeMusicFile reads the whole file. False, with the reason in
// `error`, otherwise. Opens a silent output of its own, or shares the one already open.
bool probeMusicFile(const std::string& path, std::string& error);

}  // namespace glowmere::audio
