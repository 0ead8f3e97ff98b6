#include "render/window_title.h"

#include <cstdio>

#include "core/globals.h"
#include "platform/os/window.h"

namespace glowmere {

void formatWindowTitle(char* buffer, std::size_t size, float delta, uint32_t indexCount) {
  // A delta of 0 (the first frame) shows an infinite rate.
  std::snprintf(buffer, size, "Glowmere [ %f fps - %f ms - %d polys]\n", 1.0 / static_cast<double>(delta),
                static_cast<double>(delta) * 1000.0, static_cast<int>(indexCount / 3));
}

void updateWindowTitle(float delta) {
  formatWindowTitle(titleBuffer, titleBufferLength, delta, frameIndexCount);
  os::setWindowTitle(mainWindowHandle, titleBuffer);
}

}  // namespace glowmere
