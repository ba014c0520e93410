#pragma once

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>

#include "app/FrameFit.h"
#include "app/WindowPlacement.h"

namespace engine {
class GLView;
class SettingsStore;
struct GLViewOptions;
}  // namespace engine

namespace app {

/// The game's view on the desktop: a window, or the offscreen view of a headless run that takes pictures,
/// with the portrait frame placed in it. A window opens where the player left it when a display still
/// holds that place, else at the size that fits the first display (a given size always wins); it can be
/// resized, goes full screen on F11 or Alt+Enter, and its state is kept in the settings. Main thread only.
class DesktopWindow {
  public:
    struct Setup {
        int width = 720;  ///< the size asked for (headless, or given on the command line)
        int height = 1280;
        bool sizeGiven = false;  ///< false: placed from the settings or to fit the display
        bool offscreen = false;  ///< drawn off screen, nothing shown (headless pictures)
        /// The scene is drawn at this fraction of the frame's pixels and scaled up to fill its place (1 =
        /// pixel for pixel).
        float renderScale = 1.f;
    };

    /// Opens the view and places the frame in it; null with `error` set when no GL view can be made.
    /// `settings` (borrowed, windowed only) holds the state kept from the last run.
    static std::unique_ptr<DesktopWindow> open(const Setup& setup, engine::SettingsStore* settings,
                                               std::string& error);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    /// The game's portrait frame for a drawable of this size: the drawable itself when its shape lies
    /// within the resolution table's portraits, else the largest frame of the nearest of those shapes.
    static PixelSize framePixelsFor(int width, int height);

    /// The GL view (owned by the window, valid while it lives).
    engine::GLView& getView() { return *view_; }
    /// The game's frame in pixels; fixed for the window's life, however it is resized.
    PixelSize getFrame() const { return frame_; }
    /// The pixels the scene is drawn in: the frame at the render scale (the frame itself at 1).
    PixelSize getRenderPixels() const { return renderPixels_; }
    /// Where the frame sits in the window now.
    const FrameFit& getFit() const { return fit_; }
    /// Told the new fit when a resize or a switch of full screen moved the frame.
    void setFitListener(std::function<void(const FrameFit&)> listener) { fitListener_ = std::move(listener); }

    /// The window's own events: F11 and Alt+Enter switch full screen (true: the event ends here); a new
    /// size or place is followed (false: others may look at the event too).
    bool handleEvent(const SDL_Event& event);
    /// Keeps the window's size, place and full screen in `settings` (windowed only).
    void keepState(engine::SettingsStore& settings);

    /// The render scale of this run: `given` (from the command line, 0 = none) is kept in `settings` for
    /// later runs and used; without it the kept one, or 1 when none was kept. A kept value that is not a
    /// render scale is logged and left unused.
    static float chooseRenderScale(float given, engine::SettingsStore& settings);

  private:
    DesktopWindow() = default;
    void place(const Setup& setup, engine::SettingsStore& settings, engine::GLViewOptions& view);
    bool placeFrame();
    void toggleFullscreen();
    void rememberState();

    std::unique_ptr<engine::GLView> view_;
    bool windowed_ = false;
    PixelSize frame_;
    PixelSize renderPixels_;
    FrameFit fit_;
    WindowState state_;
    std::function<void(const FrameFit&)> fitListener_;
};

}  // namespace app
