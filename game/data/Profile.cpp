/*
 * Holds the current player's row in memory and writes it back whole after a change. The setters
 * and the money and experience methods alter fisher_ first and then pass it to updateFisher, which
 * is the way to the database shared by all of them. A failed write leaves the values in fisher_
 * and raises profileWritePending_, so a later updateFisher or writePending can make it again.
 * Hooks tell the rest of the game about spending, purse changes and level-ups, and their place
 * before or after the change decides which values they see.
 */
#include <cstdint>

#include "engine/base/Log.h"
#include "game/data/Profile.h"

#include "game/data/DataModelHooks.h"
#include "game/data/DataStore.h"
#include "game/data/RecordColumns.h"
#include "game/data/TackleTables.h"

namespace {

// Integrity value kept beside level points, karma, gold and silver. Nothing checks it here; it only has
// to be stable for a value.
int integrityOf(int value) {
    // The product is taken in unsigned arithmetic, where overflow wraps; in int it would be
    // undefined. The mask below clears the top bit, so the result fits a non-negative int.
    const std::uint32_t mixed = (static_cast<std::uint32_t>(value) * 2654435761u) ^ 0x5A17C3E9u;
    return static_cast<int>(mixed & 0x7FFFFFFFu);
}

// The starting tackle of a new profile: table, key, id, count. Bait 2 is owned but bait 1 is equipped.
struct StartingItem {
    // Selects the ownership table and its id column through tackleTable.
    TackleKind kind;
    int id;
    int count;
};
constexpr StartingItem kStartingTackle[] = {
    {TACKLE_ROD, 1, 1},   {TACKLE_LINE, 1, 1},  {TACKLE_FLOAT, 1, 1}, {TACKLE_HOOK, 1, 5},
    {TACKLE_BAIT, 1, 10}, {TACKLE_BAIT, 2, 10}, {TACKLE_REEL, 1, 1},  {TACKLE_LURE, 1, 1},
};

}  // namespace

// An unknown id leaves the current profile as it was and returns its id, so a caller learns of the
// failure by comparing the result with `id`. A successful load replaces the values in memory,
// which leaves nothing for a pending write to store.
int Profile::getFisher(int id) {
    SqlQuery query = db_.execQuery(SqlDatabase::format("select * from FISHER where  ID_FISHER = %d;", id));
    if (!query.eof()) {
        fillRecord(query, fisher_);
        profileWritePending_ = false;
    }
    return fisher_.idFisher;
}

ListRecords Profile::getListFisher() {
    ListRecords list;
    for (SqlQuery query = db_.execQuery("select * from FISHER order by ID_FISHER"); !query.eof();
         query.nextRow()) {
        auto record = std::make_unique<FisherRecord>();
        fillRecord(query, *record);
        list.add(std::move(record));
    }
    return list;
}

int Profile::createFisher(const std::string& name) {
    // One savepoint for the row, the starting tackle and the money: a profile is made whole or not at all.
    const long failuresBefore = db_.failureCount();
    db_.execDML("SAVEPOINT new_profile;");
    db_.execDML(
        SqlDatabase::format("insert into FISHER( NAME, ID_FISHER_LEVEL ) values ( %Q, 1 );", name.c_str()));
    // The new row is taken to be the one with the highest id. Had the insert failed, this would be
    // an older profile's id, and the rollback below undoes what is then written to it.
    const int id = db_.execScalar("select MAX(ID_FISHER) from FISHER;");
    fisher_ = FisherRecord();
    fisher_.idFisher = id;

    for (const StartingItem& item : kStartingTackle) {
        const TackleTable& kind = tackleTable(item.kind);
        // Table and column names go in as plain text with %s because SQL does not accept them as
        // quoted values; they come from tackleTable. The hook entry, for example, gives a row with
        // id 1, COUNT 5 and STATE 0.
        db_.execDML(
            SqlDatabase::format("insert into %s( ID_FISHER, %s, COUNT, STATE ) values ( %d, %d, %d, %d );",
                                kind.ownerTable, kind.key, id, item.id, item.count, 0));
    }
    // The starting boat and location are owned once, so that they read as present (COUNT 1).
    db_.execDML(SqlDatabase::format(
        "insert into FISHER_BOAT( ID_FISHER, ID_BOAT, COUNT, STATE ) values ( %d, %d, 1, %d );", id, 1, 0));
    db_.execDML(SqlDatabase::format(
        "insert into FISHER_LOCATION( ID_FISHER, ID_LOC, COUNT, STATE ) values ( %d, %d, 1, 0 );", id, 1));

    fisher_.idRod = 1;
    fisher_.idLine = 1;
    fisher_.idFloat = 1;
    fisher_.idHook = 1;
    fisher_.idBait = 1;
    fisher_.idReel = 1;
    fisher_.idLure = 1;
    fisher_.idBoat = 1;
    // No quest runs yet: Quests::isOpenQuest needs an id above 0.
    fisher_.idQuest = -1;
    fisher_.idFisherLevel = 1;
    fisher_.idLoc = 1;
    fisher_.gold = kStartingGold;
    fisher_.silver = kStartingSilver;
    fisher_.name = name;
    fisher_.levelPoint = 0;
    fisher_.karma = 0;
    fisher_.levelCrc = integrityOf(fisher_.levelPoint);
    fisher_.karmaCrc = integrityOf(fisher_.karma);
    fisher_.goldCrc = integrityOf(fisher_.gold);
    fisher_.silverCrc = integrityOf(fisher_.silver);
    fisher_.loaded = 1;
    // The insert above set just the name and level; this update fills the other columns and must
    // stay inside the savepoint to be undone with it.
    updateFisher(&fisher_);
    if (db_.failureCount() != failuresBefore) {
        // ROLLBACK TO undoes the changes but keeps the savepoint open; RELEASE is needed to close
        // it.
        db_.execDML("ROLLBACK TO new_profile; RELEASE new_profile;");
        engine::log("Profile %s could not be created", name.c_str());
        fisher_ = FisherRecord();
        // The failed updateFisher may have raised the flag, and the emptied record must not be
        // written later.
        profileWritePending_ = false;
        return -1;
    }
    db_.execDML("RELEASE new_profile;");
    // Releasing an outermost savepoint commits, and a commit can fail by itself, so the count is
    // compared once more.
    if (db_.failureCount() != failuresBefore) {
        engine::log("Profile %s could not be written", name.c_str());
        fisher_ = FisherRecord();
        return -1;
    }
    return id;
}

