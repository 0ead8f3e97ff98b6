/*
 * Encodes a translation entry as text and decodes it back, rejecting any text the encoder did not
 * produce whole. Writer appends length-prefixed fields, and Reader consumes them in the same
 * order, failing rather than reading past the end. Decoding first checks the format line and the
 * trailing checksum over everything before it. It then reads the fields in exactly the order
 * encoding writes them, bounds every count and rejects leftover bytes. hexOf and hashBytes also
 * provide the names of the cache's files.
 */
#include "platform/gfx/translation_entry.h"

#include <charconv>

namespace glowmere::gfx {

namespace {

constexpr std::string_view formatLine = "glowmere translated shader 1\n";
constexpr std::string_view checksumTag = "checksum ";

// Each field is its size in decimal, a space, its bytes and a line end, so that any text (GLSL,
// paths with spaces or line ends) stands as it is.
class Writer {
 public:
  explicit Writer(std::string& out) : out(out) {}
  Writer& text(std::string_view value) {
    // For example, "main" is written as "4 main\n".
    out += std::to_string(value.size());
    out += ' ';
    out += value;
    out += '\n';
    return *this;
  }
  // A number is written as decimal text inside an ordinary field, so 42 becomes "2 42\n".
  Writer& number(uint64_t value) { return text(std::to_string(value)); }

 private:
  std::string& out;
};

class Reader {
 public:
  explicit Reader(std::string_view in) : in(in) {}
  bool text(std::string_view& value) {
    const size_t space = in.find(' ');
    // The size prefix must be 1 to 20 characters. Twenty digits cover any 64-bit size, so a longer
    // run fails at once.
    if (space == std::string_view::npos || space == 0 || space > 20) return false;
    size_t size = 0;
    // The prefix must be digits all the way to the space, so "12x main" fails.
    if (std::from_chars(in.data(), in.data() + space, size).ptr != in.data() + space) return false;
    // The field plus its line end must fit in what is left, and the byte after it must be '\n'.
    // The length checks come first so that the index stays in range. For "4 main\n": space 1, size
    // 4, 6 bytes remain after the space, 6 - 4 = 2 ≥ 1, and in[6] is '\n'.
    if (size > in.size() - space - 1 || in.size() - space - 1 - size < 1 || in[space + 1 + size] != '\n') return false;
    value = in.substr(space + 1, size);
    // Drops the prefix, the space, the bytes and the line end: 1 + 2 + 4 = 7 bytes for "4 main\n".
    in.remove_prefix(space + 2 + size);
    return true;
  }
  bool text(std::string& value) {
    std::string_view view;
    if (!text(view)) return false;
    value.assign(view);
    return true;
  }
  template <typename Number>
  bool number(Number& value) {
    std::string_view view;
    if (!text(view)) return false;
    const char* end = view.data() + view.size();
    // An empty field or one with trailing characters fails. Unsigned targets also reject a minus
    // sign.
    return !view.empty() && std::from_chars(view.data(), end, value).ptr == end;
  }
  bool atEnd() const { return in.empty(); }

