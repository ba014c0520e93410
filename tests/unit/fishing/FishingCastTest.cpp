/*
 * Drives the cast's state machine frame by frame against scripted tackle and a scripted stage,
 * then checks the states passed, the calls made and the timers kept. The fixture owns both doubles
 * and the random draws; makeCast starts a cast on them and runUntil steps it. A state is entered
 * in one update and does its opening work in the next, so many tests run one more update after
 * runUntil before they look at the results. The doubles can be changed between frames to alter the
 * course of a running cast.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "game/fishing/FishingCast.h"
#include "game/shell/GameRandom.h"

namespace {

// A frame time that adds up exactly, so that the timers' edges fall on known frames.
constexpr float kStep = 0.25f;

// The tackle of the cast: what is missing, the fish that bites and the equipped limits, as a test sets them.
struct ScriptedTackle : CastTackle {
    std::optional<CastTackleItem> missing;
    EchoBonus bonus = ECHO_BONUS_NONE;
    // The fish handed out at the next wait; none when empty.
    std::optional<FishRecord> nextFish;
    CastTackleLimits limits;
    int baitsSpent = 0;
    // Counts every request for a fish, also those answered with none, so that repeated asking
    // shows up.
    int choices = 0;
    int fightLimit = 2000;

    std::optional<CastTackleItem> findMissingTackle() override { return missing; }
    EchoBonus getEchoBonus() override { return bonus; }
    std::unique_ptr<FishRecord> chooseFish(EchoBonus) override {
        ++choices;
        // Hands over a fresh copy: the cast owns its fish and may lower the weight during the
        // wait, while nextFish stays as set.
        return nextFish ? std::make_unique<FishRecord>(*nextFish) : nullptr;
    }
    CastTackleLimits getTackleLimits() override { return limits; }
    void spendBait() override { ++baitsSpent; }
    AnglingSetup makeAnglingSetup() override {
        AnglingSetup setup;
        setup.hookLimit = setup.lineLimit = setup.reelLimit = setup.rodLimit = fightLimit;
        return setup;
    }
};

// A stage whose rod, float and player do what the test says, and that records the moments it is shown.
struct RecordingStage : CastStage {
    bool worldLoaded = true;
    // The frame of aiming (counting from the first after entering) in which the player casts; -1: never.
    int castOnAimFrame = 1;
    // Strike on the given frame of the bite (counting from the first after the bell); -1: never.
    int strikeOnFrame = -1;
    bool reward = false;
    std::vector<std::string> moments;
    std::vector<BellRing> bells;
    std::vector<int> whooshes;
    std::vector<bool> input;
    std::optional<CastTackleItem> warned;
    std::optional<FightEnd> fightEnd;
    // Not owned: the address of the cast's own fish, to be used only while the cast still holds
    // it.
    FishRecord* landed = nullptr;
    int lostMessage = -1;
    bool lostWithFish = false;
    int aimFrames = 0;
    int biteFrames = 0;
    int dips = 0;

    void note(const char* moment) {
        // Repeats in a row become one entry, so the list gives the order of the moments and not
        // their number.
        if (moments.empty() || moments.back() != moment) {
            moments.push_back(moment);
        }
    }
    void showRod(bool) override {}
    void enterIdle() override { note("idle"); }
    bool isWorldLoaded() override { return worldLoaded; }
    void setInputEnabled(bool enabled) override { input.push_back(enabled); }
    // Here, as in swing, flyFloat and pullOutFloat, true means finished, so no test has to wait
    // for an animation.
    bool returnRodToRest(float) override { return true; }
    void holdRod(float) override {}
    void showTackleSelector(bool) override {}
    void warnMissingTackle(CastTackleItem item) override { warned = item; }
    bool offerReward() override { return reward; }
    void enterAim() override {
        note("aim");
        aimFrames = 0;
    }
    // Equality makes this true in a single frame of each aim. The count is 1 on the first call, so
    // -1 does not match.
    bool aim(float) override { return ++aimFrames == castOnAimFrame; }
    void leaveAim() override {}
    void beginSwing(int whoosh) override {
        note("swing");
        whooshes.push_back(whoosh);
    }
    bool swing(float) override { return true; }
    void beginFlight() override { note("flight"); }
    bool flyFloat(float) override { return true; }
    void splashFloat() override { note("splash"); }
    bool pullOutFloat(float) override { return true; }
    void beginWait() override { note("wait"); }
    void fishChosen(const FishRecord*) override {}
    void waitFrame(float) override {}
    void dipFloat(float) override { ++dips; }
    void beginBite() override {
        note("bite");
        biteFrames = 0;
    }
    void ringBell(BellRing ring) override { bells.push_back(ring); }
    void baitSpent() override {}
    bool detectStrike(float) override { return ++biteFrames == strikeOnFrame; }
    void fishLeft() override { note("fish left"); }
    void enterFight() override { note("fight"); }
    void connectFight(Angling&) override {}
    void endFight(FightEnd end) override { fightEnd = end; }
    void landFish(FishRecord& fish) override {
        note("landed");
        landed = &fish;
    }
    void loseFish(FishRecord* fish, int messageId, const AnglingRecord&) override {
        note("lost");
        lostWithFish = fish != nullptr;
        lostMessage = messageId;
    }
};

FishRecord fishOf(int weight) {
    FishRecord fish;
    fish.idFish = 7;
    fish.weightMin = 100;
    fish.weightMax = 60000;
    fish.sizeMin = 10;
    fish.sizeMax = 600;
    fish.weight = weight;
    // Keeps the size in step with the weight: 1000 gives 10 and 60000 gives 600, the two ends of
    // the size range.
    fish.size = weight / 100;
    fish.aggressive = 0.5;
    return fish;
}

class FishingCastTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The log switch and the seed are global, so TearDown has to put both back or they would
        // carry over into later tests.
        engine::setLogToStderr(false);
        GameRandom::fixSeed(1);
        tackle.nextFish = fishOf(1000);
        tackle.limits.floatMax = 50000;
    }
    void TearDown() override {
        GameRandom::fixSeed(std::nullopt);
        engine::setLogToStderr(true);
    }

    // A cast whose random draws are `draws` in order (then 0).
    std::unique_ptr<FishingCast> makeCast(std::vector<long> draws = {}) {
        randoms.assign(draws.begin(), draws.end());
        CastSetup setup;
        // Both callbacks capture the fixture, so the cast must not outlive it. Draws beyond the
        // list give 0, which lets a test name only the first ones.
        setup.random = [this] {
            if (randoms.empty()) {
                return 0L;
            }
            const long r = randoms.front();
            randoms.pop_front();
            return r;
        };
        setup.stateChanged = [this](stateFishing state) { states.push_back(getStateFishingName(state)); };
        auto cast = std::make_unique<FishingCast>(setup, tackle, stage);
        cast->setState(ST_START);
        // Drops the ST_START set just above, so the list begins with the first change a test
        // causes.
        states.clear();
        return cast;
    }
    // Runs frames until the cast enters `state` or `seconds` pass; true when it did.
    bool runUntil(FishingCast& cast, stateFishing state, float seconds) {
        // The steps add up exactly, so 2 s are 8 updates. The state is read only after an update,
        // so a cast already in `state` still runs one frame.
        for (float t = 0.0f; t < seconds; t += kStep) {
            cast.update(kStep);
            if (cast.getState() == state) {
                return true;
            }
        }
        return false;
    }

    ScriptedTackle tackle;
    RecordingStage stage;
    std::deque<long> randoms;
    std::vector<std::string> states;
};

TEST_F(FishingCastTest, AWholeCastGoesFromTheTackleCheckToTheCatch) {
    stage.strikeOnFrame = 3;
    // Wait 12 + 3 + 0.5 s; strike window 20 + 4 + 0.25 s.
    std::unique_ptr<FishingCast> cast = makeCast({3, 50, 4, 25});
    ASSERT_TRUE(runUntil(*cast, ST_WAIT, 10.0f));
    cast->update(kStep);
    // The draws serve as whole seconds and hundredths: 12 + 3 + 50 / 100 here, 20 + 4 + 25 / 100
    // for the strike window.
    EXPECT_FLOAT_EQ(cast->getWaitTime(), 15.5f);
    EXPECT_FLOAT_EQ(cast->getNibbleTime(), 24.25f);
    ASSERT_NE(cast->getFish(), nullptr);
    // The frame that opens the wait also counts its own time down.
    EXPECT_FLOAT_EQ(cast->getBiteCountdown(), 15.5f - kStep);
    ASSERT_TRUE(runUntil(*cast, ST_NIBBLE, 16.0f));
    // The float dipped in the last 0.6 s of the wait: frames at 0.5 and 0.25 s and the bite's own frame.
    EXPECT_EQ(stage.dips, 3);
    ASSERT_TRUE(runUntil(*cast, ST_CATCH, 120.0f));
    cast->update(kStep);
    EXPECT_EQ(stage.landed, cast->getFish());
    EXPECT_EQ(stage.fightEnd, FightEnd::Landed);
    EXPECT_EQ(cast->getAngling(), nullptr);
    EXPECT_EQ(tackle.baitsSpent, 1);
    EXPECT_EQ(stage.bells, std::vector<BellRing>{BellRing::First});
    // ST_CHECK_TOOLS does not appear because no tackle is missing.
    EXPECT_EQ(states, (std::vector<std::string>{"ST_TARGET", "ST_SWING", "ST_CAST", "ST_WAIT", "ST_NIBBLE",
                                                "ST_ANGLING", "ST_CATCH"}));
    EXPECT_EQ(stage.moments, (std::vector<std::string>{"idle", "aim", "swing", "flight", "splash", "wait",
                                                       "bite", "fight", "landed"}));
}

TEST_F(FishingCastTest, AFishTooHeavyForTheTackleIsLostWithWhatBroke) {
    stage.strikeOnFrame = 1;
    tackle.nextFish = fishOf(40000);
    // With a float that can carry the fish, the wait does not lower its weight, and the full 40000
    // meets fight limits of 1000.
    tackle.limits.floatMax = 60000;
    tackle.fightLimit = 1000;
    std::unique_ptr<FishingCast> cast = makeCast();
    ASSERT_TRUE(runUntil(*cast, ST_LOST, 60.0f));
    cast->update(kStep);
    EXPECT_EQ(stage.fightEnd, FightEnd::Lost);
    EXPECT_TRUE(stage.lostWithFish);
    EXPECT_EQ(stage.lostMessage, Angling::kMessageHook);
    EXPECT_EQ(cast->getAngling(), nullptr);
}

TEST_F(FishingCastTest, AStrikeWindowThatRunsOutLeavesTheRestOfTheCastWithoutBite) {
    std::unique_ptr<FishingCast> cast = makeCast({0, 0, 0, 0});
    ASSERT_TRUE(runUntil(*cast, ST_NIBBLE, 30.0f));
    // The bell rings again once more than 2 s have passed (every 9th frame of 0.25 s) for the 20 s.
    ASSERT_TRUE(runUntil(*cast, ST_WAIT, 20.5f));
    // One first ring, then repeats in frames 9, 18 and so on up to 72 of the 80: 1 + 8 = 9.
    EXPECT_EQ(stage.bells.size(), 9u);
    EXPECT_EQ(stage.bells.back(), BellRing::Again);
    EXPECT_TRUE(cast->isFishGone());
    cast->update(kStep);
    // There is no separate state for a fish that has left: the cast waits again with a countdown
    // too long to run out here.
    EXPECT_GT(cast->getBiteCountdown(), 1000.0f);
    EXPECT_FALSE(runUntil(*cast, ST_NIBBLE, 60.0f));
    EXPECT_EQ(tackle.baitsSpent, 1);
    EXPECT_EQ(stage.moments.back(), "wait");
    // Pulling out starts the next cast afresh.
    cast->setState(ST_PULL);
    ASSERT_TRUE(runUntil(*cast, ST_START, 1.0f));
    cast->update(kStep);
    EXPECT_FALSE(cast->isFishGone());
}

TEST_F(FishingCastTest, WithoutAFishTheFloatWaitsForEver) {
    tackle.nextFish.reset();
    std::unique_ptr<FishingCast> cast = makeCast();
    ASSERT_TRUE(runUntil(*cast, ST_WAIT, 10.0f));
    EXPECT_FALSE(runUntil(*cast, ST_NIBBLE, 100.0f));
    EXPECT_EQ(stage.dips, 0);
    // The empty answer is kept for the whole wait; the cast does not ask again.
    EXPECT_EQ(tackle.choices, 1);
}

// With all draws 0 the wait is 12 s. The sounder's bonus takes off 10, and each unsuitable part
// adds 5, so three give 12 + 15 = 27. A fish over a maximum also gets lighter: 1100 - 0.2 * (1100
// - 100) = 900 for the float and 1100 - 0.5 * 1000 = 600 for the boat. Both stay above the limit
// of 500, so this is no cap.
struct WaitCase {
    const char* name;
    EchoBonus bonus;
    int weight;
    CastTackleLimits limits;
    float countdown;
    int weightAfter;
};

TEST_F(FishingCastTest, TheWaitIsShortenedByTheSounderAndLengthenedForUnsuitableTackle) {
    CastTackleLimits suits;
    suits.floatMax = 50000;
    CastTackleLimits heavyHook = suits;
    heavyHook.hookMin = 2000;
    CastTackleLimits allTooHeavy = suits;
    allTooHeavy.hookMin = allTooHeavy.lineMin = allTooHeavy.floatMin = 2000;
    CastTackleLimits smallFloat = suits;
    smallFloat.floatMax = 500;
    CastTackleLimits smallBoat = suits;
    smallBoat.boatMax = 500;
    const WaitCase cases[] = {
        {"suitable tackle", ECHO_BONUS_NONE, 1000, suits, 12.0f, 1000},
        {"many fish", ECHO_BONUS_MANY_FISH, 1000, suits, 2.0f, 1000},
        {"too light for the hook", ECHO_BONUS_NONE, 1000, heavyHook, 17.0f, 1000},
        {"too light for hook, line and float", ECHO_BONUS_NONE, 1000, allTooHeavy, 27.0f, 1000},
        // 20 % of the way down to the species' minimum of 100 g.
        {"too heavy for the float", ECHO_BONUS_NONE, 1100, smallFloat, 17.0f, 900},
        // Half way down.
        {"too heavy for the boat", ECHO_BONUS_NONE, 1100, smallBoat, 17.0f, 600},
    };
    for (const WaitCase& c : cases) {
        SCOPED_TRACE(c.name);
        tackle.bonus = c.bonus;
        tackle.limits = c.limits;
        tackle.nextFish = fishOf(c.weight);
        std::unique_ptr<FishingCast> cast = makeCast({0, 0, 0, 0});
        ASSERT_TRUE(runUntil(*cast, ST_WAIT, 10.0f));
        // A frame of zero length opens the wait and sets the countdown without using any of it up.
        cast->update(0.0f);
        EXPECT_FLOAT_EQ(cast->getBiteCountdown(), c.countdown);
        EXPECT_EQ(cast->getFish()->weight, c.weightAfter);
    }
}

TEST_F(FishingCastTest, MissingTackleIsWarnedOnceAndKeepsTheCastFromStarting) {
    tackle.missing = CastTackleItem::Bait;
    std::unique_ptr<FishingCast> cast = makeCast();
    ASSERT_TRUE(runUntil(*cast, ST_WARNING, 5.0f));
    EXPECT_EQ(stage.warned, CastTackleItem::Bait);
    EXPECT_EQ(cast->getMissingTackle(), static_cast<int>(CastTackleItem::Bait));
    EXPECT_TRUE(cast->isToolsChecked());
    EXPECT_EQ(states, (std::vector<std::string>{"ST_CHECK_TOOLS", "ST_WARNING"}));
    // The player closes the warning: the scene waits between casts without asking again.
    cast->setState(ST_START);
    // Twenty frames pass without a second warning, yet the tackle is still looked up, since aiming
    // starts once nothing is missing.
    EXPECT_FALSE(runUntil(*cast, ST_CHECK_TOOLS, 5.0f));
    EXPECT_EQ(cast->getState(), ST_START);
    // Once the bait is bought, the next frame aims.
    tackle.missing.reset();
    ASSERT_TRUE(runUntil(*cast, ST_TARGET, 1.0f));
    EXPECT_EQ(cast->getMissingTackle(), -1);
}

TEST_F(FishingCastTest, InputStaysOffUntilTheLocationHasLoaded) {
    stage.worldLoaded = false;
    std::unique_ptr<FishingCast> cast = makeCast();
    EXPECT_FALSE(runUntil(*cast, ST_TARGET, 2.0f));
    EXPECT_EQ(stage.input, std::vector<bool>{false});
    stage.worldLoaded = true;
    ASSERT_TRUE(runUntil(*cast, ST_TARGET, 2.0f));
    EXPECT_EQ(stage.input.back(), true);
}

TEST_F(FishingCastTest, ADueRewardHoldsTheAimAndTheSwingsTakeTurnsWithTheWhooshes) {
    stage.reward = true;
    std::unique_ptr<FishingCast> cast = makeCast();
    ASSERT_TRUE(runUntil(*cast, ST_TARGET, 2.0f));
    EXPECT_FALSE(runUntil(*cast, ST_SWING, 2.0f));
    // Also shows that aim() is not called while the reward is due: such calls would have pushed
    // the stage's frame count past 1, and the first swing in the loop below would not come.
    stage.reward = false;
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(runUntil(*cast, ST_CAST, 2.0f));
        cast->setState(ST_START);
        ASSERT_TRUE(runUntil(*cast, ST_TARGET, 2.0f));
    }
    // The number steps on before it is used and wraps after 2; the fourth cast is there to show
    // the turn starting over.
    EXPECT_EQ(stage.whooshes, (std::vector<int>{1, 2, 0, 1}));
}

TEST_F(FishingCastTest, TheScreensStatesAreLeftToTheScene) {
    std::unique_ptr<FishingCast> cast = makeCast();
    for (stateFishing screen : {ST_SHOP, ST_OPTIONS, ST_WARNING, ST_LOADING, ST_ECHO_DIALOG}) {
        cast->setState(screen);
        EXPECT_FALSE(cast->update(kStep)) << getStateFishingName(screen);
        EXPECT_EQ(cast->getState(), screen);
    }
    // Setting a state does not touch the stage by itself: makeCast chose ST_START, but no frame
    // ran in it, so not even "idle" was noted.
    EXPECT_TRUE(stage.moments.empty());
}

}  // namespace
