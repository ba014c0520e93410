#include "game/data/DataStore.h"

#include <sqlite3.h>

#include <strings.h>
#include <algorithm>

#include "engine/base/Log.h"
#include "game/data/DataFiles.h"
#include "game/data/DataPaths.h"
#include "game/data/RecordColumns.h"
#include "game/shell/GameClock.h"
#include "host/Host.h"

int DataStore::languageCode_ = 0;

namespace {

// Language codes of the engine that have a content database of their own.
constexpr int kLanguageChinese = 1;
constexpr int kLanguageSpanish = 5;
constexpr int kLanguageRussian = 7;
constexpr int kLanguageUkrainian = 16;
constexpr int kLanguageBelarusian = 19;
constexpr int kLanguagePortuguese = 11;

// The columns that old progress files lack, in the order they are added.
struct AddedColumn {
    const char* name;
    const char* statement;
};
constexpr AddedColumn kAddedFisherColumns[] = {
    {"TUTOR_STATE", "alter table FISHER add column TUTOR_STATE INTEGER DEFAULT 5;"},
    {"LEVEL_UP_TIME", "alter table FISHER add column LEVEL_UP_TIME FLOAT DEFAULT 0;"},
    {"AUTOLOGIN_FACEBOOK", "alter table FISHER add column AUTOLOGIN_FACEBOOK INTEGER DEFAULT 0;"},
    {"VIBRATION_ON", "alter table FISHER add column VIBRATION_ON INTEGER DEFAULT 0;"},
    {"ID_ECHO", "alter table FISHER add column ID_ECHO INTEGER DEFAULT 0;"},
};

// True when the file at `path` is a database SQLite can read and holds the profile table.
bool isReadableProgressFile(const std::string& path) {
    sqlite3* db = nullptr;
    bool good = false;
    // Read-write, so that a journal left by a crash is rolled back instead of making the file look damaged.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA quick_check;", -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            const unsigned char* answer = sqlite3_column_text(statement, 0);
            good = answer != nullptr && std::string(reinterpret_cast<const char*>(answer)) == "ok";
        }
        sqlite3_finalize(statement);
        statement = nullptr;
        if (good) {
            good = sqlite3_prepare_v2(
                       db, "select count(*) from sqlite_master where type='table' and name='FISHER';", -1,
                       &statement, nullptr) == SQLITE_OK &&
                   sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_int(statement, 0) > 0;
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return good;
}

}  // namespace

// --- Life cycle -------------------------------------------------------------------------------------------

void DataStore::setLanguageCode(int code) {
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

std::string DataStore::GetSecondDBPath() {
    const std::string folder = DataFiles::writablePath();
    return folder.empty() ? std::string() : folder + gszFileSecond;
}

bool DataStore::tryToRestore() {
    if (DataFiles::exists(GetSecondDBPath())) {
        return true;
    }
    host::getHost().tryToRestore();
    return false;
}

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
    const bool secondExists = prepareProgressFile();
    createDB(secondExists);

    if (!db_.open(folder + gszFileFirst)) {
        return;
    }
    if (!db_.tableExists("FISH")) {
        engine::log("ERROR! table not found:%s", "fish");
    }
    db_.execDML(SqlDatabase::format("ATTACH %Q AS db2", (folder + gszFileSecond).c_str()));
    if (db_.lastFailed()) {
        engine::log("ERROR! result=:%d", sqlite3_errcode(db_.handle()));
    }
    checkFisherTableField();
    init();
    open_ = true;
}

bool DataStore::prepareProgressFile() {
    const std::string path = GetSecondDBPath();
    if (path.empty() || !DataFiles::exists(path)) {
        return false;
    }
    if (isReadableProgressFile(path)) {
        return true;
    }
    return recoverProgressFile(path);
}

bool DataStore::recoverProgressFile(const std::string& path) {
    const GameClock& clock = GameClock::get();
    const std::string stamp = makeFileTimeStamp(clock.localTime(clock.now()));
    std::string keptAs = path + gszDamagedInfix + stamp;
    for (int n = 2; DataFiles::exists(keptAs); ++n) {
        keptAs = path + gszDamagedInfix + stamp + "-" + std::to_string(n);
    }
    if (!DataFiles::move(path, keptAs)) {
        engine::log("Progress database %s is damaged and cannot be moved aside; it is left as it is",
                    path.c_str());
        return true;
    }
    // A journal left beside the damaged file would be played back into its replacement.
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        if (DataFiles::exists(path + suffix)) {
            DataFiles::move(path + suffix, keptAs + suffix);
        }
    }
    engine::log("Progress database %s is damaged; kept as %s", path.c_str(), keptAs.c_str());

    const std::string backupFolder = DataFiles::writablePath() + gszBackupFolder;
    std::vector<std::string> backups;
    for (const std::string& name : DataFiles::listFiles(backupFolder)) {
        if (isBackupFileName(name)) {
            backups.push_back(name);
        }
    }
    std::sort(backups.rbegin(), backups.rend());
    for (const std::string& name : backups) {
        const std::string backup = backupFolder + name;
        if (isReadableProgressFile(backup) && DataFiles::copyAtomically(backup, path)) {
            engine::log("Progress database restored from the backup %s", backup.c_str());
            return true;
        }
        engine::log("Backup %s is not usable", backup.c_str());
    }
    engine::log("No usable backup of the progress database; a new one is made from %s", gszFileSecondIn);
    return false;
}

