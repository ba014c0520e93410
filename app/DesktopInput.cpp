#include "app/DesktopInput.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventTouch.h"
#include "engine/scene/Director.h"

namespace app {

using engine::Acceleration;
using KeyCode = engine::EventKeyboard::KeyCode;

namespace {

constexpr int kMouseTouchId = 0;
// A gamepad that sent no sample for this long has stopped streaming; the synthetic pose takes over.
constexpr double kSensorSilence = 0.5;
// A drag over a quarter of the window tilts the phone by a whole g on that axis.
constexpr double kDragForFullTilt = 0.25;
// After a stall (a long load, a debugger) only the last 0.1 s of samples is sent, as a sensor queue that
// overflowed would.
constexpr std::uint64_t kMaxBacklogSamples = 6;

// The flick: up to a peak far past the 1.5 g at which the cast fires, held for two samples, and back in
// three; three falling samples are too few to be taken for a strike on the way down.
constexpr double kFlickPeak = DesktopInput::kLimit;
constexpr int kFlickRise = 3, kFlickHold = 2, kFlickFall = 3;
// The jerk: ten samples steadily falling to -1.9 g. The strike needs the phone below -0.8 g after more than
// four falling samples; from any resting y in [-1, 1] the last four to six samples qualify, so even a
// 30-frame-per-second game sees one. Then a slow return, rising all the way.
constexpr double kStrikeLow = -DesktopInput::kLimit;
constexpr int kStrikeFall = 10, kStrikeReturn = 10;

double clampAxis(double v) {
    return std::clamp(v, -DesktopInput::kLimit, DesktopInput::kLimit);
}

engine::EventDispatcher& dispatcher() {
    return engine::Director::getInstance()->getEventDispatcher();
}

}  // namespace

DesktopInput::DesktopInput() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        SDL_StopTextInput();
    }
}

void DesktopInput::setWindow(SDL_Window* window) {
    window_ = window;
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        SDL_StopTextInput();
    }
}

