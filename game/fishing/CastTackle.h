#pragma once

#include <memory>
#include <optional>

#include "game/data/EchoBonus.h"
#include "game/fishing/Angling.h"

class FishRecord;

/// The six items a cast needs, in the order the tackle check looks for them.
enum class CastTackleItem : int { Rod = 0, Reel = 1, Line = 2, Float = 3, Hook = 4, Bait = 5 };

/// What the equipped tackle holds, for the penalties of a fish that does not suit it (grams).
struct CastTackleLimits {
    /// WEIGHT_MIN of the equipped hook, line and float (0 when none is equipped).
    int hookMin = 0;
    int lineMin = 0;
    int floatMin = 0;
    /// WEIGHT_MAX of the equipped float.
    int floatMax = 0;
    /// WEIGHT_MAX of the equipped boat; empty on the shore, where nothing is too heavy for a boat.
    std::optional<int> boatMax;
};

/// The game data a cast reads and spends: the equipped tackle, the sounder's bonus and the choice of the
/// fish. The scene answers from the game data; tests answer with doubles.
class CastTackle {
  public:
    virtual ~CastTackle() = default;

    /// The first item of rod, reel, line, float, hook and bait that is not equipped; empty when all are.
    virtual std::optional<CastTackleItem> findMissingTackle() = 0;
    /// The bonus the echo sounder gives this cast.
    virtual EchoBonus getEchoBonus() = 0;
    /// The fish that will take the bait on this cast (its weight and size drawn), owned by the caller; null
    /// when none bites.
    virtual std::unique_ptr<FishRecord> chooseFish(EchoBonus bonus) = 0;
    /// The limits of the equipped hook, line, float and boat.
    virtual CastTackleLimits getTackleLimits() = 0;
    /// Spends one equipped bait (the fish took it).
    virtual void spendBait() = 0;
    /// The fight's limits, the player's level and how broken tackle is spent; the cast adds the fish.
    virtual AnglingSetup makeAnglingSetup() = 0;
};
