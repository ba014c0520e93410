#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/data/BaitRecord.h"
#include "game/data/BestFishRecord.h"
#include "game/data/BoatRecord.h"
#include "game/data/BookRecord.h"
#include "game/data/CollectionData.h"
#include "game/data/CollectionItemRecord.h"
#include "game/data/ConfigSystemRecord.h"
#include "game/data/DataModelHooks.h"
#include "game/data/DataPaths.h"
#include "game/data/EchoBonus.h"
#include "game/data/EchoRecord.h"
#include "game/data/FishRecord.h"
#include "game/data/FisherRecord.h"
#include "game/data/FloatRecord.h"
#include "game/data/HookRecord.h"
#include "game/data/LineRecord.h"
#include "game/data/ListRecords.h"
#include "game/data/LocationRecord.h"
#include "game/data/LureRecord.h"
#include "game/data/LureRecordLoc.h"
#include "game/data/ProductRecord.h"
#include "game/data/QuestRecord.h"
#include "game/data/ReelRecord.h"
#include "game/data/RodRecord.h"
#include "game/data/SqlDatabase.h"
#include "game/data/TackleRules.h"
#include "game/data/TackleTables.h"

/// Version text written into the configuration row.
inline constexpr const char* CURRENT_VESION_STR = "1.1.1";
/// Name given to the first profile.
inline constexpr const char* DEFAULT_FISHER_NAME = "Vurar Adozoz";

/// The game's data: the content database (catalogues, main schema) with the progress database attached
/// as db2, and the current player profile. The only way to the databases. Main thread only.
///
/// Until open() has run (at once, or after the host answered a restore request) the object is closed and
/// the queries return nothing. Every change to the profile is written at once with updateFisher, which
/// also asks the host to back up the progress file.
class DataModel {
  public:
    // --- Life cycle -------------------------------------------------------------------------------------

    /// The one instance, created on first use; creating it asks the host to restore a progress file when
    /// there is none (tryToRestore) and opens the databases at once when there is one.
    static DataModel* getDataModel();
    /// Destroys the instance (closing the databases and requesting a backup); the next getDataModel()
    /// creates a new one.
    static void destroy();
    /// The hooks through which the data tells the scene and the services; they outlive the instance.
    static DataModelHooks& hooks();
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

    DataModel(const DataModel&) = delete;
    DataModel& operator=(const DataModel&) = delete;
    /// Closes the databases.
    ~DataModel();

    /// True when the progress file exists; otherwise asks the host to restore a backup (answered by the
    /// host's restored / failedToRestore, which call open()) and returns false.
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
    /// The connection (content database with the progress database as db2). For the gift operations,
    /// which name only tables of kTackleTables; borrowed, valid while the instance lives.
    SqlDatabase& getDatabase() { return db_; }

    // --- Key-value store of the current profile (FISHER_KEYVALUE) ----------------------------------------

    /// Stores `value` under `key`; both may hold any text.
    void setValueForKey(const std::string& key, const std::string& value);
    /// The text stored under `key`; empty when there is none.
    std::string getValueForKey(const std::string& key);
    /// Stores the decimal text of `value`.
    void setIntForKey(const std::string& key, int value);
    /// The leading decimal digits of the stored text; 0 when there is none.
    int getIntForKey(const std::string& key);
    /// Stores `value` with six significant digits ("0.1").
    void setFloatForKey(const std::string& key, float value);
    /// The stored text as a number; 0 when there is none.
    float getFloatForKey(const std::string& key);
    /// Stores 1 or 0.
    void setBoolForKey(const std::string& key, bool value);
    /// getIntForKey is not 0.
    bool getBoolForKey(const std::string& key);

    // --- Records and catalogue queries -------------------------------------------------------------------

