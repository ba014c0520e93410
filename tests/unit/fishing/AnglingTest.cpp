/*
 * Checks the fight between a player and a fish, from the strike to a landing or a loss. Creating
 * the fight decides whether the tackle breaks; each update then takes the reel's turn, works out
 * tension and pull, and moves the float until getResult leaves 0. The fixture owns test doubles
 * for reel, rod, float, gauges and splashes, and tests place float and rod tip by hand so that the
 * frame of an event can be worked out. The last test plays whole fights against the real rod and
 * float.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "game/fishing/Angling.h"
#include "game/shell/GameRandom.h"
#include "tests/unit/fishing/FishingDoubles.h"

namespace {

using namespace fishing_test;

constexpr float kPi = std::numbers::pi_v<float>;
constexpr long kSeed = 42;
// A frame time that adds up exactly, so that timer edges fall on known frames.
constexpr float kStep = 0.125f;

class AnglingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fixed seed makes the fish behave the same in each run; TearDown lifts it again so that
        // other tests are not bound to it.
        GameRandom::fixSeed(kSeed);
        engine::setLogToStderr(false);
        engine::setLogHook([this](const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override {
        // The hook captures this fixture, so it has to be removed before logLines is destroyed.
        engine::setLogHook({});
        engine::setLogToStderr(true);
        GameRandom::fixSeed(std::nullopt);
    }

    // A 1 kg fish of aggressiveness 0.5 on tackle rated for 2 kg, from a boat, by a level-1 player.
    AnglingSetup setup(float weight = 1000.0f) {
        AnglingSetup s;
        s.weight = weight;
        s.aggressiveness = 0.5f;
        s.hookLimit = s.lineLimit = s.reelLimit = s.rodLimit = 2000;
        s.boatLimit = 2000;
        s.playerLevel = 1;
        s.spendTackle = [this](AnglingTackle item) { spent.push_back(item); };
        s.vibrate = [this](int ms) { vibrations.push_back(ms); };
        return s;
    }

    // A fight against a rod and a float that stay where the test puts them.
    std::unique_ptr<Angling> fight(const AnglingSetup& s, float floatZ, float tipZ = 0.0f) {
        rod.tip = {0.0f, 0.0f, tipZ};
        bobber.position = {0.0f, 0.0f, floatZ};
        // The strike is decided inside create, before any interface is attached. The fight then
        // gets plain pointers to fixture members, so a test can go on changing the reel, rod or
        // float between frames.
        std::unique_ptr<Angling> a = Angling::create(s);
        a->setIndicatorAngling(&indicators);
        a->setReelAngling(&reel);
        a->setRodAngling(&rod);
        a->setBobberAngling(&bobber);
        a->setWaterSplashAngling(&splashes);
        return a;
    }

    // Runs frames of kStep until the fight ends or `frames` have run; the number of the last frame run.
    static int run(Angling& a, int frames) {
        for (int frame = 1; frame <= frames; ++frame) {
            a.update(kStep);
            if (a.getResult() != 0) {
                return frame;
            }
        }
        // This value alone cannot tell a fight that ended in the last frame from one still
        // running, so callers check getResult as well.
        return frames;
    }

    std::vector<AnglingTackle> spent;
    std::vector<int> vibrations;
    std::vector<std::string> logLines;
    RecordingIndicators indicators;
    ScriptedReel reel;
    FixedRod rod;
    FixedBobber bobber;
    RecordingSplashes splashes;
};

using T = AnglingTackle;

// One strike: the limits in grams, with no boat value for fishing from the shore, the items spent
// in the order they are reported, and a message of 0 when nothing gives way.
struct BreakCase {
    const char* name;
    int hook, line, reel, rod;
    std::optional<int> boat;
    std::vector<AnglingTackle> spent;
    int message;
};

TEST_F(AnglingTest, AFishTooHeavyForTheTackleBreaksTheFirstWeakItemAtTheStrike) {
    // The fish weighs 3000; a limit of 2000 just holds it and 1999 does not, so for this fish the
    // edge is at two thirds of its weight. A weak item also costs the ones nearer the fish: a
    // broken reel spends hook, line and float too. The order inside spent matters, because whole
    // lists are compared.
    const BreakCase cases[] = {
        {"hook just too weak", 1999, 2000, 2000, 2000, 2000, {T::Hook}, Angling::kMessageHook},
        {"every limit exactly enough", 2000, 2000, 2000, 2000, 2000, {}, 0},
        {"line", 2000, 1999, 2000, 2000, 2000, {T::Hook, T::Line}, Angling::kMessageLine},
        {"reel", 2000, 2000, 1999, 2000, 2000, {T::Hook, T::Line, T::Float, T::Reel}, Angling::kMessageReel},
        {"rod",
         2000,
         2000,
         2000,
         1999,
         2000,
         {T::Hook, T::Line, T::Float, T::Reel, T::Rod},
         Angling::kMessageRod},
        {"the boat comes first and spends nothing", 1999, 1999, 1999, 1999, 1999, {}, Angling::kMessageBoat},
        {"the hook comes before the rod", 1999, 2000, 2000, 1000, 2000, {T::Hook}, Angling::kMessageHook},
        {"the line comes before the reel",
         2000,
         1999,
         10,
         2000,
         2000,
         {T::Hook, T::Line},
         Angling::kMessageLine},
        {"on the shore there is no boat to overload", 2000, 2000, 2000, 2000, std::nullopt, {}, 0},
        {"on the shore the hook still breaks",
         1999,
         2000,
         2000,
         2000,
         std::nullopt,
         {T::Hook},
         Angling::kMessageHook},
        {"tackle with no limit at all", 0, 0, 0, 0, std::nullopt, {T::Hook}, Angling::kMessageHook},
    };
    for (const BreakCase& c : cases) {
        SCOPED_TRACE(c.name);
        spent.clear();
        AnglingSetup s = setup(3000.0f);
        s.hookLimit = c.hook;
        s.lineLimit = c.line;
        s.reelLimit = c.reel;
        s.rodLimit = c.rod;
        s.boatLimit = c.boat;
        const std::unique_ptr<Angling> a = Angling::create(s);
        EXPECT_EQ(spent, c.spent);
        EXPECT_EQ(a->getMessageId(), c.message);
        // An overloaded boat also counts as broken at the start, though no item is spent.
        EXPECT_EQ(a->isBrokenAtStart(), c.message != 0);
        const auto has = [&c](T item) {
            return std::find(c.spent.begin(), c.spent.end(), item) != c.spent.end();
        };
        EXPECT_EQ(a->isHookBroken(), has(T::Hook));
        EXPECT_EQ(a->isLineBroken(), has(T::Line));
        EXPECT_EQ(a->isFloatBroken(), has(T::Float));
        EXPECT_EQ(a->isReelBroken(), has(T::Reel));
        EXPECT_EQ(a->isRodBroken(), has(T::Rod));
        // Broken tackle does not end the fight inside create; that is left to later updates.
        EXPECT_EQ(a->getResult(), 0);
        // Even tackle rated for nothing gives the fish a finite pull.
        a->update(kStep);
        EXPECT_TRUE(std::isfinite(a->getFishForce().y));
    }
}

TEST_F(AnglingTest, AFishThatBrokeTheTackleSwimsAwayAndIsLostSoon) {
    AnglingSetup s = setup(3000.0f);
    s.hookLimit = 1999;
    // The float is close enough to land, but a broken hook holds nothing.
    const std::unique_ptr<Angling> a = fight(s, 0.1f);
    float highest = 0.0f;
    int frames = 0;
    // The cap of 100 frames, 12.5 s, stops the loop if the fight never ends. The peak is collected
    // on the way because the tension reads 0 once the fish is lost.
    while (a->getResult() == 0 && frames < 100) {
        a->update(kStep);
        ++frames;
        highest = std::max(highest, a->getTension());
    }
    EXPECT_TRUE(a->isFail());
    // From a tension of 0.05 the ramp of at least 0.2 per second passes 1.05 and then snaps the line.
    EXPECT_GT(highest, 1.05f);
    // Climbing from 0.05 to 1.05 takes at most 5 s, and 1.2 s out of range follow: 6.2 s, with
    // some margin below 7.
    EXPECT_LE(frames * kStep, 7.0f);
    EXPECT_EQ(a->getMessageId(), Angling::kMessageHook);
    EXPECT_EQ(spent, std::vector<AnglingTackle>{T::Hook});
    EXPECT_EQ(a->getTension(), 0.0f);
}

TEST_F(AnglingTest, AFishTooHeavyForTheBoatEndsTheFightAfterAFifthOfASecond) {
    AnglingSetup s = setup(3000.0f);
    s.boatLimit = 1000;
    const std::unique_ptr<Angling> a = fight(s, 0.1f);
    // Three frames make 0.15 s, short of a fifth of a second, and five make 0.25 s. The state
    // after four is not checked, since a float sum of 0.2 lies right on the edge. The float at 0.1
    // is near enough to land, so a result of 0 here also shows that an overloaded boat prevents
    // the landing.
    for (int frame = 0; frame < 3; ++frame) {
        a->update(0.05f);
    }
    EXPECT_EQ(a->getResult(), 0);
    a->update(0.05f);
    a->update(0.05f);
    EXPECT_TRUE(a->isFail());
    EXPECT_TRUE(spent.empty());
    EXPECT_EQ(a->getMessageId(), Angling::kMessageBoat);
}

struct TensionCase {
    const char* name;
    float floatZ, tipZ;
    float firstTurn;  // reel turn in the first frame, radians
    int lostAt;       // frame of kStep in which the line snaps; 0 = holds for 30 frames
};

TEST_F(AnglingTest, TheLineSnapsAbove1_2OrAfter1_2SecondsOutOfRange) {
    // The line starts 2 long, so a tip at 0.94 and a float at 1 give 0.06 / 2 = 0.03, and a tip at
    // 0.8 gives 0.2 / 2 = 0.1. Out of range, ten frames make 1.25 s, the first multiple of kStep
    // above 1.2, and the line goes on the eleventh.
    const TensionCase cases[] = {
        // Far float, short line: the tightness is 1 and the reel's drift adds 0.01 per radian.
        {"1.21 snaps at once", 5.0f, 0.0f, 21.0f, 1},
        {"1.1 snaps on the frame after 1.2 s", 5.0f, 0.0f, 10.0f, 11},
        {"1.04 holds", 5.0f, 0.0f, 4.0f, 0},
        {"a slack 0.03 snaps after 1.2 s", 1.0f, 0.94f, 0.0f, 11},
        {"0.1 holds", 1.0f, 0.8f, 0.0f, 0},
        {"half tension holds", 1.0f, 0.0f, 0.0f, 0},
    };
    for (const TensionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one reel, so turns left over from the last case are cleared before the
        // next fight.
        reel = ScriptedReel{};
        reel.turns = {c.firstTurn};
        const std::unique_ptr<Angling> a = fight(setup(), c.floatZ, c.tipZ);
        const int frames = run(*a, 30);
        if (c.lostAt == 0) {
            EXPECT_EQ(a->getResult(), 0);
        } else {
            EXPECT_TRUE(a->isFail());
            EXPECT_EQ(frames, c.lostAt);
            EXPECT_EQ(a->getMessageId(), 0);  // a line that snaps in the fight breaks nothing
        }
    }
    EXPECT_TRUE(spent.empty());
}

TEST_F(AnglingTest, ATensionBackInRangeRestartsTheClock) {
    // 1.1 for five frames, 1.03 for one, then 1.1 again: ten more frames out of range before it snaps.
    reel.turns = {10.0f, 0.0f, 0.0f, 0.0f, 0.0f, -7.0f, 7.0f};
    const std::unique_ptr<Angling> a = fight(setup(), 5.0f);
    // Out of range again from frame 7, the line lasts through frame 16, the tenth such frame, and
    // snaps in frame 17. If the five early frames still counted, it would go in frame 12.
    EXPECT_EQ(run(*a, 16), 16);
    EXPECT_EQ(a->getResult(), 0);
    a->update(kStep);
    EXPECT_TRUE(a->isFail());
    EXPECT_FALSE(logLines.empty());
    // The whole text is compared, down to the six decimals, so a change of the log format fails
    // here.
    EXPECT_EQ(logLines.front(), "QERTY tension = 1.100000");
}

TEST_F(AnglingTest, EachFightStartsItsOwnOutOfRangeClock) {
    // The first fight spends 5 of its 11 frames out of range; the next one still gets all 11.
    reel.turns = {10.0f};
    const std::unique_ptr<Angling> first = fight(setup(), 5.0f);
    EXPECT_EQ(run(*first, 5), 5);
    reel = ScriptedReel{};
    reel.turns = {10.0f};
    // The first fight is still alive here. A clock shared between fights would snap this line in
    // frame 6, after the 5 frames already spent.
    const std::unique_ptr<Angling> second = fight(setup(), 5.0f);
    EXPECT_EQ(run(*second, 30), 11);
    EXPECT_TRUE(second->isFail());
}

// The start of one fight and its result after a single frame: 0 still running, 1 landed, 2 lost.
struct LandingCase {
    const char* name;
    float floatZ, tipZ, firstTurn;
    int result;
};

TEST_F(AnglingTest, TheFishIsLandedWhenTheFloatComesWithinEighteenHundredths) {
    // Landing goes by the float and not by its distance from the rod tip: with the tip at -2 the
    // line spans 2.17 and is fully tight, yet the float at 0.17 is close enough. Ten radians then
    // give a tension of 1.1, which has not lasted long enough to snap; 21 give 1.21, which snaps
    // at once and wins over the landing in the same frame.
    const LandingCase cases[] = {
        {"just inside", 0.17f, 0.0f, 0.0f, 1},
        {"exactly at the distance", 0.18f, 0.0f, 0.0f, 0},
        {"inside with a high tension", 0.17f, -2.0f, 10.0f, 1},
        {"inside but the line snaps", 0.17f, -2.0f, 21.0f, 2},
    };
    for (const LandingCase& c : cases) {
        SCOPED_TRACE(c.name);
        reel = ScriptedReel{};
        reel.turns = {c.firstTurn};
        const std::unique_ptr<Angling> a = fight(setup(), c.floatZ, c.tipZ);
        a->update(kStep);
        EXPECT_EQ(a->getResult(), c.result);
    }
}

TEST_F(AnglingTest, NothingHappensOnceTheFightIsOver) {
    const std::unique_ptr<Angling> a = fight(setup(), 0.1f);
    a->update(kStep);
    ASSERT_TRUE(a->isComplete());
    // The result alone would not show it if a finished fight still asked the reel or moved the
    // float, so the call counts are compared too.
    const std::size_t moves = bobber.moves, reels = reel.calls;
    a->update(kStep);
    EXPECT_EQ(bobber.moves, moves);
    EXPECT_EQ(reel.calls, reels);
    EXPECT_TRUE(a->isComplete());
}

TEST_F(AnglingTest, GaugesShowTensionAndDistance) {
    const std::unique_ptr<Angling> a = fight(setup(), 1.0f);
    a->update(kStep);
    ASSERT_EQ(indicators.tension.size(), 1u);
    EXPECT_NEAR(indicators.tension[0], 0.0f, 1e-6f);  // tension 0.5: the line is half tight
    // The gauge shows what is left until the landing distance: 1 - 0.18 = 0.82.
    EXPECT_NEAR(indicators.distance[0], 0.82f, 1e-6f);
    a->setIndicatorAngling(nullptr);
    a->update(kStep);
    EXPECT_EQ(indicators.tension.size(), 1u);
    EXPECT_EQ(a->getResult(), 0);
}

TEST_F(AnglingTest, ReelingShortensTheLineAndBendsAndLowersTheRod) {
    reel.turns = {2.0f};
    const std::unique_ptr<Angling> a = fight(setup(), 1.0f);
    // Set after fight has placed the float straight ahead, so that it now lies to the right of the
    // tip.
    bobber.position = {0.3f, 0.0f, 1.0f};
    a->update(kStep);
    // Two radians take in 0.01 of line, from 2 to 1.99, and add 0.02 to the tension.
    EXPECT_FLOAT_EQ(a->getLineLength(), 1.99f);
    EXPECT_FLOAT_EQ(a->getTensionDrift(), 0.02f);
    ASSERT_EQ(rod.inputs.size(), 1u);
    EXPECT_EQ(rod.inputs[0], 2.0f);
    // The rod bends toward the float on its right: no bend about x (the float is level with the tip).
    EXPECT_EQ(rod.strains[0].x, 0.0f);
    EXPECT_EQ(rod.strains[0].y, 0.0f);
    EXPECT_LT(rod.strains[0].z, 0.0f);
    EXPECT_FLOAT_EQ(a->getLineDistance(), std::sqrt(0.3f * 0.3f + 1.0f));
}

TEST_F(AnglingTest, TheFishPullsWithItsWeightOverTheWeakestLimitAndTires) {
    AnglingSetup s = setup(1000.0f);
    // This makes the reel the weakest item, so the weight is divided by 1600 and not by 2000; the
    // expected force comes to 0.8 * 0.9375 = 0.75.
    s.reelLimit = 1600;
    const std::unique_ptr<Angling> a = fight(s, 1.0f);
    a->update(kStep);
    // Straight away from the player at first: 1000 * (0.5 + 1) / 1600.
    EXPECT_NEAR(bobber.lastForce.y, 0.8f * 1000.0f * 1.5f / 1600.0f, 1e-6f);
    EXPECT_NEAR(bobber.lastForce.x, 0.0f, 1e-6f);
    EXPECT_EQ(bobber.lastTip, rod.tip);
    for (int i = 0; i < 7; ++i) {
        a->update(kStep);
    }
    // A second at tension 0.5 tires the fish by 0.5 / 15, less the first frame's (at tension 0).
    EXPECT_NEAR(a->getFatigue(), 0.5f * 7 * kStep / 15.0f, 1e-5f);
}

struct TurnCase {
    int level;
    int firstTurnFrame;  // frames of 1/16 s
};

TEST_F(AnglingTest, TheFishFirstTurnsAfterFourSecondsForBeginnersAndOneForExperts) {
    // Reads the first number of the sequence in advance. All the fights below expect that same
    // number, so the fixed seed has to restart the sequence for each of them.
    GameRandom::seed(kSeed);
    const long r = GameRandom::next();
    // A turn to angle 0 would look the same as no turn at all.
    ASSERT_NE(r % 360, 0);
    const float turned = static_cast<float>(r % 360) * kPi / 180.0f;
    for (const TurnCase& c : {TurnCase{1, 65}, TurnCase{2, 65}, TurnCase{3, 41}, TurnCase{12, 41},
                              TurnCase{13, 17}, TurnCase{40, 17}}) {
        SCOPED_TRACE(c.level);
        AnglingSetup s = setup();
        s.playerLevel = c.level;
        const std::unique_ptr<Angling> a = fight(s, 1.0f);
        // The turn comes in the frame after the wait is full: 64 frames of 1/16 s are 4 s, so
        // levels 1 and 2 turn in frame 65. In the same way 40 frames give 2.5 s for levels 3 and
        // 12, and 16 frames give 1 s from level 13.
        for (int frame = 1; frame < c.firstTurnFrame; ++frame) {
            a->update(0.0625f);
        }
        EXPECT_EQ(a->getFishAngle(), 0.0f);
        a->update(0.0625f);
        EXPECT_FLOAT_EQ(a->getFishAngle(), turned);
        EXPECT_EQ(a->getResult(), 0);
    }
}

struct PulseCase {
    float weight, aggressiveness;
    float fast, slow;
};

TEST_F(AnglingTest, SmallFishTwitchFasterAndAggressiveOnesMoreOften) {
    // The cases sit at the edges: 999 still has the fast period of 0.25 s and 1000 already 0.5 s,
    // while an aggressiveness of 0.4 has the slow period of 5 s and 0.5 already 2.5 s.
    for (const PulseCase& c : {PulseCase{900.0f, 0.4f, 0.25f, 5.0f}, PulseCase{1000.0f, 0.5f, 0.5f, 2.5f},
                               PulseCase{999.0f, 0.9f, 0.25f, 2.5f}, PulseCase{5000.0f, 0.0f, 0.5f, 5.0f}}) {
        AnglingSetup s = setup(c.weight);
        s.aggressiveness = c.aggressiveness;
        s.hookLimit = s.lineLimit = s.reelLimit = s.rodLimit = 10000;
        s.boatLimit.reset();
        const std::unique_ptr<Angling> a = Angling::create(s);
        EXPECT_EQ(a->getPulseFastPeriod(), c.fast) << c.weight;
        EXPECT_EQ(a->getPulseSlowPeriod(), c.slow) << c.weight;
    }
}

struct SplashCase {
    float weight, floatZ;
    std::size_t count;  // in 4 s at 1/16 s per frame
    float size;
};

TEST_F(AnglingTest, TheFishSplashesNearThePlayerAtEveryPulse) {
    // This is 0.806 + 0.2 + 0.04, about 1.046. Heavier fish multiply it by further factors of 1.2,
    // so the heaviest case expects 1.046 * 2.488, about 2.60.
    const float nearSize = (0.8f - 0.3f) / 0.62f + 0.2f + 0.1f * 0.4f;
    const SplashCase cases[] = {
        {900.0f, 0.3f, 15, nearSize},
        {1001.0f, 0.3f, 7, nearSize * 1.2f},
        {5001.0f, 0.3f, 7, nearSize * 1.2f * 1.2f},
        {100001.0f, 0.3f, 7, nearSize * std::pow(1.2f, 5.0f)},
        {900.0f, 0.8f, 0, 0.0f},
    };
    for (const SplashCase& c : cases) {
        SCOPED_TRACE(c.weight);
        splashes.splashes.clear();
        AnglingSetup s = setup(c.weight);
        s.aggressiveness = 0.4f;  // slow pulse every 5 s: none in these 4 s
        s.hookLimit = s.lineLimit = s.reelLimit = s.rodLimit = 200000;
        s.boatLimit.reset();
        const std::unique_ptr<Angling> a = fight(s, c.floatZ);
        // These 64 frames hold 16 periods of 0.25 s, but the pulse due right at the end would come
        // a frame later, which leaves 15; in the same way periods of 0.5 s leave 7 of 8.
        for (int frame = 0; frame < 64; ++frame) {
            a->update(0.0625f);
        }
        ASSERT_EQ(a->getResult(), 0);
        ASSERT_EQ(splashes.splashes.size(), c.count);
        for (const auto& [point, size] : splashes.splashes) {
            EXPECT_EQ(point, bobber.screen);
            EXPECT_NEAR(size, c.size, 1e-4f);
        }
    }
}

TEST_F(AnglingTest, TheReelVibratesWhileTheTensionIsNearItsLimits) {
    reel.turns = {4.0f};  // tension 1.04: safe, but close to the limit
    const std::unique_ptr<Angling> a = fight(setup(), 5.0f);
    run(*a, 4);
    // One vibration of 100 ms is asked for in each of the four frames.
    EXPECT_EQ(vibrations, std::vector<int>(4, 100));
    vibrations.clear();
    const std::unique_ptr<Angling> calm = fight(setup(), 1.0f);
    run(*calm, 4);
    EXPECT_TRUE(vibrations.empty());
}

TEST_F(AnglingTest, MissingInterfacesAreSkipped) {
    std::unique_ptr<Angling> a = Angling::create(setup());
    a->setBobberAngling(&bobber);
    bobber.position = {0.0f, 0.0f, 1.0f};
    run(*a, 8);
    EXPECT_EQ(a->getResult(), 0);
    EXPECT_EQ(bobber.moves, 0);  // no rod tip to pull toward
    // Without a rod the distance comes out as if the tip were at the origin.
    EXPECT_FLOAT_EQ(a->getLineDistance(), 1.0f);
}

// A whole fight against the real rod and float: the float where the cast landed, the phone held still, a
// level-1 player turning the reel by `turn(tension)` radians every 60 Hz frame.
int playFight(const AnglingSetup& s, const std::function<float(float)>& turn, int& frames) {
    std::unique_ptr<Rod> realRod = Rod::createGameRod();
    realRod->setOrientation(kPi / 4.0f, 0.0f);
    realRod->onAcceleration(kHeldX, kHeldY, kHeldZ, 1.0);
    Bobber realBobber({0.1f, 0.0f, 1.0f});
    // The fight is handed plain pointers to these adapters, so they are declared before it and
    // outlive it.
    ModelRod rodSide(*realRod);
    ModelBobber bobberSide(realBobber, 1600.0f);
    ScriptedReel player;
    std::unique_ptr<Angling> a = Angling::create(s);
    a->setRodAngling(&rodSide);
    a->setBobberAngling(&bobberSide);
    a->setReelAngling(&player);
    for (frames = 1; frames <= 60 * 180 && a->getResult() == 0; ++frames) {
        // The player reacts to the tension left by the frame before.
        player.rest = turn(a->getTension());
        a->update(1.0f / 60.0f);
        const _vector3 p = realBobber.getPosition();
        if (!std::isfinite(p.x) || !std::isfinite(p.z) || p.z > 1.5f) {
            // A fatal ASSERT cannot be used in a function that returns a value, so the failure is
            // added by hand and -1 matches neither expected result.
            ADD_FAILURE() << "float left the water at " << p.x << ", " << p.z;
            return -1;
        }
    }
    return a->getResult();
}

struct FightCase {
    float weight, aggressiveness;
    long seed;
};

TEST_F(AnglingTest, ACarefulPlayerLandsTheFishAndAGreedyOneSnapsTheLine) {
    // Winds while the needle is low, lets line out while it is high: two turns a second either way.
    const auto careful = [](float tension) { return tension < 0.75f ? 0.2f : tension > 0.9f ? -0.2f : 0.0f; };
    const auto greedy = [](float) { return 1.0f; };
    for (const FightCase& c :
         {FightCase{500.0f, 0.2f, 1}, FightCase{800.0f, 0.3f, 8}, FightCase{1500.0f, 0.5f, 2},
          FightCase{1900.0f, 0.9f, 3}, FightCase{2900.0f, 1.0f, 4}}) {
        SCOPED_TRACE(c.weight);
        // Both fights below run under the same seed and setup, so the way the reel is turned is
        // what decides between landing and loss.
        GameRandom::fixSeed(c.seed);
        // Even 2900 is below the 3000 that tackle rated for 2000 can hold, so nothing breaks at
        // the strike.
        const AnglingSetup s = setup(c.weight);
        int frames = 0;
        EXPECT_EQ(playFight(s, careful, frames), 1);
        EXPECT_EQ(playFight(s, greedy, frames), 2);
        EXPECT_LT(frames, 60 * 5);
    }
}

}  // namespace
