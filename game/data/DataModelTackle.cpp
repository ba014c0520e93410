// Buying, using up and equipping tackle.
#include "game/data/DataModel.h"

namespace {

std::string itemStatement(const TackleTable& kind, int id) {
    return SqlDatabase::format("select * from %s where  %s = %d;", kind.table, kind.key, id);
}

}  // namespace

// --- Buying ----------------------------------------------------------------------------------------------

bool DataModel::canAfford(const ProductRecord& record, bool gold) const {
    if (gold) {
        if (fisher_.gold < record.priceGold) {
            return false;
        }
    } else if (fisher_.silver < record.priceSilver) {
        return false;
    }
    return true;
}

template <class R>
bool DataModel::buyKind(const TackleTable& kind, int id, bool gold, bool consumable,
                        void (DataModel::*fill)(const SqlQuery&, R&)) {
    R record;
    {
        SqlQuery query = db_.execQuery(itemStatement(kind, id));
        if (query.eof()) {
            return false;
        }
        (this->*fill)(query, record);
    }
    if (!gold && fisher_.idFisherLevel < record.fisherLevel) {
        return false;
    }
    if (!canAfford(record, gold)) {
        return false;
    }
    const int amount = record.getCountBuy();
    const int rows =
        db_.execScalar(SqlDatabase::format("select count(*) from %s where  %s = %d and ID_FISHER= %d ;",
                                           kind.ownerTable, kind.key, id, fisher_.idFisher));
    if (rows == 0) {
        db_.execDML(
            SqlDatabase::format("insert into %s(%s, ID_FISHER, COUNT, STATE ) values ( %d, %d , %d, %d );",
                                kind.ownerTable, kind.key, id, fisher_.idFisher, amount, 0));
    } else {
        db_.execDML(SqlDatabase::format("update %s set COUNT = COUNT + %d where %s = %d and ID_FISHER = %d;",
                                        kind.ownerTable, amount, kind.key, id, fisher_.idFisher));
    }
    const int price = gold ? record.priceGold : record.priceSilver;
    if (gold) {
        addGold(-price);
    } else {
        addSilver(-price);
    }
    if (consumable && hooks().consumableBought) {
        hooks().consumableBought(gold, price);
    }
    updateFisher(&fisher_);
    return true;
}

bool DataModel::buyOnce(const TackleTable& kind, int id, bool gold, ProductRecord& record) {
    if (!gold && fisher_.idFisherLevel < record.fisherLevel) {
        return false;
    }
    if (!canAfford(record, gold)) {
        return false;
    }
    const int rows =
        db_.execScalar(SqlDatabase::format("select count(*) from %s where  %s = %d and ID_FISHER= %d ;",
                                           kind.ownerTable, kind.key, id, fisher_.idFisher));
    if (rows > 0) {
        return false;
    }
    db_.execDML(SqlDatabase::format("insert into %s(%s, ID_FISHER, STATE, COUNT ) values ( %d, %d , 0,  1 );",
                                    kind.ownerTable, kind.key, id, fisher_.idFisher));
    if (gold) {
        addGold(-record.priceGold);
    } else {
        addSilver(-record.priceSilver);
    }
    updateFisher(&fisher_);
    return true;
}

bool DataModel::buyRod(int id, bool gold) {
    return buyKind(tackleTable(TACKLE_ROD), id, gold, false, &DataModel::fillRodRecord);
}

bool DataModel::buyReel(int id, bool gold) {
    return buyKind(tackleTable(TACKLE_REEL), id, gold, false, &DataModel::fillReelRecord);
}

bool DataModel::buyLine(int id, bool gold) {
    return buyKind(tackleTable(TACKLE_LINE), id, gold, true, &DataModel::fillLineRecord);
}

bool DataModel::buyFloat(int id, bool gold) {
    return buyKind(tackleTable(TACKLE_FLOAT), id, gold, false, &DataModel::fillFloatRecord);
}

bool DataModel::buyBoat(int id, bool gold) {
    return buyKind(tackleTable(TACKLE_BOAT), id, gold, false, &DataModel::fillBoatRecord);
}

bool DataModel::buyHook(int id, bool gold) {
    return buyKind(tackleTable(TACKLE_HOOK), id, gold, true, &DataModel::fillHookRecord);
}

