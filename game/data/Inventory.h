#pragma once

#include <string>

#include "game/data/Catalogue.h"
#include "game/data/ListRecords.h"
#include "game/data/Profile.h"
#include "game/data/SqlDatabase.h"
#include "game/data/TackleRules.h"
#include "game/data/TackleTables.h"

/// The player's tackle, one set of calls for the eleven kinds (TackleKind): the catalogue of a kind with
/// ownership, the equipped item, buying, using up and equipping. What differs per kind is read from its
/// table names (kTackleTables) and rules (TackleRules). Owned by DataModel; borrows its connection,
/// profile and catalogue. Main thread only.
class Inventory {
  public:
    /// The three must outlive the inventory.
    Inventory(SqlDatabase& db, Profile& profile, Catalogue& catalogue)
        : db_(db), profile_(profile), catalogue_(catalogue) {}
    Inventory(const Inventory&) = delete;
    Inventory& operator=(const Inventory&) = delete;

    /// Every item of `kind` with the player's ownership joined in, by level, owned before not owned, then
    /// id; records of the kind's type (baits and locations with their fish names appended to INFO). The
    /// list is owned by the caller.
    ListRecords getList(TackleKind kind);
    /// The equipped item's id of `kind` (-1 or 0 for none); -1 for kinds that have no equipped item.
    int getCurrentId(TackleKind kind) const;
    /// Fills `record` (of the kind's type, e.g. a RodRecord for TACKLE_ROD; tackleRules(kind).makeRecord()
    /// makes one) with the equipped item, or for books the newest owned one; returns its COUNT, or 0
    /// (record untouched) when there is none or the record is of another type.
    int getCurrent(TackleKind kind, ProductRecord& record);
    /// Buys item `id` of `kind`. Gold ignores the level (except for books, whose level range always
    /// holds); false when the item does not exist, the level does not allow it, the purse holds too little
    /// or (echo sounder, location) it is owned already. Books give their experience.
    bool buy(TackleKind kind, int id, Currency currency);
    /// Uses up one item `id`; returns how many are left.
    int spend(TackleKind kind, int id);
    /// Uses up one of the equipped item; when none is left the equipped id becomes -1. Returns how many
    /// are left (0 for kinds without an equipped item).
    int spendCurrent(TackleKind kind);
    /// Equips item `id` (no ownership test) and writes the profile; an echo sounder restarts (hook
    /// echoSelected). False for kinds without an equipped item.
    bool select(TackleKind kind, int id);
    /// Equips the owned item with the next higher id (wrapping to the lowest) and fills `record`; returns
    /// its COUNT, 0 (nothing changed) when none is owned.
    int selectNextOwned(TackleKind kind, ProductRecord& record);
    /// The picture of the kind's item 1 ("echo1.png" for echo sounders); empty when there is none.
    std::string getDefaultPicture(TackleKind kind);

    /// Set and read by the shop and the tackle box: an item list changed and must be rebuilt.
    void setChangedListItem(bool changed) { changedListItem_ = changed; }
    bool isChangedListItem() const { return changedListItem_; }

  private:
    SqlDatabase& db_;
    Profile& profile_;
    Catalogue& catalogue_;
    bool changedListItem_ = false;
};
