#pragma once

#include <map>

#include "game/data/CollectionData.h"
#include "game/data/ListRecords.h"
#include "game/data/Profile.h"
#include "game/data/SqlDatabase.h"

/// The catch log (the heaviest specimen of each species with the tackle used), the best-catch list and
/// the collection items the player holds. Owned by DataModel; borrows its connection and profile.
class CatchLog {
  public:
    /// `db` and `profile` must outlive the log.
    CatchLog(SqlDatabase& db, const Profile& profile) : db_(db), profile_(profile) {}
    CatchLog(const CatchLog&) = delete;
    CatchLog& operator=(const CatchLog&) = delete;

    /// Records a landed fish: the heaviest specimen of each species is kept with the tackle used.
    void addLogFish(int idFish, int weight, int size, int idBait);
    /// The logged weight of species `idFish` (0 when none).
    int getMaxMassOfCatchedFish(int idFish);
    /// The heaviest logged weight of any species (0 when none).
    int getMaxMassOfCatchedFish();
    /// Every species (BestFishRecord) with its best specimen, newest catch first, never caught last;
    /// owned by the caller.
    ListRecords getListBestFish();
    /// Changes an item's count by `change`; a change that would make it negative is ignored.
    void addLogCollectionItem(int idItem, int change);
    /// Count of every held collection item by item id.
    std::map<int, int> getCollectionItemsCounts();
    /// Every collection with its items; owned by the caller.
    ListCollections getListCollections();

  private:
    SqlDatabase& db_;
    const Profile& profile_;
};
