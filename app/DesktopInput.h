#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "app/FrameFit.h"
#include "engine/events/EventAcceleration.h"
#include "engine/events/EventKeyboard.h"
#include "engine/math/Vec2.h"

namespace app {

/// Turns the desktop's SDL input into the engine events a phone would send: the left mouse button is one
/// finger, keys become the engine's key codes, and an accelerometer stream stands in for the phone held
/// in the player's hands. The stream sends a sample every 1/60 s: the held pose (the rod rests), tilted
/// while the right mouse button drags, a flick upward (the cast) or a jerk toward the player (the strike)
/// on a key or gamepad button, or the real accelerometer of a gamepad that has one. Everything goes to the
/// director's event dispatcher at the time it is handled. Main thread only.
class DesktopInput {
  public:
    /// The phone held for fishing: tilted back about 57 degrees from upright, turned neither way. Its y lies
    /// in the band where the rod neither rises nor sinks, its x in the band where it does not turn.
    static constexpr engine::Acceleration kHeldPose{0.0, -0.55, -0.835, 0.0};
    /// Seconds between two accelerometer samples.
    static constexpr double kSampleInterval = 1.0 / 60.0;
    /// Highest |x| and |y| of any sample (the game clamps samples to 2 g).
    static constexpr double kLimit = 1.9;

    /// Takes the keyboard away from text entry when the video subsystem is up: SDL starts with text input
    /// on, and letters must steer the game until a text field asks for them (SDL_StartTextInput).
    DesktopInput();
    ~DesktopInput();
    DesktopInput(const DesktopInput&) = delete;
    DesktopInput& operator=(const DesktopInput&) = delete;

    /// The window whose mouse positions are read; its drawable may be larger than the window (high-DPI).
    /// Without one, mouse positions are taken as frame pixels. Also ends SDL's initial text input.
    void setWindow(SDL_Window* window);

    /// Where the game's frame sits in the window: mouse positions are mapped into the frame, and a press on
    /// a bar beside it touches nothing (a drag that leaves the frame stays on its edge). Without one, the
    /// frame fills the window.
    void setFrameFit(const FrameFit& fit);
    /// The fit set with setFrameFit, if any.
    const std::optional<FrameFit>& getFrameFit() const { return frameFit_; }

    /// The cast and strike keys (Space, J, the gamepad's Y and X) start their gesture only while `open`
    /// answers true: a dialog or a full screen holding the input keeps them from the lake. Without one
    /// (or with an empty one) they always do. flick() and strike() themselves are not held back.
    void setGestureKeysOpen(std::function<bool()> open) { gestureKeysOpen_ = std::move(open); }

    /// Handles one SDL event; true when it was input that this class used (mouse, keys, gamepad).
    bool handleEvent(const SDL_Event& event);
    /// Advances the accelerometer stream by `dt` seconds, sending the samples that fall due.
    void update(float dt);

    /// Starts the flick upward that casts (as the cast key does); ignored while a flick or jerk runs.
    void flick();
    /// Starts the jerk toward the player that strikes (as the strike key does); ignored while one runs.
    void strike();
    /// True while a flick or a jerk is being sent.
    bool isGestureRunning() const { return gestureStep_ < gesture_.size(); }
    /// The pose the stream rests in now (held, tilted by a drag, or the gamepad's latest sample).
    engine::Acceleration getRestingPose() const;

    /// Opens the game controllers already attached (others are opened when they arrive). Needs SDL's game
    /// controller subsystem; false when it cannot be started.
    bool openGameControllers();

    /// The engine key of an SDL key (KEY_NONE for keys the game does not take). `typing` is true while a
    /// text field has the keyboard: letters then belong to the text, and Backspace deletes instead of
    /// going back.
    static engine::EventKeyboard::KeyCode keyCodeFor(SDL_Keycode key, bool typing);
    /// The engine key of a gamepad button (KEY_NONE for the gesture buttons and unmapped ones).
    static engine::EventKeyboard::KeyCode keyCodeForButton(SDL_GameControllerButton button);
    /// The y values, one per sample, of a flick or a jerk starting from a resting y.
    static std::vector<double> flickCurve(double restingY);
    static std::vector<double> strikeCurve(double restingY);

  private:
    enum class Gesture { Flick, Strike };

    void startGesture(Gesture gesture);
    // A gesture key or button was pressed: the gesture starts unless a screen holds the input.
    void gestureKey(Gesture gesture);
    void sendSample(const engine::Acceleration& sample);
    bool handleMouse(const SDL_Event& event);
    bool handleKey(const SDL_Event& event);
    bool handleController(const SDL_Event& event);
    // The scene point under a window point; nothing on a bar unless `clamp`.
    std::optional<engine::Vec2> scenePoint(int x, int y, bool clamp) const;
    void setTiltFromDrag(int x, int y);

    SDL_Window* window_ = nullptr;
    std::optional<FrameFit> frameFit_;
    bool touching_ = false;

    bool dragging_ = false;
    int dragStartX_ = 0, dragStartY_ = 0;
    engine::Acceleration tilt_ = kHeldPose;

    // The gamepad's latest sample, while one streams; it replaces the synthetic pose.
    bool sensorActive_ = false;
    double sensorSilentFor_ = 0.0;
    engine::Acceleration sensorPose_ = kHeldPose;

    std::function<bool()> gestureKeysOpen_;
    std::vector<double> gesture_;
    std::size_t gestureStep_ = 0;
    double streamTime_ = 0.0;
    std::uint64_t samplesSent_ = 0;
    double clock_ = 0.0;

    std::vector<SDL_GameController*> controllers_;
    bool controllerSubsystem_ = false;
};

}  // namespace app
