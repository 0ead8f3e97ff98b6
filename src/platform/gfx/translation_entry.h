#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/shader_interface.h"
#include "platform/gfx/shaders.h"

namespace glowmere::gfx {

// Sixteen lower-case hexadecimal digits.
std::string hexOf(uint64_t value);

// A 64-bit FNV-1a hash: stable across runs and builds, as names and checks of stored files need.
uint64_t hashBytes(std::string_view bytes, uint64_t seed = 0xcbf29ce484222325ull);

// What identifies the translation of one entry point, besides the files it includes.
struct TranslationKey {
  std::string fileName;
  std::string entryPoint;
  std::string profile;
  uint64_t sourceHash = 0;
};

// A file the include lookup looked for while translating: its path and the hash of its contents,
// or that it was not there (a file that appears there later would be included instead).
struct SourceProbe {
  std::string path;
  bool found = false;
  uint64_t contentHash = 0;
};

struct TranslationEntry {
  TranslationKey key;
  std::vector<SourceProbe> probes;
  ShaderStage stage = ShaderStage::Vertex;
  std::string glsl;
  ShaderInterface io;
};

// The stored form: a first line naming the format, length-prefixed fields, and a last line with a
// checksum of everything before it.
std::string encodeTranslationEntry(const TranslationEntry& entry);
// Nothing unless the text is a whole, unaltered entry of this format.
std::optional<TranslationEntry> decodeTranslationEntry(std::string_view text);

}  // namespace glowmere::gfx
