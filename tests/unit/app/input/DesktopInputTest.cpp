// SDL events in, engine events out: touches, key codes and the accelerometer stream that casts and strikes.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/DesktopInput.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerAcceleration.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"

using app::DesktopInput;
using engine::Acceleration;
using engine::Director;
using KeyCode = engine::EventKeyboard::KeyCode;

namespace {

// How the game reads the phone: the aiming target casts on any sample above 1.5 g; the rod keeps the
// latest sample (clamped to 2 g) and counts the samples in a row whose y fell, and in the bite it strikes
// in a frame whose stored y is below -0.8 g after more than four falling samples.
struct GameReading {
    // Latches: once a sample has cast, it stays true for the life of the reading, so a test can
    // look at it after the whole run.
    bool cast = false;
    bool hasSample = false;
    double y = 0.0;
    int falling = 0;

    void sample(const Acceleration& a) {
        cast = cast || a.y > 1.5;
        if (hasSample) {
            // The raw new value is compared with the clamped stored one, and an equal value resets
            // the count. Going 0, -0.2, -0.4, -0.4 gives 1, 2 and then 0 again.
            falling = a.y < y ? falling + 1 : 0;
        }
        // Stored after the comparison above; stored first, a sample would be compared with itself
        // and falling would never grow.
        y = std::clamp(a.y, -2.0, 2.0);
        hasSample = true;
    }
    // More than four falls means five in a row, so six samples counting the one they start from:
    // 0, -0.2, -0.4, -0.6, -0.8, -1.0 ends with falling at 5 and y at -1.0, which strikes.
    bool strikesNow() const { return y < -0.8 && falling > 4; }
};

class DesktopInputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
        // Letters are game keys only while text input is off, and some tests turn it on, so each
        // test starts from the off state.
        SDL_StopTextInput();
        engine::EventDispatcher& dispatcher = Director::getInstance()->getEventDispatcher();

        // The listeners do nothing but append to the fixture's vectors, so a test reads back the
        // kind, the order and the scene position of what handleEvent and update sent out.
        auto touch = engine::EventListenerTouchOneByOne::create();
        touch->onTouchBegan = [this](engine::Touch* t, engine::Event*) {
            touches_.emplace_back("began", t->getLocation());
            return true;
        };
        touch->onTouchMoved = [this](engine::Touch* t, engine::Event*) {
            touches_.emplace_back("moved", t->getLocation());
        };
        touch->onTouchEnded = [this](engine::Touch* t, engine::Event*) {
            touches_.emplace_back("ended", t->getLocation());
        };
        touch->onTouchCancelled = [this](engine::Touch* t, engine::Event*) {
            touches_.emplace_back("cancelled", t->getLocation());
        };
        dispatcher.addEventListenerWithFixedPriority(touch, 1);

        auto keys = engine::EventListenerKeyboard::create();
        keys->onKeyPressed = [this](KeyCode k, engine::Event*) {
            keys_.emplace_back(static_cast<int>(k), true);
        };
        keys->onKeyReleased = [this](KeyCode k, engine::Event*) {
            keys_.emplace_back(static_cast<int>(k), false);
        };
        dispatcher.addEventListenerWithFixedPriority(keys, 1);

