#pragma once

#include <cstdint>

#include "effects/effect_set.h"
#include "gpu/draw_context.h"
#include "gpu/frame_resources.h"
#include "gpu/gpu_device.h"
#include "platform/os/window.h"
#include "render/window_title.h"
#include "scene/scene_setup.h"

namespace glowmere {

// Half of a render side, rounded up: the size of the water's mirror views and of the half-size
// post-processing targets.
uint32_t halfSide(uint32_t side);

// Everything the frame is drawn with, owned in one place on the main thread: the device and its
// window, the shared frame objects, the effect set and the size rules. The program, the tools, the
// benchmarks and the tests each make one and hand it to the start-up, the frame and the teardown
// (render/renderer_setup.h, render/render_frame.h).
struct Renderer {
  Renderer() = default;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  DrawContext drawContext() { return {&gpu, &frame}; }
  // What a scene is built for: the renderer's device, effects and render size. Only once the
  // device is made.
  SceneTarget sceneTarget() const { return {*gpu.device, effects, width, height}; }

  GpuDevice gpu;
  FrameResources frame;
  // Made last among the frame's objects, null before and after; replaced by recompileEffects.
  EffectSet* effects = nullptr;

  // The window drawn into, or null for a headless device.
  os::Window* window = nullptr;
  // The render size: the window's size times the render scale (setRenderSize), what the device,
  // the frame's targets and the main view are made for. Changed only between two frames.
  uint32_t width = 1024;
  uint32_t height = 768;
  // The render scale (0.25 to 1) and the window size the render size was last made for.
  float renderScale = 1.0f;
  uint32_t windowWidth = 0;
  uint32_t windowHeight = 0;
  // halfSide of the render size, set with the frame's targets.
  uint32_t halfWidth = 0;
  uint32_t halfHeight = 0;
  // The sync interval each frame is presented with: 0 presents at once, 1 in step with the display.
  uint32_t presentInterval = 0;
  // The window's statistics title, rebuilt after each frame.
  char title[titleBufferLength] = {};
  // Whether the window's title shows the scene time and the note (authoring), and that title.
  bool authoringTitle = false;
  // The note the authoring title shows (setTitleNote); empty for none.
  char titleNote[titleNoteLength] = {};
  char authoringTitleText[titleBufferLength + titleNoteLength + 32] = {};
  // When set, the frame calls it between its passes with the name of the work just finished, so
  // that a profiler can put its timers between them: renderFrame before its first pass group
  // ("start") and after each group ("point lights", "spot lights", "probes", "water", "main view",
  // "flares", "post-processing", "present"), and the groups inside themselves after their larger
  // steps ("spot lights: scene", "post-processing: glow blur", ...). Each name stands for the work
  // since the mark before it: "post-processing" after its inner marks is what follows the last.
  void (*framePassMark)(const char* group) = nullptr;
};

// Sets the render size, and the copy scene set-up reads (core/globals.h), before start-up or
// between two frames; an empty size (0 in either direction) changes nothing.
void setRenderSize(Renderer& renderer, uint32_t width, uint32_t height);

}  // namespace glowmere
