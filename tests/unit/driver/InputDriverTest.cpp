// Synthetic input takes the person's path: fractions of the window become mouse events that DesktopInput
// turns into touches, key names become the engine's keys, and a held pose arrives as the accelerometer
// samples the game reads.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/DesktopInput.h"
#include "app/InputDriver.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerAcceleration.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"

using engine::Director;
using KeyCode = engine::EventKeyboard::KeyCode;

namespace {

// Joins the whole chain without a window: driver_ makes SDL events, its callback hands them
// straight to input_, and listeners on the director's dispatcher store what arrives. Key and touch
// results can therefore be read right after the driver call, while accelerometer samples need
// update() calls.
class InputDriverTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
        SDL_StopTextInput();
        // Frame and design size are equal, so a fraction times 720 or 1280 gives the scene
        // position without any scaling.
        Director::getInstance()->setFrameSize(engine::Size(720, 1280));
        Director::getInstance()->setDesignSize(engine::Size(720, 1280));
        engine::EventDispatcher& dispatcher = Director::getInstance()->getEventDispatcher();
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
        dispatcher.addEventListenerWithFixedPriority(touch, 1);
        auto keys = engine::EventListenerKeyboard::create();
        keys->onKeyPressed = [this](KeyCode k, engine::Event*) { keys_.emplace_back(int(k), true); };
        keys->onKeyReleased = [this](KeyCode k, engine::Event*) { keys_.emplace_back(int(k), false); };
        dispatcher.addEventListenerWithFixedPriority(keys, 1);
        auto accel = engine::EventListenerAcceleration::create(
            [this](engine::Acceleration* a, engine::Event*) { samples_.push_back(*a); });
        dispatcher.addEventListenerWithFixedPriority(accel, 1);
    }
    void TearDown() override {
        // The listeners capture this fixture, so the shared director is reset before the fixture
        // goes away.
        Director::resetInstance();
        SDL_Quit();
    }

    // Must stay above driver_, whose initializer uses it; members are built in the order they are
    // declared.
    app::DesktopInput input_;
    app::InputDriver driver_{input_, nullptr, [this](const SDL_Event& e) { input_.handleEvent(e); }};
    std::vector<std::pair<std::string, engine::Vec2>> touches_;
    std::vector<std::pair<int, bool>> keys_;
    std::vector<engine::Acceleration> samples_;
};

TEST_F(InputDriverTest, FractionsBecomeTouchesAtSceneFractionsFromTheLowerLeft) {
    driver_.down(0.25f, 0.1f);
    EXPECT_TRUE(driver_.isTouching());
    driver_.move(0.5f, 0.5f);
    driver_.up(1.f, 1.f);
    EXPECT_FALSE(driver_.isTouching());
    driver_.tap(0.f, 0.f);
    ASSERT_EQ(touches_.size(), 5u);
    EXPECT_EQ(touches_[0].first, "began");
    EXPECT_NEAR(touches_[0].second.x, 180.f, 1.f);
    EXPECT_NEAR(touches_[0].second.y, 128.f, 1.f);
    EXPECT_EQ(touches_[1].first, "moved");
    EXPECT_NEAR(touches_[1].second.x, 360.f, 1.f);
    EXPECT_NEAR(touches_[1].second.y, 640.f, 1.f);
    // The window's edges stay on the window.
    EXPECT_EQ(touches_[2].first, "ended");
    // Fraction 1 maps to the last pixel column, 719, not 720. Mouse rows count downwards, so the
    // top row 0 becomes scene height 1280, and the bottom row 1279 becomes 1 for the tap at 0, 0.
    EXPECT_NEAR(touches_[2].second.x, 719.f, 1.f);
    EXPECT_NEAR(touches_[2].second.y, 1280.f, 1.f);
    EXPECT_EQ(touches_[3].first, "began");
    EXPECT_EQ(touches_[4].first, "ended");
    EXPECT_NEAR(touches_[4].second.x, 0.f, 1.f);
    EXPECT_NEAR(touches_[4].second.y, 1.f, 1.f);
}

// One key() call sends both the press and the release, in that order, so a script never leaves a
// key down.
TEST_F(InputDriverTest, KeyNamesPressAndReleaseTheGameKeys) {
    const std::pair<const char*, KeyCode> names[] = {
        {"back", KeyCode::KEY_BACK},         {"enter", KeyCode::KEY_ENTER}, {"left", KeyCode::KEY_LEFT_ARROW},
        {"right", KeyCode::KEY_RIGHT_ARROW}, {"up", KeyCode::KEY_UP_ARROW}, {"down", KeyCode::KEY_DOWN_ARROW},
    };
    for (const auto& [name, code] : names) {
        // Emptied for each name so that the size check counts this key's events alone.
        keys_.clear();
        ASSERT_TRUE(driver_.key(name)) << name;
        ASSERT_EQ(keys_.size(), 2u) << name;
        EXPECT_EQ(keys_[0], std::make_pair(int(code), true)) << name;
        EXPECT_EQ(keys_[1], std::make_pair(int(code), false)) << name;
    }
    // A name outside the table is refused through the return value.
    EXPECT_FALSE(driver_.key("space"));
}

TEST_F(InputDriverTest, AHeldPoseStreamsAsThePhonesSamples) {
    driver_.holdPose(0.3, -1.0, -0.2);
    for (int frame = 0; frame < 10; ++frame) {
        // The driver goes first in each frame so that its pose is there when input_ produces the
        // samples.
        driver_.update();
        input_.update(1.f / 60.f);
    }
    ASSERT_GE(samples_.size(), 10u);
    for (const engine::Acceleration& a : samples_) {
        EXPECT_NEAR(a.x, 0.3, 1e-5);
        EXPECT_NEAR(a.y, -1.0, 1e-5);
        EXPECT_NEAR(a.z, -0.2, 1e-5);
    }
    // A flick while the pose is held starts from it and rises past the cast's 1.5 g.
    samples_.clear();
    driver_.flick();
    // Twelve frames are 0.2 s, long enough for the flick to reach its peak.
    for (int frame = 0; frame < 12; ++frame) {
        driver_.update();
        input_.update(1.f / 60.f);
    }
    // Starts far below the held pose's -1, so the first sample already replaces it.
    double highest = -10;
    for (const engine::Acceleration& a : samples_) {
        highest = std::max(highest, a.y);
    }
    EXPECT_GT(highest, 1.5);
    // Let go: the still phone takes over once the pad has been silent for half a second.
    driver_.clearHeldPose();
    // Forty frames are about 0.67 s, past the half second of silence. driver_.update() is left out
    // on purpose: input_ must notice the silence by itself.
    for (int frame = 0; frame < 40; ++frame) {
        input_.update(1.f / 60.f);
    }
    ASSERT_FALSE(samples_.empty());
    // Earlier samples are still in the list, so only the last one shows the resting pose.
    EXPECT_NEAR(samples_.back().y, app::DesktopInput::kHeldPose.y, 1e-9);
}

}  // namespace