bool DataModel::buyBait(int id, bool gold) {
    return buyKind(tackleTable(TACKLE_BAIT), id, gold, true, &DataModel::fillBaitRecord);
}

bool DataModel::buyLure(int id, bool gold) {
    return buyKind(tackleTable(TACKLE_LURE), id, gold, true, &DataModel::fillLureRecord);
}

bool DataModel::buyEcho(int id, bool gold) {
    const TackleTable& kind = tackleTable(TACKLE_ECHO);
    EchoRecord record;
    {
        SqlQuery query = db_.execQuery(itemStatement(kind, id));
        if (query.eof()) {
            return false;
        }
        fillEchoRecord(query, record);
    }
    return buyOnce(kind, id, gold, record);
}

bool DataModel::buyLocation(int id, bool gold) {
    const TackleTable& kind = tackleTable(TACKLE_LOCATION);
    LocationRecord record;
    {
        SqlQuery query = db_.execQuery(itemStatement(kind, id));
        if (query.eof()) {
            return false;
        }
        fillLocationRecord(query, record);
    }
    return buyOnce(kind, id, gold, record);
}

bool DataModel::buyBook(int id, bool gold) {
    BookRecord record;
    {
        SqlQuery query = db_.execQuery(itemStatement(tackleTable(TACKLE_BOOK), id));
        if (query.eof()) {
            return false;
        }
        fillBookRecord(query, record);
    }
    if (!record.checkFisherLevel(fisher_.idFisherLevel) || !canAfford(record, gold)) {
        return false;
    }
    const int rows = db_.execScalar(SqlDatabase::format(
        "select count(*) as count from FISHER_BOOK where  ID_BOOK = %d  and ID_FISHER = %d;", id,
        fisher_.idFisher));
    if (rows == 0) {
        db_.execDML(SqlDatabase::format(
            "insert into FISHER_BOOK(ID_BOOK, ID_FISHER, COUNT, STATE ) values ( %d, %d , %d, %d );", id,
            fisher_.idFisher, 1, 0));
    } else {
        db_.execDML(SqlDatabase::format(
            "update FISHER_BOOK set COUNT = COUNT + %d where ID_BOOK = %d and ID_FISHER = %d;", 1, id,
            fisher_.idFisher));
    }
    if (gold) {
        addGold(-record.priceGold);
    } else {
        addSilver(-record.priceSilver);
    }
    addExperience(record.experience);
    return true;
}

// --- Using up ------------------------------------------------------------------------------------------

int DataModel::spendKind(const TackleTable& kind, int id) {
    db_.execDML(SqlDatabase::format("update %s set COUNT = COUNT-1 where %s = %d and ID_FISHER = %d;",
                                    kind.ownerTable, kind.key, id, fisher_.idFisher));
    return db_.execScalar(
        SqlDatabase::format("select sum(%s.COUNT) from %s where %s = %d and ID_FISHER = %d;", kind.ownerTable,
                            kind.ownerTable, kind.key, id, fisher_.idFisher),
        0);
}

int DataModel::spendCurrentKind(const TackleTable& kind, int& currentId) {
    const int left = spendKind(kind, currentId);
    if (left <= 0) {
        currentId = -1;
        updateFisher(&fisher_);
    }
    return left;
}

int DataModel::spendRod(int id) {
    return spendKind(tackleTable(TACKLE_ROD), id);
}

int DataModel::spendReel(int id) {
    return spendKind(tackleTable(TACKLE_REEL), id);
}

int DataModel::spendLine(int id) {
    return spendKind(tackleTable(TACKLE_LINE), id);
}

int DataModel::spendHook(int id) {
    return spendKind(tackleTable(TACKLE_HOOK), id);
}

int DataModel::spendFloat(int id) {
    return spendKind(tackleTable(TACKLE_FLOAT), id);
}

int DataModel::spendBait(int id) {
    return spendKind(tackleTable(TACKLE_BAIT), id);
}

int DataModel::spendLure(int id) {
    return spendKind(tackleTable(TACKLE_LURE), id);
}