        // Copies the sample out of the pointer, so the tests can compare whole streams after the
        // event is over.
        auto accel = engine::EventListenerAcceleration::create(
            [this](Acceleration* a, engine::Event*) { samples_.push_back(*a); });
        dispatcher.addEventListenerWithFixedPriority(accel, 1);
    }
    // The listeners captured the address of this fixture, which goes away with the test, and tests
    // also change the Director's frame size. Resetting the Director keeps both from reaching the
    // next test.
    void TearDown() override {
        Director::resetInstance();
        SDL_Quit();
    }

    // The event is zeroed and given just the fields the tests vary. It goes straight into
    // handleEvent and never through SDL's queue, so no window or keyboard is needed.
    static SDL_Event key(SDL_Keycode sym, bool down, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat ? 1 : 0;
        return e;
    }
    static SDL_Event mouseButton(Uint8 button, bool down, int x, int y) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    static SDL_Event mouseMove(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        return e;
    }
    static SDL_Event padButton(SDL_GameControllerButton button, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.button = static_cast<Uint8>(button);
        return e;
    }
    // SDL reports a controller's accelerometer in metres per second squared, not in g, so callers
    // pass multiples of SDL_STANDARD_GRAVITY.
    static SDL_Event padAccelerometer(float x, float y, float z) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERSENSORUPDATE;
        e.csensor.sensor = SDL_SENSOR_ACCEL;
        e.csensor.data[0] = x;
        e.csensor.data[1] = y;
        e.csensor.data[2] = z;
        return e;
    }

    // Runs `frames` frames of `dt`, feeding the game's reading; counts the frames in which it would strike.
    int runFrames(GameReading& game, int frames, float dt) {
        int strikes = 0;
        for (int f = 0; f < frames; ++f) {
            // Remembers where this frame's samples begin, since one update may add none, one or
            // several and earlier ones must not be fed to the reading twice.
            const size_t before = samples_.size();
            input_.update(dt);
            for (size_t i = before; i < samples_.size(); ++i) {
                game.sample(samples_[i]);
            }
            // Judged once per frame, after all of the frame's samples, as the game does. A strike
            // state that comes and goes between two samples of one frame is not counted.
            strikes += game.strikesNow() ? 1 : 0;
        }
        return strikes;
    }

    // Built together with the fixture, which is before SetUp starts SDL. A test that needs an
    // input made after the video is up has to build its own.
    DesktopInput input_;
    std::vector<std::pair<std::string, engine::Vec2>> touches_;
    // Key code and direction, true for a press and false for a release, in the order they arrived.
    std::vector<std::pair<int, bool>> keys_;
    std::vector<Acceleration> samples_;
};

TEST_F(DesktopInputTest, KeysBecomeTheGamesKeyCodes) {
    struct Case {
        SDL_Keycode sym;
        int code;
    };
    // Several keys may share a code: Escape, Backspace and the back key all give 6, and both Enter
    // keys give 164.
    const Case cases[] = {
        {SDLK_ESCAPE, 6}, {SDLK_BACKSPACE, 6}, {SDLK_AC_BACK, 6},  {SDLK_LEFT, 26},      {SDLK_RIGHT, 27},
        {SDLK_UP, 28},    {SDLK_DOWN, 29},     {SDLK_RETURN, 164}, {SDLK_KP_ENTER, 164}, {SDLK_a, 124},
        {SDLK_d, 127},    {SDLK_s, 142},       {SDLK_w, 146},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GetKeyName(c.sym));
        keys_.clear();
        EXPECT_TRUE(input_.handleEvent(key(c.sym, true)));
        // Swallowed means that handleEvent returns true but sends nothing on, so the list compared
        // below holds a single press and a single release.
        EXPECT_TRUE(input_.handleEvent(key(c.sym, true, true))) << "a repeat is swallowed";
        EXPECT_TRUE(input_.handleEvent(key(c.sym, false)));
        EXPECT_EQ(keys_, (std::vector<std::pair<int, bool>>{{c.code, true}, {c.code, false}}));
    }
}

TEST_F(DesktopInputTest, WhileTypingLettersAndGestureKeysBelongToTheText) {
    SDL_StartTextInput();
    // W and A steer, J strikes and Space casts when no text is being typed; here all four must
    // leave neither a key event nor a running gesture.
    for (SDL_Keycode sym : {SDLK_w, SDLK_a, SDLK_j, SDLK_SPACE}) {
        input_.handleEvent(key(sym, true));
        input_.handleEvent(key(sym, false));
    }
    input_.handleEvent(key(SDLK_BACKSPACE, true));
    input_.handleEvent(key(SDLK_ESCAPE, true));
    input_.handleEvent(key(SDLK_RETURN, true));
    EXPECT_FALSE(input_.isGestureRunning());
    // Just the presses of the last three keys were sent, so there are no release entries.
    // Backspace gives 7 here, against 6 while text input is off.
    EXPECT_EQ(keys_, (std::vector<std::pair<int, bool>>{{7, true}, {6, true}, {164, true}}))
        << "Backspace deletes a character instead of going back";
}

