#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace glowmere {

// What a set of changed files in the scene folder asks the authoring loop to reload.
struct ReloadPlan {
  bool effects = false;        // a shader file: the effect set is compiled anew
  bool scene = false;          // anything the World is built from: it is built anew
  bool soundSettings = false;  // the sound colour file: its keys and the music file it names
  bool music = false;          // the music file: decoded again and played on
};

// Sorts changed paths (relative to the scene folder; "" when any file may have changed) into a
// plan. Editors' hidden and backup files (a name beginning with '.' or ending with '~') change
// nothing; shader files are the ".fx" files; every other file may be part of the scene.
ReloadPlan planReload(const std::vector<std::string>& changed, const std::string& soundColorFile,
                      const std::string& musicFile);

// Waits for a burst of changes to end: an editor's save is often several writes, renames and
// removals in a row, and they make one reload. Due once no change came for `quiet`, or `longest`
// after the first change while changes keep coming.
class QuietPeriod {
 public:
  using Clock = std::chrono::steady_clock;

  QuietPeriod(Clock::duration quiet, Clock::duration longest) : quiet_(quiet), longest_(longest) {}

  void changed(Clock::time_point now);
  bool waiting() const { return waiting_; }
  bool due(Clock::time_point now) const;
  // The first change of the burst (for the time a reload took).
  Clock::time_point firstChange() const { return first_; }
  void clear() { waiting_ = false; }

 private:
  Clock::duration quiet_;
  Clock::duration longest_;
  bool waiting_ = false;
  Clock::time_point first_;
  Clock::time_point last_;
};

}  // namespace glowmere
