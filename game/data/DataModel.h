/*
 * Joins one database connection, the player profile and the components working on them into a
 * single object, and forwards calls to the component that does the work. The components hold
 * references to the same connection and profile, so a change made through one is what the others
 * read next. Control starts in getDataModel(), which creates the object and either opens the
 * databases or leaves that to the host's answer; calls that query data need the open state. It
 * includes the record headers as well, so users of the data need no other include.
 */
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/data/BaitRecord.h"
#include "game/data/BestFishRecord.h"
#include "game/data/BiteSelection.h"
#include "game/data/BoatRecord.h"
#include "game/data/BookRecord.h"
#include "game/data/Catalogue.h"
#include "game/data/CatchLog.h"
#include "game/data/CollectionData.h"
#include "game/data/CollectionItemRecord.h"
#include "game/data/ConfigSystemRecord.h"
#include "game/data/DataModelHooks.h"
#include "game/data/DataPaths.h"
#include "game/data/DataStore.h"
#include "game/data/EchoBonus.h"
#include "game/data/EchoRecord.h"
#include "game/data/FishRecord.h"
#include "game/data/FisherRecord.h"
#include "game/data/FloatRecord.h"
#include "game/data/HookRecord.h"
#include "game/data/Inventory.h"
#include "game/data/KeyValueStore.h"
#include "game/data/LineRecord.h"
#include "game/data/ListRecords.h"
#include "game/data/LocationRecord.h"
#include "game/data/LureRecord.h"
#include "game/data/LureRecordLoc.h"
#include "game/data/ProductRecord.h"
#include "game/data/Profile.h"
#include "game/data/QuestRecord.h"
#include "game/data/Quests.h"
#include "game/data/RecordColumns.h"
#include "game/data/ReelRecord.h"
#include "game/data/RodRecord.h"
#include "game/data/SqlDatabase.h"
#include "game/data/TackleRules.h"
#include "game/data/TackleTables.h"

/// The game's data: the content database (catalogues, main schema) with the progress database attached
/// as db2, and the current player profile. The only way to the databases; main thread only.
///
/// The work is done by its components, each reached through an accessor and documented in its own header:
///   store()      DataStore      files, open / close, backups, upgrade, configuration row
///   profile()    Profile        the FISHER row, purse, experience and level
///   keyValues()  KeyValueStore  small named values of the profile
///   catalogue()  Catalogue      fish of a location, fish names, weight texts, pictures
///   inventory()  Inventory      tackle of every kind: lists, equipped item, buy, spend, select
///   catchLog()   CatchLog       best catches and collection items
///   quests()     Quests         the running quest
///   bite()       BiteSelection  which fish takes the bait, groundbait
/// The calls below the accessors are the game's own names for the same operations, one line each.
///
/// Until open() has run (at once, or after the host answered a restore request) the object is closed and
/// the queries return nothing.
class DataModel {
  public:
    /// The one instance, created on first use; creating it asks the host to restore a progress file when
    /// there is none (tryToRestore) and opens the databases at once when there is one.
    static DataModel* getDataModel();
    /// Destroys the instance (closing the databases and requesting a backup); the next getDataModel()
    /// creates a new one.
    static void destroy();
    /// The hooks through which the data tells the scene and the services; they outlive the instance.
    static DataModelHooks& hooks() { return dataModelHooks(); }

    // The components hold references to db_, profile_ and each other inside this object. A copied
    // object would have components still working on the members of the first one.
    DataModel(const DataModel&) = delete;
    DataModel& operator=(const DataModel&) = delete;
    /// Closes the databases.
    ~DataModel();

    // --- The components (borrowed; they live as long as the instance) -----------------------------------
    DataStore& store() { return store_; }
    // Catalogue, CatchLog and BiteSelection keep a const reference to this same profile, so a
    // change made through it shows in their next call without telling them.
    Profile& profile() { return profile_; }
    KeyValueStore& keyValues() { return keyValues_; }
    Catalogue& catalogue() { return catalogue_; }
    // BiteSelection works on this same inventory: placing groundbait there lowers the stock seen
    // here.
    Inventory& inventory() { return inventory_; }
    CatchLog& catchLog() { return catchLog_; }
    Quests& quests() { return quests_; }
    // Bites depend on the equipped bait and hook, the location and the player's level, so finish
    // changes to these before asking for a fish.
    BiteSelection& bite() { return bite_; }
    /// The connection (content database with the progress database as db2). For the gift operations,
    /// which name only tables of kTackleTables.
    SqlDatabase& getDatabase() { return db_; }

