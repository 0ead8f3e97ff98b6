#include "png_encoder.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <new>

namespace glowmere::capture {

namespace {

constexpr std::array<uint8_t, 8> signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr size_t pixelBytes = 4;
constexpr int filterCount = 5;  // None, Sub, Up, Average, Paeth
// zlib's fastest level: on rendered frames its files are a fifth larger than at its default level
// 6, which takes four to five times as long.
constexpr int compressionLevel = 1;
// The bytes of a chunk around its data: length, type and CRC.
constexpr size_t chunkFrame = 12;
constexpr size_t headerData = 13;

// zlib's memory through operator new, like the rest of the program's.
voidpf allocateForZlib(voidpf, uInt items, uInt size) {
  return ::operator new(static_cast<size_t>(items) * size, std::nothrow);
}
void freeForZlib(voidpf, voidpf block) { ::operator delete(block); }

void putBigEndian(uint8_t* out, uint32_t value) {
  out[0] = static_cast<uint8_t>(value >> 24);
  out[1] = static_cast<uint8_t>(value >> 16);
  out[2] = static_cast<uint8_t>(value >> 8);
  out[3] = static_cast<uint8_t>(value);
}

// Completes the chunk whose data (`length` bytes) follows its type at chunk + 4: writes the length
// before the type and the CRC of type and data after them. Returns the byte after the chunk.
uint8_t* closeChunk(uint8_t* chunk, size_t length) {
  putBigEndian(chunk, static_cast<uint32_t>(length));
  const uLong crc = crc32(crc32(0L, Z_NULL, 0), chunk + 4, static_cast<uInt>(4 + length));
  putBigEndian(chunk + 8 + length, static_cast<uint32_t>(crc));
  return chunk + chunkFrame + length;
}

uint8_t paeth(int left, int up, int upLeft) {
  const int estimate = left + up - upLeft;
  const int toLeft = std::abs(estimate - left), toUp = std::abs(estimate - up), toUpLeft = std::abs(estimate - upLeft);
  if (toLeft <= toUp && toLeft <= toUpLeft) return static_cast<uint8_t>(left);
  return static_cast<uint8_t>(toUp <= toUpLeft ? up : upLeft);
}

// The sum of the bytes taken as signed magnitudes: the smaller, the better the row compresses.
unsigned long cost(const uint8_t* row, size_t length) {
  unsigned long sum = 0;
  for (size_t i = 0; i < length; ++i) sum += static_cast<unsigned long>(std::abs(static_cast<int8_t>(row[i])));
  return sum;
}

}  // namespace

PngEncoder::PngEncoder(uint32_t width, uint32_t height)
    : width_(width),
      height_(height),
      zeroRow_(static_cast<size_t>(width) * pixelBytes, 0),
      trials_(static_cast<size_t>(filterCount) * width * pixelBytes),
      filtered_(static_cast<size_t>(height) * (1 + static_cast<size_t>(width) * pixelBytes)) {
  stream_.zalloc = allocateForZlib;
  stream_.zfree = freeForZlib;
  ready_ = deflateInit2(&stream_, compressionLevel, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY) == Z_OK;
  const size_t compressed = ready_ ? deflateBound(&stream_, static_cast<uLong>(filtered_.size())) : 0;
  file_.resize(signature.size() + (chunkFrame + headerData) + (chunkFrame + compressed) + chunkFrame);
}

PngEncoder::~PngEncoder() {
  if (ready_) deflateEnd(&stream_);
}

void PngEncoder::filterRow(const uint8_t* row, const uint8_t* above, uint8_t* out) {
  const size_t length = static_cast<size_t>(width_) * pixelBytes;
  uint8_t* none = trials_.data();
  uint8_t* sub = none + length;
  uint8_t* up = sub + length;
  uint8_t* average = up + length;
  uint8_t* nearest = average + length;
  for (size_t i = 0; i < length; ++i) {
    const int left = i >= pixelBytes ? row[i - pixelBytes] : 0;
    const int upLeft = i >= pixelBytes ? above[i - pixelBytes] : 0;
    none[i] = row[i];
    sub[i] = static_cast<uint8_t>(row[i] - left);
    up[i] = static_cast<uint8_t>(row[i] - above[i]);
    average[i] = static_cast<uint8_t>(row[i] - (left + above[i]) / 2);
    nearest[i] = static_cast<uint8_t>(row[i] - paeth(left, above[i], upLeft));
  }
  int best = 0;
  unsigned long bestCost = cost(none, length);
  for (int filter = 1; filter < filterCount; ++filter) {
    const unsigned long filterCost = cost(trials_.data() + filter * length, length);
    if (filterCost < bestCost) best = filter, bestCost = filterCost;
  }
  out[0] = static_cast<uint8_t>(best);
  std::memcpy(out + 1, trials_.data() + best * length, length);
}

std::span<const uint8_t> PngEncoder::encode(std::span<const uint8_t> rgba) {
  const size_t rowLength = static_cast<size_t>(width_) * pixelBytes;
  if (!ready_ || rgba.size() < rowLength * height_) return {};
  for (uint32_t y = 0; y < height_; ++y) {
    const uint8_t* row = rgba.data() + y * rowLength;
    filterRow(row, y > 0 ? row - rowLength : zeroRow_.data(), filtered_.data() + y * (rowLength + 1));
  }

  uint8_t* out = file_.data();
  std::memcpy(out, signature.data(), signature.size());
  out += signature.size();

  std::memcpy(out + 4, "IHDR", 4);
  uint8_t* header = out + 8;
  putBigEndian(header, width_);
  putBigEndian(header + 4, height_);
  header[8] = 8;   // bits per channel
  header[9] = 6;   // colour with alpha
  header[10] = 0;  // deflate
  header[11] = 0;  // the five row filters
  header[12] = 0;  // not interlaced
  out = closeChunk(out, headerData);

  std::memcpy(out + 4, "IDAT", 4);
  if (deflateReset(&stream_) != Z_OK) return {};
  stream_.next_in = filtered_.data();
  stream_.avail_in = static_cast<uInt>(filtered_.size());
  stream_.next_out = out + 8;
  stream_.avail_out = static_cast<uInt>(file_.data() + file_.size() - chunkFrame - (out + 8) - 4);
  if (deflate(&stream_, Z_FINISH) != Z_STREAM_END) return {};
  out = closeChunk(out, stream_.total_out);

  std::memcpy(out + 4, "IEND", 4);
  out = closeChunk(out, 0);
  return {file_.data(), static_cast<size_t>(out - file_.data())};
}

}  // namespace glowmere::capture