DesktopInput::~DesktopInput() {
    for (SDL_GameController* controller : controllers_) {
        SDL_GameControllerClose(controller);
    }
    if (controllerSubsystem_) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

std::vector<double> DesktopInput::flickCurve(double restingY) {
    const double rest = clampAxis(restingY);
    std::vector<double> ys;
    for (int i = 1; i <= kFlickRise; ++i) {
        ys.push_back(rest + (kFlickPeak - rest) * i / kFlickRise);
    }
    ys.insert(ys.end(), kFlickHold, kFlickPeak);
    for (int i = 1; i <= kFlickFall; ++i) {
        ys.push_back(kFlickPeak + (rest - kFlickPeak) * i / kFlickFall);
    }
    return ys;
}

std::vector<double> DesktopInput::strikeCurve(double restingY) {
    const double rest = clampAxis(std::min(restingY, 1.0));
    std::vector<double> ys;
    for (int i = 1; i <= kStrikeFall; ++i) {
        ys.push_back(rest + (kStrikeLow - rest) * i / kStrikeFall);
    }
    for (int i = 1; i <= kStrikeReturn; ++i) {
        ys.push_back(kStrikeLow + (rest - kStrikeLow) * i / kStrikeReturn);
    }
    return ys;
}

Acceleration DesktopInput::getRestingPose() const {
    if (sensorActive_) {
        return sensorPose_;
    }
    return dragging_ ? tilt_ : kHeldPose;
}

void DesktopInput::flick() {
    startGesture(Gesture::Flick);
}

void DesktopInput::strike() {
    startGesture(Gesture::Strike);
}

void DesktopInput::gestureKey(Gesture gesture) {
    if (gestureKeysOpen_ && !gestureKeysOpen_()) {
        return;
    }
    startGesture(gesture);
}

void DesktopInput::startGesture(Gesture gesture) {
    if (isGestureRunning()) {
        return;
    }
    const double y = getRestingPose().y;
    gesture_ = gesture == Gesture::Flick ? flickCurve(y) : strikeCurve(y);
    gestureStep_ = 0;
}

void DesktopInput::sendSample(const Acceleration& sample) {
    Acceleration a = sample;
    a.x = clampAxis(a.x);
    a.y = clampAxis(a.y);
    a.z = clampAxis(a.z);
    a.timestamp = clock_;
    dispatcher().dispatchAcceleration(a);
}

void DesktopInput::update(float dt) {
    if (!(dt > 0.0f)) {
        return;
    }
    if (sensorActive_) {
        sensorSilentFor_ += dt;
        if (sensorSilentFor_ > kSensorSilence) {
            sensorActive_ = false;
        }
    }
    streamTime_ += dt;
    // Counting samples against the stream's time keeps the rate exact over any mix of frame lengths.
    const auto due = static_cast<std::uint64_t>(streamTime_ / kSampleInterval + 1e-6);
    if (due > samplesSent_ + kMaxBacklogSamples) {
        samplesSent_ = due - kMaxBacklogSamples;
    }
    // A long frame sends the samples it spanned, as a phone's sensor queue would deliver them.
    while (samplesSent_ < due) {
        ++samplesSent_;
        clock_ = static_cast<double>(samplesSent_) * kSampleInterval;
        Acceleration sample = getRestingPose();
        if (isGestureRunning()) {
            sample.y = gesture_[gestureStep_++];
        } else if (sensorActive_) {
            continue;  // the gamepad sends its own samples
        }
        sendSample(sample);
    }
}

void DesktopInput::setFrameFit(const FrameFit& fit) {
    frameFit_ = fit;
}

std::optional<engine::Vec2> DesktopInput::scenePoint(int x, int y, bool clamp) const {
    if (frameFit_) {
        const std::optional<PixelPoint> inFrame = windowToFrame(*frameFit_, x, y, clamp);
        if (!inFrame) {
            return std::nullopt;
        }
        return engine::Director::getInstance()->convertToGL(
            engine::Vec2(float(inFrame->x), float(inFrame->y)));
    }
    double px = x, py = y;
    if (window_) {
        int w = 0, h = 0, dw = 0, dh = 0;
        SDL_GetWindowSize(window_, &w, &h);
        SDL_GL_GetDrawableSize(window_, &dw, &dh);
        if (w > 0 && h > 0 && dw > 0 && dh > 0) {
            px = px * dw / w;
            py = py * dh / h;
        }
    }
    return engine::Director::getInstance()->convertToGL(engine::Vec2(float(px), float(py)));
}

void DesktopInput::setTiltFromDrag(int x, int y) {
    int w = 720, h = 1280;
    if (window_) {
        SDL_GetWindowSize(window_, &w, &h);
    } else {
        const engine::Size frame = engine::Director::getInstance()->getFrameSize();
        w = int(frame.width);
        h = int(frame.height);
    }
    const double dx = (x - dragStartX_) / (kDragForFullTilt * std::max(w, 1));
    const double dy = (y - dragStartY_) / (kDragForFullTilt * std::max(h, 1));
    tilt_.x = std::clamp(kHeldPose.x + dx, -1.0, 1.0);
    // Dragging up tips the phone back, toward lying flat (y toward 0), which raises the rod.
    tilt_.y = std::clamp(kHeldPose.y - dy, -1.0, 0.0);
    tilt_.z = -std::sqrt(std::max(0.0, 1.0 - tilt_.x * tilt_.x - tilt_.y * tilt_.y));
}

bool DesktopInput::handleMouse(const SDL_Event& event) {
    using Code = engine::EventTouch::EventCode;
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT && !touching_) {
                // A press on a bar beside the frame touches nothing.
                if (const auto point = scenePoint(event.button.x, event.button.y, false)) {
                    touching_ = true;
                    dispatcher().dispatchTouch(Code::BEGAN, kMouseTouchId, *point);
                }
            } else if (event.button.button == SDL_BUTTON_RIGHT) {
                dragging_ = true;
                dragStartX_ = event.button.x;
                dragStartY_ = event.button.y;
                tilt_ = kHeldPose;
            }
            return true;
        case SDL_MOUSEMOTION:
            if (touching_) {
                dispatcher().dispatchTouch(Code::MOVED, kMouseTouchId,
                                           *scenePoint(event.motion.x, event.motion.y, true));
            }
            if (dragging_) {
                setTiltFromDrag(event.motion.x, event.motion.y);
            }
            return true;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && touching_) {
                touching_ = false;
                dispatcher().dispatchTouch(Code::ENDED, kMouseTouchId,
                                           *scenePoint(event.button.x, event.button.y, true));
            } else if (event.button.button == SDL_BUTTON_RIGHT) {
                // Letting go puts the phone back in the held pose; the rod stays where the tilt left it.
                dragging_ = false;
                tilt_ = kHeldPose;
            }
            return true;
        default:
            return false;
    }
}

