#pragma once

#include <cstdint>
#include <string>

namespace glowmere::os {

// The limits on what the program reads from a scene folder. A file beyond them is refused like a
// file that cannot be opened, so that a device, a pipe or a runaway file cannot make start-up wait
// for ever or take all memory.
inline constexpr std::uintmax_t maxTextFileBytes = std::uintmax_t{64} << 20;  // scene, spec, sound colour, shader files
inline constexpr std::uintmax_t maxTextLineBytes = std::uintmax_t{1} << 20;   // one line of a text file
inline constexpr std::uintmax_t maxAssetFileBytes = std::uintmax_t{256} << 20;  // meshes, images, music

// Empty when `path` names a regular file (directly or through symbolic links) of at most `maxBytes`
// bytes; otherwise why it is not read ("it does not exist", "not a regular file", "larger than
// ..."). For libraries that open files by name: checking first keeps them from opening a FIFO,
// which would wait for a writer, or a device, which would never end.
std::string whyNotReadable(const std::string& path, std::uintmax_t maxBytes);

// Reads a whole regular file of at most `maxBytes` bytes into `contents`. The file is opened without
// waiting and checked on the open descriptor, so a file swapped for a FIFO after a check is refused
// too; a file that grows past the limit while being read is refused as well. Empty on success,
// otherwise why it was not read (as whyNotReadable); `contents` is then empty.
std::string readRegularFile(const std::string& path, std::uintmax_t maxBytes, std::string& contents);

// Reads the first `length` bytes of a regular file of at most `maxBytes` bytes (all of it when it is
// shorter), with the checks and results of readRegularFile: for a look at the beginning of a file
// too large to read whole for nothing.
std::string readRegularFileStart(const std::string& path, std::uintmax_t maxBytes, std::size_t length,
                                 std::string& contents);

}  // namespace glowmere::os
