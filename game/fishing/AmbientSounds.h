#pragma once

#include <array>
#include <functional>

/// The sounds of the lake: the location's music with the river and bird loops, and seven ambient timers
/// (0 water, 1 duck, 2 frogs, 3 insects, 4 seagull, 5 birds, 6 grasshopper). Each timer counts down while
/// the season allows it (frogs and insects not in winter, gulls, birds and grasshoppers only in spring)
/// and, when it runs out, plays one of its effects and starts again from its period stretched by a random
/// factor 1.00..1.99. One object per scene; its timers start from their first delays.
class AmbientSounds {
  public:
    /// The number of ambient timers.
    static constexpr int kTimerCount = 7;
    /// The season value of winter (no frogs, insects or birds) and of spring (every sound).
    static constexpr int kWinter = 3;
    static constexpr int kSpring = 1;

    /// `random` gives the game's draws (GameRandom::next); each frame draws the stretch and one draw per
    /// sound that plays.
    explicit AmbientSounds(std::function<long()> random);

    /// The season of location `idLoc`: 0 .. 3.
    static int getSeasonLevelForLocation(int idLoc);
    /// The music track of location `idLoc` (0 .. 13).
    static int getMusicTrackForLocation(int idLoc);

    /// Starts the music of location `idLoc` and the river loop, and the bird loop outside winter.
    void playLevelMusic(int idLoc);
    /// One frame of `dt` seconds of the ambient timers in season `season`.
    void update(float dt, int season);
    /// Seconds until timer `index` plays; 0 for an index that is no timer.
    float getTimer(int index) const;

  private:
    std::function<long()> random_;
    std::array<float, kTimerCount> timers_;
};