    // Fill a record from the current row of `query`.
    void fillProductRecord(const SqlQuery& query, ProductRecord& record);
    void fillRodRecord(const SqlQuery& query, RodRecord& record);
    void fillReelRecord(const SqlQuery& query, ReelRecord& record);
    void fillHookRecord(const SqlQuery& query, HookRecord& record);
    void fillFloatRecord(const SqlQuery& query, FloatRecord& record);
    void fillLineRecord(const SqlQuery& query, LineRecord& record);
    void fillBaitRecord(const SqlQuery& query, BaitRecord& record);
    void fillLureRecord(const SqlQuery& query, LureRecord& record);
    void fillEchoRecord(const SqlQuery& query, EchoRecord& record);
    void fillBookRecord(const SqlQuery& query, BookRecord& record);
    void fillBoatRecord(const SqlQuery& query, BoatRecord& record);
    void fillLocationRecord(const SqlQuery& query, LocationRecord& record);
    void fillFishRecord(const SqlQuery& query, FishRecord& record);
    void fillCollectionItemRecord(const SqlQuery& query, CollectionItemRecord& record);
    void fillBestFishRecord(const SqlQuery& query, BestFishRecord& record);
    void fillConfigSystemRecord(const SqlQuery& query, ConfigSystemRecord& record);
    void fillFisherRecord(const SqlQuery& query, FisherRecord& record);

    /// Every item of a kind with the player's ownership joined in, by level, owned before not owned, then
    /// id. The records are of the kind's record type; the list is owned by the caller.
    ListRecords getListRod();
    ListRecords getListReel();
    ListRecords getListLine();
    ListRecords getListHook();
    ListRecords getListFloat();
    /// Baits; each INFO ends with the fish that take the bait.
    ListRecords getListBait();
    ListRecords getListLure();
    ListRecords getListBoat();
    ListRecords getListEcho();
    ListRecords getListBook();
    /// Locations; each INFO ends with the fish that live there.
    ListRecords getListLocation();
    /// The fish (FishRecord) living at location `idLoc`, with OCCURRENCE and WEIGHT_MAX_PERCENT.
    ListRecords getListFishInLocation(int idLoc);

    /// Fill the record with the equipped item of the kind; return its COUNT, or 0 (record untouched) when
    /// the equipped id has no row.
    int getCurrentRod(RodRecord& record);
    int getCurrentReel(ReelRecord& record);
    int getCurrentLine(LineRecord& record);
    int getCurrentHook(HookRecord& record);
    int getCurrentFloat(FloatRecord& record);
    int getCurrentBait(BaitRecord& record);
    int getCurrentLure(LureRecord& record);
    int getCurrentBoat(BoatRecord& record);
    int getCurrentEcho(EchoRecord& record);
    int getCurrentLocation(LocationRecord& record);
    /// The owned book with the highest id; its COUNT, 0 when no book is owned.
    int getLastBook(BookRecord& record);

    /// "\n" and the names of the fish of a location (a level above the player's in brackets), then ".".
    std::string getLocationFishesInfo(int idLoc);
    /// The same for the fish that take a bait.
    std::string getBaitFishesInfo(int idBait);
    /// "950 g" below 1000 grams, else "2.5 kg" (units from the language file).
    std::string makeWeightInfo(int grams);
    /// The picture of a fish; empty when there is none.
    std::string getFishImgFileName(int idFish);
    /// The picture of item 1 of a catalogue table (one of kTackleTables or "MAP"); empty when none.
    std::string getDefaultNameSprite(const std::string& table);
    std::string getDefaultNameSpriteBoat();
    std::string getDefaultNameSpriteReel();
    std::string getDefaultNameSpriteBait();
    std::string getDefaultNameSpriteHook();
    std::string getDefaultNameSpriteLine();
    std::string getDefaultNameSpriteFloat();
    std::string getDefaultNameSpriteMap();
    std::string getDefaultNameSpriteRod();
    std::string getDefaultNameSpriteLure();
    std::string getDefaultNameSpriteBook();
    /// "echo1.png".
    std::string getDefaultNameSpriteEcho();

    // --- Player profile and progression ------------------------------------------------------------------

    /// The current profile (borrowed; lives as long as the instance). Change it, then updateFisher.
    FisherRecord* getCurrentFisher() { return &fisher_; }
    /// Loads profile `id` into the current profile when it exists; returns the current profile's id.
    int getFisher(int id);
    /// Every profile (FisherRecord), in id order; owned by the caller.
    ListRecords getListFisher();
    /// Creates a profile with the starting tackle and money and makes it current; returns its id.
    int createFisher(const std::string& name);
    /// Writes every column of `record` to its row and asks the host for a backup; returns the record's
    /// id. A write that fails keeps the values in memory and is made again by the next write or close().
    int updateFisher(FisherRecord* record);
    /// updateFisher of the current profile.
    int updateFisher() { return updateFisher(&fisher_); }
    /// True while a profile write has failed and waits for the next write.
    bool isProfileWritePending() const { return profileWritePending_; }
    /// Adds a signed amount of gold (silver) and writes the profile; true.
    bool addGold(int amount);
    bool addSilver(int amount);
    /// Adds experience points, raising the level when they exceed the level's EXPERIENCE; true.
    bool addExperience(int points);
    /// Adds seconds of play to LEVEL_UP_TIME and writes the profile.
    void addLevelUpTime(float seconds);
    /// Stores the tutorial state and writes the profile.
    void setFisherTutorState(int state);
    /// Stores the vibration switch and writes the profile.
    void updateVibration(int on);
    /// Experience points that complete `level`.
    int getFisherLevelExperience(int level);
    /// The lowest level whose EXPERIENCE is at least `points` (0 when none is).
    int getMaxFisherLevel(int points);
    /// The level reached by `total` points counted from level 1 (1 for 0 or less).
    int getFisherLevelByFullScore(int total);

