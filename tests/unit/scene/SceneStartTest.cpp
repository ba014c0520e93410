/*
 * Checks how the fishing scene behaves around the start of a cast, and what it takes from the
 * fisher's record and location. Most tests open the data, change the current fisher, store the
 * change with updateFisher and only then start the scene, so that it begins with that tackle or
 * place. They then run frames and compare the scene's state with the recorded trace, whose frame
 * numbers also pin down the timing. The tests of achievements, seasons and music call the game's
 * functions directly with tables of cases.
 */
#include "engine/scene/Director.h"
#include "game/fishing/FishingReports.h"
#include "game/fishing/LayerBoat.h"
#include "game/fishing/LayerTarget.h"
#include "game/shell/Lang.h"
#include "game/ui/DialogExitConfirm.h"
#include "tests/unit/scene/SceneTestEnvironment.h"

namespace {

using SceneStartTest = SceneTest;

// Returns the frame of the first entry into the state, or -1 if it was never entered. A scene can
// return to ST_START after a dialog, and that later entry is not seen here.
int frameOf(const std::vector<SceneEvent>& trace, const std::string& state) {
    for (const SceneEvent& e : trace) {
        if (e.type == "state" && e.value == state) {
            return e.frame;
        }
    }
    return -1;
}

// Starting the scene runs no frame, so ST_LOADING can still be seen before runUntil takes the
// first step.
TEST_F(SceneStartTest, WithAllTackleAFreshSceneGoesFromLoadingToAiming) {
    startScene();
    EXPECT_EQ(scene_->getState(), ST_LOADING);
    ASSERT_TRUE(runUntil(ST_TARGET, 2.0f));
    // The trace holds reported changes only, so the initial ST_LOADING is not in it. With all
    // tackle present, ST_CHECK_TOOLS is not passed through either.
    EXPECT_EQ(states(), (std::vector<std::string>{"ST_START", "ST_TARGET"}));
    // The first frame leaves loading; then the start's set-up, the rod's return to rest and four counted
    // frames before the tackle is looked at.
    // (The director starts the scene at the end of frame 1.)
    EXPECT_EQ(frameOf(trace_, "ST_START"), 2);
    // Six frames after ST_START, the same distance at which the test without bait reaches
    // ST_CHECK_TOOLS. Complete tackle changes where the check leads, not when it happens.
    EXPECT_EQ(frameOf(trace_, "ST_TARGET"), 8);
    EXPECT_EQ(scene_->getMissingTackle(), -1);
    step();
    EXPECT_TRUE(scene_->getLayers().target->isVisible());
    EXPECT_NE(scene_->getLayers().movie, nullptr);
}

TEST_F(SceneStartTest, MissingBaitShowsTheWarningOnTheFifthCountedFrameAndBaitLeadsStraightToAiming) {
    openData();
    // Kept so that the same bait can be selected again at the end of the test.
    const int ownedBait = data_->getCurrentFisher()->idBait;
    data_->getCurrentFisher()->idBait = -1;
    data_->updateFisher();
    startScene();
    ASSERT_TRUE(runUntil(ST_WARNING, 2.0f));
    EXPECT_EQ(frameOf(trace_, "ST_CHECK_TOOLS") - frameOf(trace_, "ST_START"), 6);
    EXPECT_EQ(frameOf(trace_, "ST_WARNING"), frameOf(trace_, "ST_CHECK_TOOLS") + 1);
    EXPECT_EQ(scene_->getMissingTackle(), 5);
    const std::vector<SceneEvent> warnings = events("warning");
    ASSERT_EQ(warnings.size(), 1u);
    std::string expected = Lang::getStrUtf8(105);
    expected += "\n";
    expected += Lang::getStrUtf8(96);
    EXPECT_EQ(warnings[0].value, expected);

    // Closing the warning goes back to the start, where no cast is offered without bait.
    runFor(0.6f);
    back();
    ASSERT_TRUE(runUntil(ST_START, 1.0f));
    // Much longer than the few frames the start needs before it looks at the tackle, so a repeated
    // warning would show up in the count below.
    runFor(2.0f);
    EXPECT_EQ(scene_->getState(), ST_START);
    EXPECT_EQ(events("warning").size(), 1u);

    data_->selectBait(ownedBait);
    // Two frames are enough: the start's six-frame lead-in is not repeated when the missing bait
    // arrives.
    step(2);
    EXPECT_EQ(scene_->getState(), ST_TARGET);
}

TEST_F(SceneStartTest, BackBetweenCastsOpensOneExitConfirmation) {
    for (stateFishing state : {ST_START, ST_TARGET}) {
        SCOPED_TRACE(getStateFishingName(state));
        // Each state gets a new world, so the hook removed in the first round is back in the
        // second.
        restartWorld();
        startScene();
        ASSERT_TRUE(runUntil(ST_TARGET, 2.0f));
        if (state == ST_START) {
            // The scene waits in ST_START while the tackle is incomplete.
            data_->getCurrentFisher()->idHook = -1;
            data_->updateFisher();
            // Entering ST_START again makes the scene look at the tackle, which now lacks a hook.
            // Without the warning that follows, the scene would move on to ST_TARGET and could not
            // be tested at the start.
            scene_->setState(ST_START);
            ASSERT_TRUE(runUntil(ST_WARNING, 1.0f));
            runFor(0.6f);
            back();
            ASSERT_TRUE(runUntil(ST_START, 1.0f));
            runFor(1.0f);
            ASSERT_EQ(scene_->getState(), ST_START);
        }
        back();
        step();
        engine::Node* dialog = scene_->getChildByTag(SceneFishing::kTagExitDialog);
        ASSERT_NE(dynamic_cast<DialogExitConfirm*>(dialog), nullptr);
        EXPECT_EQ(scene_->getExitDialog(), dialog);
        runFor(0.6f);
        // The second Back reaches the open question, which closes; no second one opens.
        back();
        step();
        // Counted by type over all children, because a lookup by tag returns a single node and
        // would hide a second dialog. One is still expected just after Back, since the closing
        // dialog leaves the scene later.
        int confirmations = 0;
        for (const auto& child : scene_->getChildren()) {
            confirmations += dynamic_cast<DialogExitConfirm*>(child.get()) != nullptr ? 1 : 0;
        }
        EXPECT_EQ(confirmations, 1);
        EXPECT_EQ(scene_->getState(), state);
        EXPECT_FALSE(engine::Director::getInstance()->isEnded());
        runFor(1.0f);
        EXPECT_EQ(scene_->getChildByTag(SceneFishing::kTagExitDialog), nullptr);
    }
}

TEST_F(SceneStartTest, OnTheShoreTheAimStaysInTheBandAboveTheBank) {
    openData();
    data_->getCurrentFisher()->idBoat = -1;
    data_->updateFisher();
    startScene();
    EXPECT_EQ(scene_->getLayers().boat, nullptr);
    const engine::Rect area = scene_->getLayers().target->getArea();
    // On the 720 by 1280 screen the band starts at x = 57.6 and is 604.8 wide, which leaves 57.6
    // on the other side as well. It covers y from 256 to 512.
    EXPECT_FLOAT_EQ(area.origin.x, 0.08f * 720.0f);
    EXPECT_FLOAT_EQ(area.origin.y, 0.2f * 1280.0f);
    EXPECT_FLOAT_EQ(area.size.width, 0.84f * 720.0f);
    EXPECT_FLOAT_EQ(area.size.height, 0.2f * 1280.0f);

    // Equipping the boat again brings the boat layer back.
    data_->getCurrentFisher()->idBoat = 1;
    data_->updateFisher();
    scene_->refreshWaterside();
    ASSERT_NE(scene_->getLayers().boat, nullptr);
    EXPECT_EQ(scene_->getLayers().boat->getParent(), scene_->getLayers().game);
}

TEST_F(SceneStartTest, LevelAchievementsUnlockUpToTheLevelReached) {
    startScene();
    struct Case {
        int level;
        std::vector<int> unlocked;
    };
    // The rows sit on both sides of a threshold where it matters: 13 gives two achievements and 14
    // gives three, 41 gives eight and 42 all nine. Each call reports the whole list from 1 upward,
    // not just the newest one.
    const Case cases[] = {
        {4, {}},
        {5, {1}},
        {13, {1, 2}},
        {14, {1, 2, 3}},
        {41, {1, 2, 3, 4, 5, 6, 7, 8}},
        {42, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {70, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
    };
    for (const Case& c : cases) {
        // The list is compared as a whole, so what the previous case left in it has to go first.
        host_->achievements.clear();
        FishingReports::unlockLevelAchievements(c.level);
        EXPECT_EQ(host_->achievements, c.unlocked) << "level " << c.level;
    }
    // The game data's level-up reaches the scene through its hook.
    host_->achievements.clear();
    DataModel::hooks().levelReached(9);
    EXPECT_EQ(host_->achievements, (std::vector<int>{1, 2}));
}

TEST_F(SceneStartTest, SeasonsAndMusicFollowTheLocation) {
    struct Case {
        int location;
        int season;
        int track;
    };
    // In these rows the track is the location less one, as 9 gives 8, until location 15 falls back
    // to track 0. The season follows no such rule: a cycle of four would give 0 for location 9,
    // not 1.
    const Case cases[] = {{1, 0, 0}, {2, 1, 1}, {4, 3, 3}, {9, 1, 8}, {13, 3, 12}, {14, 2, 13}, {15, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(AmbientSounds::getSeasonLevelForLocation(c.location), c.season) << c.location;
        EXPECT_EQ(AmbientSounds::getMusicTrackForLocation(c.location), c.track) << c.location;
    }
}

TEST_F(SceneStartTest, InWinterOnlyTheWaterAndTheDucksAreHeard) {
    openData();
    data_->getCurrentFisher()->idLoc = 4;
    data_->updateFisher();
    startScene();
    ASSERT_EQ(scene_->getSeasonLevel(), 3);
    // Read before any frame runs. updateSoundFX is then called directly, so the timers move by
    // exactly the time passed in.
    float before[7];
    for (int i = 0; i < 7; ++i) {
        before[i] = scene_->getAmbientSounds().getTimer(i);
    }
    scene_->updateSoundFX(1.0f);
    EXPECT_FLOAT_EQ(scene_->getAmbientSounds().getTimer(0), before[0] - 1.0f);
    EXPECT_FLOAT_EQ(scene_->getAmbientSounds().getTimer(1), before[1] - 1.0f);
    for (int i = 2; i < 7; ++i) {
        EXPECT_FLOAT_EQ(scene_->getAmbientSounds().getTimer(i), before[i]) << i;
    }
    // A timer that runs out starts again from its period stretched by 1 .. 1.99.
    scene_->updateSoundFX(6.5f);
    // With a period of 11 the new value lies between 11 and 11 * 1.99 = 21.89. The factor 1.991
    // leaves a little room for rounding.
    EXPECT_GE(scene_->getAmbientSounds().getTimer(0), 11.0f);
    EXPECT_LT(scene_->getAmbientSounds().getTimer(0), 11.0f * 1.991f);
}

}  // namespace
