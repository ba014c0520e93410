/*
 * Keeps the player's catches and collection items in the progress tables and joins them with the
 * content tables for display. The writing methods first count the matching rows and then insert or
 * update, which keeps one row per player and species or item as long as rows are written only this
 * way. The player's id and equipped tackle are read from the borrowed profile at each call, so
 * results follow the profile in use at that moment.
 */
#include "game/data/CatchLog.h"

#include "game/data/RecordColumns.h"

void CatchLog::addLogFish(int idFish, int weight, int size, int idBait) {
    // The tackle and the location are taken from the profile as it is now, so a catch has to be
    // logged before the player changes gear or place.
    const FisherRecord& f = profile_.fisher();
    const int rows = db_.execScalar(SqlDatabase::format(
        "select count(*) from LOGFISH where ID_FISHER =%d and ID_FISH = %d;", f.idFisher, idFish));
    // The first fish of a species is stored whatever its weight, since there is nothing to compare
    // it with.
    if (rows == 0) {
        db_.execDML(
            SqlDatabase::format("insert into LOGFISH(ID_BAIT, ID_LURE, ID_LOC, ID_FISH, ID_FISHER, ID_ROD, "
                                "ID_REEL, ID_HOOK, ID_BOAT, "
                                "ID_LINE, ID_FLOAT, WEIGHT,SIZE, DATE) values (%d, %d, %d, %d, %d, %d, %d, "
                                "%d, %d, %d, %d, %d,%d, "
                                "datetime('now', 'localtime'));",
                                f.idBait, f.idLure, f.idLoc, idFish, f.idFisher, f.idRod, f.idReel, f.idHook,
                                f.idBoat, f.idLine, f.idFloat, weight, size));
        return;
    }
    const int best = db_.execScalar(SqlDatabase::format(
        "select WEIGHT from LOGFISH where ID_FISHER =%d and ID_FISH = %d;", f.idFisher, idFish));
    // An equal weight also replaces the row, so the later of two equal catches is kept: with 900 g
    // logged, another 900 g updates tackle and date, while 899 g changes nothing.
    if (weight >= best) {
        db_.execDML(SqlDatabase::format(
            "update LOGFISH set  ID_BAIT  = %d, ID_LURE  = %d, ID_LOC   = %d, ID_ROD   = %d, ID_REEL  = %d, "
            "ID_HOOK  "
            "= %d, ID_BOAT  = %d, ID_LINE  = %d, ID_FLOAT = %d, WEIGHT   = %d, SIZE     = %d, DATE     = "
            "datetime('now', 'localtime') where ID_FISHER =%d and ID_FISH = %d ",
            idBait, f.idLure, f.idLoc, f.idRod, f.idReel, f.idHook, f.idBoat, f.idLine, f.idFloat, weight,
            size, f.idFisher, idFish));
    }
}

int CatchLog::getMaxMassOfCatchedFish(int idFish) {
    int weight = 0;
    for (SqlQuery query = db_.execQuery(
             SqlDatabase::format(" SELECT  WEIGHT FROM  LOGFISH  WHERE ID_FISHER =  %d AND ID_FISH = %d;",
                                 profile_.fisher().idFisher, idFish));
         !query.eof(); query.nextRow()) {
        // Each row overwrites the one before; addLogFish keeps a single row per species, so no
        // maximum is needed here.
        weight = query.getIntField("WEIGHT", 0);
    }
    return weight;
}

int CatchLog::getMaxMassOfCatchedFish() {
    // max() without GROUP BY yields one row even when nothing is logged, with NULL as its value,
    // so an empty log does not show up as eof.
    SqlQuery query = db_.execQuery(SqlDatabase::format(
        " SELECT  max(WEIGHT) as WEIGHT FROM  LOGFISH  WHERE ID_FISHER =  %d;", profile_.fisher().idFisher));
    return query.eof() ? 0 : query.getIntField("WEIGHT", 0);
}

