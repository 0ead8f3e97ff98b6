/*
 * Builds the window title each frame: the statistics go into the renderer's title buffer, and when
 * authoringTitle is set they are combined with the scene time and the note stored by setTitleNote
 * into a second buffer, which then goes to the window.
 */
#include "render/window_title.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/os/window.h"
#include "render/renderer.h"

namespace glowmere {

void formatWindowTitle(char* buffer, std::size_t size, float delta, uint32_t indexCount) {
  // A delta of 0 (the first frame) shows an infinite rate.
  std::snprintf(buffer, size, "Glowmere [ %f fps - %f ms - %d polys]\n", 1.0 / static_cast<double>(delta),
                static_cast<double>(delta) * 1000.0, static_cast<int>(indexCount / 3));
}

void formatAuthoringTitle(char* buffer, std::size_t size, const char* statistics, float sceneTime,
                          const char* note) {
  // strcspn stops at the first newline, so the line end that formatWindowTitle writes is left out;
  // a string without a newline counts whole.
  const int statisticsLength = static_cast<int>(std::strcspn(statistics, "\n"));
  std::snprintf(buffer, size, "%.*s %.2f s%s%s", statisticsLength, statistics, static_cast<double>(sceneTime),
                note[0] != '\0' ? " - " : "", note);
}

void setTitleNote(Renderer& renderer, std::string_view note) {
  // One byte is kept for the terminator, so a longer note is cut.
  const std::size_t length = std::min(note.size(), sizeof renderer.titleNote - 1);
  std::memcpy(renderer.titleNote, note.data(), length);
  renderer.titleNote[length] = '\0';
}

void updateWindowTitle(Renderer& renderer, float frameSeconds, float sceneTime) {
  formatWindowTitle(renderer.title, titleBufferLength, frameSeconds, renderer.gpu.frameIndexCount);
  if (!renderer.authoringTitle) {
    os::setWindowTitle(renderer.window, renderer.title);
    return;
  }
  formatAuthoringTitle(renderer.authoringTitleText, sizeof renderer.authoringTitleText, renderer.title, sceneTime,
                       renderer.titleNote);
  os::setWindowTitle(renderer.window, renderer.authoringTitleText);
}

}  // namespace glowmere