TEST_F(DesktopInputTest, LettersSteerTheGameOnceTheVideoIsUp) {
    // SDL turns text input on when its video starts; the game's keys must still reach the game.
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // The overwrite flag of setenv above is 0, so a driver already chosen in the environment is
    // kept. A machine where none starts skips the test instead of failing it.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        GTEST_SKIP() << "no video driver: " << SDL_GetError();
    }
    SDL_StartTextInput();
    // Made after text input is on, unlike the fixture's input_, because the state at construction
    // is what matters here: W must still come out as 146.
    DesktopInput input;
    input.handleEvent(key(SDLK_w, true));
    EXPECT_EQ(keys_, (std::vector<std::pair<int, bool>>{{146, true}}));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST_F(DesktopInputTest, TheLeftButtonIsOneFingerAndTheRightButtonNone) {
    // The default frame is 720 x 1280 pixels, the scene's origin at the lower left.
    input_.handleEvent(mouseButton(SDL_BUTTON_LEFT, true, 100, 200));
    input_.handleEvent(mouseMove(150, 260));
    input_.handleEvent(mouseButton(SDL_BUTTON_RIGHT, true, 150, 260));
    input_.handleEvent(mouseButton(SDL_BUTTON_RIGHT, false, 150, 260));
    input_.handleEvent(mouseButton(SDL_BUTTON_LEFT, false, 160, 280));
    // Moves after the release, with no finger down, so the count below must stay at three. The
    // right button's press and release in mid-drag add nothing either.
    input_.handleEvent(mouseMove(300, 300));
    ASSERT_EQ(touches_.size(), 3u);
    EXPECT_EQ(touches_[0].first, "began");
    EXPECT_FLOAT_EQ(touches_[0].second.x, 100.f);
    // SDL counts y down from the top and the scene counts it up from the bottom, so 1280 - 200 =
    // 1080, and the move to 260 gives 1020.
    EXPECT_FLOAT_EQ(touches_[0].second.y, 1080.f);
    EXPECT_EQ(touches_[1].first, "moved");
    EXPECT_FLOAT_EQ(touches_[1].second.y, 1020.f);
    EXPECT_EQ(touches_[2].first, "ended");
    EXPECT_FLOAT_EQ(touches_[2].second.x, 160.f);

    // A second touch, left down on purpose so that the focus event finds one to cancel.
    input_.handleEvent(mouseButton(SDL_BUTTON_LEFT, true, 10, 10));
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    input_.handleEvent(focus);
    EXPECT_EQ(touches_.back().first, "cancelled") << "a touch down when the window loses focus is cancelled";
}

TEST_F(DesktopInputTest, InALandscapeWindowOnlyTheFrameTakesTouches) {
    // A 540 x 720 frame shown between bars in a 1280 x 720 window (x 370 to 910).
    Director::getInstance()->setFrameSize(engine::Size(540, 720));
    // With the design size equal to the frame size, one scene unit is one frame pixel and the
    // expected positions need no scaling.
    Director::getInstance()->setDesignSize(engine::Size(540, 720));
    input_.setFrameFit(app::fitFrame(540, 720, 1280, 720, 1280, 720));
    input_.handleEvent(mouseButton(SDL_BUTTON_LEFT, true, 100, 200));  // on the left bar
    input_.handleEvent(mouseButton(SDL_BUTTON_LEFT, false, 100, 200));
    EXPECT_TRUE(touches_.empty()) << "a click on a bar touches nothing";

    // The left bar is (1280 - 540) / 2 = 370 pixels wide, so x is 400 - 370 = 30, and y is 720 -
    // 100 = 620.
    input_.handleEvent(mouseButton(SDL_BUTTON_LEFT, true, 400, 100));
    // Without the limit x would be 1000 - 370 = 630, which is outside the 540-pixel frame. A touch
    // that began inside is held at the edge and not dropped.
    input_.handleEvent(mouseMove(1000, 100));  // the drag goes on over the right bar
    input_.handleEvent(mouseButton(SDL_BUTTON_LEFT, false, 1000, 100));
    ASSERT_EQ(touches_.size(), 3u);
    EXPECT_EQ(touches_[0].first, "began");
    EXPECT_FLOAT_EQ(touches_[0].second.x, 30.f);
    EXPECT_FLOAT_EQ(touches_[0].second.y, 620.f);
    EXPECT_EQ(touches_[1].first, "moved");
    EXPECT_FLOAT_EQ(touches_[1].second.x, 540.f) << "held on the frame's right edge";
    EXPECT_EQ(touches_[2].first, "ended");
}

