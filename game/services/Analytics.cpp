/*
 * Tags game events with the current screen and passes those in allowed categories on for
 * reporting. A screen is remembered in one global that is read when an event is reported, so the
 * screen must be logged before the events that belong to it. The formatting helpers turn raw
 * coins, levels and seconds into a limited set of labels. The installed hooks feed spending from
 * the game data into the aggregate counter and turn level-ups into events.
 */
#include "game/services/Analytics.h"

#include "game/data/DataModel.h"
#include "game/services/GooglePlayAnaliticsX.h"
#include "game/services/gaAgregateCounter.h"
#include "game/services/gaCategoryWhiteList.h"
#include "game/services/gaTimers.h"

std::string gaCurrentActiveScreen;

namespace {

constexpr const char* kLevelTimer = "LEVELUP";

}  // namespace

void gaLogScreen(const std::string& name) {
    gaCurrentActiveScreen = name;
}

void gaLogEvent(const std::string& category, const std::string& action, const std::string& label, int value) {
    // The category alone decides. The action, label and value of a dropped event are not looked
    // at.
    if (gaCategoryWhiteList::GetInstance()->Check(category)) {
        GooglePlayAnaliticsX::report(gaCurrentActiveScreen, category, action, label, value);
    }
}

std::string gaGetCoinsCountBy500(int coins) {
    // Zero has its own label, which keeps an empty purse apart from the "0-500" bucket that 1 to
    // 499 fall into.
    if (coins == 0) {
        return "0";
    }
    // The lower bound belongs to the bucket, so 500 gives "500-1000". The sum is done in long long
    // so that adding 500 near the top of int cannot overflow.
    const long long low = static_cast<long long>(coins) - coins % 500;
    return std::to_string(low) + "-" + std::to_string(low + 500);
}

std::string gaGetCathegoryName(int category) {
    // The category number is the index into this array, so the order of the names must follow the
    // category numbers.
    static const char* const names[] = {"LOCATION", "BOAT", "ROD",  "REEL", "FLOAT", "LINE",
                                        "HOOK",     "BAIT", "LURE", "BOOK", "ECHO"};
    if (category < 0 || category >= static_cast<int>(std::size(names))) {
        return "UNKNOWN_CATHEGORY";
    }
    return names[category];
}

std::string gaGetStateStage(int state, int stage) {
    return "STATE_" + std::to_string(state) + "_STAGE_" + std::to_string(stage);
}

std::string getMinutes(float seconds) {
    if (seconds < 10.0f) {
        return GA_LABEL_LESS_10_SEC;
    }
    if (seconds < 30.0f) {
        return GA_LABEL_LESS_30_SEC;
    }
    if (seconds < 60.0f) {
        return GA_LABEL_LESS_1_MIN;
    }
    // The ten added seconds round up a nearly full minute: 109 seconds give 119 / 60, cut to 1,
    // while 110 give 120 / 60 = 2.
    return GA_LABEL_MINUTES_ + std::to_string(static_cast<long long>((seconds + 10.0f) / 60.0f));
}

void gaInstallDataModelHooks() {
    DataModelHooks& hooks = DataModel::hooks();
    hooks.goldSpent = [](int amount) { gaAgregateCounter::getInstance()->addGoldSpent(amount); };
    hooks.silverSpent = [](int amount) { gaAgregateCounter::getInstance()->addSilverSpent(amount); };
    hooks.consumableBought = [](bool gold, int price) {
        gaAgregateCounter::getInstance()->addConsumablePrice(gold, price);
    };
    hooks.questGoldEarned = [](int amount) { gaAgregateCounter::getInstance()->addQuestGold(amount); };
    hooks.levelUpStarted = [](int oldLevel, int newLevel, const FisherRecord& fisher) {
        const std::string capital = GA_2CAPITAL_ + std::to_string(newLevel);
        gaLogEvent(capital, GA_SILVER, gaGetCoinsCountBy500(fisher.silver), 0);
        gaLogEvent(capital, GA_GOLD, gaGetCoinsCountBy500(fisher.gold), 0);
        // The running timer is added to the time already stored in the fisher record, so the label
        // covers both parts.
        const float seconds = fisher.levelUpTime + gaTimers::getTimerAndStop(kLevelTimer);
        gaLogEvent(GA_LEVEL_UP_SPEED, std::to_string(oldLevel + 1), getMinutes(seconds), 0);
        // When several levels are gained at once, the first takes the whole measured time and the
        // rest count as instant. Going from 3 to 5 reports level 4 with the real duration and
        // level 5 with the under-10-seconds label.
        for (int level = oldLevel + 2; level <= newLevel; ++level) {
            gaLogEvent(GA_LEVEL_UP_SPEED, std::to_string(level), getMinutes(0.0f), 0);
        }
    };
    hooks.levelTimerRestarted = [] { gaTimers::gaStartTimer(kLevelTimer); };
    hooks.levelOpened = [](int level) { gaLogEvent(GA_LEVEL, GA_OPEN, GA_EMPTY, level); };
}

// The installed hooks stay in place, and the timers and counters are not touched here.
void gaReset() {
    gaCurrentActiveScreen.clear();
}