KeyCode DesktopInput::keyCodeFor(SDL_Keycode key, bool typing) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::KEY_BACK;
        case SDLK_BACKSPACE:
            return typing ? KeyCode::KEY_BACKSPACE : KeyCode::KEY_BACK;
        case SDLK_LEFT:
            return KeyCode::KEY_LEFT_ARROW;
        case SDLK_RIGHT:
            return KeyCode::KEY_RIGHT_ARROW;
        case SDLK_UP:
            return KeyCode::KEY_UP_ARROW;
        case SDLK_DOWN:
            return KeyCode::KEY_DOWN_ARROW;
        case SDLK_RETURN:
        case SDLK_RETURN2:
        case SDLK_KP_ENTER:
            return KeyCode::KEY_ENTER;
        case SDLK_TAB:
            return KeyCode::KEY_TAB;
        case SDLK_DELETE:
            return KeyCode::KEY_DELETE;
        case SDLK_HOME:
            return KeyCode::KEY_HOME;
        case SDLK_END:
            return KeyCode::KEY_END;
        default:
            break;
    }
    if (typing) {
        return KeyCode::KEY_NONE;
    }
    if (key >= SDLK_a && key <= SDLK_z) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::KEY_A) + (key - SDLK_a));
    }
    if (key >= SDLK_0 && key <= SDLK_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::KEY_0) + (key - SDLK_0));
    }
    return KeyCode::KEY_NONE;
}

KeyCode DesktopInput::keyCodeForButton(SDL_GameControllerButton button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return KeyCode::KEY_DPAD_LEFT;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return KeyCode::KEY_DPAD_RIGHT;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return KeyCode::KEY_DPAD_UP;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return KeyCode::KEY_DPAD_DOWN;
        case SDL_CONTROLLER_BUTTON_A:
            return KeyCode::KEY_DPAD_CENTER;
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_BACK:
            return KeyCode::KEY_BACK;
        case SDL_CONTROLLER_BUTTON_START:
            return KeyCode::KEY_ENTER;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return KeyCode::KEY_R;  // the reel key
        default:
            return KeyCode::KEY_NONE;
    }
}

bool DesktopInput::handleKey(const SDL_Event& event) {
    const bool pressed = event.type == SDL_KEYDOWN;
    // Held keys repeat on the desktop; a phone's keys and gestures come once per press.
    if (event.key.repeat) {
        return true;
    }
    const SDL_Keycode key = event.key.keysym.sym;
    const bool typing = SDL_IsTextInputActive() == SDL_TRUE;
    if (!typing && (key == SDLK_SPACE || key == SDLK_j)) {
        if (pressed) {
            gestureKey(key == SDLK_SPACE ? Gesture::Flick : Gesture::Strike);
        }
        return true;
    }
    const KeyCode code = keyCodeFor(key, typing);
    if (code == KeyCode::KEY_NONE) {
        return false;
    }
    dispatcher().dispatchKey(code, pressed);
    return true;
}

