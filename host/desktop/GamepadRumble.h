#pragma once

#include <map>

struct _SDL_GameController;

namespace host::desktop {

/// Vibration on the desktop: the rumble motors of the connected gamepads. Gamepads are looked for at
/// every call, so one plugged in during play is used at once. Main thread only (SDL's joystick rule).
class GamepadRumble {
  public:
    GamepadRumble();
    ~GamepadRumble();
    GamepadRumble(const GamepadRumble&) = delete;
    GamepadRumble& operator=(const GamepadRumble&) = delete;

    /// True when a connected gamepad has rumble motors.
    bool canRumble();
    /// Rumbles every such gamepad at full strength for `milliseconds`; false when there is none.
    bool rumble(int milliseconds);

  private:
    // Opens the gamepads that are connected and closes the ones that are gone.
    void refresh();

    bool initialized_ = false;
    std::map<int, _SDL_GameController*> controllers_;
};

}  // namespace host::desktop
