/*
 * Opens the game's two SQLite databases on one connection, the content as the main schema and the
 * progress attached as db2, and closes them again. Opening first checks the progress file and
 * replaces it from a backup or the template if it cannot be used, then refreshes the content copy,
 * attaches, adds missing columns and loads the configuration and its profile. The steps share db_,
 * config_ and profile_ and depend on their order: the file check decides whether the template is
 * copied, and the configuration row names the profile to load. The language has to be set before
 * opening, as it picks the content asset.
 */
#include "game/data/DataStore.h"

#include <sqlite3.h>

#include <strings.h>
#include <algorithm>

#include "engine/base/Log.h"
#include "game/data/DataFiles.h"
#include "game/data/DataPaths.h"
#include "game/data/RecordColumns.h"
#include "game/data/TackleTables.h"
#include "game/shell/GameClock.h"
#include "host/Host.h"

// Shared by all stores. 0 matches no case in getContentAssetForLanguage(), so the English content
// is used until a code is set.
int DataStore::languageCode_ = 0;

namespace {

// Language codes of the engine that have a content database of their own.
constexpr int kLanguageChinese = 1;
constexpr int kLanguageSpanish = 5;
constexpr int kLanguageRussian = 7;
// Ukrainian and Belarusian have no content file of their own; both are given the Russian one.
constexpr int kLanguageUkrainian = 16;
constexpr int kLanguageBelarusian = 19;
constexpr int kLanguagePortuguese = 11;

// The columns that old progress files lack, in the order they are added.
struct AddedColumn {
    // Compared with the columns present in the file, ignoring case.
    const char* name;
    // Each statement carries a DEFAULT, so rows of existing profiles get a value at once, e.g. 0
    // for LEVEL_UP_TIME.
    const char* statement;
};
constexpr AddedColumn kAddedFisherColumns[] = {
    {"TUTOR_STATE", "alter table FISHER add column TUTOR_STATE INTEGER DEFAULT 5;"},
    {"LEVEL_UP_TIME", "alter table FISHER add column LEVEL_UP_TIME FLOAT DEFAULT 0;"},
    {"AUTOLOGIN_FACEBOOK", "alter table FISHER add column AUTOLOGIN_FACEBOOK INTEGER DEFAULT 0;"},
    {"VIBRATION_ON", "alter table FISHER add column VIBRATION_ON INTEGER DEFAULT 0;"},
    {"ID_ECHO", "alter table FISHER add column ID_ECHO INTEGER DEFAULT 0;"},
};

// What opening finds in a progress file.
enum class ProgressFile {
    /// A readable file with one complete profile.
    GOOD,
    /// The template or a first start that never finished: no profile, no configuration, no tackle. The
    /// first profile is made at open.
    NEW,
    /// Not a database SQLite can read, or without the profile table.
    DAMAGED,
    /// Readable, but the profile in use lacks its row or the starting kinds of tackle: it cannot be played.
    INCOMPLETE,
};

// Every profile owns at least one row of each of these from its first start on; the game never deletes
// ownership rows, it only counts them down.
constexpr TackleKind kAlwaysOwnedKinds[] = {TACKLE_ROD,   TACKLE_REEL, TACKLE_LINE,
                                            TACKLE_FLOAT, TACKLE_HOOK, TACKLE_BAIT};

// First column of the first row of `sql` as an integer; `fallback` when the statement fails or has no row.
int scalarOf(sqlite3* db, const std::string& sql, int fallback) {
    sqlite3_stmt* statement = nullptr;
    int value = fallback;
    // The fallback survives a statement that does not compile (a missing table, say), an empty
    // result and a NULL, such as MAX over an empty table.
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_type(statement, 0) != SQLITE_NULL) {
        value = sqlite3_column_int(statement, 0);
    }
    // Finalizing a null statement does nothing, so one call serves the failed paths too.
    sqlite3_finalize(statement);
    return value;
}

