/*
 * Keeps translated shader entries as files in a folder for each translator build, and counts the
 * lookups served from them. The build folder's name is a hash of the translator identity, computed
 * once, and each entry's file name is a hash of its whole key. findTranslation reads, decodes and
 * checks an entry against its key and its recorded source probes. storeTranslation writes to a
 * scratch file and renames it into place. Creating a new build folder is what triggers removal of
 * old build folders.
 */
#include "platform/gfx/translation_cache.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "platform/gfx/glsl_translation.h"
#include "platform/os/cache_folder.h"
#include "platform/os/regular_file.h"

namespace glowmere::gfx {

namespace fs = std::filesystem;

namespace {

// Any thread may add to this count. Relaxed ordering is enough because the value is only a tally
// read by translationCacheHits.
std::atomic<uint64_t> hits{0};

// Build folders not written to for this long are removed when a new build makes its own.
constexpr auto unusedBuildAge = std::chrono::hours(24 * 14);
// No translation of one entry point comes near this; anything larger is not an entry.
constexpr std::uintmax_t largestEntryBytes = std::uintmax_t{16} << 20;

const std::string& buildName() {
  // Computed once on first use; an empty identity leaves the name empty, and an empty name turns
  // the cache off.
  static const std::string name = [] {
    const std::string identity = translatorIdentity();
    return identity.empty() ? std::string() : hexOf(hashBytes(identity));
  }();
  return name;
}

std::string entryPath(const std::string& folder, const TranslationKey& key) {
  // Fields are joined with NUL separators so that different splits cannot give the same bytes:
  // file "ab" with entry point "c" differs from file "a" with entry point "bc".
  std::string material = key.fileName;
  for (const std::string* part : {&key.entryPoint, &key.profile}) {
    material += '\0';
    material += *part;
  }
  material += '\0';
  material += hexOf(key.sourceHash);
  // The hash only names the file. Two keys with the same hash are told apart by the sameKey check
  // in findTranslation.
  return folder + "/" + hexOf(hashBytes(material)) + ".glsl";
}

bool sameKey(const TranslationKey& a, const TranslationKey& b) {
  return a.fileName == b.fileName && a.entryPoint == b.entryPoint && a.profile == b.profile &&
         a.sourceHash == b.sourceHash;
}

bool unchanged(const SourceProbe& probe) {
  std::string contents;
  // The file counts as found when the read reports no error. A probe matches when presence agrees
  // and, if the file is present, its content hash agrees too.
  const bool found = os::readRegularFile(probe.path, os::maxTextFileBytes, contents).empty();
  return found == probe.found && (!found || hashBytes(contents) == probe.contentHash);
}

void removeUnusedBuilds(const fs::path& shaders, const fs::path& current) {
  std::error_code error;
  const auto now = fs::file_time_type::clock::now();
  for (fs::directory_iterator it(shaders, error), end; !error && it != end; it.increment(error)) {
    std::error_code ignored;
    // Skips the current build folder and anything that is not a directory. An error on one entry
    // is ignored so that the sweep goes on.
    if (it->path() == current || !it->is_directory(ignored)) continue;
    const auto written = fs::last_write_time(it->path(), ignored);
    // Only folders last written more than 14 days ago are removed.
    if (!ignored && now - written > unusedBuildAge) fs::remove_all(it->path(), ignored);
  }
}

}  // namespace

std::string translationCacheFolder() {
  const std::string user = os::userCacheFolder();
  if (user.empty() || buildName().empty()) return {};
  return user + "/glowmere/shaders/" + buildName();
}

bool findTranslation(const TranslationKey& key, TranslationEntry& entry) {
  const std::string folder = translationCacheFolder();
  if (folder.empty()) return false;
  std::string text;
  // Any read failure, including a file larger than 16 MiB, counts as a miss.
  if (!os::readRegularFile(entryPath(folder, key), largestEntryBytes, text).empty()) return false;
  std::optional<TranslationEntry> stored = decodeTranslationEntry(text);
  if (!stored || !sameKey(stored->key, key)) return false;
  for (const SourceProbe& probe : stored->probes) {
    if (!unchanged(probe)) return false;
  }
  entry = std::move(*stored);
  hits.fetch_add(1, std::memory_order_relaxed);
  return true;
}

void storeTranslation(const TranslationEntry& entry) {
  const std::string folder = translationCacheFolder();
  if (folder.empty()) return;
  std::error_code error;
  // create_directories returns true only when it made the folder, so the sweep runs once for each
  // new build folder.
  if (fs::create_directories(folder, error)) {
    // A new build's folder is the moment to drop the folders of builds no longer used.
    removeUnusedBuilds(fs::path(folder).parent_path(), folder);
  }
  if (error) return;
  static std::atomic<uint64_t> written{0};
  const std::string path = entryPath(folder, entry.key);
  // The process id plus a counter for each process keep scratch names apart across threads and
  // processes.
  const std::string scratch = path + "." + std::to_string(::getpid()) + "." + std::to_string(written++) + ".part";
  {
    std::ofstream out(scratch, std::ios::binary | std::ios::trunc);
    const std::string text = encodeTranslationEntry(entry);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // If writing or flushing fails, the scratch file is removed and any existing entry stays
    // untouched.
    if (!out.flush()) {
      out.close();
      fs::remove(scratch, error);
      return;
    }
  }
  fs::rename(scratch, path, error);
  // If the rename fails, the scratch file is removed so that no partial files pile up.
  if (error) fs::remove(scratch, error);
}

uint64_t translationCacheHits() { return hits.load(std::memory_order_relaxed); }

}  // namespace glowmere::gfx
