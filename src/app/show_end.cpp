/*
 * Works out the scene time at which a show ends, and ends it there. findShowEnd takes --end's
 * time, or the decoded music's length, and rejects a music end that is not after --from.
 * ShowEndDirector posts the quit message once a computed frame reaches that time. Until then it
 * passes direct, moveShown and paused on to its inner director, if it has one.
 */
#include "app/show_end.h"

#include <cstdio>

#include "anim/music_levels.h"
#include "app/exit_codes.h"
#include "platform/os/window.h"

namespace glowmere {

namespace {

// Three significant digits: 12.3456 gives "12.3 s".
std::string seconds(float time) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3g s", static_cast<double>(time));
  return text;
}

}  // namespace

float musicEndTime(const std::vector<int16_t>& music) {
  // The vector holds both channels' samples, so half its size is the frame count: at 44100 frames
  // per second, 88200 values are 1 s.
  return static_cast<float>(static_cast<double>(music.size() / 2) / decodedMusicRate);
}

bool findShowEnd(const PlayerOptions& options, const std::vector<int16_t>& music, std::optional<float>& end,
                 std::string& error) {
  end = options.end;
  if (!options.endWithMusic) return true;
  if (music.empty()) {
    error = "--end without a time ends the show with its music, and this scene's music cannot be decoded (the "
            "message before this one says why): give the end's time, --end S";
    return false;
  }
  end = musicEndTime(music);
  // An end equal to --from is refused too: no frame would be shown.
  if (*end <= options.from) {
    error = "--end: the music ends at " + seconds(*end) + ", not after --from " + seconds(options.from);
    return false;
  }
  return true;
}

int32_t ShowEndDirector::direct(Renderer& renderer, float frameTime, SteppedFrames& shown, bool& moved) {
  // Once the quit is posted, nothing more happens here: the message is posted only once, and the
  // inner director makes no more moves.
  if (ended_) return 0;
  if (frameTime >= end_) {
    // The quit message ends the loop before the next turn, as Escape's does.
    os::postQuitMessage(exitEnded);
    ended_ = true;
    return 0;
  }
  return inner_ != nullptr ? inner_->direct(renderer, frameTime, shown, moved) : 0;
}

void ShowEndDirector::moveShown(Renderer& renderer) {
  if (inner_ != nullptr) inner_->moveShown(renderer);
}

bool ShowEndDirector::paused() const { return inner_ != nullptr && inner_->paused(); }

}  // namespace glowmere