    // clang-format off
    // --- Life cycle (DataStore) -------------------------------------------------------------------------
    static void setLanguageCode(int code) { DataStore::setLanguageCode(code); }
    // The language and path functions are static and can be called before an instance exists.
    // Calling them does not create one, unlike going through getDataModel().
    static int getLanguageCode() { return DataStore::getLanguageCode(); }
    static const char* getContentAssetForLanguage(int code) { return DataStore::getContentAssetForLanguage(code); }
    // getDataModel() hands this to the host as its path callback, which may be called after
    // destroy(); being static, it needs no live object.
    static std::string GetSecondDBPath() { return DataStore::GetSecondDBPath(); }
    // The result decides who opens the databases: on true getDataModel() calls open() at once, on
    // false the object stays closed until the host reports success or failure of the restore, and
    // either answer calls open().
    bool tryToRestore() { return store_.tryToRestore(); }
    void open() { store_.open(); }
    void ForceFinishRestore() { store_.ForceFinishRestore(); }
    // The destructor calls store_.close() again, so after an explicit close it runs a second time;
    // it has to stay harmless when nothing is open.
    void close() { store_.close(); }
    // A pointer from getDataModel() does not mean that the data is ready: while a restore request
    // is waiting, the object exists but is closed. Check this before relying on query results in
    // early frames.
    bool isOpen() const { return store_.isOpen(); }
    void createDB(bool secondExists) { store_.createDB(secondExists); }
    void checkFisherTableField() { store_.checkFisherTableField(); }
    void init() { store_.init(); }
    int initConfig() { return store_.initConfig(); }
    int createConfigSystem(const std::string& version, int idFisher) { return store_.createConfigSystem(version, idFisher); }
    int getConfigSystem(int id) { return store_.getConfigSystem(id); }
    ListRecords getListConfigSystem() { return store_.getListConfigSystem(); }
    // Returned by reference, so copy the record if it is needed after destroy().
    const ConfigSystemRecord& getConfigSystemRecord() const { return store_.getConfigSystemRecord(); }
    void createTable_FISHER_KEYVALUE() { store_.createTable_FISHER_KEYVALUE(); }
    void createTable_FISHER_BOOK() { store_.createTable_FISHER_BOOK(); }
    void createTable_LOC_LURE() { store_.createTable_LOC_LURE(); }
    void createTable_FISHER_ECHO() { store_.createTable_FISHER_ECHO(); }
    const std::string& getContentAssetPath() const { return store_.getContentAssetPath(); }

    // --- Key-value store (KeyValueStore) ------------------------------------------------------------------
    void setValueForKey(const std::string& key, const std::string& value) { keyValues_.setValueForKey(key, value); }
    // The getters take no fallback and have no found flag, so the value returned is all a caller
    // learns about a missing key. Store a separate marker where a missing value and a stored 0 or
    // false must be told apart.
    std::string getValueForKey(const std::string& key) { return keyValues_.getValueForKey(key); }
    void setIntForKey(const std::string& key, int value) { keyValues_.setIntForKey(key, value); }
    int getIntForKey(const std::string& key) { return keyValues_.getIntForKey(key); }
    void setFloatForKey(const std::string& key, float value) { keyValues_.setFloatForKey(key, value); }
    float getFloatForKey(const std::string& key) { return keyValues_.getFloatForKey(key); }
    void setBoolForKey(const std::string& key, bool value) { keyValues_.setBoolForKey(key, value); }
    bool getBoolForKey(const std::string& key) { return keyValues_.getBoolForKey(key); }