// The arguments must keep the order and types of the placeholders, with the row's id last; the
// compiler does not match them. A new column also needs an entry in fisherColumns, or its loaded
// value would be replaced by the member's default on the next write.
bool Profile::writeFisherRow(const FisherRecord& r) {
    const std::string sql = SqlDatabase::format(
        "update fisher set ID_BOAT = %d,ID_HOOK = %d,ID_REEL = %d,ID_ROD = %d,ID_LINE = %d,ID_BAIT = "
        "%d,ID_LURE = "
        "%d,ID_FISHER_LEVEL = %d,ID_LOC = %d,ID_FLOAT = %d,ID_QUEST = %d,ID_ECHO = %d,UDID = %Q,NAME = "
        "%Q,NICKNAME "
        "= %Q,EMAIL = %Q,LOGIN = %Q,PASSWORD = %Q,LEVEL_POINT = %d,LEVEL_CRC = %d,KARMA = %d,KARMA_CRC = "
        "%d,GOLD = "
        "%d,GOLD_CRC = %d,SILVER = %d,SILVER_CRC = %d,TUTOR_STATE = %d,LEVEL_UP_TIME = %f,AUTOLOGIN_FACEBOOK "
        "= "
        "%d,VIBRATION_ON = %d where ID_FISHER = %d;",
        r.idBoat, r.idHook, r.idReel, r.idRod, r.idLine, r.idBait, r.idLure, r.idFisherLevel, r.idLoc,
        r.idFloat, r.idQuest, r.idEcho, r.udid.c_str(), r.name.c_str(), r.nickname.c_str(), r.email.c_str(),
        r.login.c_str(), r.password.c_str(), r.levelPoint, r.levelCrc, r.karma, r.karmaCrc, r.gold, r.goldCrc,
        r.silver, r.silverCrc, r.tutorState, static_cast<double>(r.levelUpTime), r.autologinFacebook,
        r.vibrationOn, r.idFisher);
    // SQLite counts matched rows even when their values stay the same, so 0 means that no row has
    // this id. For an id of 0 or less that is accepted and no row is made.
    int changed = db_.execDML(sql);
    if (db_.lastFailed()) {
        return false;
    }
    if (changed == 0 && r.idFisher > 0) {
        // The row has gone (a replaced progress file): put it back so that the profile is not lost.
        engine::log("Profile %d has no row; it is written again", r.idFisher);
        db_.execDML(SqlDatabase::format(
            "insert into FISHER( ID_FISHER, NAME, ID_FISHER_LEVEL ) values ( %d, %Q, %d );", r.idFisher,
            r.name.c_str(), r.idFisherLevel));
        // The insert carries three columns; running the same update again restores the rest.
        changed = db_.lastFailed() ? 0 : db_.execDML(sql);
        if (db_.lastFailed() || changed == 0) {
            return false;
        }
    }
    return true;
}

// Returns the id even when the write failed; for the current profile isProfileWritePending tells
// the outcome.
int Profile::updateFisher(FisherRecord* record) {
    if (record == nullptr) {
        return -1;
    }
    // Writing another record would not carry the current profile's waiting values, so they are
    // tried first. When `record` is the current profile, the write below already contains them.
    if (profileWritePending_ && record != &fisher_ && fisher_.idFisher > 0 && writeFisherRow(fisher_)) {
        profileWritePending_ = false;
    }
    const bool written = writeFisherRow(*record);
    if (record == &fisher_) {
        // Logged on the first failure of a row of failures, not on every retry.
        if (!written && !profileWritePending_) {
            engine::log("Profile %d could not be written; it is kept and written again with the next change",
                        record->idFisher);
        }
        profileWritePending_ = !written;
    }
    DataStore::requestBackup();
    return record->idFisher;
}