// Checks the file at `path`; `problem` tells what is wrong with an incomplete one.
ProgressFile checkProgressFile(const std::string& path, std::string& problem) {
    sqlite3* db = nullptr;
    // DAMAGED is the starting verdict; any step that fails below simply leaves it standing.
    ProgressFile state = ProgressFile::DAMAGED;
    // Read-write, so that a journal left by a crash is rolled back instead of making the file look damaged.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        bool readable = false;
        // quick_check answers with a single row "ok" for a sound file and with descriptions of the
        // problems otherwise, so the first row decides.
        if (sqlite3_prepare_v2(db, "PRAGMA quick_check;", -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            const unsigned char* answer = sqlite3_column_text(statement, 0);
            readable = answer != nullptr && std::string(reinterpret_cast<const char*>(answer)) == "ok";
        }
        sqlite3_finalize(statement);
        // A sound database without the profile table still counts as damaged. A file of 0 bytes is
        // an example: SQLite opens it as an empty database.
        if (readable &&
            scalarOf(db, "select count(*) from sqlite_master where type='table' and name='FISHER';", 0) > 0) {
            state = ProgressFile::GOOD;
        }
    }
    if (state == ProgressFile::GOOD) {
        const int configs = scalarOf(db, "select count(*) from CONFIG_SYSTEM;", 0);
        const int profiles = scalarOf(db, "select count(*) from FISHER;", 0);
        const int rods = scalarOf(db, "select count(*) from FISHER_ROD;", 0);
        // All three have to be empty. With no configuration and no profile but 3 rod rows, a
        // profile has been lost, so the file is INCOMPLETE ("no profile rows") and not NEW.
        if (configs == 0 && profiles == 0 && rods == 0) {
            state = ProgressFile::NEW;
        } else {
            // The same choice as initConfig() makes: the profile named by the newest configuration
            // row, or the highest profile id when there is none. The two have to agree, or the
            // check would look at a profile other than the one played.
            const int id =
                configs > 0
                    ? scalarOf(db, "select ID_FISHER from CONFIG_SYSTEM order by ID_CONFIG desc limit 1;", -1)
                    : scalarOf(db, "select MAX(ID_FISHER) from FISHER;", -1);
            if (scalarOf(db, SqlDatabase::format("select count(*) from FISHER where ID_FISHER = %d;", id),
                         0) == 0) {
                state = ProgressFile::INCOMPLETE;
                problem = profiles == 0 ? "no profile rows" : "no row for profile " + std::to_string(id);
            }
            // Rows are counted, not pieces, so tackle used up to COUNT 0 passes. The first missing
            // kind ends the GOOD state, and `problem` keeps naming that one.
            for (TackleKind kind : kAlwaysOwnedKinds) {
                const TackleTable& names = tackleTable(kind);
                if (state == ProgressFile::GOOD &&
                    scalarOf(db,
                             SqlDatabase::format("select count(*) from %s where ID_FISHER = %d;",
                                                 names.ownerTable, id),
                             0) == 0) {
                    state = ProgressFile::INCOMPLETE;
                    problem = "profile " + std::to_string(id) + " owns no " + names.ownerTable + " row";
                }
            }
        }
    }
    // Runs after a failed open as well, since SQLite usually hands out a handle even then and it
    // has to be released.
    sqlite3_close(db);
    return state;
}

}  // namespace

// --- Life cycle -------------------------------------------------------------------------------------------

void DataStore::setLanguageCode(int code) {
    // Takes effect at the next open(); a database already open keeps its content.
    languageCode_ = code;
}

int DataStore::getLanguageCode() {
    return languageCode_;
}

const char* DataStore::getContentAssetForLanguage(int code) {
    switch (code) {
        case kLanguageChinese:
            return gszFileFirstInCH;
        case kLanguageSpanish:
            return gszFileFirstInES;
        case kLanguageRussian:
        case kLanguageUkrainian:
        case kLanguageBelarusian:
            return gszFileFirstInRU;
        case kLanguagePortuguese:
            return gszFileFirstInPT;
        default:
            return gszFileFirstInEN;
    }
}

// Empty when there is no writable folder, so that the bare file name is not taken for a path in
// the working directory.
std::string DataStore::GetSecondDBPath() {
    const std::string folder = DataFiles::writablePath();
    return folder.empty() ? std::string() : folder + gszFileSecond;
}

// True means a progress file is already there and nothing was asked of the host. False means it
// was missing when checked, whatever the host's restore has done since.
bool DataStore::tryToRestore() {
    if (DataFiles::exists(GetSecondDBPath())) {
        return true;
    }
    host::getHost().tryToRestore();
    return false;
}

// Does nothing once the store is open. Otherwise it opens with whatever progress file is there by
// now, or with a new one from the template.
void DataStore::ForceFinishRestore() {
    if (!open_) {
        host::getHost().halt();
        open();
    }
}

