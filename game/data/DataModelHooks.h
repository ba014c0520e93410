#pragma once

#include <functional>

class FisherRecord;

/// What the game data tells the rest of the game. The scene and the services install these once; an
/// empty hook is skipped, so the data works alone in tests. All are called on the main thread.
struct DataModelHooks {
    /// A level-up is about to be applied (old and new level; the profile still holds the old values,
    /// LEVEL_UP_TIME included): the analytics report the capital and the level-up speed and stop the
    /// level timer.
    std::function<void(int oldLevel, int newLevel, const FisherRecord& fisher)> levelUpStarted;
    /// The level timer starts again from 0 (after a level-up).
    std::function<void()> levelTimerRestarted;
    /// The player has reached `level`: the scene unlocks the level achievements.
    std::function<void(int level)> levelReached;
    /// The new level is open (analytics "LEVEL" / "OPEN").
    std::function<void(int level)> levelOpened;
    /// Gold or silver was taken from the purse (`amount` > 0): the spent counters.
    std::function<void(int amount)> goldSpent;
    std::function<void(int amount)> silverSpent;
    /// A consumable (lure, bait, hook, line) was bought for `price` gold (`gold` true) or silver.
    std::function<void(bool gold, int price)> consumableBought;
    /// Gold earned as a quest reward.
    std::function<void(int amount)> questGoldEarned;
    /// Gold or silver changed (after the profile was written): the purse display refreshes.
    std::function<void()> purseChanged;
    /// An echo sounder was equipped: the sounder restarts its cycle as after a reset by the user.
    std::function<void()> echoSelected;
};

/// The hooks installed for the game data; they live as long as the program.
DataModelHooks& dataModelHooks();
