#pragma once

#include "game/tutorial/LessonBase.h"

/// The first lesson: aiming, casting, the bite, the strike, the fight and its outcome, on the live game.
/// From the moment the float is in the water (step 6) it can no longer be skipped.
class LessonFishing : public LessonBase {
  public:
    /// Steps 0..15; 16 completes the lesson.
    static constexpr int kLastStep = 15;

    void start() override;
    void update(float dt) override;
    /// Buys and equips, with silver granted for it, each of rod, reel, line, float, hook and bait the
    /// player lacks, so the first cast can be made.
    static void checkForTools();
};