void DataStore::open() {
    if (open_) {
        return;
    }
    contentAsset_ = getContentAssetForLanguage(languageCode_);
    const std::string folder = DataFiles::writablePath();
    // Has to run before createDB(), which needs the answer, and before the connection exists,
    // because it may move or replace the file.
    const bool secondExists = prepareProgressFile();
    createDB(secondExists);

    // open_ stays false here, so a later open() tries again from the start.
    if (!db_.open(folder + gszFileFirst)) {
        return;
    }
    if (!db_.tableExists("FISH")) {
        engine::log("ERROR! table not found:%s", "fish");
    }
    // %Q quotes and escapes the path, so an apostrophe in a folder name does not end the SQL
    // string.
    db_.execDML(SqlDatabase::format("ATTACH %Q AS db2", (folder + gszFileSecond).c_str()));
    if (db_.lastFailed()) {
        engine::log("ERROR! result=:%d", sqlite3_errcode(db_.handle()));
    }
    // The columns come before init(), which loads and saves the profile.
    checkFisherTableField();
    init();
    open_ = true;
}

// True tells createDB() to leave the progress file alone, false to write the template in its
// place.
bool DataStore::prepareProgressFile() {
    const std::string path = GetSecondDBPath();
    if (path.empty() || !DataFiles::exists(path)) {
        return false;
    }
    std::string problem;
    switch (checkProgressFile(path, problem)) {
        case ProgressFile::GOOD:
        case ProgressFile::NEW:
            // A NEW file is kept as well: initConfig() makes the first profile in it.
            return true;
        case ProgressFile::DAMAGED:
            return recoverProgressFile(path, "is damaged");
        case ProgressFile::INCOMPLETE:
            return recoverProgressFile(path, "holds a profile that cannot be played (" + problem + ")");
    }
    return true;
}

bool DataStore::recoverProgressFile(const std::string& path, const std::string& problem) {
    const GameClock& clock = GameClock::get();
    const std::string stamp = makeFileTimeStamp(clock.localTime(clock.now()));
    std::string keptAs = path + gszDamagedInfix + stamp;
    // A second damaged file within the same second gets "-2" after the stamp, the next one "-3",
    // so an earlier one is not overwritten.
    for (int n = 2; DataFiles::exists(keptAs); ++n) {
        keptAs = path + gszDamagedInfix + stamp + "-" + std::to_string(n);
    }
    if (!DataFiles::move(path, keptAs)) {
        engine::log("Progress database %s %s and cannot be moved aside; it is left as it is", path.c_str(),
                    problem.c_str());
        // Returning true keeps createDB() from writing the template over a file that could not be
        // set aside.
        return true;
    }
    // A journal left beside the damaged file would be played back into its replacement.
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        if (DataFiles::exists(path + suffix)) {
            // The suffix is kept on the new name, so the journal still sits beside the database it
            // belongs to, where SQLite looks for it.
            DataFiles::move(path + suffix, keptAs + suffix);
        }
    }
    engine::log("Progress database %s %s; kept as %s", path.c_str(), problem.c_str(), keptAs.c_str());

    const std::string backupFolder = DataFiles::writablePath() + gszBackupFolder;
    std::vector<std::string> backups;
    for (const std::string& name : DataFiles::listFiles(backupFolder)) {
        if (isBackupFileName(name)) {
            backups.push_back(name);
        }
    }
    // Sorting through reverse iterators puts the greatest name first. The stamps have a fixed
    // width, so that is the newest backup.
    std::sort(backups.rbegin(), backups.rend());
    for (const std::string& name : backups) {
        const std::string backup = backupFolder + name;
        std::string backupProblem;
        // Only GOOD will do: a NEW backup holds no profile, so an older one with progress is
        // preferred. The copy is made only after the check has passed.
        if (checkProgressFile(backup, backupProblem) == ProgressFile::GOOD &&
            DataFiles::copyAtomically(backup, path)) {
            engine::log("Progress database restored from the backup %s", backup.c_str());
            return true;
        }
        // The reason is filled in only for an incomplete backup, so a damaged one or a failed copy
        // is logged without it.
        engine::log("Backup %s is not usable%s", backup.c_str(),
                    backupProblem.empty() ? "" : (" (" + backupProblem + ")").c_str());
    }
    engine::log("No usable backup of the progress database; a new one is made from %s", gszFileSecondIn);
    return false;
}

void DataStore::createDB(bool secondExists) {
    const std::string folder = DataFiles::writablePath();
    std::string data;
    // A missing asset does not stop the start: the content file from the last start stays in place
    // and is opened.
    if (!DataFiles::readAsset(contentAsset_, data)) {
        engine::log("Content database %s not found; the copy from the last start is used",
                    contentAsset_.c_str());
    } else if (!DataFiles::writeAtomically(folder + gszFileFirst, data)) {
        engine::log("Cannot write %s%s", folder.c_str(), gszFileFirst);
    } else {
        // A journal left by a start that was killed while re-pricing belongs to the file just replaced;
        // played back into the new copy it would damage it.
        for (const char* suffix : {"-journal", "-wal", "-shm"}) {
            // Done only after the new file is written; when the old copy stays in use, its journal
            // still belongs to it.
            DataFiles::remove(folder + gszFileFirst + suffix);
        }
    }
    if (!secondExists) {
        if (!DataFiles::readAsset(gszFileSecondIn, data)) {
            engine::log("Progress template %s not found", gszFileSecondIn);
        } else if (!DataFiles::writeAtomically(folder + gszFileSecond, data)) {
            engine::log("Cannot write %s%s", folder.c_str(), gszFileSecond);
        }
    }
}

