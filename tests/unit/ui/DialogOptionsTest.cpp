#include "game/shell/TarvoSound.h"
#include "game/ui/DialogOptions.h"
#include "tests/unit/records/ScreensTestEnvironment.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventTouch.h"

namespace {

using engine::Vec2;
using ::testing::Return;

class DialogOptionsTest : public ScreensTest {
  protected:
    /// Stores the volumes as the game keeps them, then opens the options and lets them slide in.
    DialogOptions* open(float music, float effects, OptionsSetup setup = OptionsSetup()) {
        // The volumes are saved before the dialog opens because the stored values are what Cancel
        // goes back to.
        TarvoSound::set_volume_music(music);
        TarvoSound::set_volume_sound(effects);
        TarvoSound::save_volumes();
        EXPECT_TRUE(DialogOptions::showOptions(*screen_, setup));
        // The slide must be over before onBar is used, as it reads the bar's place at that moment.
        run(0.6f);
        return DialogOptions::instance;
    }
    /// The world point of `level` along `bar` at its middle height.
    static Vec2 onBar(engine::Sprite* bar, float level) {
        const float width = bar->getContentSize().width;
        // The bar's position is its middle, so level 0.5 adds nothing. For a bar 200 wide at x =
        // 300, level 0.25 is x = 250 and level -0.7 is x = 60, well past the left end at 200.
        return bar->getParent()->convertToWorldSpace(
            Vec2(bar->getPositionX() + (level - 0.5f) * width * bar->getScaleX(), bar->getPositionY()));
    }
    // One finger from press to release: the three events share id 1, and the release comes where
    // the move ended.
    void drag(Vec2 from, Vec2 to) {
        engine::EventDispatcher& dispatcher = engine::Director::getInstance()->getEventDispatcher();
        dispatcher.dispatchTouch(engine::EventTouch::EventCode::BEGAN, 1, from);
        dispatcher.dispatchTouch(engine::EventTouch::EventCode::MOVED, 1, to);
        dispatcher.dispatchTouch(engine::EventTouch::EventCode::ENDED, 1, to);
    }
};

TEST_F(DialogOptionsTest, OkKeepsTheNewVolumesAndCancelGivesBackTheStoredOnes) {
    struct Case {
        bool ok;
        float musicAfter;
        int storedMusic;
    };
    // Both cases start from 0.6 and slide to 0.2. OK keeps 0.2 and stores 20; leaving by back
    // restores 0.6 and leaves 60 stored.
    for (const Case c : {Case{true, 0.2f, 20}, Case{false, 0.6f, 60}}) {
        DialogOptions* options = open(0.6f, 0.4f);
        ASSERT_NE(options, nullptr);
        options->setMusicLevel(0.2f);
        options->moveEffects(-0.1f);
        EXPECT_NEAR(TarvoSound::get_volume_music(), 0.2f, 1e-3f) << "a slider changes the volume at once";
        if (c.ok) {
            options->onButtonYes(nullptr);
        } else {
            back();
        }
        EXPECT_NEAR(TarvoSound::get_volume_music(), c.musicAfter, 1e-3f) << c.ok;
        EXPECT_EQ(data_->getIntForKey(TarvoSound::kMusicVolumeKey), c.storedMusic) << c.ok;
        EXPECT_EQ(screen_->state, ST_START);
        EXPECT_EQ(DialogOptions::instance, nullptr);
        // Lets the closed dialog finish leaving before the next case opens a new one.
        run(1.0f);
    }
    EXPECT_EQ(screen_->calls,
              (std::vector<std::string>{"dialog DialogOptions", "open ST_OPTIONS", "close ST_START",
                                        "dialog DialogOptions", "open ST_OPTIONS", "close ST_START"}));
}

TEST_F(DialogOptionsTest, DragsPastTheEndsOfABarStopAtSilenceAndFullVolume) {
    DialogOptions* options = open(0.5f, 0.5f);
    ASSERT_NE(options, nullptr);
    struct Case {
        engine::Sprite* bar;
        float to;
        float music;
        float effects;
    };
    // The cases build on each other: the second leaves the music at 1.0, which the two effects
    // cases then expect to find untouched.
    const Case cases[] = {{options->getMusicBar(), -0.7f, 0.0f, 0.5f},
                          {options->getMusicBar(), 1.9f, 1.0f, 0.5f},
                          {options->getEffectsBar(), 0.25f, 1.0f, 0.25f},
                          {options->getEffectsBar(), -3.0f, 1.0f, 0.0f}};
    for (const Case& c : cases) {
        drag(onBar(c.bar, 0.5f), onBar(c.bar, c.to));
        EXPECT_NEAR(TarvoSound::get_volume_music(), c.music, 0.01f) << c.to;
        EXPECT_NEAR(TarvoSound::get_volume_sound(), c.effects, 0.01f) << c.to;
    }
    const float markX = options->getMusicMark()->getPositionX();
    const engine::Sprite* bar = options->getMusicBar();
    EXPECT_NEAR(markX, bar->getPositionX() + 0.5f * bar->getContentSize().width * bar->getScaleX(), 0.5f)
        << "the mark stands at the bar's right end";

    // The D-pad moves a quarter of the bar per second and stops at the end too.
    options->setMoveMode(false, true, 1);
    // The effects start at 0 after the last drag, so one second brings 0.25. Four more would make
    // 1.25, which is held at 1.
    run(1.0f);
    EXPECT_NEAR(TarvoSound::get_volume_sound(), 0.25f, 0.02f);
    run(4.0f);
    EXPECT_NEAR(TarvoSound::get_volume_sound(), 1.0f, 1e-3f);
    options->setMoveMode(false, false, 0);
}

TEST_F(DialogOptionsTest, TheVibrationRowIsThereOnlyWhereTheDeviceCanVibrate) {
    for (bool canVibrate : {false, true}) {
        // Set before create, because the dialog decides while it is built whether the vibration
        // box exists.
        EXPECT_CALL(*host_, canVibrate()).WillRepeatedly(Return(canVibrate));
        engine::RefPtr<DialogOptions> options = DialogOptions::create();
        ASSERT_TRUE(options);
        EXPECT_EQ(options->getVibrationBox() != nullptr, canVibrate);
        if (canVibrate) {
            options->getVibrationBox()->toggle();
            EXPECT_EQ(data_->getCurrentFisher()->vibrationOn, 1);
        }
        options = nullptr;
        // This dialog was never shown or closed, so the pointer is cleared by hand; create makes
        // no second dialog while one is registered.
        DialogOptions::instance = nullptr;
    }
}

TEST_F(DialogOptionsTest, TheTutorialBoxAsksTheSceneAndIsHiddenWithoutATutorial) {
    std::vector<bool> asked;
    OptionsSetup setup;
    setup.tutorialAgain = [&asked](bool again) { asked.push_back(again); };
    DialogOptions* options = open(0.5f, 0.5f, setup);
    ASSERT_NE(options, nullptr);
    EXPECT_TRUE(options->getTutorialBox()->isVisible());
    options->getTutorialBox()->toggle();
    options->getTutorialBox()->toggle();
    EXPECT_EQ(asked, (std::vector<bool>{true, false}));
    EXPECT_FALSE(DialogOptions::create()) << "one options dialog at a time";
    back();
    run(1.0f);

    // Without the callback the tutorial box still exists but is hidden, so it can be asked for
    // here without a null check.
    engine::RefPtr<DialogOptions> without = DialogOptions::create();
    ASSERT_TRUE(without);
    EXPECT_FALSE(without->getTutorialBox()->isVisible());
}

TEST_F(DialogOptionsTest, AMissingPictureShowsNothingAndLeavesTheSceneIdle) {
    dropPicture("options_level_mark.png");
    screen_->state = ST_START;
    EXPECT_FALSE(DialogOptions::showOptions(*screen_));
    EXPECT_EQ(screen_->state, ST_START);
    EXPECT_EQ(countTag(0), 0);
    EXPECT_TRUE(logged("options_level_mark.png"));
    // The screen is told of the return to ST_START although no dialog was shown, so a failed
    // opening cannot leave it waiting in the options state.
    EXPECT_EQ(screen_->calls, (std::vector<std::string>{"close ST_START"}));
}

}  // namespace
