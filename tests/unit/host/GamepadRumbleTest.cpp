/*
 * Checks vibration through SDL's virtual joystick, whose rumble callback stores the strengths it
 * receives, so no real gamepad is needed.
 */
#include "host/desktop/GamepadRumble.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

struct Motors {
    int calls = 0;
    Uint16 low = 0;
    Uint16 high = 0;
};

// SDL passes back the userdata from the joystick description; returning 0 reports success.
int SDLCALL recordRumble(void* userdata, Uint16 low, Uint16 high) {
    auto* motors = static_cast<Motors*>(userdata);
    ++motors->calls;
    motors->low = low;
    motors->high = high;
    return 0;
}

TEST(GamepadRumbleTest, NoGamepadMeansNoVibration) {
    host::desktop::GamepadRumble rumble;
    EXPECT_FALSE(rumble.canRumble());
    EXPECT_FALSE(rumble.rumble(200));
}

TEST(GamepadRumbleTest, ConnectedGamepadRumblesAndUnpluggingStopsIt) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    // Created before the gamepad is attached, so it has to notice devices that arrive later.
    host::desktop::GamepadRumble rumble;
    // SDL keeps a pointer to this, so it must outlive the attached device.
    Motors motors;
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Test gamepad";
    desc.userdata = &motors;
    desc.Rumble = recordRumble;
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();

    EXPECT_TRUE(rumble.canRumble());
    EXPECT_TRUE(rumble.rumble(150));
    EXPECT_GE(motors.calls, 1);
    EXPECT_EQ(motors.low, 0xFFFF);
    EXPECT_EQ(motors.high, 0xFFFF);
    // A zero duration is refused even with a gamepad present.
    EXPECT_FALSE(rumble.rumble(0));

    ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0);
    // The same object must notice the removal and not hold on to the old device.
    EXPECT_FALSE(rumble.canRumble());
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

}  // namespace