void DataStore::addFisherColumns(const std::vector<std::string>& present) {
    for (const AddedColumn& added : kAddedFisherColumns) {
        // SQLite treats column names without regard to case, so the comparison does too; adding a
        // column that exists is an error.
        const bool found = std::any_of(present.begin(), present.end(), [&](const std::string& column) {
            return strcasecmp(column.c_str(), added.name) == 0;
        });
        if (!found) {
            db_.execDML(added.statement);
        }
    }
}

void DataStore::checkFisherTableField() {
    const SqlTable fisherTable = db_.getTable("SELECT * from FISHER");
    std::vector<std::string> columns;
    for (int i = 0; i < fisherTable.numFields(); ++i) {
        columns.push_back(fisherTable.fieldName(i));
    }
    // With no column names to compare, every column would look missing and be added again.
    // initConfig() handles the empty profile table by another query.
    if (!columns.empty()) {
        addFisherColumns(columns);
    }
    // Repeated at each open because createDB() has just replaced the content file, and these
    // prices with it.
    db_.execDML(
        "UPDATE BAIT SET PRICE_SILVER = 175 WHERE ID_BAIT = 32;UPDATE BAIT SET PRICE_SILVER = 225 WHERE "
        "ID_BAIT = "
        "1;UPDATE BAIT SET PRICE_SILVER = 150 WHERE ID_BAIT = 3;UPDATE BAIT SET PRICE_SILVER = 200 WHERE "
        "ID_BAIT = "
        "31;UPDATE BAIT SET PRICE_SILVER = 200 WHERE ID_BAIT = 30;");
    // The db2 prefix puts the table into the progress file. Without it the table would land in the
    // content file and be lost at the next replacement.
    db_.execDML(
        "CREATE TABLE IF NOT EXISTS  db2.FISHERS_COLLECTION_ITEM (ID_ITEM integer PRIMARY KEY  NOT NULL, "
        "ID_FISHER INT, COUNT INT);");
}

void DataStore::init() {
    // The configuration comes first, as it says which profile to load.
    getConfigSystem(initConfig());
    profile_.getFisher(config_.idFisher);
    // A reference to the live profile, so the corrections below are what updateFisher() saves.
    FisherRecord& fisher = *profile_.getCurrentFisher();
    // A negative purse is reset according to level: a player of level 3 gets 3 * kStartingGold,
    // and silver works the same way. A purse of exactly 0 is left alone.
    if (fisher.gold < 0) {
        fisher.gold = fisher.idFisherLevel * Profile::kStartingGold;
    }
    if (fisher.silver < 0) {
        fisher.silver = fisher.idFisherLevel * Profile::kStartingSilver;
    }
    profile_.updateFisher();
    quests_.repairQuestAfterBug();
    createTable_FISHER_KEYVALUE();
    // The count covers all profiles, so these defaults are written only while the table is
    // completely empty.
    if (db_.execScalar("select count(*) from db2.FISHER_KEYVALUE ;") == 0) {
        keyValues_.setIntForKey("keyMusic", 50);
        keyValues_.setIntForKey("keySound", 50);
        keyValues_.setIntForKey("keyGooglePlayServices", 0);
    }
    createTable_FISHER_BOOK();
    createTable_LOC_LURE();
    createTable_FISHER_ECHO();
}

void DataStore::close() {
    if (!db_.isOpen()) {
        return;
    }
    // Pending profile changes go to db2, so they have to be written before it is detached.
    profile_.writePending();
    db_.execDML("DETACH DATABASE db2");
    db_.close();
    open_ = false;
    // Asked for after the connection is closed, so that the backup does not read a file still
    // being written here.
    requestBackup();
}

void DataStore::requestBackup() {
    if (DataFiles::exists(GetSecondDBPath())) {
        host::getHost().tryToBackup();
    }
}

// --- Configuration
// ------------------------------------------------------------------------------------------

