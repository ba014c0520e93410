#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/ui/eShopList.h"

class DataModel;

namespace app {

/// One purchase the built-in player goes shopping for: an item of a shop category, paid in silver.
struct Upgrade {
    eShopList category = SHOP_LOCATION;
    int id = -1;
    int price = 0;  ///< silver
};

/// What a person who plays on would buy next, read from the game data (prices, levels, what is owned and
/// what is in use); the buying itself goes through the shop's own presses (AutoplayShopping). In order:
/// - a new water: the highest-level water not owned, open at the player's level, sold for silver and
///   opening later than the water fished now;
/// - a hook for the water, when the hook in use keeps off every fish there that is open at the player's
///   level (a big hook brought to a water of small fish): the strongest silver hook whose WEIGHT_MIN lets
///   every such fish bite;
/// - a bait for the water, when no fish there that is open at the player's level (and that the hook in use
///   lets bite) takes the bait in use: the cheapest silver bait some such fish takes;
/// - a stronger rod, reel, line or hook (larger WEIGHT_MAX than the one in use), open at the player's
///   level and sold for silver: the strongest such, the cheaper of equals. A hook only when its WEIGHT_MIN
///   still lets every fish of the water bite that takes the bait in use (at most the lightest WEIGHT_MAX
///   among them): a stronger hook that keeps the small fish off is no better for this water.
/// Waters and tackle are bought only from what stays above a reserve for bait: two packs of the bait in
/// use (or of the cheapest silver bait open at the level when the one in use is not sold for silver). The
/// hook and the bait for a new water need no reserve. An item whose errand failed is not chosen again. Main
/// thread only; reads DataModel::getDataModel().
class AutoplayUpgrades {
  public:
    /// The next purchase worth making now, or none. Without `upgrades` only what keeps the fish biting:
    /// the hook and the bait for the water (a player who stays on his tackle still changes a bait nothing
    /// there takes).
    std::optional<Upgrade> next(bool upgrades = true) const;
    /// The errand for `upgrade` is over, `bought` or not; one that did not buy is given up for the run.
    void record(const Upgrade& upgrade, bool bought);

    /// Stronger rods, reels, lines and hooks bought.
    int getUpgrades() const { return upgrades_; }
    /// New waters bought and moved to.
    int getMoves() const { return moves_; }
    /// Items given up after an errand that did not buy them, as "rod:7" or "water:3".
    const std::vector<std::string>& getGivenUp() const { return givenUp_; }

    /// The silver kept back for bait, by the rule above.
    static int baitReserve(DataModel& data);
    /// The lightest WEIGHT_MAX of the fish of the player's water that are open at the player's level (of
    /// those that take bait `idBait`, when one is given); -1 when there is none.
    static int lightestHere(DataModel& data, std::optional<int> idBait);
    /// The short name of a category in the notes ("water", "rod", ...).
    static const char* categoryName(eShopList category);

  private:
    bool isGivenUp(eShopList category, int id) const;
    std::optional<Upgrade> nextWater(DataModel& data, int budget) const;
    std::optional<Upgrade> nextHookForWater(DataModel& data) const;
    std::optional<Upgrade> nextBait(DataModel& data) const;
    std::optional<Upgrade> nextTackle(DataModel& data, eShopList category, int budget) const;

    std::vector<std::pair<eShopList, int>> failed_;
    std::vector<std::string> givenUp_;
    int upgrades_ = 0;
    int moves_ = 0;
};

}  // namespace app
