#pragma once

/// What the echo sounder announces for the next cast. Passed to DataModel::biteFish: 1 keeps the lighter
/// half of the fish, 3 the heavier half with a raised weight floor, 4 lets only collection items bite.
enum EchoBonus {
    ECHO_BONUS_NONE = 0,
    ECHO_BONUS_SMALL_FISH = 1,
    ECHO_BONUS_MANY_FISH = 2,
    ECHO_BONUS_BIG_FISH = 3,
    ECHO_BONUS_TREASURE = 4,
    ECHO_BONUS_MYSTERY = 5,
};
