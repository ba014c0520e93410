// The built-in player never waits for ever: a game that never gets past the splash is reported stuck once
// the splash's time limit has passed in game time, however fast the frames run.
#include <SDL.h>
#include <gtest/gtest.h>

#include "app/Autoplay.h"
#include "app/DesktopInput.h"
#include "app/InputDriver.h"
#include "engine/scene/Director.h"

namespace {

TEST(AutoplayLimits, GivesUpOnASplashThatNeverLeadsToTheLake) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    engine::Director::getInstance()->setFrameSize(engine::Size(720, 1280));
    {
        app::DesktopInput input;
        app::InputDriver driver(input, nullptr,
                                [&input](const SDL_Event& event) { input.handleEvent(event); });
        app::Autoplay::Config config;
        config.casts = 3;
        app::Autoplay player(config, driver);
        const double limit = app::Autoplay::getPhaseLimit(app::Autoplay::Phase::Splash);
        EXPECT_LT(limit, player.getRunLimit());
        double now = 0.0;
        for (; now <= limit && !player.isFinished(); now += 1.0 / 60.0) {
            player.update(now);
        }
        EXPECT_FALSE(player.isFinished()) << player.getFailure();
        for (int frame = 0; frame < 120 && !player.isFinished(); ++frame, now += 1.0 / 60.0) {
            player.update(now);
        }
        EXPECT_TRUE(player.isFinished());
        EXPECT_EQ(player.getFailure().rfind("stuck: waited 60 s in the splash phase", 0), 0u)
            << player.getFailure();
        EXPECT_EQ(player.getCasts(), 0);
    }
    engine::Director::resetInstance();
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

}  // namespace
