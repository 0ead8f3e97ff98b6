// Translated shaders kept on disk: served again only while their sources are as they were; an
// altered entry is never used; a cache that cannot be used costs nothing but the translation.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "../support/temp_folder.h"
#include "gpu_test_support.h"
#include "platform/gfx/gl_objects.h"
#include "platform/gfx/translation_cache.h"
#include "platform/gfx/translation_entry.h"
#include "platform/os/build_id.h"

namespace glowmere::gpu_test {
namespace {

// Reads the whole file byte for byte; a missing or unreadable file yields an empty string.
std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The values include a space, a newline inside a path, lines of digits in the GLSL and a negative
// sampler slot, and each must come back unchanged.
TEST(TranslationEntry, ReadsBackWhatWasWrittenAndRefusesEveryAlteration) {
  gfx::TranslationEntry entry;
  entry.key = {"shaders/a b.fx", "PS", "ps_5_0", 0x0123456789abcdefull};
  entry.probes = {{"shaders/lib\nodd name.hlsl", true, 42}, {"missing.hlsl", false, 0}};
  entry.stage = gfx::ShaderStage::Pixel;
  entry.glsl = "#version 450\n// 12 3\nvoid main() {}\n";
  entry.io.vertexInputs = {{"POSITION0", 0}, {"TEXCOORD1", 3}};
  entry.io.inputs = {"TEXCOORD0"};
  entry.io.outputs = {"SV_TARGET0", "SV_TARGET1"};
  entry.io.samplers = {{2, 1}, {5, -1}};
  entry.io.constantBufferMask = 0x5;
  const std::string text = gfx::encodeTranslationEntry(entry);

  const std::optional<gfx::TranslationEntry> read = gfx::decodeTranslationEntry(text);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->key.fileName, entry.key.fileName);
  EXPECT_EQ(read->key.sourceHash, entry.key.sourceHash);
  ASSERT_EQ(read->probes.size(), 2u);
  EXPECT_EQ(read->probes[0].path, entry.probes[0].path);
  EXPECT_TRUE(read->probes[0].found);
  EXPECT_EQ(read->probes[0].contentHash, 42u);
  EXPECT_FALSE(read->probes[1].found);
  EXPECT_EQ(read->stage, gfx::ShaderStage::Pixel);
  EXPECT_EQ(read->glsl, entry.glsl);
  ASSERT_EQ(read->io.vertexInputs.size(), 2u);
  EXPECT_EQ(read->io.vertexInputs[1].semantic, "TEXCOORD1");
  EXPECT_EQ(read->io.vertexInputs[1].location, 3u);
  EXPECT_EQ(read->io.inputs, entry.io.inputs);
  EXPECT_EQ(read->io.outputs, entry.io.outputs);
  ASSERT_EQ(read->io.samplers.size(), 2u);
  EXPECT_EQ(read->io.samplers[1].textureSlot, 5u);
  EXPECT_EQ(read->io.samplers[1].samplerSlot, -1);
  EXPECT_EQ(read->io.constantBufferMask, 0x5u);

  // Every proper prefix, the empty text included, must be refused, so a write cut short is never
  // decoded.
  for (size_t length = 0; length < text.size(); ++length) {
    EXPECT_FALSE(gfx::decodeTranslationEntry(text.substr(0, length))) << "cut to " << length << " bytes";
  }
  // Flipping one bit of any single byte must be caught as well.
  for (size_t at = 0; at < text.size(); ++at) {
    std::string altered = text;
    altered[at] = static_cast<char>(altered[at] ^ 0x04);
    EXPECT_FALSE(gfx::decodeTranslationEntry(altered)) << "byte " << at << " altered";
  }
  EXPECT_FALSE(gfx::decodeTranslationEntry(text + "1 x\n")) << "more after the checksum";
}

// The function here and the translation code are linked into the same program and share its id,
// written as lowercase hex. getenv comes from the C library, another object with another id, and a
// null address yields an empty id.
TEST(BuildId, NamesTheObjectThatHoldsTheCode) {
  const std::string program = os::buildIdOfCodeAt(reinterpret_cast<const void*>(&readAll));
  ASSERT_FALSE(program.empty()) << "the test program is linked with a build id";
  EXPECT_EQ(program.find_first_not_of("0123456789abcdef"), std::string::npos) << program;
  EXPECT_EQ(os::buildIdOfCodeAt(reinterpret_cast<const void*>(&gfx::encodeTranslationEntry)), program);
  const std::string library = os::buildIdOfCodeAt(reinterpret_cast<const void*>(&std::getenv));
  EXPECT_FALSE(library.empty());
  EXPECT_NE(library, program);
  EXPECT_EQ(os::buildIdOfCodeAt(nullptr), "");
}

// Points the user's cache folder at a folder of the test's own for the test's lifetime.
class CacheHome {
 public:
  // Remembers whether the variable was set and what it held, then points it at folder.
  explicit CacheHome(const std::string& folder) {
    if (const char* old = std::getenv("XDG_CACHE_HOME")) saved = old;
    // Kept apart from saved, so a variable that was set to an empty value is restored as empty
    // rather than removed.
    had = std::getenv("XDG_CACHE_HOME") != nullptr;
    setenv("XDG_CACHE_HOME", folder.c_str(), 1);
  }
  ~CacheHome() {
    if (had) {
      setenv("XDG_CACHE_HOME", saved.c_str(), 1);
    } else {
      unsetenv("XDG_CACHE_HOME");
    }
  }