    // --- Record filling (RecordColumns.h) -------------------------------------------------------------------
    void fillProductRecord(const SqlQuery& query, ProductRecord& record) { fillRecord(query, record); }
    // The parameter type picks the fillRecord overload at compile time. Passing a RodRecord to
    // fillProductRecord therefore reads it as a plain ProductRecord and not as a rod, so use the
    // function of the record's own class.
    void fillRodRecord(const SqlQuery& query, RodRecord& record) { fillRecord(query, record); }
    void fillReelRecord(const SqlQuery& query, ReelRecord& record) { fillRecord(query, record); }
    void fillHookRecord(const SqlQuery& query, HookRecord& record) { fillRecord(query, record); }
    void fillFloatRecord(const SqlQuery& query, FloatRecord& record) { fillRecord(query, record); }
    void fillLineRecord(const SqlQuery& query, LineRecord& record) { fillRecord(query, record); }
    void fillBaitRecord(const SqlQuery& query, BaitRecord& record) { fillRecord(query, record); }
    void fillLureRecord(const SqlQuery& query, LureRecord& record) { fillRecord(query, record); }
    void fillEchoRecord(const SqlQuery& query, EchoRecord& record) { fillRecord(query, record); }
    void fillBookRecord(const SqlQuery& query, BookRecord& record) { fillRecord(query, record); }
    void fillBoatRecord(const SqlQuery& query, BoatRecord& record) { fillRecord(query, record); }
    void fillLocationRecord(const SqlQuery& query, LocationRecord& record) { fillRecord(query, record); }
    void fillFishRecord(const SqlQuery& query, FishRecord& record) { fillRecord(query, record); }
    // CollectionItemRecord derives from FishRecord, so fillFishRecord would accept it too, but
    // through the overload for fish, which does not know collection and chance.
    void fillCollectionItemRecord(const SqlQuery& query, CollectionItemRecord& record) { fillRecord(query, record); }
    void fillBestFishRecord(const SqlQuery& query, BestFishRecord& record) { fillRecord(query, record); }
    void fillConfigSystemRecord(const SqlQuery& query, ConfigSystemRecord& record) { fillRecord(query, record); }
    void fillFisherRecord(const SqlQuery& query, FisherRecord& record) { fillRecord(query, record); }

    // --- Catalogue ------------------------------------------------------------------------------------------
    ListRecords getListFishInLocation(int idLoc) { return catalogue_.getListFishInLocation(idLoc); }
    std::string getLocationFishesInfo(int idLoc) { return catalogue_.getLocationFishesInfo(idLoc); }
    std::string getBaitFishesInfo(int idBait) { return catalogue_.getBaitFishesInfo(idBait); }
    std::string makeWeightInfo(int grams) { return catalogue_.makeWeightInfo(grams); }
    std::string getFishImgFileName(int idFish) { return catalogue_.getFishImgFileName(idFish); }
    std::string getDefaultNameSprite(const std::string& table) { return catalogue_.getDefaultNameSprite(table); }
    // Asks the catalogue by table name, as "MAP" is one of the names it accepts; this reads the
    // picture of the row with ID_MAP = 1. The pictures of the tackle kinds below are asked from
    // the inventory by kind.
    std::string getDefaultNameSpriteMap() { return catalogue_.getDefaultNameSprite("MAP"); }

    // --- Tackle of each kind (Inventory, keyed by TackleKind) ------------------------------------------------
    ListRecords getListRod() { return inventory_.getList(TACKLE_ROD); }
    ListRecords getListReel() { return inventory_.getList(TACKLE_REEL); }
    ListRecords getListLine() { return inventory_.getList(TACKLE_LINE); }
    ListRecords getListHook() { return inventory_.getList(TACKLE_HOOK); }
    ListRecords getListFloat() { return inventory_.getList(TACKLE_FLOAT); }
    ListRecords getListBait() { return inventory_.getList(TACKLE_BAIT); }
    ListRecords getListLure() { return inventory_.getList(TACKLE_LURE); }
    ListRecords getListBoat() { return inventory_.getList(TACKLE_BOAT); }
    ListRecords getListEcho() { return inventory_.getList(TACKLE_ECHO); }
    ListRecords getListBook() { return inventory_.getList(TACKLE_BOOK); }
    ListRecords getListLocation() { return inventory_.getList(TACKLE_LOCATION); }

    // Each of these functions ties one kind to its record class, so a caller cannot ask for a reel
    // and pass a RodRecord. Keep both in step when a kind is added.
    int getCurrentRod(RodRecord& record) { return inventory_.getCurrent(TACKLE_ROD, record); }
    int getCurrentReel(ReelRecord& record) { return inventory_.getCurrent(TACKLE_REEL, record); }
    int getCurrentLine(LineRecord& record) { return inventory_.getCurrent(TACKLE_LINE, record); }
    int getCurrentHook(HookRecord& record) { return inventory_.getCurrent(TACKLE_HOOK, record); }
    int getCurrentFloat(FloatRecord& record) { return inventory_.getCurrent(TACKLE_FLOAT, record); }
    int getCurrentBait(BaitRecord& record) { return inventory_.getCurrent(TACKLE_BAIT, record); }
    int getCurrentLure(LureRecord& record) { return inventory_.getCurrent(TACKLE_LURE, record); }
    int getCurrentBoat(BoatRecord& record) { return inventory_.getCurrent(TACKLE_BOAT, record); }
    int getCurrentEcho(EchoRecord& record) { return inventory_.getCurrent(TACKLE_ECHO, record); }
    int getCurrentLocation(LocationRecord& record) { return inventory_.getCurrent(TACKLE_LOCATION, record); }
    // Books are read through the same getCurrent call as the equipped tackle, with TACKLE_BOOK as
    // the kind. There is no selectBook to change which one that is.
    int getLastBook(BookRecord& record) { return inventory_.getCurrent(TACKLE_BOOK, record); }

