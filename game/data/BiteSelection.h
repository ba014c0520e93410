#pragma once

#include <memory>
#include <vector>

#include "game/data/EchoBonus.h"
#include "game/data/FishRecord.h"
#include "game/data/Inventory.h"
#include "game/data/LureRecordLoc.h"
#include "game/data/Profile.h"
#include "game/data/SqlDatabase.h"

/// Which fish takes the bait: the candidates of the location for the equipped bait and hook, the draw
/// pool with groundbait, echo bonuses and collection items, the weight window of the player's level, and
/// the groundbait placed at a location. Owned by DataModel; borrows its connection, profile and
/// inventory (placing groundbait uses one up).
class BiteSelection {
  public:
    /// The three must outlive the selection.
    BiteSelection(SqlDatabase& db, const Profile& profile, Inventory& inventory)
        : db_(db), profile_(profile), inventory_(inventory) {}
    BiteSelection(const BiteSelection&) = delete;
    BiteSelection& operator=(const BiteSelection&) = delete;

    /// Chooses the fish (or collection item) that takes the bait at the current location, with its
    /// weight, length and bait set; null when nothing can bite. The caller owns the record.
    std::unique_ptr<FishRecord> biteFish(EchoBonus bonus);
    /// Draws WEIGHT (grams) in the window of the player's level and computes SIZE. `attraction` in
    /// (0, 1) raises the floor; `heavy` raises it by 30 % of the range.
    void setFishWeight(FishRecord& fish, float attraction, bool heavy);
    /// The fish that can bite now, OCCURRENCE scaled by an effective lure; no draw, no collection items.
    std::vector<FishRecord> getPossibleFishes();
    /// True and `lure` filled when a lure is placed at the current location.
    bool getActiveLure(LureRecordLoc& lure);
    /// Places the equipped lure at the current location (replacing the one there) and uses one up.
    void setActiveLure();
    /// True when groundbait lies at the current location and is working now (its wait is over and its life
    /// is not); fills `lure` whenever there is one.
    bool isLureEffective(LureRecordLoc& lure);

  private:
    std::string candidateQuery();
    double lureAttractionFor(int idLure, int idFish, bool& found);

    SqlDatabase& db_;
    const Profile& profile_;
    Inventory& inventory_;
};
