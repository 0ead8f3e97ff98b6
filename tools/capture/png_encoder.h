#pragma once

#include <zlib.h>

#include <cstdint>
#include <span>
#include <vector>

namespace glowmere::capture {

// Encodes pictures of one size as PNG files (8-bit RGBA, each row with the filter that suits it
// best, deflated by zlib) into a buffer of its own. Everything it needs is made when it is
// constructed, so that encoding a frame allocates nothing.
class PngEncoder {
 public:
  PngEncoder(uint32_t width, uint32_t height);
  ~PngEncoder();
  PngEncoder(const PngEncoder&) = delete;
  PngEncoder& operator=(const PngEncoder&) = delete;

  // The PNG file of width x height RGBA pixels, rows from the top; it stays valid until the next
  // call. Empty when zlib fails (it does not with the buffers sized as here).
  std::span<const uint8_t> encode(std::span<const uint8_t> rgba);

 private:
  // Filters one row into filtered_ at `out`: the filter byte, then the row.
  void filterRow(const uint8_t* row, const uint8_t* above, uint8_t* out);

  uint32_t width_;
  uint32_t height_;
  bool ready_ = false;
  z_stream stream_{};
  std::vector<uint8_t> zeroRow_;    // the row above the first
  std::vector<uint8_t> trials_;     // one row per filter, to choose among them
  std::vector<uint8_t> filtered_;   // the filtered rows, each led by its filter byte
  std::vector<uint8_t> file_;       // the PNG file
};

}  // namespace glowmere::capture