void Profile::writePending() {
    if (profileWritePending_ && fisher_.idFisher > 0 && writeFisherRow(fisher_)) {
        profileWritePending_ = false;
    }
}

bool Profile::addGold(int amount) {
    // The spending hook gets a positive amount and runs before the balance changes: addGold(-50)
    // reports 50. purseChanged runs after the write, so a listener reads the new balance.
    if (amount < 0 && dataModelHooks().goldSpent) {
        dataModelHooks().goldSpent(-amount);
    }
    fisher_.gold += amount;
    updateFisher(&fisher_);
    if (dataModelHooks().purseChanged) {
        dataModelHooks().purseChanged();
    }
    return true;
}

// Same order of hooks, change and write as addGold.
bool Profile::addSilver(int amount) {
    if (amount < 0 && dataModelHooks().silverSpent) {
        dataModelHooks().silverSpent(-amount);
    }
    fisher_.silver += amount;
    updateFisher(&fisher_);
    if (dataModelHooks().purseChanged) {
        dataModelHooks().purseChanged();
    }
    return true;
}

bool Profile::addExperience(int points) {
    fisher_.levelPoint += points;
    // A big reward climbs level by level: each level passed takes its own EXPERIENCE and is reported once.
    DataModelHooks& hook = dataModelHooks();
    // The comparison is strict, so points equal to the need do not raise the level. With needs of
    // 100, 200 and 400 for levels 1 to 3, 350 points at level 1 leave 250 at level 2 and then 50
    // at level 3. At the last level the points go on collecting, because the next level has no
    // positive EXPERIENCE.
    for (int need = getFisherLevelExperience(fisher_.idFisherLevel);
         need > 0 && fisher_.levelPoint > need && getFisherLevelExperience(fisher_.idFisherLevel + 1) > 0;
         need = getFisherLevelExperience(fisher_.idFisherLevel)) {
        const int oldLevel = fisher_.idFisherLevel;
        const int newLevel = oldLevel + 1;
        // Runs while the record still holds the old level, points and level time.
        if (hook.levelUpStarted) {
            hook.levelUpStarted(oldLevel, newLevel, fisher_);
        }
        fisher_.levelUpTime = 0.0f;
        updateFisher(&fisher_);
        if (hook.levelTimerRestarted) {
            hook.levelTimerRestarted();
        }
        // Points and level change together before the next two hooks, so those see the new level
        // in the profile.
        fisher_.levelPoint -= need;
        fisher_.idFisherLevel = newLevel;
        if (hook.levelReached) {
            hook.levelReached(newLevel);
        }
        if (hook.levelOpened) {
            hook.levelOpened(newLevel);
        }
    }
    // Stores the last level reached and its remaining points; the write inside the loop came
    // before that change.
    updateFisher(&fisher_);
    return true;
}

// Going from level 1 to 3 pays 20 + 30 = 50; when newLevel is not above oldLevel the loop does not
// run and the result is 0.
int levelUpGold(int oldLevel, int newLevel) {
    int gold = 0;
    for (int level = oldLevel + 1; level <= newLevel; ++level) {
        gold += 10 * level;
    }
    return gold;
}

// addExperience sets this time back to 0 at each level-up, so it counts from the last one.
void Profile::addLevelUpTime(float seconds) {
    fisher_.levelUpTime += seconds;
    updateFisher(&fisher_);
}

void Profile::setFisherTutorState(int state) {
    fisher_.tutorState = state;
    updateFisher(&fisher_);
}

void Profile::updateVibration(int on) {
    fisher_.vibrationOn = on;
    updateFisher(&fisher_);
}

// The callers here take a result of 0 or less to mean that the level does not exist.
int Profile::getFisherLevelExperience(int level) {
    return db_.execScalar(
        SqlDatabase::format("select experience  FROM FISHER_LEVEL  where id_fisher_level = %d ;", level));
}

// Compares `points` with each level's own EXPERIENCE, not with a running sum as
// getFisherLevelByFullScore does.
int Profile::getMaxFisherLevel(int points) {
    return db_.execScalar(SqlDatabase::format(
        "select min(id_fisher_level) as V1 FROM FISHER_LEVEL  where experience >= %d ;", points));
}

// Takes each level's need off the total until nothing is left. With needs of 100 and 200, a total
// of 250 leaves 150 and then -50, giving level 2; exactly 100 stays at level 1, in line with the
// strict comparison in addExperience.
int Profile::getFisherLevelByFullScore(int total) {
    int level = 0;
    do {
        level += 1;
        const int experience = getFisherLevelExperience(level);
        if (experience <= 0) {
            // Past the last level of the table: the total stays in the last one.
            return level > 1 ? level - 1 : 1;
        }
        total -= experience;
    } while (total > 0);
    return level;
}
