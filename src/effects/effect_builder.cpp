/*
 * Builds one effect's shader objects from a shader file and composes the error box text shown when
 * a compile fails. Every shader method goes through compile. On failure, compile shows the box and
 * calls record, which sets stopped, so all later steps return at once. Optional entry points are
 * compiled only when the file's text names them as a whole word. That text is read at most once
 * per builder.
 */
#include "effects/effect_builder.h"

#include <filesystem>
#include <system_error>

#include "effects/compile_shader.h"
#include "formats/program_data.h"
#include "platform/gfx/result.h"
#include "platform/os/message_box.h"
#include "platform/os/regular_file.h"

namespace glowmere {

namespace {

bool isIdentifierCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// A box is no place for a long log: its first lines say what is wrong.
constexpr std::size_t boxCompilerLines = 8;

// Keeps up to count newline-ended lines, then trims trailing newlines and carriage returns; e.g.
// "a\nb\nc" with count 2 ends at 4 and gives "a\nb".
std::string_view firstLines(std::string_view text, std::size_t count) {
  std::size_t end = 0;
  for (std::size_t line = 0; line < count && end < text.size(); ++line) {
    const std::size_t lineEnd = text.find('\n', end);
    end = lineEnd == std::string_view::npos ? text.size() : lineEnd + 1;
  }
  while (end > 0 && (text[end - 1] == '\n' || text[end - 1] == '\r')) --end;
  return text.substr(0, end);
}

// Not there at all, rather than there but unreadable or faulty.
bool isMissing(const char* file) {
  std::error_code error;
  // When exists itself fails (the error code is set), the file does not count as missing, so the
  // compiler's messages are shown rather than the missing-file hint.
  return !std::filesystem::exists(file, error) && !error;
}

}  // namespace

std::string effectErrorMessage(std::string_view file, std::string_view entry, bool missing,
                               std::string_view compilerMessages) {
  std::string text = effectErrorText;
  if (missing) {
    text.append("  ").append(effectMissingFileHint).append("\n\nMissing: ").append(file);
    return text;
  }
  text.append("\n\n").append(file).append(", entry point ").append(entry).append(":");
  const std::string_view said = firstLines(compilerMessages, boxCompilerLines);
  if (!said.empty()) text.append("\n").append(said);
  return text;
}

bool namesIdentifier(std::string_view source, std::string_view name) {
  if (name.empty()) return false;
  // Each occurrence is tried in turn, searching again one past the last hit. So for name "mainPS",
  // the text "mainPS2; mainPS(" fails the word-end test at the first hit and succeeds at the
  // second.
  for (size_t at = source.find(name); at != std::string_view::npos; at = source.find(name, at + 1)) {
    const bool startsWord = at == 0 || !isIdentifierCharacter(source[at - 1]);
    const size_t end = at + name.size();
    const bool endsWord = end == source.size() || !isIdentifierCharacter(source[end]);
    if (startsWord && endsWord) return true;
  }
  return false;
}

// Successes leave result untouched, so it keeps the caller's value unless some step fails.
void EffectBuilder::record(int32_t outcome) {
  if (gfx::failed(outcome)) {
    result = outcome;
    stopped = true;
  }
}

gfx::ShaderCode* EffectBuilder::compile(const char* entry, const char* profile) {
  if (stopped) return nullptr;
  gfx::ShaderCode* code = nullptr;
  std::string messages;
  const int32_t outcome = compileShader(file, entry, profile, &code, &messages);
  if (gfx::failed(outcome)) {
    // The not-found result is not enough by itself: the file must also be absent on disk before
    // the box shows the working-directory hint.
    const bool missing = outcome == gfx::resultFileNotFound && isMissing(file);
    os::showMessageBox(effectErrorMessage(file, entry, missing, messages).c_str(), effectErrorCaption);
    record(outcome);
    return nullptr;
  }
  // The device is checked only after compiling, so a faulty file is still reported in a box. The
  // compiled code is then released because no shader object will take it.
  if (device == nullptr) {  // nothing can be made without a device
    code->release();
    record(gfx::resultFail);
    return nullptr;
  }
  return code;
}

void EffectBuilder::vertexShader(const char* entry, gfx::VertexShader*& shader) {
  gfx::ShaderCode* code = compile(entry, "vs_5_0");
  if (code == nullptr) return;
  const int32_t outcome = device->createVertexShader(code, &shader);
  code->release();
  record(outcome);
}

void EffectBuilder::vertexShader(const char* entry, gfx::VertexShader*& shader,
                                 std::span<const gfx::InputElementDesc> elements, gfx::InputLayout*& layout) {
  gfx::ShaderCode* code = compile(entry, "vs_5_0");
  if (code == nullptr) return;
  int32_t outcome = device->createVertexShader(code, &shader);
  // The layout is built from the same compiled code as the shader, and only if the shader was
  // made. Whichever of the two fails first is recorded.
  if (gfx::succeeded(outcome)) {
    outcome = device->createInputLayout(elements.data(), static_cast<uint32_t>(elements.size()), code, &layout);
  }
  code->release();
  record(outcome);
}

bool EffectBuilder::fileNames(const char* entry) {
  if (!sourceRead) {
    // An unreadable file fails at its first entry point already, so here it only means "not named".
    // The file read is the one compiled: the scene folder's, else the program's.
    os::readRegularFile(dataFilePath(file), os::maxTextFileBytes, source);
    sourceRead = true;
  }
  return namesIdentifier(source, entry);
}

void EffectBuilder::optionalVertexShader(const char* entry, gfx::VertexShader*& shader,
                                         std::span<const gfx::InputElementDesc> elements, gfx::InputLayout*& layout) {
  // stopped is tested first, so a build that has already failed never reads the file.
  if (!stopped && fileNames(entry)) vertexShader(entry, shader, elements, layout);
}

void EffectBuilder::optionalPixelShader(const char* entry, gfx::PixelShader*& shader) {
  if (!stopped && fileNames(entry)) pixelShader(entry, shader);
}

void EffectBuilder::geometryShader(const char* entry, gfx::GeometryShader*& shader) {
  gfx::ShaderCode* code = compile(entry, "gs_5_0");
  if (code == nullptr) return;
  const int32_t outcome = device->createGeometryShader(code, &shader);
  code->release();
  record(outcome);
}

void EffectBuilder::pixelShader(const char* entry, gfx::PixelShader*& shader) {
  gfx::ShaderCode* code = compile(entry, "ps_5_0");
  if (code == nullptr) return;
  const int32_t outcome = device->createPixelShader(code, &shader);
  code->release();
  record(outcome);
}

}  // namespace glowmere
