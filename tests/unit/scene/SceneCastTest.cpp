#include <cmath>

#include "engine/gfx/Sprite.h"
#include "engine/scene/Director.h"
#include "game/fishing/Angling.h"
#include "game/fishing/Echo.h"
#include "game/fishing/LayerCatching.h"
#include "game/fishing/LayerTarget.h"
#include "game/shell/GameRandom.h"
#include "tests/unit/scene/SceneTestEnvironment.h"

namespace {

class SceneCastTest : public SceneTest {
  protected:
    // From a fresh scene to the float on the water: aim with a tap in the aiming area, flick to cast.
    void castToWait() {
        ASSERT_TRUE(runUntil(ST_TARGET, 5.0f));
        step(2);
        const engine::Rect area = scene_->getLayers().target->getArea();
        const engine::Vec2 aim(area.getMidX(), area.getMidY());
        touch(aim);
        EXPECT_FLOAT_EQ(scene_->getLayers().target->getTarget().x, aim.x);
        flick();
        ASSERT_TRUE(runUntil(ST_WAIT, 5.0f));
        step();  // the wait's first frame chooses the fish
    }

    // Waits for the bite (a fish must have been chosen) and strikes.
    void strike() {
        ASSERT_NE(scene_->getCast().getFish(), nullptr) << "no fish bites with this seed";
        ASSERT_TRUE(runUntil(ST_NIBBLE, 60.0f));
        step(3);
        jerk();
        ASSERT_TRUE(runUntil(ST_ANGLING, 1.0f));
    }

    // Plays the fight like a careful player: the finger on the reel turns it clockwise while the tension is
    // low and rests while it is high. Returns the state the fight ended in.
    stateFishing reelIn(float tensionLimit, float seconds) {
        step();
        LayerCatching* catching = scene_->getLayerCatching();
        const engine::Vec2 centre = catching->getReelCentre();
        const float radius =
            0.3f * catching->getReel()->getContentSize().width * catching->getReel()->getScale();
        float angle = 0.0f;
        auto at = [&](float a) {
            return engine::Vec2(centre.x + radius * std::cos(a), centre.y + radius * std::sin(a));
        };
        touchDown(at(angle));
        const int frames = static_cast<int>(seconds / kDt);
        for (int i = 0; i < frames && scene_->getState() == ST_ANGLING; ++i) {
            Angling* fight = scene_->getCast().getAngling();
            if (fight != nullptr && fight->getTension() < tensionLimit) {
                angle -= 0.2f;
                touchMove(at(angle));
            }
            step();
        }
        touchUp(at(angle));
        return scene_->getState();
    }

    int baitCount() {
        BaitRecord bait;
        return data_->getCurrentBait(bait);
    }
};

TEST_F(SceneCastTest, AWholeCastLandsTheFishPaysLevelsUpAndComesBackToStart) {
    // One point short of level 2, so that this catch raises the level.
    openData();
    data_->addExperience(data_->getFisherLevelExperience(1) - 1);
    ASSERT_EQ(data_->getCurrentFisher()->idFisherLevel, 1);
    startScene();
    castToWait();
    strike();
    const FisherRecord before = *data_->getCurrentFisher();
    ASSERT_EQ(reelIn(0.7f, 120.0f), ST_CATCH);
    step(2);
    const std::vector<SceneEvent> caught = events("catch");
    ASSERT_EQ(caught.size(), 1u);
    const FishRecord& fish = *scene_->getCast().getFish();
    // Logged at once, before the player takes the reward.
    EXPECT_EQ(data_->getMaxMassOfCatchedFish(fish.idFish), fish.weight);
    const float t = float(fish.weight - fish.weightMin) / float(fish.weightMax - fish.weightMin);
    const int silver = int((1 + t) * fish.priceSilver);
    const int experience = int((1 + 0.5f * t) * fish.priceSilver);
    const int stars = t > 0.75f ? 3 : t > 0.5f ? 2 : t > 0.25f ? 1 : 0;
    EXPECT_EQ(caught[0].value, std::to_string(fish.idFish) + ":" + std::to_string(silver) + ":" +
                                   std::to_string(experience) + ":" + std::to_string(stars));
    // The draw's choice was reported as the cast began: the fish that then bit, its bait and the water.
    const std::vector<SceneEvent> chosen = events("chosen");
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0].value, std::to_string(fish.idFish) + ":" + std::to_string(before.idBait) + ":" +
                                   std::to_string(before.idLoc) + ":fish");
    EXPECT_EQ(events("dialog").back().value, "+DialogCatch");

    runFor(0.6f);
    back();  // takes the silver
    step();
    EXPECT_EQ(data_->getCurrentFisher()->silver, before.silver + silver);
    EXPECT_EQ(data_->getCurrentFisher()->idFisherLevel, 2);
    EXPECT_EQ(data_->getCurrentFisher()->gold, before.gold + 2 * 10);
    ASSERT_TRUE(runUntil(ST_OPEN_LEVEL, 1.0f));
    runFor(0.6f);
    back();  // closes the level-up message
    // Back at the start, the next cast is offered at once.
    ASSERT_TRUE(runUntil(ST_TARGET, 2.0f));
    const std::vector<std::string> expected = {"ST_START",      "ST_TARGET", "ST_SWING",   "ST_CAST",
                                               "ST_WAIT",       "ST_NIBBLE", "ST_ANGLING", "ST_CATCH",
                                               "ST_OPEN_LEVEL", "ST_START",  "ST_TARGET"};
    EXPECT_EQ(states(), expected);
    EXPECT_EQ(scene_->getCast().getAngling(), nullptr);
}

