#pragma once

#include <memory>
#include <string>

#include "engine/gfx/Image.h"
#include "engine/math/Size.h"

struct SDL_Window;

namespace engine {

/// How the game's window is made.
struct GLViewOptions {
    int width = 720;                  ///< frame width in pixels
    int height = 1280;                ///< frame height in pixels
    std::string title = "Brookvane";  ///< window title
    /// No visible window: SDL's offscreen video driver with EGL when it works, else a hidden window on
    /// whatever display there is (Xvfb in CI). The frame is drawn into an off-screen buffer of the
    /// requested size either way, so screenshots are exact.
    bool offscreen = false;
    bool vsync = true;  ///< wait for the display's refresh on present (windowed only)
};

/// The window and its GL context: OpenGL ES 2.0 where the driver offers it, else desktop GL 2.1 or later,
/// with an 8-bit stencil buffer. One per process, created and used on the main thread. SDL events are not
/// touched: the app polls them itself.
class GLView {
  public:
    /// Opens the window and makes its context current. Null (with a logged reason) when no GL context can
    /// be made. SDL's video subsystem is started here and stopped when the view is destroyed.
    static std::unique_ptr<GLView> create(const GLViewOptions& options);
    ~GLView();
    GLView(const GLView&) = delete;
    GLView& operator=(const GLView&) = delete;

    /// The size of the frame in pixels (the drawable, which may exceed the window size on high-DPI screens).
    Size getFramePixels() const;
    /// True when drawing goes to an off-screen buffer and nothing is shown.
    bool isOffscreen() const { return offscreen_; }
    /// True for an OpenGL ES context, false for desktop GL.
    bool isGLES() const { return gles_; }
    /// The driver's renderer string (e.g. "llvmpipe (LLVM 15.0.6, 256 bits)") and the context version.
    const std::string& getRendererName() const { return rendererName_; }
    const std::string& getVersionName() const { return versionName_; }
    /// The SDL window, for the app's event handling (text input, title, size).
    SDL_Window* getWindow() const { return window_; }

    /// Binds the view's frame buffer so the next frame draws into it; call before Director::mainLoop.
    void bindFramebuffer() const;
    /// Shows the finished frame: swaps the window's buffers; off screen, where nothing is shown, it also
    /// flushes, so each frame's drawing goes to the driver instead of piling up behind the next.
    void present();
    /// Reads the view's current frame (call after drawing, before present()), rows from the top.
    Image readPixels() const;
    /// Writes the current frame as a PNG file. False (logged) when reading or writing fails.
    bool saveScreenshot(const std::string& path) const;

  private:
    GLView() = default;
    bool open(const GLViewOptions& options);
    bool createOffscreenBuffer(int width, int height);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool offscreen_ = false;
    bool gles_ = false;
    bool videoStarted_ = false;
    bool usesOwnBuffer_ = false;
    int width_ = 0;
    int height_ = 0;
    unsigned framebuffer_ = 0;
    unsigned colorBuffer_ = 0;
    unsigned stencilBuffer_ = 0;
    std::string rendererName_;
    std::string versionName_;
};

}  // namespace engine
