#pragma once

#include <string>

/// The running quest: catch `count` fish of species `fishId`; `remaining` are still to catch.
struct QuestRecord {
    int questId = 0;
    int fishId = 0;
    /// Fish to catch in all.
    int count = 0;
    /// Fish still to catch.
    int remaining = 0;
    std::string name;
    std::string description;
    /// Gold to skip the whole quest.
    int goldPrice = 0;
    /// Experience reward.
    int experience = 0;
    /// The bonus item: its id, catalogue table and that table's id column, and its picture (may be empty).
    int bonusId = 0;
    std::string bonusTable;
    std::string bonusIdColumn;
    std::string bonusPicture;

    /// Gold to skip the rest of the quest: remaining x goldPrice / count (integer division), or
    /// remaining when count is 0.
    int getSkipPrice() const { return count != 0 ? remaining * goldPrice / count : remaining; }
    /// True when nothing is left to pay for: getSkipPrice() is 0.
    bool isComplete() const { return getSkipPrice() == 0; }
};
