#include "platform/os/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace glowmere::os {

namespace {

std::string whyNotOpened(int error) { return error == ENOENT ? "it does not exist" : std::strerror(error); }

// Why a file with this status is not read; empty when it is.
std::string whyNotRegular(const struct stat& status, std::uintmax_t maxBytes) {
  if (!S_ISREG(status.st_mode)) return S_ISDIR(status.st_mode) ? "a folder, not a regular file" : "not a regular file";
  if (static_cast<std::uintmax_t>(status.st_size) > maxBytes) return "larger than " + std::to_string(maxBytes) + " bytes";
  return {};
}

// Opens the file for reading and fills `status`; `why` says why it is not read (cannot be
// opened, not regular, too large), empty when it is. -1 when it could not be opened at all;
// otherwise the descriptor, which the caller closes.
int openRegularFile(const std::string& path, std::uintmax_t maxBytes, struct stat& status, std::string& why) {
  // O_NONBLOCK: opening a FIFO returns at once instead of waiting for a writer.
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) {
    why = whyNotOpened(errno);
    return -1;
  }
  why = ::fstat(descriptor, &status) != 0 ? whyNotOpened(errno) : whyNotRegular(status, maxBytes);
  return descriptor;
}

}  // namespace

std::string whyNotReadable(const std::string& path, std::uintmax_t maxBytes) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return whyNotOpened(errno);
  return whyNotRegular(status, maxBytes);
}

std::string readRegularFileStart(const std::string& path, std::uintmax_t maxBytes, std::size_t length,
                                 std::string& contents) {
  contents.clear();
  struct stat status {};
  std::string why;
  const int descriptor = openRegularFile(path, maxBytes, status, why);
  if (descriptor < 0) return why;
  if (why.empty()) {
    contents.resize(length);
    std::size_t filled = 0;
    while (filled < length) {
      const ssize_t got = ::read(descriptor, contents.data() + filled, length - filled);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) why = whyNotOpened(errno);
      if (got <= 0) break;
      filled += static_cast<std::size_t>(got);
    }
    contents.resize(filled);
  }
  ::close(descriptor);
  if (!why.empty()) contents.clear();
  return why;
}

std::string readRegularFile(const std::string& path, std::uintmax_t maxBytes, std::string& contents) {
  contents.clear();
  struct stat status {};
  std::string why;
  const int descriptor = openRegularFile(path, maxBytes, status, why);
  if (descriptor < 0) return why;
  if (why.empty()) {
    // Files of the proc file system say 0 bytes and still hold text: read until the end, but never
    // beyond the limit.
    contents.resize(static_cast<std::size_t>(status.st_size > 0 ? status.st_size : 4096));
    std::size_t filled = 0;
    for (;;) {
      if (filled == contents.size()) {
        if (filled > maxBytes) break;
        contents.resize(std::min<std::uintmax_t>(maxBytes + 1, contents.size() * 2 + 4096));
      }
      const ssize_t got = ::read(descriptor, contents.data() + filled, contents.size() - filled);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) {
        why = whyNotOpened(errno);
        break;
      }
      if (got == 0) break;
      filled += static_cast<std::size_t>(got);
    }
    contents.resize(filled);
    if (why.empty() && filled > maxBytes) why = "larger than " + std::to_string(maxBytes) + " bytes";
  }
  ::close(descriptor);
  if (!why.empty()) contents.clear();
  return why;
}

}  // namespace glowmere::os
