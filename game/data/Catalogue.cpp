/*
 * Runs read-only queries on the content database and turns the rows into lists, names and texts.
 * Both fish-name texts go through fishesInfo, which reads NAME and FISHER_LEVEL from the rows its
 * callers select, so a new caller must select these two columns. The player's level comes from the
 * borrowed profile on each call, and nothing is cached.
 */
#include "game/data/Catalogue.h"

#include <strings.h>
#include <sstream>

#include "engine/base/Log.h"
#include "game/data/RecordColumns.h"

// --- Lists ----------------------------------------------------------------------------------------------

ListRecords Catalogue::getListFishInLocation(int idLoc) {
    ListRecords list;
    // FISH.* gives the species and the join adds how it occurs here, so one row fills a whole
    // record. A species without a POPULATION row for this place is left out.
    const std::string sql = SqlDatabase::format(
        "select FISH.*, POPULATION.OCCURRENCE, POPULATION.WEIGHT_MAX_PERCENT from FISH, POPULATION where "
        "FISH.ID_FISH = POPULATION.ID_FISH and POPULATION.ID_LOC = %d",
        idLoc);
    for (SqlQuery query = db_.execQuery(sql); !query.eof(); query.nextRow()) {
        auto record = std::make_unique<FishRecord>();
        fillRecord(query, *record);
        list.add(std::move(record));
    }
    return list;
}

// --- Texts and picture names ------------------------------------------------------------------------------

std::string Catalogue::fishesInfo(const std::string& sql) {
    // With no rows the result is just "\n.", so it is not an empty string.
    std::string info = "\n";
    bool first = true;
    for (SqlQuery query = db_.execQuery(sql); !query.eof(); query.nextRow()) {
        if (!first) {
            info += ", ";
        }
        first = false;
        info += query.getStringField("NAME", "");
        const int level = query.getIntField("FISHER_LEVEL", 1);
        // Only a level strictly above the player's is shown: at level 3, fish of levels 3 and 5
        // named A and B give "\nA, B(5).".
        if (level > profile_.fisher().idFisherLevel) {
            info += "(" + std::to_string(level) + ")";
        }
    }
    return info + ".";
}

std::string Catalogue::getLocationFishesInfo(int idLoc) {
    return fishesInfo(
        SqlDatabase::format("select  fish.name,  fish.fisher_level from fish, population  where  "
                            "fish.id_fish = population.id_fish "
                            "and    population.id_loc = %d order by fish.fisher_level",
                            idLoc));
}

std::string Catalogue::getBaitFishesInfo(int idBait) {
    return fishesInfo(SqlDatabase::format(
        "select  fish.name,  fish.fisher_level from fish, fish_bait  where  fish.id_fish = fish_bait.id_fish "
        "and    fish_bait.id_bait = %d order by fish.fisher_level",
        idBait));
}

std::string Catalogue::makeWeightInfo(int grams) {
    return makeWeightText(grams);
}

std::string Catalogue::getFishImgFileName(int idFish) {
    SqlQuery query =
        db_.execQuery(SqlDatabase::format("select IMG_FILE from FISH where ID_FISH = %d;", idFish));
    return query.eof() ? std::string() : query.getStringField("IMG_FILE", "");
}

std::string Catalogue::getDefaultNameSprite(const std::string& table) {
    static const char* const kTables[] = {"BOAT", "REEL", "BAIT", "HOOK", "LINE", "FLOAT",
                                          "MAP",  "ROD",  "LURE", "BOOK", "ECHO"};
    const char* known = nullptr;
    for (const char* name : kTables) {
        // Upper and lower case are taken as equal, so "rod" finds "ROD"; an unlisted name such as
        // "LOCATION" ends in the log and an empty result.
        if (strcasecmp(name, table.c_str()) == 0) {
            known = name;
        }
    }
    if (known == nullptr) {
        engine::log("ERROR! table not found:%s", table.c_str());
        return std::string();
    }
    // The list's spelling goes into the statement, not the argument, and also forms the key
    // column: "rod" reads IMG_FILE from ROD where ID_ROD = 1.
    SqlQuery query =
        db_.execQuery(SqlDatabase::format("select IMG_FILE  from %s where ID_%s =  1;", known, known));
    return query.eof() ? std::string() : query.getStringField(0, "");
}