void DataStore::createDB(bool secondExists) {
    const std::string folder = DataFiles::writablePath();
    std::string data;
    if (!DataFiles::readAsset(contentAsset_, data)) {
        engine::log("Content database %s not found; the copy from the last start is used",
                    contentAsset_.c_str());
    } else if (!DataFiles::writeAtomically(folder + gszFileFirst, data)) {
        engine::log("Cannot write %s%s", folder.c_str(), gszFileFirst);
    }
    if (!secondExists) {
        if (!DataFiles::readAsset(gszFileSecondIn, data)) {
            engine::log("Progress template %s not found", gszFileSecondIn);
        } else if (!DataFiles::writeAtomically(folder + gszFileSecond, data)) {
            engine::log("Cannot write %s%s", folder.c_str(), gszFileSecond);
        }
    }
}

void DataStore::checkFisherTableField() {
    const SqlTable fisherTable = db_.getTable("SELECT * from FISHER");
    std::vector<std::string> columns;
    for (int i = 0; i < fisherTable.numFields(); ++i) {
        columns.push_back(fisherTable.fieldName(i));
    }
    if (!columns.empty()) {
        for (const AddedColumn& added : kAddedFisherColumns) {
            const bool present = std::any_of(columns.begin(), columns.end(), [&](const std::string& column) {
                return strcasecmp(column.c_str(), added.name) == 0;
            });
            if (!present) {
                db_.execDML(added.statement);
            }
        }
    }
    db_.execDML(
        "UPDATE BAIT SET PRICE_SILVER = 175 WHERE ID_BAIT = 32;UPDATE BAIT SET PRICE_SILVER = 225 WHERE "
        "ID_BAIT = "
        "1;UPDATE BAIT SET PRICE_SILVER = 150 WHERE ID_BAIT = 3;UPDATE BAIT SET PRICE_SILVER = 200 WHERE "
        "ID_BAIT = "
        "31;UPDATE BAIT SET PRICE_SILVER = 200 WHERE ID_BAIT = 30;");
    db_.execDML(
        "CREATE TABLE IF NOT EXISTS  db2.FISHERS_COLLECTION_ITEM (ID_ITEM integer PRIMARY KEY  NOT NULL, "
        "ID_FISHER INT, COUNT INT);");
}

void DataStore::init() {
    getConfigSystem(initConfig());
    profile_.getFisher(config_.idFisher);
    FisherRecord& fisher = *profile_.getCurrentFisher();
    if (fisher.gold < 0) {
        fisher.gold = fisher.idFisherLevel * Profile::kStartingGold;
    }
    if (fisher.silver < 0) {
        fisher.silver = fisher.idFisherLevel * Profile::kStartingSilver;
    }
    profile_.updateFisher();
    quests_.repairQuestAfterBug();
    createTable_FISHER_KEYVALUE();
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
    profile_.writePending();
    db_.execDML("DETACH DATABASE db2");
    db_.close();
    open_ = false;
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
    int idFisher = 0;
    if (db_.execScalar("select count(*) from FISHER;") > 0) {
        idFisher = db_.execScalar("select MAX(ID_FISHER) from FISHER;");
    } else {
        idFisher = profile_.createFisher(DEFAULT_FISHER_NAME);
    }
    return createConfigSystem(CURRENT_VESION_STR, idFisher);
}

int DataStore::createConfigSystem(const std::string& version, int idFisher) {
    db_.execDML("delete from CONFIG_SYSTEM where 1;");
    db_.execDML(SqlDatabase::format("insert into CONFIG_SYSTEM( VERSION, ID_FISHER ) values ( %Q, %d );",
                                    version.c_str(), idFisher));
    return db_.execScalar("select MAX(ID_CONFIG) from CONFIG_SYSTEM;");
}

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

void DataStore::createTable_FISHER_KEYVALUE() {
    db_.execDML(
        "CREATE TABLE if not exists db2.FISHER_KEYVALUE ( ID_FISHER         int not null, KEY_NAME         "
        "varchar(32) not null, KEY_VALUE        varchar(256), primary key (ID_FISHER, KEY_NAME ) );");
}

void DataStore::createTable_FISHER_BOOK() {
    db_.execDML(
        "CREATE TABLE if not exists DB2.FISHER_BOOK ( ID_FISHER        int not null, ID_BOOK          int "
        "not "
        "null, STATE            int, COUNT            int, primary key (ID_FISHER, ID_BOOK) );");
}

void DataStore::createTable_LOC_LURE() {
    db_.execDML(
        "CREATE TABLE if not exists DB2.LOC_LURE ( ID_LOC         int not null, ID_FISHER      int not null, "
        "ID_LURE        int not null, TIME_START     timestamp  DEFAULT CURRENT_TIMESTAMP, STATE          "
        "int, "
        "primary key (ID_LOC, ID_FISHER) );");
}

void DataStore::createTable_FISHER_ECHO() {
    db_.execDML(
        "CREATE TABLE if not exists DB2.FISHER_ECHO ( ID_FISHER        int not null, ID_ECHO          int "
        "not "
        "null, STATE            int, COUNT            int, primary key (ID_FISHER, ID_ECHO) );");
}
