#pragma once

#include <string>

#include "game/data/ListRecords.h"
#include "game/data/Profile.h"
#include "game/data/SqlDatabase.h"

/// What the content database tells about fish and places beyond the tackle lists: the fish of a
/// location, the fish names shown with baits and locations, weight texts and picture names. Owned by
/// DataModel; borrows its connection and profile (the player's level marks fish not yet open).
class Catalogue {
  public:
    /// `db` and `profile` must outlive the catalogue.
    Catalogue(SqlDatabase& db, const Profile& profile) : db_(db), profile_(profile) {}
    Catalogue(const Catalogue&) = delete;
    Catalogue& operator=(const Catalogue&) = delete;

    /// The fish (FishRecord) living at location `idLoc`, with OCCURRENCE and WEIGHT_MAX_PERCENT; owned by
    /// the caller.
    ListRecords getListFishInLocation(int idLoc);
    /// "\n" and the names of the fish of a location (a level above the player's in brackets), then ".".
    std::string getLocationFishesInfo(int idLoc);
    /// The same for the fish that take a bait.
    std::string getBaitFishesInfo(int idBait);
    /// "950 g" below 1000 grams, else "2.5 kg" (units from the language file).
    std::string makeWeightInfo(int grams);
    /// The picture of a fish; empty when there is none.
    std::string getFishImgFileName(int idFish);
    /// The picture of item 1 of a catalogue table (the catalogue table of a tackle kind, or "MAP"); empty
    /// when there is none or the table is not one of those.
    std::string getDefaultNameSprite(const std::string& table);

  private:
    std::string fishesInfo(const std::string& sql);

    SqlDatabase& db_;
    const Profile& profile_;
};