int DataModel::spendCurrentRod() {
    return spendCurrentKind(tackleTable(TACKLE_ROD), fisher_.idRod);
}

int DataModel::spendCurrentReel() {
    return spendCurrentKind(tackleTable(TACKLE_REEL), fisher_.idReel);
}

int DataModel::spendCurrentLine() {
    return spendCurrentKind(tackleTable(TACKLE_LINE), fisher_.idLine);
}

int DataModel::spendCurrentHook() {
    return spendCurrentKind(tackleTable(TACKLE_HOOK), fisher_.idHook);
}

int DataModel::spendCurrentFloat() {
    return spendCurrentKind(tackleTable(TACKLE_FLOAT), fisher_.idFloat);
}

int DataModel::spendCurrentBait() {
    return spendCurrentKind(tackleTable(TACKLE_BAIT), fisher_.idBait);
}

int DataModel::spendCurrentLure() {
    return spendCurrentKind(tackleTable(TACKLE_LURE), fisher_.idLure);
}

// --- Equipping --------------------------------------------------------------------------------------------

bool DataModel::selectKind(int& currentId, int id) {
    currentId = id;
    updateFisher(&fisher_);
    return true;
}

bool DataModel::selectRod(int id) {
    return selectKind(fisher_.idRod, id);
}

bool DataModel::selectReel(int id) {
    return selectKind(fisher_.idReel, id);
}

bool DataModel::selectLine(int id) {
    return selectKind(fisher_.idLine, id);
}

bool DataModel::selectHook(int id) {
    return selectKind(fisher_.idHook, id);
}

bool DataModel::selectFloat(int id) {
    return selectKind(fisher_.idFloat, id);
}

bool DataModel::selectBait(int id) {
    return selectKind(fisher_.idBait, id);
}

bool DataModel::selectLure(int id) {
    return selectKind(fisher_.idLure, id);
}

bool DataModel::selectBoat(int id) {
    return selectKind(fisher_.idBoat, id);
}

bool DataModel::selectLocation(int id) {
    return selectKind(fisher_.idLoc, id);
}

bool DataModel::selectEcho(int id) {
    selectKind(fisher_.idEcho, id);
    if (hooks().echoSelected) {
        hooks().echoSelected();
    }
    return true;
}

int DataModel::nextOwnedId(const TackleTable& kind, int currentId) {
    int next = db_.execScalar(
        SqlDatabase::format("select  MIN(%s.%s ) AS NEXT_%s from %s, %s where %s.%s = %s.%s AND %s.ID_FISHER "
                            "= %d AND %s.COUNT > 0 "
                            "AND %s.%s  > %d",
                            kind.ownerTable, kind.key, kind.key, kind.table, kind.ownerTable, kind.table,
                            kind.key, kind.ownerTable, kind.key, kind.ownerTable, fisher_.idFisher,
                            kind.ownerTable, kind.ownerTable, kind.key, currentId));
    if (next < 1) {
        next = db_.execScalar(SqlDatabase::format(
            "select  MIN(%s.%s ) AS FIRST_%s from %s, %s where %s.%s = %s.%s AND %s.ID_FISHER = %d AND "
            "%s.COUNT > 0",
            kind.ownerTable, kind.key, kind.key, kind.table, kind.ownerTable, kind.table, kind.key,
            kind.ownerTable, kind.key, kind.ownerTable, fisher_.idFisher, kind.ownerTable));
    }
    return next;
}

int DataModel::getNextCurrentHook(HookRecord& record) {
    const int next = nextOwnedId(tackleTable(TACKLE_HOOK), fisher_.idHook);
    if (next < 1) {
        return 0;
    }
    selectHook(next);
    return getCurrentHook(record);
}

int DataModel::getNextCurrentLine(LineRecord& record) {
    const int next = nextOwnedId(tackleTable(TACKLE_LINE), fisher_.idLine);
    if (next < 1) {
        return 0;
    }
    selectLine(next);
    return getCurrentLine(record);
}

int DataModel::getNextCurrentBait(BaitRecord& record) {
    const int next = nextOwnedId(tackleTable(TACKLE_BAIT), fisher_.idBait);
    if (next < 1) {
        return 0;
    }
    selectBait(next);
    return getCurrentBait(record);
}