    std::string getDefaultNameSpriteBoat() { return inventory_.getDefaultPicture(TACKLE_BOAT); }
    std::string getDefaultNameSpriteReel() { return inventory_.getDefaultPicture(TACKLE_REEL); }
    std::string getDefaultNameSpriteBait() { return inventory_.getDefaultPicture(TACKLE_BAIT); }
    std::string getDefaultNameSpriteHook() { return inventory_.getDefaultPicture(TACKLE_HOOK); }
    std::string getDefaultNameSpriteLine() { return inventory_.getDefaultPicture(TACKLE_LINE); }
    std::string getDefaultNameSpriteFloat() { return inventory_.getDefaultPicture(TACKLE_FLOAT); }
    std::string getDefaultNameSpriteRod() { return inventory_.getDefaultPicture(TACKLE_ROD); }
    std::string getDefaultNameSpriteLure() { return inventory_.getDefaultPicture(TACKLE_LURE); }
    std::string getDefaultNameSpriteBook() { return inventory_.getDefaultPicture(TACKLE_BOOK); }
    std::string getDefaultNameSpriteEcho() { return inventory_.getDefaultPicture(TACKLE_ECHO); }

    // One flag serves all kinds: the setter takes no kind, so a reader learns that some list
    // changed but not which one.
    void setChangedListItem(bool changed) { inventory_.setChangedListItem(changed); }
    // Asking is separate from resetting; code that has handled the change clears it with
    // setChangedListItem(false).
    bool isChangedListItem() const { return inventory_.isChangedListItem(); }

    /// `gold` true pays in gold (Currency::GOLD), false in silver.
    bool buyRod(int id, bool gold) { return inventory_.buy(TACKLE_ROD, id, currencyOf(gold)); }
    // The flag is turned into a currency first: buyReel(4, true) becomes buy(TACKLE_REEL, 4,
    // Currency::GOLD), and with false the last argument is Currency::SILVER.
    bool buyReel(int id, bool gold) { return inventory_.buy(TACKLE_REEL, id, currencyOf(gold)); }
    bool buyLine(int id, bool gold) { return inventory_.buy(TACKLE_LINE, id, currencyOf(gold)); }
    bool buyFloat(int id, bool gold) { return inventory_.buy(TACKLE_FLOAT, id, currencyOf(gold)); }
    bool buyBoat(int id, bool gold) { return inventory_.buy(TACKLE_BOAT, id, currencyOf(gold)); }
    bool buyHook(int id, bool gold) { return inventory_.buy(TACKLE_HOOK, id, currencyOf(gold)); }
    bool buyBait(int id, bool gold) { return inventory_.buy(TACKLE_BAIT, id, currencyOf(gold)); }
    bool buyLure(int id, bool gold) { return inventory_.buy(TACKLE_LURE, id, currencyOf(gold)); }
    bool buyEcho(int id, bool gold) { return inventory_.buy(TACKLE_ECHO, id, currencyOf(gold)); }
    bool buyLocation(int id, bool gold) { return inventory_.buy(TACKLE_LOCATION, id, currencyOf(gold)); }
    // A BookRecord accepts a level range with both ends included: with fisherLevel 3 and
    // fisherLevelMax 5, levels 3 to 5 pass and 6 does not. Unlike other tackle, a book can thus
    // become too low for the player.
    bool buyBook(int id, bool gold) { return inventory_.buy(TACKLE_BOOK, id, currencyOf(gold)); }

