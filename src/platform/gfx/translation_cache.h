#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gfx/translation_entry.h"

namespace glowmere::gfx {

// Translated shaders kept on disk, so that a start or a reload translates only what changed. An
// entry is found by its key and used only when every file its translation looked for is as it
// was (same contents, or still absent); entries live in a folder per build of the translator
// (this program's code and the SPIRV-Cross library), under the user's cache folder. A missing,
// stale, truncated or altered entry is translated anew and written again; any failure to read or
// write the cache only costs the translation.

// The folder of this build's entries: <user cache folder>/glowmere/shaders/<build>; empty when
// there is no user cache folder or the build cannot be identified (the cache is then off).
std::string translationCacheFolder();

// The stored translation of the key when it is sound and its sources are unchanged.
bool findTranslation(const TranslationKey& key, TranslationEntry& entry);
// Stores an entry (written to a file of its own, then renamed into place, so that readers never
// see half of it and two programs storing the same entry do not mix their writes).
void storeTranslation(const TranslationEntry& entry);

// How many translations have been served from the cache since the program started.
uint64_t translationCacheHits();

}  // namespace glowmere::gfx
