/*
 * Turns touches, key names and phone poses into synthetic SDL events and hands them to the sink
 * given at construction. Touch calls pass through mouse, which converts fractions to window
 * coordinates, and then sendMouse, which fills in the event. touching_ remembers whether a finger
 * is down, and heldPose_ keeps the pose that update sends again on each call until it is cleared.
 */
#include "app/InputDriver.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Director.h"

namespace app {

namespace {

struct KeyName {
    const char* name;
    SDL_Keycode key;
};

const KeyName kKeys[] = {
    {"back", SDLK_ESCAPE}, {"enter", SDLK_RETURN}, {"left", SDLK_LEFT},      {"right", SDLK_RIGHT},
    {"up", SDLK_UP},       {"down", SDLK_DOWN},    {"fullscreen", SDLK_F11}, {"reel", SDLK_r},
};

}  // namespace

InputDriver::InputDriver(DesktopInput& input, SDL_Window* window, EventSink sink)
    : input_(input), window_(window), sink_(std::move(sink)) {}

void InputDriver::mouse(Uint32 type, float fx, float fy) {
    int w = 0, h = 0;
    if (window_ && input_.getFrameFit()) {
        // Fractions of the game's frame, wherever it sits in the window.
        const FrameFit& fit = *input_.getFrameFit();
        const PixelPoint point = frameFractionToWindow(fit, fx, fy);
        // A fraction of 1 lands one past the last coordinate, so it is pulled back: 720 becomes
        // 719 in a window 720 wide that the frame fills.
        const int x = std::clamp(int(std::lround(point.x)), 0, std::max(fit.windowWidth - 1, 0));
        const int y = std::clamp(int(std::lround(point.y)), 0, std::max(fit.windowHeight - 1, 0));
        sendMouse(type, x, y);
        return;
    }
    if (window_) {
        SDL_GetWindowSize(window_, &w, &h);
    } else {
        const engine::Size frame = engine::Director::getInstance()->getFrameSize();
        w = int(frame.width);
        h = int(frame.height);
    }
    // Window coordinates have their origin at the top left; the last pixel row is h - 1.
    const int x = std::clamp(int(std::lround(fx * w)), 0, std::max(w - 1, 0));
    // With h = 1280, fy = 0 gives 1280 and is clamped to 1279, the bottom row.
    const int y = std::clamp(int(std::lround((1.f - fy) * h)), 0, std::max(h - 1, 0));
    sendMouse(type, x, y);
}

void InputDriver::sendMouse(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
        event.motion.x = x;
        event.motion.y = y;
        // Motion reports the left button as held without consulting touching_, so each move reads
        // as a drag.
        event.motion.state = SDL_BUTTON_LMASK;
    } else {
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = x;
        event.button.y = y;
    }
    sink_(event);
}

void InputDriver::down(float fx, float fy) {
    // The earlier finger is lifted first, at the new point, so two presses never reach the sink
    // without a release between them.
    if (touching_) {
        up(fx, fy);
    }
    touching_ = true;
    mouse(SDL_MOUSEBUTTONDOWN, fx, fy);
}

void InputDriver::move(float fx, float fy) {
    mouse(SDL_MOUSEMOTION, fx, fy);
}

void InputDriver::up(float fx, float fy) {
    touching_ = false;
    mouse(SDL_MOUSEBUTTONUP, fx, fy);
}

void InputDriver::tap(float fx, float fy) {
    down(fx, fy);
    up(fx, fy);
}

SDL_Keycode InputDriver::keyFor(const std::string& name) {
    for (const KeyName& entry : kKeys) {
        if (name == entry.name) {
            return entry.key;
        }
    }
    return SDLK_UNKNOWN;
}

bool InputDriver::key(const std::string& name) {
    const SDL_Keycode code = keyFor(name);
    if (code == SDLK_UNKNOWN) {
        return false;
    }
    // Press and release are sent back to back within this one call, so the key is never held
    // across frames.
    for (Uint32 type : {Uint32(SDL_KEYDOWN), Uint32(SDL_KEYUP)}) {
        SDL_Event event{};
        event.type = type;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.sym = code;
        event.key.keysym.scancode = SDL_GetScancodeFromKey(code);
        sink_(event);
    }
    return true;
}

void InputDriver::sensorDataForPose(double x, double y, double z, float data[3]) {
    // DesktopInput negates SDL's reading, divides by g and turns it from "pad flat" into the held phone pose
    // by a rotation about x with c = -held.y and s = -held.z; this is the inverse of that.
    const double c = -DesktopInput::kHeldPose.y, s = -DesktopInput::kHeldPose.z;
    // Dividing by d undoes the scaling when the held pose is not exactly 1 g long in y and z.
    // Asking for the held pose's own y and z gives rawY = -1 and rawZ = 0, so data[1] becomes +1
    // g: the reading of a pad lying flat.
    const double d = c * c + s * s;
    const double rawY = (c * y + s * z) / d;
    const double rawZ = (-s * y + c * z) / d;
    data[0] = float(-x * SDL_STANDARD_GRAVITY);
    data[1] = float(-rawY * SDL_STANDARD_GRAVITY);
    data[2] = float(-rawZ * SDL_STANDARD_GRAVITY);
}

void InputDriver::holdPose(double x, double y, double z) {
    heldPose_ = engine::Acceleration{x, y, z, 0.0};
    // Sends the first reading at once instead of waiting for the next frame's update.
    update();
}

void InputDriver::clearHeldPose() {
    // No event is sent here; the stream just stops, because update returns early without a pose.
    heldPose_.reset();
}

void InputDriver::update() {
    if (!heldPose_) {
        return;
    }
    SDL_Event event{};
    event.type = SDL_CONTROLLERSENSORUPDATE;
    event.csensor.sensor = SDL_SENSOR_ACCEL;
    sensorDataForPose(heldPose_->x, heldPose_->y, heldPose_->z, event.csensor.data);
    sink_(event);
}

}  // namespace app