TEST_F(DesktopInputTest, TheHeldPhoneStreamsAtSixtyHertzAndLeavesTheRodAtRest) {
    GameReading game;
    EXPECT_EQ(runFrames(game, 120, 1.0f / 60.0f), 0);
    ASSERT_EQ(samples_.size(), 120u);
    for (const Acceleration& a : samples_) {
        // The rod neither sinks (y < -0.6) nor rises (y > -0.5) nor turns (|x| > 0.2).
        EXPECT_GT(a.y, -0.6);
        EXPECT_LT(a.y, -0.5);
        EXPECT_LT(std::abs(a.x), 0.2);
        // The squares of the three axes add up to about 1, so a phone at rest shows a pull of 1 g
        // whatever its tilt.
        EXPECT_NEAR(a.x * a.x + a.y * a.y + a.z * a.z, 1.0, 0.01) << "gravity alone";
    }
    EXPECT_FALSE(game.cast);
    // 120 samples have 119 gaps between them, each of a sixtieth of a second.
    EXPECT_NEAR(samples_.back().timestamp - samples_.front().timestamp, 119.0 / 60.0, 1e-9);

    samples_.clear();
    input_.update(5.0f);
    // Five seconds at sixty samples a second would make 300, so the time a single update catches
    // up on must be cut short.
    EXPECT_LE(samples_.size(), 7u) << "a stalled frame does not flood the game with stale samples";
}

TEST_F(DesktopInputTest, TheCastKeyFlicksThePhoneHardEnoughToCastAndNeverStrikes) {
    GameReading game;
    // Gives the reading a resting y first, so that the falls counted later start from the held
    // pose.
    runFrames(game, 10, 1.0f / 60.0f);
    input_.handleEvent(key(SDLK_SPACE, true));
    // Pressed and released before any frame runs: the gesture must play to its end on its own,
    // without the key being held.
    input_.handleEvent(key(SDLK_SPACE, false));
    EXPECT_TRUE(input_.isGestureRunning());
    // Sixty frames are one second, and the flick must be finished within it, as the check on
    // isGestureRunning below shows. No frame on the way down may count as a strike.
    EXPECT_EQ(runFrames(game, 60, 1.0f / 60.0f), 0);
    EXPECT_TRUE(game.cast);
    EXPECT_FALSE(input_.isGestureRunning());
    EXPECT_TRUE(keys_.empty()) << "the cast key is not a game key";
    for (const Acceleration& a : samples_) {
        EXPECT_LE(std::abs(a.y), 2.0);
    }
}

TEST_F(DesktopInputTest, TheStrikeKeyJerksThePhoneSoTheBiteSeesAStrike) {
    // At thirty frames a second each frame takes in two samples of the sixty-hertz stream, so the
    // reading is judged half as often and the strike must last long enough to be seen.
    for (float dt : {1.0f / 60.0f, 1.0f / 30.0f}) {
        SCOPED_TRACE(dt);
        GameReading game;
        runFrames(game, 10, dt);
        input_.handleEvent(key(SDLK_j, true));
        input_.handleEvent(key(SDLK_j, false));
        EXPECT_GE(runFrames(game, 60, dt), 1);
        EXPECT_FALSE(game.cast);
        EXPECT_EQ(runFrames(game, 30, dt), 0) << "the strike is over once the phone is back at rest";
    }
}

