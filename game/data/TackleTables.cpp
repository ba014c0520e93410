/*
 * Looks up a table name and a key column in a fixed list, ignoring case, and accepts them just
 * when both belong to the same row.
 */
#include "game/data/TackleTables.h"

#include <strings.h>

const TackleTable* findTackleTable(const std::string& table, const std::string& key) {
    for (const TackleTable& kind : kTackleTables) {
        if (strcasecmp(kind.table, table.c_str()) == 0 && strcasecmp(kind.key, key.c_str()) == 0) {
            return &kind;
        }
    }
    return nullptr;
}

const TackleTable* findOwnerTable(const std::string& ownerTable, const std::string& key) {
    std::string name = ownerTable;
    // "db2.FISHER_ROD" is compared as "FISHER_ROD"; a bare "db2." is left whole and matches no
    // row.
    if (name.size() > 4 && strncasecmp(name.c_str(), "db2.", 4) == 0) {
        name = name.substr(4);
    }
    for (const TackleTable& kind : kTackleTables) {
        if (strcasecmp(kind.ownerTable, name.c_str()) == 0 && strcasecmp(kind.key, key.c_str()) == 0) {
            return &kind;
        }
    }
    return nullptr;
}
