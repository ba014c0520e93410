#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <random>
#include <string>

namespace app {

/// How well the built-in player plays: expert strikes at once and holds the tension needle steady (the
/// player as it always was); casual reacts later to the bite and its hand on the reel lags and wobbles;
/// novice more so, and now and then looks away long enough to miss a bite.
enum class SkillLevel { Novice, Casual, Expert };

/// The level of a name ("novice", "casual", "expert"); empty for any other.
std::optional<SkillLevel> skillLevelFromName(const std::string& name);
/// Reads an option's value into `level`; "" when it is a level's name, else the error message.
std::string parseSkillLevel(const std::string& name, SkillLevel& level);
/// The name of a level; a static string.
const char* skillLevelName(SkillLevel level);

/// The human side of the built-in player at one skill level: reaction times to the bite and what the hand
/// makes of the tension needle. Its draws come from its own generator seeded by the run's seed, so that a
/// seeded run repeats and the game's own random numbers are left alone.
class AutoplaySkill {
  public:
    /// What a level means, in game seconds and radians of the reel.
    struct Traits {
        double reactionMin;      ///< the quickest strike after the float goes under, seconds
        double reactionSpread;   ///< plus up to this much more
        double distractedShare;  ///< share of bites the player looks away for
        double distractedFor;    ///< seconds looked away (longer than the strike window misses the fish)
        double lag;              ///< seconds the hand lags behind the needle
        double jitter;           ///< spread of the reel turn per frame, radians
        double overreach;        ///< how much harder than needed the hand turns (1 = just right)
        double lapseEvery;       ///< mean seconds between moments the hand winds on blindly (0 = never)
        double lapseFor;         ///< seconds it winds at full speed without watching the needle
    };

    AutoplaySkill(SkillLevel level, std::uint32_t seed);

    SkillLevel getLevel() const { return level_; }
    const Traits& getTraits() const { return traits_; }
    /// The traits of a level.
    static Traits traitsOf(SkillLevel level);

    /// Seconds from the bite until this player strikes, drawn anew for each bite.
    double drawReaction();
    /// The reel turn (radians clockwise this frame) the hand makes of `wanted` while the needle showed
    /// `tension` at game time `now`: the tension the hand acts on is the one `lag` seconds ago, and the
    /// turn wobbles by `jitter`; now and then the hand winds on at full speed for a moment. `gain` turns a
    /// tension error into radians.
    double turnReel(double now, double tension, double target, double gain, double maxTurn);
    /// Forgets the needle's history (a new fight).
    void beginFight();

  private:
    SkillLevel level_;
    Traits traits_;
    std::mt19937 random_;
    std::deque<std::pair<double, double>> seen_;  // (game time, tension) of the last `lag` seconds
    double nextLapse_ = -1.0;                     // game time the hand next stops; -1 = not drawn yet
    double lapseUntil_ = -1.0;
};

}  // namespace app