 private:
  std::string saved;
  bool had = false;
};

class TranslationCache : public ::testing::Test {
 protected:
  // The main file includes "lib/colour.hlsl", which includes "tint.hlsl": looked for beside it
  // first (lib/tint.hlsl, absent at first), then beside the main file.
  void SetUp() override {
    folder.write("shaders/lib/colour.hlsl", "#include \"tint.hlsl\"\nfloat4 colour(float4 p) { return tint(p) + 0.25; }\n");
    folder.write("shaders/tint.hlsl", "float4 tint(float4 p) { return p * 0.125; }\n");
    mainFile = folder.write(
        "shaders/main.fx",
        "#include \"lib/colour.hlsl\"\nfloat4 PS(float4 p : SV_Position) : SV_Target { return colour(p); }\n");
  }

  // The GLSL of the main file's pixel shader, and whether it came from the cache.
  std::string translate(bool& fromCache) {
    // A cache hit is known only by the global hit count rising by exactly one over this compile.
    const uint64_t hitsBefore = gfx::translationCacheHits();
    gfx::ShaderCode* code = nullptr;
    std::string messages;
    EXPECT_GE(gfx::compileShader(mainFile.c_str(), "PS", "ps_5_0", &code, messages), 0) << messages;
    fromCache = gfx::translationCacheHits() == hitsBefore + 1;
    // A failed compile, already reported by the EXPECT above, returns empty text.
    if (code == nullptr) return {};
    std::string glsl = static_cast<gfx::GlShaderCode*>(code)->glsl;
    code->release();
    return glsl;
  }

