/*
 * Turns a skill level's row of numbers into human error: a random delay before the strike, and a
 * reel turn worked out from a late, wobbling view of the tension. Both draw from one seeded
 * generator, so a run repeats only if the same calls come in the same order. beginFight has to
 * come before the first turnReel of a fight, or readings and lapse times of the last one carry
 * over.
 */
#include "app/AutoplaySkill.h"

#include <algorithm>

namespace app {

namespace {

// The table fills Traits by position, so reordering its fields would silently shift the numbers.
struct LevelRow {
    SkillLevel level;
    const char* name;
    AutoplaySkill::Traits traits;
};

// reaction min, spread, distracted share, distracted for, lag, jitter, overreach, lapse every, lapse for
constexpr LevelRow kLevels[] = {
    {SkillLevel::Novice, "novice", {1.0, 2.0, 0.12, 35.0, 0.35, 0.22, 1.8, 4.0, 1.8}},
    {SkillLevel::Casual, "casual", {0.6, 0.9, 0.02, 35.0, 0.2, 0.12, 1.4, 6.0, 1.2}},
    {SkillLevel::Expert, "expert", {0.35, 0.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0}},
};

const LevelRow& rowOf(SkillLevel level) {
    for (const LevelRow& row : kLevels) {
        if (row.level == level) {
            return row;
        }
    }
    // Falls back to the expert row by index, which ties this line to the order of the table.
    return kLevels[2];
}

}  // namespace

std::optional<SkillLevel> skillLevelFromName(const std::string& name) {
    for (const LevelRow& row : kLevels) {
        if (name == row.name) {
            return row.level;
        }
    }
    return std::nullopt;
}

std::string parseSkillLevel(const std::string& name, SkillLevel& level) {
    if (const std::optional<SkillLevel> found = skillLevelFromName(name)) {
        level = *found;
        return {};
    }
    return "expects novice, casual or expert";
}

const char* skillLevelName(SkillLevel level) {
    return rowOf(level).name;
}

AutoplaySkill::Traits AutoplaySkill::traitsOf(SkillLevel level) {
    return rowOf(level).traits;
}

AutoplaySkill::AutoplaySkill(SkillLevel level, std::uint32_t seed)
    : level_(level), traits_(traitsOf(level)), random_(seed) {}

double AutoplaySkill::drawReaction() {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    // For a novice a draw of 0.5 gives 1.0 + 2.0 * 0.5 = 2 seconds.
    double reaction = traits_.reactionMin + traits_.reactionSpread * unit(random_);
    if (traits_.distractedShare > 0.0 && unit(random_) < traits_.distractedShare) {
        reaction += traits_.distractedFor;
    }
    return reaction;
}

void AutoplaySkill::beginFight() {
    seen_.clear();
    nextLapse_ = -1.0;
    lapseUntil_ = -1.0;
}

double AutoplaySkill::turnReel(double now, double tension, double target, double gain, double maxTurn) {
    seen_.emplace_back(now, tension);
    // The hand acts on the oldest reading not older than the lag.
    while (seen_.size() > 1 && now - seen_[1].first >= traits_.lag) {
        seen_.pop_front();
    }
    // With a lag of 0.2 and readings at 0.0, 0.15 and 0.3, the one from 0.0 still counts at 0.3,
    // as the next is only 0.15 old.
    const double acted = seen_.front().second;
    if (traits_.lapseEvery > 0.0) {
        std::exponential_distribution<double> gap(1.0 / traits_.lapseEvery);
        if (nextLapse_ < 0.0) {
            nextLapse_ = now + gap(random_);
        }
        if (now >= nextLapse_) {
            lapseUntil_ = now + traits_.lapseFor;
            // Counted from the end of this lapse, so two never overlap.
            nextLapse_ = lapseUntil_ + gap(random_);
        }
        // Caught up in the fight, the hand winds on at full speed without watching the needle.
        if (now < lapseUntil_) {
            return maxTurn;
        }
    }
    double turn = (target - acted) * gain * traits_.overreach;
    if (traits_.jitter > 0.0) {
        std::normal_distribution<double> wobble(0.0, traits_.jitter);
        turn += wobble(random_);
    }
    // Clamped last, so that neither overreach nor wobble gets past maxTurn, which must not be
    // negative.
    return std::clamp(turn, -maxTurn, maxTurn);
}

}  // namespace app