    // These take the id of the item to use up, whatever is equipped. Boats, echo sounders, books
    // and locations have no such function here.
    int spendRod(int id) { return inventory_.spend(TACKLE_ROD, id); }
    int spendReel(int id) { return inventory_.spend(TACKLE_REEL, id); }
    int spendLine(int id) { return inventory_.spend(TACKLE_LINE, id); }
    int spendHook(int id) { return inventory_.spend(TACKLE_HOOK, id); }
    int spendFloat(int id) { return inventory_.spend(TACKLE_FLOAT, id); }
    int spendBait(int id) { return inventory_.spend(TACKLE_BAIT, id); }
    int spendLure(int id) { return inventory_.spend(TACKLE_LURE, id); }
    // These work on the item equipped at the time of the call. If the player may have changed gear
    // since the event, keep the id from then and use the form with an id.
    int spendCurrentRod() { return inventory_.spendCurrent(TACKLE_ROD); }
    int spendCurrentReel() { return inventory_.spendCurrent(TACKLE_REEL); }
    int spendCurrentLine() { return inventory_.spendCurrent(TACKLE_LINE); }
    int spendCurrentHook() { return inventory_.spendCurrent(TACKLE_HOOK); }
    int spendCurrentFloat() { return inventory_.spendCurrent(TACKLE_FLOAT); }
    int spendCurrentBait() { return inventory_.spendCurrent(TACKLE_BAIT); }
    // setActiveLure() already uses up the lure it places; calling this after it would take a
    // second one.
    int spendCurrentLure() { return inventory_.spendCurrent(TACKLE_LURE); }

    // CatchLog writes the equipped ids of the profile into a new record, so a selection made
    // between landing and logging a fish would show up in the log as the tackle used.
    bool selectRod(int id) { return inventory_.select(TACKLE_ROD, id); }
    bool selectReel(int id) { return inventory_.select(TACKLE_REEL, id); }
    bool selectLine(int id) { return inventory_.select(TACKLE_LINE, id); }
    bool selectHook(int id) { return inventory_.select(TACKLE_HOOK, id); }
    bool selectFloat(int id) { return inventory_.select(TACKLE_FLOAT, id); }
    bool selectBait(int id) { return inventory_.select(TACKLE_BAIT, id); }
    bool selectLure(int id) { return inventory_.select(TACKLE_LURE, id); }
    bool selectBoat(int id) { return inventory_.select(TACKLE_BOAT, id); }
    // The location also sets where groundbait is placed and looked for and which fish can bite, so
    // results fetched before the change no longer apply.
    bool selectLocation(int id) { return inventory_.select(TACKLE_LOCATION, id); }
    bool selectEcho(int id) { return inventory_.select(TACKLE_ECHO, id); }

    // Despite the name this is not a plain read: it calls selectNextOwned, which changes the
    // equipped item and fills the record. Use getCurrentHook to look without changing anything.
    // Only hooks, lines and baits have this step.
    int getNextCurrentHook(HookRecord& record) { return inventory_.selectNextOwned(TACKLE_HOOK, record); }
    int getNextCurrentLine(LineRecord& record) { return inventory_.selectNextOwned(TACKLE_LINE, record); }
    int getNextCurrentBait(BaitRecord& record) { return inventory_.selectNextOwned(TACKLE_BAIT, record); }

    // --- Player profile and progression (Profile) -------------------------------------------------------------
    FisherRecord* getCurrentFisher() { return profile_.getCurrentFisher(); }
    // The result is an int, not a record; the profile's data is reached through
    // getCurrentFisher().
    int getFisher(int id) { return profile_.getFisher(id); }
    ListRecords getListFisher() { return profile_.getListFisher(); }
    int createFisher(const std::string& name) { return profile_.createFisher(name); }
    int updateFisher(FisherRecord* record) { return profile_.updateFisher(record); }
    // This overload takes no record and works on the profile's own one, while the overload above
    // takes the record from the caller.
    int updateFisher() { return profile_.updateFisher(); }
    bool isProfileWritePending() const { return profile_.isProfileWritePending(); }
    bool addGold(int amount) { return profile_.addGold(amount); }
    bool addSilver(int amount) { return profile_.addSilver(amount); }
    bool addExperience(int points) { return profile_.addExperience(points); }
    void addLevelUpTime(float seconds) { profile_.addLevelUpTime(seconds); }
    void setFisherTutorState(int state) { profile_.setFisherTutorState(state); }
    void updateVibration(int on) { profile_.updateVibration(on); }
    // This goes from a level to experience points, while the next two go from points to a level.
    // All of them take and return int, so the compiler does not notice a level passed where points
    // are expected.
    int getFisherLevelExperience(int level) { return profile_.getFisherLevelExperience(level); }
    int getMaxFisherLevel(int points) { return profile_.getMaxFisherLevel(points); }
    int getFisherLevelByFullScore(int total) { return profile_.getFisherLevelByFullScore(total); }

