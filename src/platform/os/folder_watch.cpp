#include "platform/os/folder_watch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace glowmere::os {

namespace {

// Closing a file after writing it is the end of a save; a rename into place (how many editors
// save), a new file and a removal change what a reader finds as well. Plain writes are not
// reported: the file is still being written.
constexpr uint32_t fileEvents = IN_CLOSE_WRITE | IN_MOVED_TO | IN_MOVED_FROM | IN_CREATE | IN_DELETE;

std::string joined(const std::string& folder, const char* name) {
  return folder.empty() ? std::string(name) : folder + "/" + name;
}

}  // namespace

FolderWatch::~FolderWatch() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

std::string FolderWatch::start(const std::string& folder) {
  if (descriptor_ >= 0) return "already watching " + root_;
  descriptor_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (descriptor_ < 0) return std::string("cannot watch files: ") + std::strerror(errno);
  root_ = folder;
  const int watch = ::inotify_add_watch(descriptor_, root_.c_str(), fileEvents | IN_ONLYDIR);
  if (watch < 0) {
    const std::string why = std::string("cannot watch ") + folder + ": " + std::strerror(errno);
    ::close(descriptor_);
    descriptor_ = -1;
    return why;
  }
  folders_[watch] = "";
  watchTree("");
  return {};
}

void FolderWatch::watchTree(const std::string& relative) {
  std::error_code error;
  const std::filesystem::path base = relative.empty() ? std::filesystem::path(root_) : std::filesystem::path(root_) / relative;
  for (const auto& entry : std::filesystem::directory_iterator(base, error)) {
    std::error_code typeError;
    // Links to folders are not followed: a link to a parent would make the tree endless.
    if (!entry.is_directory(typeError) || entry.is_symlink(typeError)) continue;
    const std::string child = joined(relative, entry.path().filename().c_str());
    const int watch = ::inotify_add_watch(descriptor_, (std::filesystem::path(root_) / child).c_str(),
                                          fileEvents | IN_ONLYDIR | IN_DONT_FOLLOW);
    if (watch < 0 || folders_.count(watch) != 0) continue;
    folders_[watch] = child;
    watchTree(child);
  }
}

bool FolderWatch::takeChanges(std::vector<std::string>& changed) {
  if (descriptor_ < 0) return false;
  const std::size_t before = changed.size();
  alignas(inotify_event) char buffer[16384];
  for (;;) {
    const ssize_t length = ::read(descriptor_, buffer, sizeof buffer);
    if (length <= 0) break;  // EAGAIN: nothing more is waiting
    for (ssize_t offset = 0; offset < length;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + offset);
      offset += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      if ((event->mask & IN_Q_OVERFLOW) != 0) {
        // Events were lost: anything may have changed.
        if (std::find(changed.begin() + static_cast<std::ptrdiff_t>(before), changed.end(), std::string()) == changed.end()) {
          changed.emplace_back();
        }
        continue;
      }
      if ((event->mask & IN_IGNORED) != 0) {  // the folder is gone
        folders_.erase(event->wd);
        continue;
      }
      const auto folder = folders_.find(event->wd);
      if (folder == folders_.end() || event->len == 0) continue;
      const std::string path = joined(folder->second, event->name);
      if ((event->mask & IN_ISDIR) != 0) {
        // A folder made or moved in is watched from now on, with what it already holds.
        if ((event->mask & (IN_CREATE | IN_MOVED_TO)) != 0) {
          const int watch = ::inotify_add_watch(descriptor_, (std::filesystem::path(root_) / path).c_str(),
                                                fileEvents | IN_ONLYDIR | IN_DONT_FOLLOW);
          if (watch >= 0 && folders_.count(watch) == 0) {
            folders_[watch] = path;
            watchTree(path);
          }
        }
        // The folder itself counts as changed: files may have come or gone with it before its
        // watch began.
      }
      if (std::find(changed.begin() + static_cast<std::ptrdiff_t>(before), changed.end(), path) == changed.end()) {
        changed.push_back(path);
      }
    }
  }
  return changed.size() > before;
}

}  // namespace glowmere::os