TEST_F(SceneCastTest, AFishTooHeavyForTheTackleBreaksItAndTheLossDialogLeadsBackToStart) {
    // From the shore, so that no boat ends the fight before the tackle gives.
    openData();
    data_->getCurrentFisher()->idBoat = -1;
    data_->updateFisher();
    startScene();
    castToWait();
    ASSERT_NE(scene_->getCast().getFish(), nullptr);
    const int fishId = scene_->getCast().getFish()->idFish;
    // A monster of its kind: far beyond what the starting hook and line hold.
    scene_->getCast().getFish()->weight = 100000;
    HookRecord hook;
    LineRecord line;
    const int hooks = data_->getCurrentHook(hook);
    const int lines = data_->getCurrentLine(line);
    strike();
    ASSERT_TRUE(runUntil(ST_LOST, 10.0f));
    step(2);
    const std::vector<SceneEvent> lost = events("lost");
    ASSERT_EQ(lost.size(), 1u);
    // "fish:weight:broken", the weight the fish really had.
    const std::string& value = lost[0].value;
    const std::string broken = value.substr(value.rfind(':') + 1);
    EXPECT_EQ(value.substr(0, value.rfind(':')), std::to_string(fishId) + ":100000");
    EXPECT_TRUE(broken == "hook" || broken == "line" || broken == "reel" || broken == "rod") << broken;
    // What broke is spent: at least the hook goes.
    EXPECT_LT(data_->getCurrentHook(hook) + data_->getCurrentLine(line), hooks + lines);
    EXPECT_EQ(scene_->getCast().getAngling(), nullptr);
    EXPECT_TRUE(events("catch").empty());
    const std::vector<SceneEvent> dialogs = events("dialog");
    ASSERT_FALSE(dialogs.empty());
    EXPECT_EQ(dialogs.back().value, "+DialogLost");
    runFor(0.6f);
    back();
    ASSERT_TRUE(runUntil(ST_START, 1.0f));
    const std::vector<std::string> expected = {"ST_START",  "ST_TARGET",  "ST_SWING", "ST_CAST", "ST_WAIT",
                                               "ST_NIBBLE", "ST_ANGLING", "ST_LOST",  "ST_START"};
    EXPECT_EQ(states(), expected);
}

TEST_F(SceneCastTest, ANibbleThatRunsOutSpendsTheBaitAndLeavesTheCastWithoutBite) {
    startScene();
    castToWait();
    ASSERT_NE(scene_->getCast().getFish(), nullptr);
    const int bait = baitCount();
    ASSERT_TRUE(runUntil(ST_NIBBLE, 60.0f));
    step();
    EXPECT_EQ(baitCount(), bait - 1);
    const float window = scene_->getCast().getNibbleTime();
    EXPECT_GE(window, 20.0f);
    EXPECT_LT(window, 30.0f);
    // Left alone, the fish leaves when its time is up.
    runFor(window - 0.5f);
    EXPECT_EQ(scene_->getState(), ST_NIBBLE);
    ASSERT_TRUE(runUntil(ST_WAIT, 1.0f));
    step();
    EXPECT_TRUE(scene_->getCast().isFishGone());
    EXPECT_GT(scene_->getCast().getBiteCountdown(), 1000.0f);
    runFor(40.0f);
    EXPECT_EQ(scene_->getState(), ST_WAIT);
    EXPECT_EQ(baitCount(), bait - 1);

    // Back while waiting pulls the float out like the cross button.
    back();
    step();
    EXPECT_EQ(scene_->getState(), ST_PULL);
    ASSERT_TRUE(runUntil(ST_START, 3.0f));
    step();
    EXPECT_FALSE(scene_->getCast().isFishGone());
    EXPECT_EQ(scene_->getLayers().ui->getChildByTag(SceneFishing::kTagButtonPull), nullptr);
}

TEST_F(SceneCastTest, EchoBonusTwoShortensTheWaitByTenSeconds) {
    // The same cast twice from the same seed, once with the sounder announcing many fish.
    float waits[2] = {0.0f, 0.0f};
    for (int run = 0; run < 2; ++run) {
        if (run == 1) {
            restartWorld();
        }
        openData();
        if (run == 1) {
            // A sounder of a model that always finds many fish when no mystery may hide it.
            data_->getDatabase().execDML("update ECHO set TYPE = 3 where ID_ECHO = 1;");
            data_->buyEcho(1, true);
            data_->selectEcho(1);
        }
        startScene();
        ASSERT_TRUE(runUntil(ST_TARGET, 5.0f));
        step(2);
        // Moving the aim restarts the sounder, so the bonus comes after the aim.
        touch(engine::Vec2(scene_->getLayers().target->getArea().getMidX(),
                           scene_->getLayers().target->getArea().getMidY()));
        if (run == 1) {
            Echo::getInstance()->generateBonus(false);
            ASSERT_EQ(Echo::getInstance()->getRealCurrentBonus(), ECHO_BONUS_MANY_FISH);
        }
        flick();
        ASSERT_TRUE(runUntil(ST_CAST, 2.0f));
        // Both runs draw the wait from the same numbers.
        GameRandom::seed(777);
        ASSERT_TRUE(runUntil(ST_WAIT, 5.0f));
        step();
        waits[run] = scene_->getCast().getWaitTime();
    }
    EXPECT_GE(waits[0], 12.0f);
    EXPECT_LT(waits[0], 20.0f);
    EXPECT_NEAR(waits[0] - waits[1], 10.0f, 1e-4f);
}

}  // namespace