ListRecords CatchLog::getListBestFish() {
    ListRecords list;
    // Starting from FISH with left joins keeps species that have no log row; their log columns are
    // NULL. SQLite sorts NULL below every number, so the descending order puts them at the end.
    // The aliases keep the caught weight and size apart from the limits of the species.
    const char* sql =
        " SELECT  logfish.ID_LOG, logfish.ID_FISHER, logfish.ID_FISH, logfish.ID_LOC, logfish.DATE,  "
        "logfish.WEIGHT "
        "as WEIGHT_CATCHED,  logfish.SIZE  as LENGTH_CATCHED,  fish.name as FISH_NAME,  fish.img_file as "
        "FISH_IMG_FILE,  FISH.SIZE_MIN, FISH.SIZE_MAX, FISH.WEIGHT_MAX, FISH.WEIGHT_MIN,  location.name  as "
        "LOC_NAME,  location.img_file as LOC_ICON,  BAIT.ID_BAIT,  BAIT.NAME  as BAIT_NAME,  BAIT.IMG_FILE "
        "as "
        "BAIT_ICON  FROM  FISH  left join LOGFISH on fish.ID_FISH = logfish.ID_FISH  left join LOCATION on "
        "location.ID_LOC = logfish.ID_LOC  left join BAIT on bait.ID_BAIT = logfish.ID_BAIT  ORDER BY "
        "LOGFISH.ID_LOG DESC ";
    for (SqlQuery query = db_.execQuery(sql); !query.eof(); query.nextRow()) {
        auto record = std::make_unique<BestFishRecord>();
        fillRecord(query, *record);
        list.add(std::move(record));
    }
    return list;
}

void CatchLog::addLogCollectionItem(int idItem, int change) {
    const int id = profile_.fisher().idFisher;
    const int rows = db_.execScalar(SqlDatabase::format(
        "SELECT count(*) from FISHERS_COLLECTION_ITEM WHERE ID_ITEM = %d AND ID_FISHER = %d;", idItem, id));
    // The row must exist before its COUNT is read, because only then is there a number to add the
    // change to.
    if (rows >= 1) {
        const int count =
            change + db_.execScalar(SqlDatabase::format(
                         "SELECT COUNT from FISHERS_COLLECTION_ITEM WHERE ID_ITEM = %d AND ID_FISHER = %d;",
                         idItem, id));
        // Zero is allowed and the row stays: holding 2, a change of -2 stores 0, while -3 would
        // give -1 and leaves the 2 in place.
        if (count >= 0) {
            db_.execDML(SqlDatabase::format(
                "UPDATE FISHERS_COLLECTION_ITEM SET COUNT = %d WHERE ID_ITEM = %d AND ID_FISHER = %d;", count,
                idItem, id));
        }
    } else if (change >= 1) {
        // Only a positive change creates a row, so taking away an item never held does nothing.
        db_.execDML(SqlDatabase::format(
            "INSERT INTO FISHERS_COLLECTION_ITEM(ID_FISHER, ID_ITEM, COUNT) values (%d, %d, %d);", id, idItem,
            change));
    }
}

std::map<int, int> CatchLog::getCollectionItemsCounts() {
    std::map<int, int> counts;
    for (SqlQuery query = db_.execQuery(SqlDatabase::format(
             "SELECT * FROM FISHERS_COLLECTION_ITEM WHERE ID_FISHER = %d;", profile_.fisher().idFisher));
         !query.eof(); query.nextRow()) {
        // Rows worn down to 0 are included, so a key in the map does not prove that the player
        // holds the item; compare the count.
        counts[query.getIntField("ID_ITEM", 0)] = query.getIntField("COUNT", 0);
    }
    return counts;
}

ListCollections CatchLog::getListCollections() {
    ListCollections collections;
    for (SqlQuery query = db_.execQuery("SELECT * FROM COLLECTION;"); !query.eof(); query.nextRow()) {
        auto collection = std::make_unique<CollectionData>();
        collection->idCollection = query.getIntField("ID_COLLECTION", 0);
        collection->name = query.getStringField("NAME", "");
        collection->priceGold = query.getIntField("PRICE_GOLD", 0);
        // This query runs once per collection while the outer one is still on its row, so the two
        // need separate query objects. A collection without items is still added, with an empty
        // list.
        for (SqlQuery items = db_.execQuery(SqlDatabase::format(
                 "SELECT * FROM COLLECTION_ITEM WHERE COLLECTION = %d;", collection->idCollection));
             !items.eof(); items.nextRow()) {
            CollectionItemRecord item;
            fillRecord(items, item);
            collection->items.push_back(std::move(item));
        }
        collections.push_back(std::move(collection));
    }
    return collections;
}
