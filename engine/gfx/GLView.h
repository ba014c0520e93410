#pragma once

#include <memory>
#include <optional>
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
    /// Windowed only: the window's top left in screen coordinates (centred on the first display when not
    /// given), whether the player may resize it, and whether it opens full screen (the desktop's own mode).
    std::optional<int> x;
    std::optional<int> y;
    bool resizable = false;
    bool fullscreen = false;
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

    /// The size of the game's frame in pixels: the drawable (which may exceed the window size on high-DPI
    /// screens) until setFrameLayout gives the frame a size of its own.
    Size getFramePixels() const;
    /// The size of the window's drawable in pixels (what is shown, bars included, and what readPixels
    /// reads).
    Size getDrawablePixels() const;
    /// Reads the drawable's size again after the window was resized; true when it changed. The frame keeps
    /// its size; call setFrameLayout with the new place to show it.
    bool updateDrawableSize();

    /// Gives the frame its own size in pixels (what the game draws) and the rectangle of the drawable it
    /// is shown in (x from the left, y from the top), scaled to fill it; the rest of the drawable shows
    /// bars of `barColor` (RGB, 0 to 1). When the frame fills the drawable exactly the game draws into the
    /// window directly; otherwise into a frame buffer of its own that present() and readPixels() put in
    /// place. False (logged) when that frame buffer cannot be made.
    bool setFrameLayout(int frameWidth, int frameHeight, int shownX, int shownY, int shownWidth,
                        int shownHeight, const float barColor[3]);
    /// True when drawing goes to an off-screen buffer and nothing is shown.
    bool isOffscreen() const { return offscreen_; }
    /// True for an OpenGL ES context, false for desktop GL.
    bool isGLES() const { return gles_; }
    /// The driver's renderer string (e.g. "llvmpipe (LLVM 15.0.6, 256 bits)") and the context version.
    const std::string& getRendererName() const { return rendererName_; }
    const std::string& getVersionName() const { return versionName_; }
    /// True when the driver draws on the CPU (Mesa's llvmpipe or softpipe, SwiftShader), where fill rate is
    /// dearest and simple shaders run fastest.
    bool isSoftwareRasterizer() const;
    /// The SDL window, for the app's event handling (text input, title, size).
    SDL_Window* getWindow() const { return window_; }

    /// Switches the window to the desktop's full screen or back to a window; false (logged) when the
    /// display refuses. The drawable changes size: call updateDrawableSize and setFrameLayout after.
    bool setFullscreen(bool fullscreen);
    /// True while the window is full screen.
    bool isFullscreen() const;

    /// Binds the frame's frame buffer so the next frame draws into it; call before Director::mainLoop.
    void bindFramebuffer();
    /// Shows the finished frame: puts it in place with its bars and swaps the window's buffers; off screen,
    /// where nothing is shown, it also flushes, so each frame's drawing goes to the driver instead of piling
    /// up behind the next.
    void present();
    /// Reads what the window shows now, bars included (call after drawing, before present()), rows from
    /// the top; the drawable's size.
    Image readPixels();
    /// Writes what the window shows now as a PNG file. False (logged) when reading or writing fails.
    bool saveScreenshot(const std::string& path);

  private:
    GLView() = default;
    bool open(const GLViewOptions& options);
    bool createOffscreenBuffer(int width, int height);
    bool createFrameBuffer(int width, int height);
    void deleteFrameBuffer();
    bool makeComposeProgram();
    // Draws the frame buffer's picture into the shown rectangle of the window buffer, with the bars.
    void compose();
    bool usesFrameBuffer() const { return frameTexture_ != 0; }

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
    // The frame's own buffer, when it does not fill the drawable.
    int frameWidth_ = 0;
    int frameHeight_ = 0;
    int shown_[4] = {0, 0, 0, 0};  // x, y from the top, width, height in drawable pixels
    float barColor_[3] = {0.f, 0.f, 0.f};
    unsigned frameBuffer_ = 0;
    unsigned frameTexture_ = 0;
    unsigned frameStencil_ = 0;
    unsigned composeProgram_ = 0;
    unsigned composeVertices_ = 0;
    unsigned composeIndices_ = 0;
    bool composed_ = false;
    std::string rendererName_;
    std::string versionName_;
};

}  // namespace engine
