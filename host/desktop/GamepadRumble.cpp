/*
 * Vibrates connected gamepads through SDL, keeping one open handle per pad under its instance id.
 * canRumble and rumble both call refresh first, which starts gamepad support when needed and
 * matches the handles to the pads now attached.
 */
#include "host/desktop/GamepadRumble.h"

#include <SDL.h>

#include <set>

#include "engine/base/Log.h"

namespace host::desktop {

GamepadRumble::GamepadRumble() = default;

GamepadRumble::~GamepadRumble() {
    for (auto& [id, controller] : controllers_) {
        SDL_GameControllerClose(controller);
    }
    if (initialized_) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

void GamepadRumble::refresh() {
    if (!initialized_) {
        // SDL counts subsystem users, so this does not disturb the app's own use of gamepads.
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
            engine::log("GamepadRumble: no gamepad support: %s", SDL_GetError());
            // initialized_ stays false, so the next call tries again; meanwhile there are no
            // handles and both questions answer false.
            return;
        }
        initialized_ = true;
    }
    SDL_GameControllerUpdate();
    std::set<int> present;
    for (int index = 0; index < SDL_NumJoysticks(); ++index) {
        if (!SDL_IsGameController(index)) {
            continue;
        }
        // A device index can shift when pads come and go, while the instance id stays the same for
        // as long as a pad is connected.
        const int id = SDL_JoystickGetDeviceInstanceID(index);
        present.insert(id);
        if (controllers_.count(id) == 0) {
            if (SDL_GameController* controller = SDL_GameControllerOpen(index)) {
                controllers_[id] = controller;
            }
        }
    }
    for (auto it = controllers_.begin(); it != controllers_.end();) {
        if (present.count(it->first) == 0 || !SDL_GameControllerGetAttached(it->second)) {
            SDL_GameControllerClose(it->second);
            it = controllers_.erase(it);
        } else {
            ++it;
        }
    }
}

bool GamepadRumble::canRumble() {
    refresh();
    for (auto& [id, controller] : controllers_) {
        if (SDL_GameControllerHasRumble(controller)) {
            return true;
        }
    }
    return false;
}

bool GamepadRumble::rumble(int milliseconds) {
    // Rejected before the cast below, where -1 would turn into a duration of 4294967295 ms.
    if (milliseconds <= 0) {
        return false;
    }
    refresh();
    bool any = false;
    for (auto& [id, controller] : controllers_) {
        // Every capable pad is driven with both motors at full strength, and one success is enough
        // for true.
        if (SDL_GameControllerHasRumble(controller) &&
            SDL_GameControllerRumble(controller, 0xFFFF, 0xFFFF, static_cast<Uint32>(milliseconds)) == 0) {
            any = true;
        }
    }
    return any;
}

}  // namespace host::desktop