int DataStore::initConfig() {
    if (db_.execScalar("select count(*) from CONFIG_SYSTEM;") > 0) {
        return db_.execScalar("select MAX(ID_CONFIG) from CONFIG_SYSTEM;");
    }
    // The first profile and the configuration row that names it are written together: a start killed
    // half-way leaves the file as it was, and the next start makes them again.
    const long failuresBefore = db_.failureCount();
    db_.execDML("BEGIN;");
    int idFisher = 0;
    // A profile without a configuration row is kept; only the row is made again, naming the
    // highest profile id.
    if (db_.execScalar("select count(*) from FISHER;") > 0) {
        idFisher = db_.execScalar("select MAX(ID_FISHER) from FISHER;");
    } else {
        // An old file that never held a profile kept its old FISHER columns (they are added only when
        // there are rows); the first profile is written with every column, so it needs them now.
        std::vector<std::string> columns;
        for (SqlQuery query = db_.execQuery("select name from pragma_table_info('FISHER', 'db2');");
             !query.eof(); query.nextRow()) {
            columns.push_back(query.getStringField("name", ""));
        }
        addFisherColumns(columns);
        idFisher = profile_.createFisher(DEFAULT_FISHER_NAME);
    }
    const int idConfig = createConfigSystem(CURRENT_VESION_STR, idFisher);
    if (db_.failureCount() == failuresBefore) {
        db_.execDML("COMMIT;");
    }
    // Tested again because COMMIT itself can fail; this catches both an earlier failure and that
    // one.
    if (db_.failureCount() != failuresBefore) {
        db_.execDML("ROLLBACK;");
        engine::log("The first profile could not be written; it is made again at the next start");
        return 0;
    }
    return idConfig;
}

int DataStore::createConfigSystem(const std::string& version, int idFisher) {
    // Removing the old rows first leaves a single configuration row, so the MAX below is the id of
    // the row just inserted.
    db_.execDML("delete from CONFIG_SYSTEM where 1;");
    db_.execDML(SqlDatabase::format("insert into CONFIG_SYSTEM( VERSION, ID_FISHER ) values ( %Q, %d );",
                                    version.c_str(), idFisher));
    return db_.execScalar("select MAX(ID_CONFIG) from CONFIG_SYSTEM;");
}

// Without a matching row config_ keeps its former values, and the id returned is the former one.
int DataStore::getConfigSystem(int id) {
    SqlQuery query =
        db_.execQuery(SqlDatabase::format("select * from CONFIG_SYSTEM where ID_CONFIG = %d;", id));
    if (!query.eof()) {
        fillRecord(query, config_);
    }
    return config_.idConfig;
}

ListRecords DataStore::getListConfigSystem() {
    ListRecords list;
    for (SqlQuery query = db_.execQuery("select * from CONFIG_SYSTEM order by ID_CONFIG"); !query.eof();
         query.nextRow()) {
        auto record = std::make_unique<ConfigSystemRecord>();
        fillRecord(query, *record);
        list.add(std::move(record));
    }
    return list;
}

// The key is the profile plus the name, so each profile has its own value for a setting.
void DataStore::createTable_FISHER_KEYVALUE() {
    db_.execDML(
        "CREATE TABLE if not exists db2.FISHER_KEYVALUE ( ID_FISHER         int not null, KEY_NAME         "
        "varchar(32) not null, KEY_VALUE        varchar(256), primary key (ID_FISHER, KEY_NAME ) );");
}

// One row per profile and book, with the number owned in COUNT; the primary key rules out a second
// row.
void DataStore::createTable_FISHER_BOOK() {
    db_.execDML(
        "CREATE TABLE if not exists DB2.FISHER_BOOK ( ID_FISHER        int not null, ID_BOOK          int "
        "not "
        "null, STATE            int, COUNT            int, primary key (ID_FISHER, ID_BOOK) );");
}

// The lure is not part of the key, so a profile has at most one lure row per location. TIME_START
// defaults to the current time in UTC.
void DataStore::createTable_LOC_LURE() {
    db_.execDML(
        "CREATE TABLE if not exists DB2.LOC_LURE ( ID_LOC         int not null, ID_FISHER      int not null, "
        "ID_LURE        int not null, TIME_START     timestamp  DEFAULT CURRENT_TIMESTAMP, STATE          "
        "int, "
        "primary key (ID_LOC, ID_FISHER) );");
}

// Same layout as the book table, keyed by profile and sounder. Schema names ignore case, so DB2 is
// the attached db2.
void DataStore::createTable_FISHER_ECHO() {
    db_.execDML(
        "CREATE TABLE if not exists DB2.FISHER_ECHO ( ID_FISHER        int not null, ID_ECHO          int "
        "not "
        "null, STATE            int, COUNT            int, primary key (ID_FISHER, ID_ECHO) );");
}