 private:
  std::string_view in;
};

// A count read from a file bounds the loops that follow: never more items than bytes left.
constexpr size_t largestCount = 1u << 16;

}  // namespace

std::string hexOf(uint64_t value) {
  static constexpr char digits[] = "0123456789abcdef";
  std::string text(16, '0');
  // Fills digits from the last one backward, four bits at a time, so 255 gives "00000000000000ff".
  for (int i = 15; i >= 0; --i, value >>= 4) text[static_cast<size_t>(i)] = digits[value & 15];
  return text;
}

uint64_t hashBytes(std::string_view bytes, uint64_t seed) {
  uint64_t hash = seed;
  for (const char byte : bytes) {
    // FNV-1a: XOR in the byte, then multiply by the 64-bit FNV prime. The default seed is the FNV
    // offset basis.
    hash ^= static_cast<uint8_t>(byte);
    hash *= 0x100000001b3ull;
  }
  return hash;
}

std::string encodeTranslationEntry(const TranslationEntry& entry) {
  std::string out(formatLine);
  Writer write(out);
  write.text(entry.key.fileName).text(entry.key.entryPoint).text(entry.key.profile).number(entry.key.sourceHash);
  write.number(entry.probes.size());
  // The found flag is written as the number 0 or 1, and decoding accepts only those two values.
  for (const SourceProbe& probe : entry.probes) write.text(probe.path).number(probe.found).number(probe.contentHash);
  write.number(static_cast<uint32_t>(entry.stage)).text(entry.glsl);
  const ShaderInterface& io = entry.io;
  write.number(io.vertexInputs.size());
  for (const VertexInput& input : io.vertexInputs) write.text(input.semantic).number(input.location);
  for (const std::vector<std::string>* names : {&io.inputs, &io.outputs}) {
    write.number(names->size());
    for (const std::string& name : *names) write.text(name);
  }
  write.number(io.samplers.size());
  for (const CombinedSampler& sampler : io.samplers) {
    // The sampler slot goes out as text, and decoding parses it with from_chars into the slot's
    // own type.
    write.number(sampler.textureSlot).text(std::to_string(sampler.samplerSlot));
  }
  write.number(io.constantBufferMask);
  // The checksum covers the format line and every field. It is appended as "checksum ", then 16
  // hex digits, then a line end.
  const uint64_t checksum = hashBytes(out);
  out += checksumTag;
  out += hexOf(checksum);
  out += '\n';
  return out;
}

std::optional<TranslationEntry> decodeTranslationEntry(std::string_view text) {
  // 9 + 16 + 1 = 26 bytes.
  constexpr size_t checksumLine = checksumTag.size() + 16 + 1;
  if (text.size() < formatLine.size() + checksumLine || text.substr(0, formatLine.size()) != formatLine) return {};
  const std::string_view body = text.substr(0, text.size() - checksumLine);
  const std::string_view tail = text.substr(body.size());
  // A changed byte in the body or the tail, or a cut-off file, makes this comparison fail unless
  // the hashes happen to collide.
  if (tail != std::string(checksumTag) + hexOf(hashBytes(body)) + "\n") return {};

  Reader read(body.substr(formatLine.size()));
  TranslationEntry entry;
  size_t count = 0;
  if (!read.text(entry.key.fileName) || !read.text(entry.key.entryPoint) || !read.text(entry.key.profile) ||
      !read.number(entry.key.sourceHash) || !read.number(count) || count > largestCount) {
    return {};
  }
  entry.probes.resize(count);
  for (SourceProbe& probe : entry.probes) {
    uint32_t found = 0;
    if (!read.text(probe.path) || !read.number(found) || found > 1 || !read.number(probe.contentHash)) return {};
    probe.found = found == 1;
  }
  uint32_t stage = 0;
  // Stage values at or above shaderStageCount are refused before the cast to ShaderStage.
  if (!read.number(stage) || stage >= shaderStageCount || !read.text(entry.glsl)) return {};
  entry.stage = static_cast<ShaderStage>(stage);
  ShaderInterface& io = entry.io;
  if (!read.number(count) || count > largestCount) return {};
  io.vertexInputs.resize(count);
  for (VertexInput& input : io.vertexInputs) {
    if (!read.text(input.semantic) || !read.number(input.location)) return {};
  }
  for (std::vector<std::string>* names : {&io.inputs, &io.outputs}) {
    if (!read.number(count) || count > largestCount) return {};
    names->resize(count);
    for (std::string& name : *names) {
      if (!read.text(name)) return {};
    }
  }
  if (!read.number(count) || count > largestCount) return {};
  io.samplers.resize(count);
  for (CombinedSampler& sampler : io.samplers) {
    std::string_view slot;
    if (!read.number(sampler.textureSlot) || !read.text(slot)) return {};
    const char* end = slot.data() + slot.size();
    if (slot.empty() || std::from_chars(slot.data(), end, sampler.samplerSlot).ptr != end) return {};
  }
  // Bytes left after the last field mean the text is not a whole entry.
  if (!read.number(io.constantBufferMask) || !read.atEnd()) return {};
  return entry;
}

}  // namespace glowmere::gfx
