#pragma once

#include <SDL.h>

#include <functional>
#include <optional>
#include <string>

#include "app/DesktopInput.h"

namespace app {

/// Plays input the way a person at the desktop makes it: touches become left-mouse events, keys become key
/// events, and both go through the same event handler as the window's own events (so they reach the game
/// through DesktopInput); the flick and the jerk are DesktopInput's gestures, and a held phone pose is
/// streamed as a gamepad's motion sensor would stream it. Used by the input script and the built-in player.
/// Positions are fractions of the game's frame (the window when the frame fills it), origin at the lower
/// left. Main thread only.
class InputDriver {
  public:
    /// Where synthetic SDL events go: the app's event handler (edit boxes first, then DesktopInput).
    using EventSink = std::function<void(const SDL_Event&)>;

    /// Drives `input` (borrowed; must outlive the driver). `window` (may be null) is the window whose
    /// size maps fractions to mouse positions; without one the frame size in pixels is used.
    InputDriver(DesktopInput& input, SDL_Window* window, EventSink sink);
    InputDriver(const InputDriver&) = delete;
    InputDriver& operator=(const InputDriver&) = delete;

    /// A finger goes down, moves, lifts, at (fx, fy).
    void down(float fx, float fy);
    void move(float fx, float fy);
    void up(float fx, float fy);
    /// Down and up at the same point.
    void tap(float fx, float fy);
    /// True while a finger is down.
    bool isTouching() const { return touching_; }

    /// Presses and releases a key: "back", "enter", "left", "right", "up", "down" or "fullscreen" (F11).
    /// False for another name.
    bool key(const std::string& name);

    /// Holds the phone in the pose (x, y, z) in g from now on (the rod follows its tilt), until the next
    /// call; clearHeldPose gives the phone back to the resting pose.
    void holdPose(double x, double y, double z);
    void clearHeldPose();

    /// The cast flick and the strike jerk of DesktopInput.
    void flick() { input_.flick(); }
    void strike() { input_.strike(); }
    bool isGestureRunning() const { return input_.isGestureRunning(); }

    /// Call once per frame before DesktopInput::update: keeps a held pose streaming.
    void update();

    /// The SDL key of a script key name, or SDLK_UNKNOWN.
    static SDL_Keycode keyFor(const std::string& name);
    /// The gamepad sensor reading (m/s², SDL's axes) that DesktopInput turns into the phone pose
    /// (x, y, z) in g.
    static void sensorDataForPose(double x, double y, double z, float data[3]);

  private:
    void mouse(Uint32 type, float fx, float fy);
    void sendMouse(Uint32 type, int x, int y);

    DesktopInput& input_;
    SDL_Window* window_;
    EventSink sink_;
    bool touching_ = false;
    std::optional<engine::Acceleration> heldPose_;
};

}  // namespace app
