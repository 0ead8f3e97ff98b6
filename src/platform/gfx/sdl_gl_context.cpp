/*
 * Creates an SDL OpenGL 4.5 context for a window and wraps it. createWindowContext picks the
 * profile by driver type and sets the debug flag when wanted, then creates the context, makes it
 * current and checks the renderer string against the driver type. SdlGlContext then owns the
 * context and handles buffer swaps, the swap interval and drawable-size queries for the window it
 * was made for.
 */
#include <SDL.h>
#include <epoxy/gl.h>

#include "platform/gfx/gl_context.h"
#include "platform/gfx/gl_debug_output.h"
#include "platform/gfx/result.h"
#include "platform/os/sdl_window.h"

namespace glowmere::gfx {

namespace {

class SdlGlContext final : public GlContext {
 public:
  SdlGlContext(SDL_Window* window, SDL_GLContext context) : window(window), context(context) {}
  ~SdlGlContext() override {
    // Unbinding first keeps the thread from being left with a deleted context current.
    if (SDL_GL_GetCurrentContext() == context) SDL_GL_MakeCurrent(window, nullptr);
    SDL_GL_DeleteContext(context);
  }
  void makeCurrent() override { SDL_GL_MakeCurrent(window, context); }
  void swapBuffers() override { SDL_GL_SwapWindow(window); }
  void setSwapInterval(uint32_t interval) override {
    // Where the driver cannot wait for n blanks, it waits for one.
    if (SDL_GL_SetSwapInterval(static_cast<int>(interval)) != 0 && interval > 1) SDL_GL_SetSwapInterval(1);
  }
  bool drawableSize(uint32_t& width, uint32_t& height) override {
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    // A zero-sized drawable reports false and leaves width and height untouched.
    if (w <= 0 || h <= 0) return false;
    width = static_cast<uint32_t>(w);
    height = static_cast<uint32_t>(h);
    return true;
  }

 private:
  SDL_Window* window;
  SDL_GLContext context;
};

}  // namespace

std::unique_ptr<GlContext> createWindowContext(os::Window* window, DriverType driverType, int32_t& result) {
  result = resultUnsupported;
  if (window == nullptr || window->sdlWindow == nullptr) {
    result = resultInvalidArgument;
    return nullptr;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 4);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 5);
  // The reference driver gets a compatibility profile; every other driver type gets a core
  // profile.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, driverType == DriverType::Reference
                                                       ? SDL_GL_CONTEXT_PROFILE_COMPATIBILITY
                                                       : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, wantsDebugContext() ? SDL_GL_CONTEXT_DEBUG_FLAG : 0);
  SDL_GLContext context = SDL_GL_CreateContext(window->sdlWindow);
  // The attributes must be set before the context is created; a failed creation returns with
  // resultUnsupported.
  if (context == nullptr) return nullptr;
  auto glContext = std::make_unique<SdlGlContext>(window->sdlWindow, context);
  glContext->makeCurrent();
  // glGetString needs a current context, so makeCurrent comes first. A renderer that does not fit
  // the driver type gives resultUnsupported, and the unique_ptr deletes the context.
  if (!rendererFitsDriverType(reinterpret_cast<const char*>(glGetString(GL_RENDERER)), driverType)) return nullptr;
  // present(0, 0) does not wait for the vertical blank.
  SDL_GL_SetSwapInterval(0);
  result = resultOk;
  return glContext;
}

}  // namespace glowmere::gfx
