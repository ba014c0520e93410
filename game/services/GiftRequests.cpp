/*
 * Applies gifts to the current fisher's rows in the progress database and answers whether an item
 * can be given. Each request first resolves its table and key column to a known tackle table, and
 * an unknown pair ends the request before any statement is built. A count of the matching rows
 * then decides between inserting, updating and leaving the table alone. A current fisher must
 * exist before any of this runs.
 */
#include "game/services/GiftRequests.h"

#include "engine/base/Log.h"
#include "game/data/DataModel.h"

namespace {

// The table and key column as the statements name them, or null when they are not a known tackle table.
const TackleTable* checkedTable(const std::string& table, const std::string& field) {
    // The statements take their names from the entry found here, not from the caller's strings.
    // Table and column are looked up as a pair, so a known table with another table's key is
    // refused too.
    const TackleTable* kind = findOwnerTable(table, field);
    if (kind == nullptr) {
        engine::log("GiftRequests: unknown table %s.%s; the gift is ignored", table.c_str(), field.c_str());
    }
    return kind;
}

int countRows(DataModel& data, const TackleTable& kind, int id) {
    // Rows are matched by fisher as well as item, so another fisher's tackle in the same table is
    // not counted.
    const int fisher = data.getCurrentFisher()->idFisher;
    return data.getDatabase().execScalar(
        SqlDatabase::format("select count(*) from db2.%s  where  ID_FISHER = %d and %s = %d ;",
                            kind.ownerTable, fisher, kind.key, id));
}

}  // namespace

void GiftRequests::OnRequestGiftAccepted(DataModel& data, const std::string& table, const std::string& field,
                                         int id) {
    const TackleTable* kind = checkedTable(table, field);
    if (kind == nullptr) {
        return;
    }
    const int fisher = data.getCurrentFisher()->idFisher;
    engine::log("OnRequestGiftAccepted %s %s = %d", kind->ownerTable, kind->key, id);
    // The row is looked for first because the update would change nothing for an item the player
    // never had. A row whose COUNT has dropped to 0 still exists, so it takes the update and goes
    // back to 1.
    if (countRows(data, *kind, id) == 0) {
        data.getDatabase().execDML(SqlDatabase::format(
            "insert into db2.%s (ID_FISHER, %s,  COUNT, STATE  ) values ( %d, %d, 1, 0 );", kind->ownerTable,
            kind->key, fisher, id));
    } else {
        data.getDatabase().execDML(
            SqlDatabase::format("update db2.%s set COUNT = COUNT + 1 where ID_FISHER = %d and %s = %d ;",
                                kind->ownerTable, fisher, kind->key, id));
    }
    data.setChangedListItem(true);
}

void GiftRequests::OnRequestGiftSent(DataModel& data, const std::string& table, const std::string& field,
                                     int id) {
    const TackleTable* kind = checkedTable(table, field);
    if (kind == nullptr) {
        return;
    }
    const int fisher = data.getCurrentFisher()->idFisher;
    // Without a row there is nothing to take from, and no row is created. A row that reaches 0 is
    // kept, not deleted.
    if (countRows(data, *kind, id) > 0) {
        // A count already at 0 stays there: the player cannot hold fewer than none.
        data.getDatabase().execDML(SqlDatabase::format(
            "update db2.%s set COUNT = COUNT - 1 where ID_FISHER = %d and %s = %d and COUNT > 0 ;",
            kind->ownerTable, fisher, kind->key, id));
    }
    // The flag is set even when no row was changed.
    data.setChangedListItem(true);
}

int GiftRequests::OnRequestGiftAvaible(DataModel& data, const std::string& table, const std::string& field,
                                       int id, int n) {
    // An unknown table answers 0 here whatever n is, before the comparison below. This request
    // only reads, so the changed flag is left alone.
    const TackleTable* kind = checkedTable(table, field);
    if (kind == nullptr) {
        return 0;
    }
    const int rows = countRows(data, *kind, id);
    engine::log("OnRequestGiftAvaible %s %s = %d: %d row(s), %d needed", kind->ownerTable, kind->key, id,
                rows, n);
    return rows >= n ? 1 : 0;
}
