#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace glowmere {

struct Renderer;

inline constexpr std::size_t titleBufferLength = 100;
inline constexpr std::size_t titleNoteLength = 160;

// Writes the frame statistics title for a frame of `delta` seconds in which `indexCount` indices
// were drawn, cut to fit the buffer (terminator included).
void formatWindowTitle(char* buffer, std::size_t size, float delta, uint32_t indexCount);

// The authoring title: the statistics (without their line end), the scene time in seconds and,
// when there is one, a short note. Cut to fit the buffer.
void formatAuthoringTitle(char* buffer, std::size_t size, const char* statistics, float sceneTime,
                          const char* note);

// Sets the note the renderer's authoring title shows until it is replaced, cut to
// titleNoteLength - 1 characters; empty for none. Not for every frame.
void setTitleNote(Renderer& renderer, std::string_view note);

// Rebuilds the renderer's title from the wall-clock time of the last frame and the frame's index
// count and sets it (or, with the renderer's authoringTitle, the authoring title made from it and
// `sceneTime`) as its window's title.
void updateWindowTitle(Renderer& renderer, float frameSeconds, float sceneTime);

}  // namespace glowmere
