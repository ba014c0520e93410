/*
 * Runs whole fights with scripted doubles for reel, rod and float, then checks the record each
 * fight leaves and the sentence the loss dialog forms from it. The fixture owns the doubles and a
 * fight gets only pointers to them, so a fight has to end before its fixture does. Tackle limits
 * and the distance between rod tip and float decide how a fight goes. The last test plays a long
 * fight to check that its tension history stays bounded.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/Log.h"
#include "game/fishing/Angling.h"
#include "game/fishing/DialogLost.h"
#include "game/shell/GameRandom.h"
#include "game/shell/Lang.h"
#include "tests/unit/fishing/FishingDoubles.h"

namespace {

using namespace fishing_test;

// An eighth of a second is exact in binary, so adding it up brings no rounding: 480 frames are 60
// s and 2400 frames are 300 s.
constexpr float kStep = 0.125f;

// One way of losing a fish: the fish, the tackle, where rod and float stand, the player's first turn of
// the reel, and what the loss dialog must say.
struct LossCase {
    const char* name;
    float weight;
    int hook, line, reel, rod;
    // Empty when no boat takes part in the limits.
    std::optional<int> boat;
    float floatZ, tipZ, firstTurn;
    AnglingLoss loss;
    const char* sentence;
};

class LossCauseTest : public ::testing::Test {
  protected:
    // A skip here keeps the test body from running, but TearDown still runs, so it has to cope
    // with a seed that was never fixed.
    void SetUp() override {
        const std::string language = std::string(BROOKVANE_RESOURCES_DIR) + "/TEXT/en.lng";
        if (!std::filesystem::exists(language)) {
            GTEST_SKIP() << "the language files have not been built";
        }
        Lang::load(language.c_str());
        engine::setLogToStderr(false);
        // Fixes the random numbers, so every run meets the same fish behaviour and the exact
        // seconds in the sentences hold.
        GameRandom::fixSeed(7);
    }
    void TearDown() override {
        GameRandom::fixSeed(std::nullopt);
        engine::setLogToStderr(true);
    }

    // Plays the case until the fish is lost (at most a minute of fight) and returns the fight.
    std::unique_ptr<Angling> lose(const LossCase& c) {
        AnglingSetup s;
        s.weight = c.weight;
        s.aggressiveness = 0.5f;
        s.hookLimit = c.hook;
        s.lineLimit = c.line;
        s.reelLimit = c.reel;
        s.rodLimit = c.rod;
        s.boatLimit = c.boat;
        rod.tip = {0.0f, 0.0f, c.tipZ};
        bobber.position = {0.0f, 0.0f, c.floatZ};
        // One fixture serves all rows of the table, so the reel starts afresh for each case and
        // carries no turns over from the row before.
        reel = ScriptedReel{};
        reel.turns = {c.firstTurn};
        std::unique_ptr<Angling> a = Angling::create(s);
        a->setReelAngling(&reel);
        a->setRodAngling(&rod);
        a->setBobberAngling(&bobber);
        // Ends at the first non-zero result or after 480 steps of 0.125 s. A fight that is still
        // undecided comes back with result 0, which the test without a loss relies on.
        for (int frame = 0; frame < 480 && a->getResult() == 0; ++frame) {
            a->update(kStep);
        }
        return a;
    }

    ScriptedReel reel;
    FixedRod rod;
    FixedBobber bobber;
};

TEST_F(LossCauseTest, TheLossDialogSaysWhyFromTheFightsOwnFigures) {
    // Each "too heavy" row puts a single limit below the 3400 g fish and leaves the others at 5000
    // or unset, so just one part can be blamed. In the tension rows the fish is within every limit
    // and the line decides: 21 radians add 0.21 to a tension of 1, passing 1.2, and 1.2 times the
    // 2000 g limit gives the 2.4 kg in the text. The 1.1 row has a stronger line, yet the sentence
    // names the weakest part, 2.0 kg.
    const LossCase cases[] = {
        {"too heavy for the hook", 3400, 2200, 5000, 5000, 5000, std::nullopt, 1.0f, 0.0f, 0.0f,
         AnglingLoss::Hook, "The hook gave way at 3.4 kg; it holds 2.2 kg."},
        {"too heavy for the line", 3400, 5000, 2200, 5000, 5000, std::nullopt, 1.0f, 0.0f, 0.0f,
         AnglingLoss::Line, "The line gave way at 3.4 kg; it holds 2.2 kg."},
        {"too heavy for the reel", 3400, 5000, 5000, 2200, 5000, std::nullopt, 1.0f, 0.0f, 0.0f,
         AnglingLoss::Reel, "The reel gave way at 3.4 kg; it holds 2.2 kg."},
        {"too heavy for the rod", 3400, 5000, 5000, 5000, 2200, std::nullopt, 1.0f, 0.0f, 0.0f,
         AnglingLoss::Rod, "The rod gave way at 3.4 kg; it holds 2.2 kg."},
        {"too heavy for the boat", 3400, 5000, 5000, 5000, 5000, 800, 1.0f, 0.0f, 0.0f, AnglingLoss::Boat,
         "The fish weighed 3.4 kg; the boat carries 800 g."},
        // A far float on a short line is tight (1); each radian of reel adds 0.01.
        {"pulled past 1.2", 1000, 2000, 2000, 2000, 2000, 2000, 5.0f, 0.0f, 21.0f, AnglingLoss::Snapped,
         "The line snapped at a pull of 2.4 kg; your tackle holds 2.0 kg."},
        {"held at 1.1", 1000, 2000, 3000, 2000, 2000, 2000, 5.0f, 0.0f, 10.0f, AnglingLoss::TooTight,
         "The line was pulled past what your tackle holds (2.0 kg) for 1.4 s and snapped."},
        {"left slack", 1000, 2000, 2000, 2000, 2000, 2000, 1.0f, 0.94f, 0.0f, AnglingLoss::Slack,
         "The line went slack for 1.4 s and the fish shook off the hook."},
    };
    for (const LossCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<Angling> a = lose(c);
        ASSERT_TRUE(a->isFail());
        const AnglingRecord& record = a->getRecord();
        EXPECT_EQ(record.loss, c.loss);
        EXPECT_EQ(DialogLost::causeText(record), c.sentence);
        EXPECT_FALSE(record.tension.empty());
        // The samples must cover the fight's length to within one sample, since the last one may
        // be only partly filled.
        EXPECT_NEAR(record.seconds, record.sampleSeconds * static_cast<float>(record.tension.size()),
                    record.sampleSeconds);
    }
}

// The float stands one unit from the tip and the reel is still, so a full minute passes with no
// result and the dialog has nothing to explain.
TEST_F(LossCauseTest, ALandedOrRunningFightHasNoCause) {
    const LossCase holding = {"half tension",    1000, 2000, 2000, 2000, 2000, 2000, 1.0f, 0.0f, 0.0f,
                              AnglingLoss::None, ""};
    const std::unique_ptr<Angling> a = lose(holding);
    EXPECT_EQ(a->getResult(), 0);
    EXPECT_EQ(a->getRecord().loss, AnglingLoss::None);
    EXPECT_EQ(DialogLost::causeText(a->getRecord()), "");
}

TEST_F(LossCauseTest, ALongFightKeepsABoundedHistoryOfTheWholeFight) {
    AnglingSetup s;
    s.weight = 1000;
    s.hookLimit = s.lineLimit = s.reelLimit = s.rodLimit = 2000;
    rod.tip = {0.0f, 0.0f, 0.0f};
    bobber.position = {0.0f, 0.0f, 1.0f};
    std::unique_ptr<Angling> a = Angling::create(s);
    // A player who keeps the tension near the middle of the safe range against the fish's drift.
    struct HoldingReel : ReelAngling {
        Angling* fight = nullptr;
        // Turns in proportion to the distance from 0.55: a tension of 0.5 gives one radian
        // forward, 0.6 one radian back.
        float getUpdateAngle(float) override { return 20.0f * (0.55f - fight->getTension()); }
    } holding;
    holding.fight = a.get();
    a->setReelAngling(&holding);
    a->setRodAngling(&rod);
    a->setBobberAngling(&bobber);
    // Half tension all along, but one spike over the limit for a single frame a minute in.
    for (int frame = 0; frame < 2400; ++frame) {
        // Frame 480 is 60 s in. Moving the tip to -1.2 stretches the distance to the float from 1
        // to 2.2 for that one step.
        rod.tip = {0.0f, 0.0f, frame == 480 ? -1.2f : 0.0f};
        a->update(kStep);
    }
    ASSERT_EQ(a->getResult(), 0);
    const AnglingRecord& record = a->getRecord();
    EXPECT_LE(record.tension.size(), AnglingRecord::kMaxSamples);
    // Halving a full history leaves half of it, so a long fight never drops below this size again.
    EXPECT_GE(record.tension.size(), AnglingRecord::kMaxSamples / 2);
    EXPECT_NEAR(record.seconds, 300.0f, 0.01f);
    // The history still spans the whole fight, and the spike survived the halving.
    EXPECT_NEAR(record.sampleSeconds * static_cast<float>(record.tension.size()), 300.0f,
                2.0f * record.sampleSeconds);
    float highest = 0.0f;
    for (float t : record.tension) {
        highest = std::max(highest, t);
    }
    // The steady tension stays near 0.55, so only the spike can reach this; a halving that
    // averaged neighbours or dropped every second sample could lose it.
    EXPECT_GT(highest, 0.9f);
}

}  // namespace
