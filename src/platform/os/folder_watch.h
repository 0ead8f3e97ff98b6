#pragma once

#include <map>
#include <string>
#include <vector>

namespace glowmere::os {

// Tells which files under a folder were written, created, moved or removed, through the kernel's
// file notifications. The whole tree is watched, and folders made later are watched as they
// appear. Reading never waits.
class FolderWatch {
 public:
  FolderWatch() = default;
  FolderWatch(const FolderWatch&) = delete;
  FolderWatch& operator=(const FolderWatch&) = delete;
  ~FolderWatch();

  // Starts watching `folder` and every folder below it. Empty on success, otherwise why not.
  std::string start(const std::string& folder);
  bool watching() const { return descriptor_ >= 0; }

  // Appends the paths (relative to the watched folder, "/"-separated) of the files and folders
  // changed since the last call, each once per call, in the order they changed. An empty path
  // means that notifications were lost and any file may have changed. False when nothing changed.
  bool takeChanges(std::vector<std::string>& changed);

 private:
  void watchTree(const std::string& relative);

  int descriptor_ = -1;
  std::string root_;
  std::map<int, std::string> folders_;  // watch descriptor -> folder relative to root_ ("" for root_)
};

}  // namespace glowmere::os
