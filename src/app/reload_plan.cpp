/*
 * Sorts changed paths into a reload plan and waits for bursts of changes to end. planReload looks
 * at each path once: an empty path asks for everything, hidden and backup names are skipped, ".fx"
 * names ask only for the effects, and any other name rebuilds the scene. Such a name also reloads
 * the sound settings or the music when it equals that file. QuietPeriod keeps the first and last
 * change of a burst until clear() starts the next one.
 */
#include "app/reload_plan.h"

#include <algorithm>
#include <cctype>

namespace glowmere {

namespace {

// Everything after the last '/': "fx/glow.fx" gives "glow.fx", and a path ending in '/' gives "",
// which planReload skips.
std::string fileName(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Compares from the back, ignoring case, so "Glow.FX" ends with ".fx"; the cast to unsigned char
// keeps std::tolower defined for bytes above 127.
bool endsWithNoCase(const std::string& text, const std::string& end) {
  return text.size() >= end.size() &&
         std::equal(end.rbegin(), end.rend(), text.rbegin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

// The scene's own paths are written as the files name them ("./x" and "x" are one file).
std::string withoutDotSlash(std::string path) {
  while (path.rfind("./", 0) == 0) path.erase(0, 2);
  return path;
}

}  // namespace

ReloadPlan planReload(const std::vector<std::string>& changed, const std::string& soundColorFile,
                      const std::string& musicFile) {
  ReloadPlan plan;
  const std::string soundColor = withoutDotSlash(soundColorFile);
  const std::string music = withoutDotSlash(musicFile);
  for (const std::string& path : changed) {
    // Any file may have changed: all four reloads, and the rest of the list could add nothing.
    if (path.empty()) {
      plan = {true, true, true, true};
      break;
    }
    const std::string name = fileName(path);
    if (name.empty() || name.front() == '.' || name.back() == '~') continue;
    if (endsWithNoCase(name, ".fx")) {
      plan.effects = true;
      continue;
    }
    plan.scene = true;
    // An exact match: only the settings lose a leading "./", the changed paths are compared as
    // given.
    if (path == soundColor) plan.soundSettings = true;
    if (path == music) plan.music = true;
  }
  return plan;
}

void QuietPeriod::changed(Clock::time_point now) {
  // Only the burst's first change sets first_, so longest_ counts from it until clear().
  if (!waiting_) first_ = now;
  waiting_ = true;
  last_ = now;
}

bool QuietPeriod::due(Clock::time_point now) const {
  // With quiet 200 ms and longest 2 s, a change every 100 ms is never quiet long enough, so the
  // plan is due 2 s after the first change.
  return waiting_ && (now - last_ >= quiet_ || now - first_ >= longest_);
}

}  // namespace glowmere
