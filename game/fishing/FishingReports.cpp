/*
 * Passes the milestones of a fishing run on to the game services and the analytics. beginRun and
 * endRun share one named timer, so they belong in a pair, and beginCounting has to come before
 * reportGameStats for anything to be sent.
 */
#include "game/fishing/FishingReports.h"

#include <array>
#include <string>

#include "game/data/DataModel.h"
#include "game/services/Analytics.h"
#include "game/services/GooglePlayGameServices.h"
#include "game/services/gaAgregateCounter.h"
#include "game/services/gaTimers.h"
#include "game/shell/TarvoSound.h"

namespace {

// Levels from which 1..9 level achievements are unlocked.
constexpr std::array<int, 9> kAchievementLevels = {5, 9, 14, 19, 24, 28, 33, 37, 42};

}  // namespace

void FishingReports::beginRun() {
    GooglePlayGameServices::gameServicesSignIn();
    gaTimers::gaStartTimer(kLevelTimer);
}

void FishingReports::beginCounting() {
    gaAgregateCounter::getInstance();
}

void FishingReports::endRun() {
    const float levelTime = gaTimers::getTimerAndStop(kLevelTimer);
    DataModel::getDataModel()->addLevelUpTime(levelTime);
}

// Counts the thresholds reached and unlocks from 1 up to that count: level 20 passes 5, 9, 14 and
// 19, so 1 to 4 are unlocked. Lower ones are sent again on each call.
void FishingReports::unlockLevelAchievements(int level) {
    int count = 0;
    for (int threshold : kAchievementLevels) {
        if (level >= threshold) {
            ++count;
        }
    }
    if (count == 0) {
        return;
    }
    for (int i = 1; i <= count; ++i) {
        GooglePlayGameServices::unlockAchievement(i);
    }
    TarvoSound::play_effect(EFFECT_ACHIEVEMENT, false);
}

void FishingReports::reportGameStats() {
    // Peeks, so that asking for a report does not itself start the counter.
    gaAgregateCounter* counter = gaAgregateCounter::peekInstance();
    if (counter == nullptr) {
        return;
    }
    const FisherRecord* fisher = DataModel::getDataModel()->getCurrentFisher();
    gaLogEvent(GA_GAME_STAT_REPORT, GA_SILVER_HAVE, gaGetCoinsCountBy500(fisher->silver), 0);
    gaLogEvent(GA_GAME_STAT_REPORT, GA_GOLD_HAVE, gaGetCoinsCountBy500(fisher->gold), 0);
    gaLogEvent(GA_GAME_STAT_REPORT, GA_FISHER_LEVEL, std::to_string(fisher->idFisherLevel), 0);
    counter->report();
}
