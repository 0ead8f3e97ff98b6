/*
 * Tests window titles. formatWindowTitle shows the rate as 1/delta, the time as delta in
 * milliseconds and the polygons as indexCount/3 rounded down, so 300, 301 and 302 all give 100,
 * and 2 gives 0. Text longer than the buffer is cut with a terminator. Each Renderer keeps its own
 * note, which updateWindowTitle appends after " - ".
 */
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>

#include "core/globals.h"
#include "render/renderer.h"
#include "render/window_title.h"

namespace glowmere {
namespace {

std::string title(float delta, uint32_t indexCount) {
  char buffer[titleBufferLength];
  formatWindowTitle(buffer, sizeof buffer, delta, indexCount);
  return buffer;
}

TEST(WindowTitle, ShowsRateTimeAndPolygons) {
  struct Case {
    float delta;
    uint32_t indexCount;
    const char* expected;
  };
  const Case cases[] = {
      {1.0f / 64.0f, 300, "Glowmere [ 64.000000 fps - 15.625000 ms - 100 polys]\n"},
      {1.0f / 64.0f, 301, "Glowmere [ 64.000000 fps - 15.625000 ms - 100 polys]\n"},
      {1.0f / 64.0f, 302, "Glowmere [ 64.000000 fps - 15.625000 ms - 100 polys]\n"},
      {0.5f, 2, "Glowmere [ 2.000000 fps - 500.000000 ms - 0 polys]\n"},
      {0.0f, 0, "Glowmere [ inf fps - 0.000000 ms - 0 polys]\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(title(c.delta, c.indexCount), c.expected);
  }
}

TEST(WindowTitle, LongTextIsCutToTheBuffer) {
  // The smallest denormal delta and the largest index count make the text longer than the buffer.
  const float tiny = std::numeric_limits<float>::denorm_min();
  char buffer[titleBufferLength + 8];
  // The array is 8 bytes longer than the length passed, and filled with 'x', so a byte written
  // past the limit shows.
  std::memset(buffer, 'x', sizeof buffer);
  formatWindowTitle(buffer, titleBufferLength, tiny, 0xFFFFFFFFu);
  EXPECT_EQ(std::strlen(buffer), titleBufferLength - 1);
  EXPECT_EQ(std::string(buffer, 11), "Glowmere [ ");
  EXPECT_EQ(buffer[titleBufferLength], 'x') << "wrote past the buffer";
}

// The note belongs to the renderer whose title shows it: another renderer's note never shows, a
// long note is cut to fit and an empty one leaves the title without its separator.
TEST(WindowTitle, EachRendererShowsItsOwnNote) {
  const std::string statistics = "Glowmere [ 2.000000 fps - 500.000000 ms - 0 polys] 1.00 s";
  Renderer first;
  Renderer second;
  first.authoringTitle = second.authoringTitle = true;
  setTitleNote(first, std::string(titleNoteLength + 40, 'n'));
  setTitleNote(second, "no camera");
  updateWindowTitle(first, 0.5f, 1.0f);
  updateWindowTitle(second, 0.5f, 1.0f);
  // A note of titleNoteLength + 40 characters shows as titleNoteLength - 1, leaving room for the
  // terminator.
  EXPECT_EQ(std::string(first.authoringTitleText), statistics + " - " + std::string(titleNoteLength - 1, 'n'));
  EXPECT_EQ(std::string(second.authoringTitleText), statistics + " - no camera");
  setTitleNote(second, "");
  updateWindowTitle(second, 0.5f, 1.0f);
  EXPECT_EQ(std::string(second.authoringTitleText), statistics);
  // Clearing the second renderer's note leaves the first's in place.
  updateWindowTitle(first, 0.5f, 1.0f);
  EXPECT_EQ(std::string(first.authoringTitleText), statistics + " - " + std::string(titleNoteLength - 1, 'n'));
}

}  // namespace
}  // namespace glowmere