  TempFolder folder;
  // Declared after folder, which it reads when built; being destroyed first, it restores the
  // variable before folder is destroyed.
  CacheHome home{folder.path("cache")};
  std::string mainFile;
};

// The first compile translates and stores, and the second must be served. Each change then must
// force a new translation, which is stored and served on the next call. The last change creates
// lib/tint.hlsl, which was absent when the entry was made, so an entry must also go stale when a
// file it looked for and missed appears.
TEST_F(TranslationCache, ServesAnUnchangedShaderAndTranslatesAgainWhenAnyOfItsFilesChanged) {
  bool fromCache = true;
  const std::string first = translate(fromCache);
  EXPECT_FALSE(fromCache);
  ASSERT_NE(first.find("0.25"), std::string::npos) << first;
  ASSERT_FALSE(gfx::translationCacheFolder().empty());
  // rfind with position 0 tests for a prefix: the folder lies under glowmere/shaders/ of the cache
  // home set by the fixture.
  EXPECT_EQ(gfx::translationCacheFolder().rfind(folder.path("cache/glowmere/shaders/"), 0), 0u);
  EXPECT_EQ(translate(fromCache), first);
  EXPECT_TRUE(fromCache);

  struct Change {
    const char* what;
    const char* path;
    const char* text;
    const char* shows;  // in the new translation
  };
  const Change changes[] = {
      {"the main file", "shaders/main.fx",
       "#include \"lib/colour.hlsl\"\nfloat4 PS(float4 p : SV_Position) : SV_Target { return colour(p) + p.z * 0.375; }\n",
       "0.375"},
      {"an included file", "shaders/lib/colour.hlsl",
       "#include \"tint.hlsl\"\nfloat4 colour(float4 p) { return tint(p) + 0.625; }\n", "0.625"},
      {"a file included by an included file", "shaders/tint.hlsl",
       "float4 tint(float4 p) { return p * 0.875; }\n", "0.875"},
      {"a file that now comes first in the include lookup", "shaders/lib/tint.hlsl",
       "float4 tint(float4 p) { return p * 0.0625; }\n", "0.0625"},
  };
  // The changes accumulate: each is made over the files as the previous one left them.
  for (const Change& change : changes) {
    folder.write(change.path, change.text);
    const std::string changed = translate(fromCache);
    EXPECT_FALSE(fromCache) << change.what;
    EXPECT_NE(changed.find(change.shows), std::string::npos) << change.what << ":\n" << changed;
    EXPECT_EQ(translate(fromCache), changed) << change.what;
    EXPECT_TRUE(fromCache) << change.what << ": stored again";
  }
}

// Each damaged version replaces the one stored entry. The next compile must translate again,
// return the same GLSL and leave the entry rewritten byte for byte as before.
TEST_F(TranslationCache, AnAlteredOrUnreadableEntryIsTranslatedAgain) {
  bool fromCache = false;
  const std::string first = translate(fromCache);
  std::vector<std::filesystem::path> entries;
  for (const auto& file : std::filesystem::directory_iterator(gfx::translationCacheFolder())) entries.push_back(file);
  ASSERT_EQ(entries.size(), 1u) << "one entry point, one entry, and no scratch file left";
  const std::string entry = entries[0].string();
  const std::string stored = readAll(entry);

  struct Damage {
    const char* what;
    std::string contents;
  };
  std::string altered = stored;
  // Turns the first character of the GLSL's 0.25 into 9, a change that still reads as code.
  altered[altered.find("0.25")] = '9';
  const Damage damages[] = {
      {"empty", ""},
      {"cut short", stored.substr(0, stored.size() / 2)},
      {"its code altered", altered},
      {"something else", "not an entry at all\n"},
  };
  for (const Damage& damage : damages) {
    // folder.write takes a path inside the temp folder, hence the relative path.
    folder.write(std::filesystem::relative(entry, folder.root()).string(), damage.contents);
    EXPECT_EQ(translate(fromCache), first) << damage.what;
    EXPECT_FALSE(fromCache) << damage.what;
    EXPECT_EQ(readAll(entry), stored) << damage.what << ": written again";
  }
  std::filesystem::remove(entry);
  std::filesystem::create_directory(entry);  // a folder in its place cannot be read or replaced
  EXPECT_EQ(translate(fromCache), first);
  EXPECT_FALSE(fromCache);
}

// A regular file is named as the cache home, so no cache folder can be made beneath it. The nested
// CacheHome restores the fixture's setting when it goes out of scope, before the fixture's own is
// destroyed.
TEST_F(TranslationCache, WithoutAUsableCacheFolderShadersStillTranslate) {
  const std::string blocked = folder.write("not_a_folder", "a file where the cache folder would be\n");
  CacheHome nowhere(blocked);
  bool fromCache = true;
  const std::string glsl = translate(fromCache);
  EXPECT_NE(glsl.find("0.25"), std::string::npos);
  EXPECT_FALSE(fromCache);
  // The second compile also translates, since nothing could be stored.
  EXPECT_FALSE(translate(fromCache).empty());
  EXPECT_FALSE(fromCache);
}

// The fixture's tint.hlsl is overwritten with a use of an undefined name. Both attempts must fail
// and report it, the second showing that the failure was not served from storage, and the cache
// folder must never have been created.
TEST_F(TranslationCache, AFailedTranslationIsNotStored) {
  folder.write("shaders/tint.hlsl", "float4 tint(float4 p) { return undefinedThing; }\n");
  for (int attempt = 0; attempt < 2; ++attempt) {
    gfx::ShaderCode* code = nullptr;
    std::string messages;
    EXPECT_LT(gfx::compileShader(mainFile.c_str(), "PS", "ps_5_0", &code, messages), 0);
    EXPECT_NE(messages.find("undefinedThing"), std::string::npos) << "attempt " << attempt << ": " << messages;
  }
  EXPECT_FALSE(std::filesystem::exists(gfx::translationCacheFolder()));
}

}  // namespace
}  // namespace glowmere::gpu_test