    // --- Fish bite selection (BiteSelection) -------------------------------------------------------------------
    std::unique_ptr<FishRecord> biteFish(EchoBonus bonus) { return bite_.biteFish(bonus); }
    // The drawn weight and the computed size are written into the given record, so a second call
    // draws again and replaces the first result. Show or log the fish only after the last call.
    void setFishWeight(FishRecord& fish, float attraction, bool heavy) { bite_.setFishWeight(fish, attraction, heavy); }
    // The records are held by value, which works because collection items are left out: a
    // CollectionItemRecord copied into this vector would be cut down to its FishRecord part and
    // lose collection and chance.
    std::vector<FishRecord> getPossibleFishes() { return bite_.getPossibleFishes(); }
    bool getActiveLure(LureRecordLoc& lure) { return bite_.getActiveLure(lure); }
    void setActiveLure() { bite_.setActiveLure(); }
    // False has two meanings: no groundbait here, or groundbait that is still waiting or used up.
    // Use getActiveLure() to find out whether some is placed at all.
    bool isLureEffective(LureRecordLoc& lure) { return bite_.isLureEffective(lure); }

    // --- Catch log, best fish and collections (CatchLog) -------------------------------------------------------
    void addLogFish(int idFish, int weight, int size, int idBait) { catchLog_.addLogFish(idFish, weight, size, idBait); }
    // With an id this looks at one species, and the overload without arguments at all species of
    // the current player.
    int getMaxMassOfCatchedFish(int idFish) { return catchLog_.getMaxMassOfCatchedFish(idFish); }
    int getMaxMassOfCatchedFish() { return catchLog_.getMaxMassOfCatchedFish(); }
    ListRecords getListBestFish() { return catchLog_.getListBestFish(); }
    // A change that would go below zero is dropped without a report. Before trading a set, check
    // that getCollectionItemsCounts() shows at least 1 of each item, then pass -1 for each.
    void addLogCollectionItem(int idItem, int change) { catchLog_.addLogCollectionItem(idItem, change); }
    // An item never found has no entry, so look it up with find() or operator[]; at() would throw
    // for it.
    std::map<int, int> getCollectionItemsCounts() { return catchLog_.getCollectionItemsCounts(); }
    // The list holds unique_ptr elements, so it can be moved but not copied, and pointers to its
    // collections end with it.
    ListCollections getListCollections() { return catchLog_.getListCollections(); }

    // --- Quests (Quests) ------------------------------------------------------------------------------------
    bool isOpenQuest() { return quests_.isOpenQuest(); }
    void createQuest(int id) { quests_.createQuest(id); }
    void readQuest(QuestRecord* quest) { quests_.readQuest(quest); }
    // Logging a catch does not reach the quest, because CatchLog holds no reference to quests_. A
    // landed fish that should count for both needs addLogFish and this call.
    void updateQuest(int idFish) { quests_.updateQuest(idFish); }
    void completeQuest() { quests_.completeQuest(); }
    void nextQuest() { quests_.nextQuest(); }
    void repairQuestAfterBug() { quests_.repairQuestAfterBug(); }
    // clang-format on

  private:
    // Private, so that getDataModel() stays the only place that creates the object. It opens
    // nothing: getDataModel() stores the pointer first and opens afterwards, so code run by open()
    // that asks for the instance finds this one and does not create another.
    DataModel();
    static Currency currencyOf(bool gold) { return gold ? Currency::GOLD : Currency::SILVER; }

    // Declared in the order they depend on each other: each component borrows only those above it.
    SqlDatabase db_;
    // Members are built from top to bottom and destroyed from bottom to top, so db_ is ready
    // before the profile borrows it and is still there when the profile goes away.
    Profile profile_{db_};
    KeyValueStore keyValues_{db_, profile_};
    Catalogue catalogue_{db_, profile_};
    // Takes the catalogue as well, so it must stay below catalogue_; moved above it, the
    // constructor would receive a reference to an object not yet built.
    Inventory inventory_{db_, profile_, catalogue_};
    CatchLog catchLog_{db_, profile_};
    Quests quests_{db_, profile_};
    BiteSelection bite_{db_, profile_, inventory_};
    // Last, because it borrows the quests and the key-value store besides the profile. The
    // destructor's body closes it while all members are still alive, so closing can still use
    // them.
    DataStore store_{db_, profile_, quests_, keyValues_};

    // destroy() resets this pointer, which becomes null before the old object is deleted. Code
    // that runs during destruction must therefore not call getDataModel(): it would find null and
    // create a second instance.
    static std::unique_ptr<DataModel> instance_;
};