bool DesktopInput::handleController(const SDL_Event& event) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED: {
            const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(event.cdevice.which);
            for (SDL_GameController* open : controllers_) {
                if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(open)) == id) {
                    return true;
                }
            }
            SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which);
            if (!controller) {
                engine::log("DesktopInput: cannot open the gamepad: %s", SDL_GetError());
                return true;
            }
            controllers_.push_back(controller);
            if (SDL_GameControllerHasSensor(controller, SDL_SENSOR_ACCEL) &&
                SDL_GameControllerSetSensorEnabled(controller, SDL_SENSOR_ACCEL, SDL_TRUE) == 0) {
                engine::log("DesktopInput: gamepad \"%s\" steers with its accelerometer",
                            SDL_GameControllerName(controller));
            } else {
                engine::log("DesktopInput: gamepad \"%s\" has no accelerometer",
                            SDL_GameControllerName(controller));
            }
            return true;
        }
        case SDL_CONTROLLERDEVICEREMOVED:
            for (auto it = controllers_.begin(); it != controllers_.end(); ++it) {
                if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == event.cdevice.which) {
                    SDL_GameControllerClose(*it);
                    controllers_.erase(it);
                    break;
                }
            }
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const bool pressed = event.type == SDL_CONTROLLERBUTTONDOWN;
            const auto button = static_cast<SDL_GameControllerButton>(event.cbutton.button);
            if (button == SDL_CONTROLLER_BUTTON_Y || button == SDL_CONTROLLER_BUTTON_X) {
                if (pressed) {
                    gestureKey(button == SDL_CONTROLLER_BUTTON_Y ? Gesture::Flick : Gesture::Strike);
                }
                return true;
            }
            const KeyCode code = keyCodeForButton(button);
            if (code != KeyCode::KEY_NONE) {
                dispatcher().dispatchKey(code, pressed);
            }
            return true;
        }
        case SDL_CONTROLLERSENSORUPDATE: {
            if (event.csensor.sensor != SDL_SENSOR_ACCEL) {
                return true;
            }
            // SDL reports the force holding the pad up, in m/s², +y up with the pad flat; the game's samples
            // are in g with the opposite sign (a phone upright reads y = -1). The pad held flat is then
            // turned into the phone's held pose by a rotation about x.
            const double x = -event.csensor.data[0] / SDL_STANDARD_GRAVITY;
            const double y = -event.csensor.data[1] / SDL_STANDARD_GRAVITY;
            const double z = -event.csensor.data[2] / SDL_STANDARD_GRAVITY;
            const double c = -kHeldPose.y, s = -kHeldPose.z;
            sensorPose_.x = x;
            sensorPose_.y = c * y - s * z;
            sensorPose_.z = s * y + c * z;
            sensorActive_ = true;
            sensorSilentFor_ = 0.0;
            if (!isGestureRunning()) {
                sendSample(sensorPose_);
            }
            return true;
        }
        default:
            return false;
    }
}

bool DesktopInput::handleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
            return handleMouse(event);
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            return handleKey(event);
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // The finger is lifted off a phone that leaves the player's hands; the drag ends with it.
                if (touching_) {
                    touching_ = false;
                    dispatcher().cancelAllTouches();
                }
                dragging_ = false;
                tilt_ = kHeldPose;
            }
            return false;
        default:
            return handleController(event);
    }
}

bool DesktopInput::openGameControllers() {
    if (!controllerSubsystem_) {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
            engine::log("DesktopInput: no gamepad support: %s", SDL_GetError());
            return false;
        }
        controllerSubsystem_ = true;
    }
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_IsGameController(i)) {
            SDL_Event added{};
            added.type = SDL_CONTROLLERDEVICEADDED;
            added.cdevice.which = i;
            handleController(added);
        }
    }
    return true;
}

}  // namespace app
