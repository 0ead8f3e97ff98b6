#include "platform/os/heap.h"

#include <malloc.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

namespace glowmere::os {

void mapLargeBlocksApart() {
  mallopt(M_MMAP_THRESHOLD, 1 << 20);
  // A fixed mapping threshold also fixes the trim threshold at its small default of 128 KiB.
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
}

void restartWithLargePages(char** argv) {
  // The marker stops a second restart where the loader drops the setting (secure execution).
  static constexpr const char* marker = "GLOWMERE_LARGE_PAGES";
  const char* current = getenv("GLIBC_TUNABLES");
  std::string tunables = current != nullptr ? current : "";
  if (getenv(marker) != nullptr || tunables.find("glibc.malloc.hugetlb") != std::string::npos) return;
  tunables += tunables.empty() ? "glibc.malloc.hugetlb=1" : ":glibc.malloc.hugetlb=1";
  if (setenv("GLIBC_TUNABLES", tunables.c_str(), 1) != 0 || setenv(marker, "1", 1) != 0) return;
  // The program's own file by its real name, so that the process keeps its name ("exe" otherwise).
  char self[4096];
  const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
  if (length > 0) {
    self[length] = '\0';
    execv(self, argv);
  }
  // Not restarted: go on with the pages as they are, and leave the environment as it was.
  if (current != nullptr) {
    setenv("GLIBC_TUNABLES", current, 1);
  } else {
    unsetenv("GLIBC_TUNABLES");
  }
  unsetenv(marker);
}

void releaseFreeHeapPages() { malloc_trim(0); }

}  // namespace glowmere::os