TEST_F(DesktopInputTest, TheGestureKeysWaitWhileAScreenHoldsTheInput) {
    bool open = false;
    // The lambda holds a reference to open, so changing the variable later changes the answer
    // without setting the callback again.
    input_.setGestureKeysOpen([&open] { return open; });
    GameReading game;
    for (SDL_Keycode sym : {SDLK_SPACE, SDLK_j}) {
        input_.handleEvent(key(sym, true));
        input_.handleEvent(key(sym, false));
        EXPECT_FALSE(input_.isGestureRunning()) << "a key behind a dialog reaches nothing";
    }
    // Runs a whole second to show that the refused presses were dropped and not kept for later.
    EXPECT_EQ(runFrames(game, 60, 1.0f / 60.0f), 0);
    EXPECT_FALSE(game.cast);
    open = true;
    input_.handleEvent(key(SDLK_SPACE, true));
    input_.handleEvent(key(SDLK_SPACE, false));
    EXPECT_TRUE(input_.isGestureRunning());
    runFrames(game, 60, 1.0f / 60.0f);
    EXPECT_TRUE(game.cast) << "with the dialog gone the cast key casts again";
}

TEST_F(DesktopInputTest, GesturesWorkFromEveryRestingTilt) {
    // At -1.0 the stored y is below -0.8 before anything moves, so just the count of falls keeps
    // the flick from striking. At 1.0 the strike has little room before the 1.5 that would cast.
    for (double rest : {-1.0, -0.8, -0.55, 0.0, 0.5, 1.0}) {
        SCOPED_TRACE(rest);
        for (int samplesPerFrame : {1, 2}) {
            GameReading flick, strike;
            // The first sample is the rest itself, so the first point of each curve already counts
            // as a fall or a rise.
            flick.sample({0, rest, 0, 0});
            strike.sample({0, rest, 0, 0});
            int flickStrikes = 0, strikeFrames = 0;
            const std::vector<double> flickYs = DesktopInput::flickCurve(rest);
            const std::vector<double> strikeYs = DesktopInput::strikeCurve(rest);
            for (size_t i = 0; i < flickYs.size(); ++i) {
                flick.sample({0, flickYs[i], 0, 0});
                // With two samples per frame the state is judged after samples 2, 4, 6 and so on,
                // which imitates thirty frames a second without running update.
                flickStrikes += (i + 1) % samplesPerFrame == 0 && flick.strikesNow();
            }
            for (size_t i = 0; i < strikeYs.size(); ++i) {
                strike.sample({0, strikeYs[i], 0, 0});
                strikeFrames += (i + 1) % samplesPerFrame == 0 && strike.strikesNow();
            }
            EXPECT_TRUE(flick.cast);
            EXPECT_EQ(flickStrikes, 0);
            EXPECT_FALSE(strike.cast);
            EXPECT_GE(strikeFrames, 2);
        }
    }
}

TEST_F(DesktopInputTest, DraggingWithTheRightButtonTiltsThePhone) {
    // A quarter of the 720-pixel frame to the right turns fully; a quarter of its height up lays it flat.
    input_.handleEvent(mouseButton(SDL_BUTTON_RIGHT, true, 360, 640));
    // 180 is a quarter of the width 720 and 320 a quarter of the height 1280, so both axes reach
    // their full tilt.
    input_.handleEvent(mouseMove(360 + 180, 640 - 320));
    input_.update(1.0f / 60.0f);
    ASSERT_FALSE(samples_.empty());
    EXPECT_NEAR(samples_.back().x, 1.0, 1e-6);
    EXPECT_GT(samples_.back().y, -0.5) << "the rod rises";

    // The tilt is measured from where the button went down, not from the last move: 90 left of 360
    // is half of the 180 for a full turn, so x is -0.5.
    input_.handleEvent(mouseMove(360 - 90, 640 + 320));
    input_.update(1.0f / 60.0f);
    EXPECT_NEAR(samples_.back().x, -0.5, 1e-6);
    EXPECT_LT(samples_.back().y, -0.6) << "the rod sinks";

    // The release position is far from the press, yet it must not tilt the phone; letting go
    // returns to the held pose at once.
    input_.handleEvent(mouseButton(SDL_BUTTON_RIGHT, false, 0, 0));
    input_.update(1.0f / 60.0f);
    EXPECT_DOUBLE_EQ(samples_.back().x, DesktopInput::kHeldPose.x);
    EXPECT_DOUBLE_EQ(samples_.back().y, DesktopInput::kHeldPose.y);
    EXPECT_TRUE(touches_.empty());
}