    // --- Tackle by kind (the eleven kinds of kTackleTables) --------------------------------------------

    /// Every item of `kind` with the player's ownership joined in, by level, owned before not owned, then
    /// id; records of the kind's type (baits and locations with their fish names appended to INFO). The
    /// list is owned by the caller.
    ListRecords getList(TackleKind kind);
    /// The equipped item's id of `kind` (-1 or 0 for none); -1 for kinds that have no equipped item.
    int getCurrentId(TackleKind kind) const;
    /// Fills `record` (of the kind's type, e.g. a RodRecord for TACKLE_ROD) with the equipped item, or for
    /// books the newest owned one; returns its COUNT, or 0 (record untouched) when there is none or the
    /// record is of another type.
    int getCurrent(TackleKind kind, ProductRecord& record);
    /// Buys item `id` of `kind`. Gold ignores the level (except for books, whose level range always
    /// holds); false when the item does not exist, the level does not allow it, the purse holds too little
    /// or (echo sounder, location) it is owned already. Books give their experience.
    bool buy(TackleKind kind, int id, Currency currency);
    /// Uses up one item `id`; returns how many are left.
    int spend(TackleKind kind, int id);
    /// Uses up one of the equipped item; when none is left the equipped id becomes -1. Returns how many
    /// are left (0 for kinds without an equipped item).
    int spendCurrent(TackleKind kind);
    /// Equips item `id` (no ownership test) and writes the profile; an echo sounder restarts (hook
    /// echoSelected). False for kinds without an equipped item.
    bool select(TackleKind kind, int id);
    /// Equips the owned item with the next higher id (wrapping to the lowest) and fills `record`; returns
    /// its COUNT, 0 (nothing changed) when none is owned.
    int selectNextOwned(TackleKind kind, ProductRecord& record);
    /// The picture of the kind's item 1 ("echo1.png" for echo sounders); empty when there is none.
    std::string getDefaultPicture(TackleKind kind);

    // --- Tackle purchases and consumption ----------------------------------------------------------------

    /// Set and read by the shop and the tackle box: an item list changed and must be rebuilt.
    void setChangedListItem(bool changed) { changedListItem_ = changed; }
    bool isChangedListItem() const { return changedListItem_; }

    /// Buy item `id`, paying in gold (`gold` true: no level test) or silver; false when the item does not
    /// exist, the level does not allow it, the balance is too low, or (echo sounder, location) it is
    /// owned already.
    bool buyRod(int id, bool gold);
    bool buyReel(int id, bool gold);
    bool buyLine(int id, bool gold);
    bool buyFloat(int id, bool gold);
    bool buyBoat(int id, bool gold);
    bool buyHook(int id, bool gold);
    bool buyBait(int id, bool gold);
    bool buyLure(int id, bool gold);
    bool buyEcho(int id, bool gold);
    bool buyLocation(int id, bool gold);
    /// Books need the level within FISHER_LEVEL .. FISHER_LEVEL_MAX for either currency and give their
    /// experience.
    bool buyBook(int id, bool gold);

    /// Use up one item `id` of a kind; returns how many are left.
    int spendRod(int id);
    int spendReel(int id);
    int spendLine(int id);
    int spendHook(int id);
    int spendFloat(int id);
    int spendBait(int id);
    int spendLure(int id);
    /// Use up one of the equipped item; when none is left the equipped id becomes -1. Returns how many
    /// are left.
    int spendCurrentRod();
    int spendCurrentReel();
    int spendCurrentLine();
    int spendCurrentHook();
    int spendCurrentFloat();
    int spendCurrentBait();
    int spendCurrentLure();

