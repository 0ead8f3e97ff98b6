/*
 * Writes a byte buffer as one file under an open folder descriptor, looping over partial writes
 * and retrying on interruption. An open that fails only builds the message, since there is no file
 * to remove. Every later failure goes through fail(), which removes the cut file and names the
 * file.
 */
#include "png_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace glowmere::capture {

namespace {

// The fault code is passed in rather than read here, because unlinkat may change errno before the
// message is built.
bool fail(int folder, const char* name, const std::string& shown, int fault, std::string& error) {
  ::unlinkat(folder, name, 0);
  error = "cannot write " + (std::filesystem::path(shown) / name).string() + ": " + std::strerror(fault);
  return false;
}

}  // namespace

bool writeWholeFile(int folder, const char* name, std::span<const uint8_t> bytes, const std::string& shown,
                    std::string& error) {
  const int file = ::openat(folder, name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (file < 0) {
    const int fault = errno;
    error = "cannot write " + (std::filesystem::path(shown) / name).string() + ": " + std::strerror(fault);
    return false;
  }
  const uint8_t* next = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    const ssize_t written = ::write(file, next, left);
    if (written > 0) {
      next += written;
      left -= static_cast<size_t>(written);
    } else if (written < 0 && errno == EINTR) {
      continue;
    } else {
      // A write of nothing would repeat for ever: the device takes no more.
      const int fault = written < 0 ? errno : ENOSPC;
      ::close(file);
      return fail(folder, name, shown, fault, error);
    }
  }
  // Its fault is still the pending errno, because the close itself failed just before.
  if (::close(file) != 0) return fail(folder, name, shown, errno, error);
  return true;
}

}  // namespace glowmere::capture
