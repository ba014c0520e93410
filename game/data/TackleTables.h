#pragma once

#include <string>

/// One kind of item the player can own: the catalogue table, the player's ownership table and the key
/// column both share (ROD, FISHER_ROD, ID_ROD).
struct TackleTable {
    const char* table;
    const char* ownerTable;
    const char* key;
};

/// Every kind of owned item, the fixed list against which table and column names that come from data
/// (quest bonus tables, gift tables) are checked before they are put into a statement.
inline constexpr TackleTable kTackleTables[] = {
    {"ROD", "FISHER_ROD", "ID_ROD"},       {"REEL", "FISHER_REEL", "ID_REEL"},
    {"LINE", "FISHER_LINE", "ID_LINE"},    {"HOOK", "FISHER_HOOK", "ID_HOOK"},
    {"FLOAT", "FISHER_FLOAT", "ID_FLOAT"}, {"BAIT", "FISHER_BAIT", "ID_BAIT"},
    {"LURE", "FISHER_LURE", "ID_LURE"},    {"BOAT", "FISHER_BOAT", "ID_BOAT"},
    {"ECHO", "FISHER_ECHO", "ID_ECHO"},    {"LOCATION", "FISHER_LOCATION", "ID_LOC"},
    {"BOOK", "FISHER_BOOK", "ID_BOOK"},
};

/// Positions of the kinds in kTackleTables.
enum TackleKind {
    TACKLE_ROD,
    TACKLE_REEL,
    TACKLE_LINE,
    TACKLE_HOOK,
    TACKLE_FLOAT,
    TACKLE_BAIT,
    TACKLE_LURE,
    TACKLE_BOAT,
    TACKLE_ECHO,
    TACKLE_LOCATION,
    TACKLE_BOOK,
};

/// The table names of a kind.
inline const TackleTable& tackleTable(TackleKind kind) {
    return kTackleTables[kind];
}

/// The kind whose catalogue table is `table` and key column `key` (case-insensitive), or null.
const TackleTable* findTackleTable(const std::string& table, const std::string& key);
/// The kind whose ownership table is `ownerTable` (with or without a "db2." prefix) and key column `key`
/// (case-insensitive), or null.
const TackleTable* findOwnerTable(const std::string& ownerTable, const std::string& key);