    /// Equip item `id` (no ownership test) and write the profile; true. selectEcho also restarts the
    /// echo sounder (hook echoSelected).
    bool selectRod(int id);
    bool selectReel(int id);
    bool selectLine(int id);
    bool selectHook(int id);
    bool selectFloat(int id);
    bool selectBait(int id);
    bool selectLure(int id);
    bool selectBoat(int id);
    bool selectLocation(int id);
    bool selectEcho(int id);

    /// Equip the owned item with the next higher id (wrapping to the lowest) and fill the record; returns
    /// its COUNT, 0 (nothing changed) when none is owned.
    int getNextCurrentHook(HookRecord& record);
    int getNextCurrentLine(LineRecord& record);
    int getNextCurrentBait(BaitRecord& record);

    // --- Fish bite selection -----------------------------------------------------------------------------

    /// Chooses the fish (or collection item) that takes the bait at the current location, with its
    /// weight, length and bait set; null when nothing can bite. The caller owns the record.
    std::unique_ptr<FishRecord> biteFish(EchoBonus bonus);
    /// Draws WEIGHT (grams) in the window of the player's level and computes SIZE. `attraction` in
    /// (0, 1) raises the floor; `heavy` raises it by 30 % of the range.
    void setFishWeight(FishRecord& fish, float attraction, bool heavy);
    /// The fish that can bite now, OCCURRENCE scaled by an effective lure; no draw, no collection items.
    std::vector<FishRecord> getPossibleFishes();
    /// True and `lure` filled when a lure is placed at the current location.
    bool getActiveLure(LureRecordLoc& lure);
    /// Places the equipped lure at the current location (replacing the one there) and uses one up.
    void setActiveLure();

    // --- Catch log, best fish and collections ------------------------------------------------------------

    /// Records a landed fish: the heaviest specimen of each species is kept with the tackle used.
    void addLogFish(int idFish, int weight, int size, int idBait);
    /// The logged weight of species `idFish` (0 when none).
    int getMaxMassOfCatchedFish(int idFish);
    /// The heaviest logged weight of any species (0 when none).
    int getMaxMassOfCatchedFish();
    /// Every species (BestFishRecord) with its best specimen, newest catch first, never caught last;
    /// owned by the caller.
    ListRecords getListBestFish();
    /// Changes an item's count by `change`; a change that would make it negative is ignored.
    void addLogCollectionItem(int idItem, int change);
    /// Count of every held collection item by item id.
    std::map<int, int> getCollectionItemsCounts();
    /// Every collection with its items; owned by the caller.
    ListCollections getListCollections();

    // --- Quests ------------------------------------------------------------------------------------------

    /// True when a quest is running (current quest id > 0).
    bool isOpenQuest();
    /// Starts quest `id` with its full count and makes it current.
    void createQuest(int id);
    /// Fills `quest` with the running quest.
    void readQuest(QuestRecord* quest);
    /// Counts one landed fish of species `idFish` for the running quest.
    void updateQuest(int idFish);
    /// Pays the reward (experience, gold, bonus item) and starts the next quest when the running one is
    /// complete.
    void completeQuest();
    /// Replaces the running quest with the next one (the first after the last).
    void nextQuest();
    /// Recreates the running quest when its progress row is missing, negative or of another quest.
    void repairQuestAfterBug();

    /// True when groundbait lies at the current location and is working now (its wait is over and its life
    /// is not); fills `lure` whenever there is one.
    bool isLureEffective(LureRecordLoc& lure);

  private:
    DataModel();

    std::string fishesInfo(const std::string& sql);
    std::string candidateQuery();
    double lureAttractionFor(int idLure, int idFish, bool& found);

    bool writeFisherRow(const FisherRecord& record);
    void requestBackup();
    // Checks the progress file before it is attached; a damaged one is moved aside and replaced by the
    // newest good backup. False when there is no usable file, so that the template is copied.
    bool prepareProgressFile();
    bool recoverProgressFile(const std::string& path);

    std::string contentAsset_;
    ConfigSystemRecord config_;
    FisherRecord fisher_;
    bool changedListItem_ = false;
    bool open_ = false;
    SqlDatabase db_;
    bool profileWritePending_ = false;

    static std::unique_ptr<DataModel> instance_;
    static int languageCode_;
};