TEST_F(DesktopInputTest, AGamepadsAccelerometerReplacesTheHeldPose) {
    // The pad lying flat reads +1 g up: that is the phone's held pose.
    input_.handleEvent(padAccelerometer(0.0f, SDL_STANDARD_GRAVITY, 0.0f));
    // Sent while the event is handled, without waiting for update, so the pad sets the pace of the
    // stream.
    ASSERT_EQ(samples_.size(), 1u);
    EXPECT_NEAR(samples_[0].x, DesktopInput::kHeldPose.x, 1e-6);
    EXPECT_NEAR(samples_[0].y, DesktopInput::kHeldPose.y, 1e-6);
    EXPECT_NEAR(samples_[0].z, DesktopInput::kHeldPose.z, 1e-6);
    // Tipped sideways (half a g along the pad's x axis), the phone is turned enough to turn the rod.
    input_.handleEvent(padAccelerometer(SDL_STANDARD_GRAVITY * 0.5f, SDL_STANDARD_GRAVITY * 0.87f, 0.0f));
    // The pad's positive x becomes the phone's negative x. The two values together still make
    // about 1 g, as 0.5 and 0.87 squared add up to about 1.
    EXPECT_LT(samples_.back().x, -0.2);

    const size_t streamed = samples_.size();
    // A tenth of a second would bring about six samples of the held pose if the pad did not hold
    // them back.
    input_.update(0.1f);
    EXPECT_EQ(samples_.size(), streamed) << "no synthetic samples while the pad streams";

    // A gesture button still works and is sent from the pad's pose.
    GameReading game;
    input_.handleEvent(padButton(SDL_CONTROLLER_BUTTON_Y, true));
    runFrames(game, 20, 1.0f / 60.0f);
    EXPECT_TRUE(game.cast);

    // This second without a pad event is what makes the pad count as silent. Its samples are
    // thrown away, so the next frame shows the held pose alone.
    input_.update(1.0f);
    samples_.clear();
    input_.update(1.0f / 60.0f);
    ASSERT_EQ(samples_.size(), 1u) << "a silent pad hands back to the held pose";
    EXPECT_DOUBLE_EQ(samples_[0].y, DesktopInput::kHeldPose.y);
}

TEST_F(DesktopInputTest, GamepadButtonsBecomeDpadKeys) {
    struct Case {
        SDL_GameControllerButton button;
        int code;
    };
    const Case cases[] = {{SDL_CONTROLLER_BUTTON_DPAD_LEFT, 159}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 160},
                          {SDL_CONTROLLER_BUTTON_DPAD_UP, 161},   {SDL_CONTROLLER_BUTTON_DPAD_DOWN, 162},
                          {SDL_CONTROLLER_BUTTON_A, 163},         {SDL_CONTROLLER_BUTTON_B, 6},
                          {SDL_CONTROLLER_BUTTON_START, 164}};
    // B gives the same 6 as Escape and START the same 164 as Enter, while the pad's directions
    // have codes of their own, apart from the arrow keys' 26 to 29.
    for (const Case& c : cases) {
        keys_.clear();
        input_.handleEvent(padButton(c.button, true));
        input_.handleEvent(padButton(c.button, false));
        EXPECT_EQ(keys_, (std::vector<std::pair<int, bool>>{{c.code, true}, {c.code, false}})) << c.code;
    }
    keys_.clear();
    input_.handleEvent(padButton(SDL_CONTROLLER_BUTTON_X, true));
    EXPECT_TRUE(input_.isGestureRunning()) << "X strikes";
    EXPECT_TRUE(keys_.empty());
}

}  // namespace
