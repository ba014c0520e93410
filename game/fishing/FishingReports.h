#pragma once

/// What the fishing scene reports to the game services and the analytics: the sign-in and the level timer
/// of the run, the level achievements, the game statistics when the player asks to leave. Holds no state of
/// its own; the services keep theirs.
class FishingReports {
  public:
    /// The analytics name of the level timer.
    static constexpr const char* kLevelTimer = "LEVELUP";

    /// The run begins (the scene's first frame): signs in to the game services, starts the level timer.
    static void beginRun();
    /// The scene is on the stage: the aggregate counter of casts and catches starts.
    static void beginCounting();
    /// The scene goes: the level timer stops and its seconds are added to the profile's level time.
    static void endRun();
    /// Unlocks the level achievements up to `level` and plays the achievement sound (nothing below 5).
    static void unlockLevelAchievements(int level);
    /// The exit question: the purse, the level and the aggregate counts go to the analytics (only while the
    /// counter exists).
    static void reportGameStats();
};
