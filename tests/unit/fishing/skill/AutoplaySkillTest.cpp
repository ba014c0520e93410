#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <optional>

#include "app/AutoplaySkill.h"
#include "engine/base/Log.h"
#include "game/fishing/Angling.h"
#include "game/shell/GameRandom.h"
#include "tests/unit/fishing/FishingDoubles.h"

namespace {

using namespace fishing_test;
using app::AutoplaySkill;
using app::SkillLevel;

constexpr float kDt = 1.0f / 60.0f;

// The reel turned by a skilled hand that reads the needle as the reel controls show it (2 (t - 0.5),
// at most 1) and aims for 0.75, as the built-in player does.
struct SkilledReel : ReelAngling {
    AutoplaySkill* skill = nullptr;
    Angling* fight = nullptr;
    double now = 0.0;
    float getUpdateAngle(float) override {
        const double needle = std::min(1.0, 2.0 * (fight->getTension() - 0.5));
        return static_cast<float>(skill->turnReel(now, 0.5 + 0.5 * needle, 0.75, 1.5, 0.25));
    }
};

// Plays one fight of `weight` grams on 2 kg tackle against the real rod and float; true when landed.
bool landed(AutoplaySkill& skill, float weight, float aggressiveness) {
    std::unique_ptr<Rod> rod = Rod::createGameRod();
    rod->setOrientation(std::numbers::pi_v<float> / 4.0f, 0.0f);
    rod->onAcceleration(kHeldX, kHeldY, kHeldZ, 1.0);
    Bobber bobber({0.1f, 0.0f, 1.0f});
    ModelRod rodSide(*rod);
    ModelBobber bobberSide(bobber, 1600.0f);
    AnglingSetup setup;
    setup.weight = weight;
    setup.aggressiveness = aggressiveness;
    setup.hookLimit = setup.lineLimit = setup.reelLimit = setup.rodLimit = 2000;
    // An experienced angler's fish: it turns 1 s into the fight, before even an expert has landed it.
    setup.playerLevel = 13;
    std::unique_ptr<Angling> fight = Angling::create(setup);
    SkilledReel reel;
    reel.skill = &skill;
    reel.fight = fight.get();
    skill.beginFight();
    fight->setRodAngling(&rodSide);
    fight->setBobberAngling(&bobberSide);
    fight->setReelAngling(&reel);
    for (int frame = 0; frame < 60 * 180 && fight->getResult() == 0; ++frame) {
        reel.now += kDt;
        fight->update(kDt);
    }
    return fight->isComplete();
}

struct SkillCase {
    SkillLevel level;
    double reaction;  // mean seconds to the strike
    double lossRate;  // share of fights lost
};

TEST(AutoplaySkillTest, LowerSkillReactsLaterAndLosesMoreFights) {
    engine::setLogToStderr(false);
    SkillCase cases[] = {{SkillLevel::Expert, 0, 0}, {SkillLevel::Casual, 0, 0}, {SkillLevel::Novice, 0, 0}};
    constexpr int kBites = 400;
    constexpr int kFights = 40;
    for (SkillCase& c : cases) {
        SCOPED_TRACE(app::skillLevelName(c.level));
        AutoplaySkill skill(c.level, 11);
        double sum = 0.0;
        for (int i = 0; i < kBites; ++i) {
            sum += skill.drawReaction();
        }
        c.reaction = sum / kBites;
        int lost = 0;
        for (int i = 0; i < kFights; ++i) {
            // The same fish for every level: a heavy, lively one for the tackle.
            GameRandom::fixSeed(100 + i);
            lost += landed(skill, 1400.0f + 10.0f * static_cast<float>(i), 0.6f) ? 0 : 1;
        }
        c.lossRate = static_cast<double>(lost) / kFights;
        std::printf("%s reaction %.2f s, loss rate %.2f\n", app::skillLevelName(c.level), c.reaction,
                    c.lossRate);
    }
    GameRandom::fixSeed(std::nullopt);
    // The expert is the player as it always was: a strike 0.35 s after the bite, no fight lost.
    EXPECT_NEAR(cases[0].reaction, 0.35, 1e-9);
    EXPECT_EQ(cases[0].lossRate, 0.0);
    for (int i = 1; i < 3; ++i) {
        EXPECT_GT(cases[i].reaction, cases[i - 1].reaction) << app::skillLevelName(cases[i].level);
        EXPECT_GT(cases[i].lossRate, cases[i - 1].lossRate) << app::skillLevelName(cases[i].level);
    }
}

TEST(AutoplaySkillTest, TheSameSeedPlaysTheSameHand) {
    AutoplaySkill a(SkillLevel::Novice, 5);
    AutoplaySkill b(SkillLevel::Novice, 5);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(a.drawReaction(), b.drawReaction());
        EXPECT_EQ(a.turnReel(i * 0.1, 0.6, 0.75, 1.5, 0.25), b.turnReel(i * 0.1, 0.6, 0.75, 1.5, 0.25));
    }
}

TEST(AutoplaySkillTest, LevelNamesReadBackAndOthersAreRefused) {
    for (SkillLevel level : {SkillLevel::Novice, SkillLevel::Casual, SkillLevel::Expert}) {
        SkillLevel read = SkillLevel::Expert;
        EXPECT_EQ(app::parseSkillLevel(app::skillLevelName(level), read), "");
        EXPECT_EQ(read, level);
    }
    SkillLevel untouched = SkillLevel::Casual;
    EXPECT_NE(app::parseSkillLevel("Expert", untouched), "");
    EXPECT_NE(app::parseSkillLevel("", untouched), "");
    EXPECT_EQ(untouched, SkillLevel::Casual);
}

}  // namespace
