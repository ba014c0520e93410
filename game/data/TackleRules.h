#pragma once

#include <memory>

#include "game/data/FisherRecord.h"
#include "game/data/ProductRecord.h"
#include "game/data/SqlQuery.h"
#include "game/data/TackleTables.h"

/// The purse a purchase is paid from.
enum class Currency { SILVER, GOLD };

/// How buying one item of a kind works.
enum class Purchase {
    /// Silver needs the item's level, gold does not; each purchase adds the item's pack (getCountBuy).
    ITEM,
    /// As ITEM, and the purchase is reported as a consumable (hook consumableBought).
    CONSUMABLE,
    /// As ITEM, but refused when the item is owned already.
    ONCE,
    /// The item's level range holds for either currency; the item's experience is given.
    BOOK,
};

/// Which fish names a kind's list adds to each item's INFO.
enum class FishNames { NONE, TAKING_THE_BAIT, LIVING_THERE };

/// Everything the game does differently per kind of tackle; one row per TackleKind in kind order, read
/// by the kind-keyed operations of Inventory.
struct TackleRules {
    TackleKind kind;
    /// The profile field holding the equipped item; null when the kind has none (books: the newest owned
    /// one stands for the current one).
    int FisherRecord::*current;
    Purchase purchase;
    FishNames fishNames;
    /// The default picture when it is fixed rather than read from item 1; null otherwise.
    const char* fixedPicture;
    /// Equipping restarts the echo sounder (hook echoSelected).
    bool restartsSounder;
    /// A new empty record of the kind's type; owned by the caller.
    std::unique_ptr<ProductRecord> (*makeRecord)();
    /// Fills `record` from the current row; false (record untouched) when it is not of the kind's type.
    bool (*fill)(const SqlQuery& query, ProductRecord& record);
};

/// The rules of `kind`.
const TackleRules& tackleRules(TackleKind kind);

/// Every kind, in kind order.
inline constexpr TackleKind kAllTackleKinds[] = {
    TACKLE_ROD,  TACKLE_REEL, TACKLE_LINE, TACKLE_HOOK,     TACKLE_FLOAT, TACKLE_BAIT,
    TACKLE_LURE, TACKLE_BOAT, TACKLE_ECHO, TACKLE_LOCATION, TACKLE_BOOK,
};
