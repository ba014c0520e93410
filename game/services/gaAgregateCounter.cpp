/*
 * Collects session totals in plain counters and turns them into analytics events on request. Other
 * code adds to the one shared instance through the inline methods, and report reads the fields
 * without clearing them, so a second report sends the running totals again. Destroying the
 * instance is what starts a new count.
 */
#include "game/services/gaAgregateCounter.h"

#include <memory>
#include <string>

#include "game/services/Analytics.h"

namespace {

std::unique_ptr<gaAgregateCounter>& instanceSlot() {
    static std::unique_ptr<gaAgregateCounter> instance;
    return instance;
}

}  // namespace

gaAgregateCounter* gaAgregateCounter::getInstance() {
    auto& slot = instanceSlot();
    if (!slot) {
        slot.reset(new gaAgregateCounter());
    }
    return slot.get();
}

gaAgregateCounter* gaAgregateCounter::peekInstance() {
    return instanceSlot().get();
}

void gaAgregateCounter::destroyInstance() {
    instanceSlot().reset();
}

void gaAgregateCounter::report() const {
    struct Total {
        const char* category;
        const char* action;
        const char* label;
        int value;
    };
    // One row for each event. The consumables totals are zero or negative when prices are
    // positive: a lure for 5 gold leaves consumablesGold at -5, and that is the value sent.
    const Total totals[] = {
        {GA_2BALANCE_LOCAL, GA_GOLD_SPENT, GA_AGREGATE, goldSpent},
        {GA_2BALANCE_LOCAL, GA_SILVER_SPENT, GA_AGREGATE, silverSpent},
        {GA_2BALANCE_LOCAL, GA_BAIT, GA_GOLD, consumablesGold},
        {GA_2BALANCE_LOCAL, GA_BAIT, GA_SILVER, consumablesSilver},
        {GA_2BALANCE_LOCAL, GA_QUEST, GA_GOLD, questGold},
        {GA_2BALANCE_LOCAL, GA_CATCH, GA_GOLD, catchGold},
        {GA_2BALANCE_LOCAL, GA_CATCH, GA_SILVER, catchSilver},
        {GA_GAME_STAT_REPORT, GA_CASTED, GA_AGREGATE, casts},
        {GA_GAME_STAT_REPORT, GA_CATCHED, GA_AGREGATE, catches},
    };
    for (const Total& total : totals) {
        gaLogEvent(total.category, total.action, total.label, total.value);
    }
}
