#pragma once

#include <string>
#include <vector>

#include "game/data/ConfigSystemRecord.h"
#include "game/data/KeyValueStore.h"
#include "game/data/ListRecords.h"
#include "game/data/Profile.h"
#include "game/data/Quests.h"
#include "game/data/SqlDatabase.h"

/// Version text written into the configuration row.
inline constexpr const char* CURRENT_VESION_STR = "1.1.1";

/// The two database files and their life: copying the content database for the device language,
/// creating, checking and recovering the progress file (from the host's backups), attaching it as db2,
/// upgrading old files, the configuration row, and closing with a backup request. Owned by DataModel;
/// borrows its connection and the components that opening prepares. Main thread only.
class DataStore {
  public:
    /// All four must outlive the store.
    DataStore(SqlDatabase& db, Profile& profile, Quests& quests, KeyValueStore& keyValues)
        : db_(db), profile_(profile), quests_(quests), keyValues_(keyValues) {}
    DataStore(const DataStore&) = delete;
    DataStore& operator=(const DataStore&) = delete;

    /// The device language code (the engine's numbering) that chooses the content database; set before the
    /// databases are opened. 0 (English) until set.
    static void setLanguageCode(int code);
    /// The code set with setLanguageCode.
    static int getLanguageCode();
    /// The content database asset for a language code ("db/brookvane_first_en.sqlite" for most).
    static const char* getContentAssetForLanguage(int code);
    /// The writable folder followed by gszFileSecond; empty when the file system is unavailable. The
    /// backup service reads it.
    static std::string GetSecondDBPath();
    /// Asks the host to back up the progress file when it exists.
    static void requestBackup();

    /// True when the progress file exists; otherwise asks the host to restore a backup (answered by the
    /// host's restored / failedToRestore, which open) and returns false.
    bool tryToRestore();
    /// Opens and prepares both databases: copies the content database, creates the progress file when
    /// missing (or recovers a damaged one), attaches it, upgrades old files, loads the configuration and
    /// the profile and repairs the quest. Does nothing when already open.
    void open();
    /// Ends a restore the host never answered: tells the host to stop and opens the databases.
    void ForceFinishRestore();
    /// Writes a profile that could not be written before, detaches and closes, then requests a backup.
    void close();
    /// True once open() has finished.
    bool isOpen() const { return open_; }

    // Steps of opening.
    /// Copies the content asset over the content file (through a temporary file and a rename) and, when
    /// `secondExists` is false, the progress template to the progress file.
    void createDB(bool secondExists);
    /// Adds the columns of FISHER that old progress files lack, re-prices the baits and creates
    /// FISHERS_COLLECTION_ITEM when missing.
    void checkFisherTableField();
    /// Loads the configuration row and the profile, repairs the money and the quest, creates the
    /// optional tables and seeds the key-value store.
    void init();
    /// The configuration id to use, creating the configuration row (and a first profile) when there is
    /// none.
    int initConfig();
    /// Replaces the configuration rows by one row (version, profile id); returns its id.
    int createConfigSystem(const std::string& version, int idFisher);
    /// Loads configuration row `id` into the configuration record; returns the record's ID_CONFIG
    /// (unchanged when there is no such row).
    int getConfigSystem(int id);
    /// Every configuration row (ConfigSystemRecord), in id order; owned by the caller.
    ListRecords getListConfigSystem();
    /// The configuration row in use.
    const ConfigSystemRecord& getConfigSystemRecord() const { return config_; }
    /// Create the optional progress tables when they are missing (key-value store, books, placed lures,
    /// echo sounders).
    void createTable_FISHER_KEYVALUE();
    void createTable_FISHER_BOOK();
    void createTable_LOC_LURE();
    void createTable_FISHER_ECHO();

    /// The asset path of the content database chosen at open.
    const std::string& getContentAssetPath() const { return contentAsset_; }

  private:
    // Checks the progress file before it is attached; a damaged one, or one whose profile cannot be
    // played, is moved aside and replaced by the newest good backup. False when there is no usable file,
    // so that the template is copied.
    bool prepareProgressFile();
    bool recoverProgressFile(const std::string& path, const std::string& problem);
    // Adds the columns of kAddedFisherColumns missing from `present`, in their order.
    void addFisherColumns(const std::vector<std::string>& present);

    SqlDatabase& db_;
    Profile& profile_;
    Quests& quests_;
    KeyValueStore& keyValues_;
    std::string contentAsset_;
    ConfigSystemRecord config_;
    bool open_ = false;

    static int languageCode_;
};
