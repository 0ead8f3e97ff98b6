/*
 * Creates off-screen OpenGL 4.5 contexts through EGL's surfaceless Mesa platform, with no window
 * and no config. All such contexts share one EGL display: it is initialised on the first acquire
 * and terminated when its user count drops to zero. Each context takes one use at creation and
 * gives it back in its destructor, or at once when creation fails. The new context is made current
 * and rejected if its renderer does not fit the driver type.
 */
#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include "platform/gfx/gl_context.h"
#include "platform/gfx/gl_debug_output.h"
#include "platform/gfx/result.h"

namespace glowmere::gfx {

namespace {

// The surfaceless display is shared by every headless context of the process; it is terminated
// when the last of them goes.
EGLDisplay sharedDisplay = EGL_NO_DISPLAY;
// Counts contexts holding the display; zero means it must be initialised on the next acquire.
uint32_t displayUsers = 0;

EGLDisplay acquireDisplay() {
  if (displayUsers == 0) {
    if (!epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless")) return EGL_NO_DISPLAY;
    EGLDisplay display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY) return EGL_NO_DISPLAY;
    EGLint major = 0;
    EGLint minor = 0;
    if (eglInitialize(display, &major, &minor) != EGL_TRUE) return EGL_NO_DISPLAY;
    sharedDisplay = display;
  }
  ++displayUsers;
  return sharedDisplay;
}

void releaseDisplay() {
  // Guards against releasing more often than acquiring, so the count never wraps.
  if (displayUsers == 0) return;
  if (--displayUsers == 0) {
    // The context is unbound before the display is terminated, and the thread's EGL state is
    // released after it.
    eglMakeCurrent(sharedDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglTerminate(sharedDisplay);
    eglReleaseThread();
    sharedDisplay = EGL_NO_DISPLAY;
  }
}

class EglContext final : public GlContext {
 public:
  EglContext(EGLDisplay display, EGLContext context) : display(display), context(context) {}
  ~EglContext() override {
    // Unbinds first when this context is current on the calling thread, then destroys it.
    if (eglGetCurrentContext() == context) eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display, context);
    releaseDisplay();
  }
  void makeCurrent() override { eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context); }
  // No surface exists, so there is nothing to swap and no drawable size to report.
  void swapBuffers() override {}
  bool drawableSize(uint32_t&, uint32_t&) override { return false; }

 private:
  EGLDisplay display;
  EGLContext context;
};

}  // namespace

std::unique_ptr<GlContext> createHeadlessContext(DriverType driverType, int32_t& result) {
  // Preset so every early return below reports unsupported.
  result = resultUnsupported;
  EGLDisplay display = acquireDisplay();
  if (display == EGL_NO_DISPLAY) return nullptr;
  if (!epoxy_has_egl_extension(display, "EGL_KHR_surfaceless_context") ||
      !epoxy_has_egl_extension(display, "EGL_KHR_no_config_context") || eglBindAPI(EGL_OPENGL_API) != EGL_TRUE) {
    releaseDisplay();
    return nullptr;
  }
  // The Reference driver type asks for a compatibility profile; every other type asks for core.
  const EGLint profile = driverType == DriverType::Reference ? EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT
                                                             : EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT;
  const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION,       4,
                               EGL_CONTEXT_MINOR_VERSION,       5,
                               EGL_CONTEXT_OPENGL_PROFILE_MASK, profile,
                               EGL_CONTEXT_OPENGL_DEBUG,        wantsDebugContext() ? EGL_TRUE : EGL_FALSE,
                               EGL_NONE};
  EGLContext context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
  if (context == EGL_NO_CONTEXT) {
    releaseDisplay();
    return nullptr;
  }
  auto glContext = std::make_unique<EglContext>(display, context);
  glContext->makeCurrent();
  // Returning null here destroys the context, whose destructor releases the display.
  if (!rendererFitsDriverType(reinterpret_cast<const char*>(glGetString(GL_RENDERER)), driverType)) return nullptr;
  result = resultOk;
  return glContext;
}

}  // namespace glowmere::gfx
