/*
 * Bridges the game and the host's game services in both directions. Outgoing calls go straight to
 * the host and return no result, apart from the advert query. Incoming callbacks either store the
 * sign-in state, which the query methods read, or translate a gift's table number into table and
 * column names and hand them to the gift requests. The callbacks must be installed before the host
 * can report anything through them.
 */
#include "game/services/GooglePlayGameServices.h"

#include "engine/base/Log.h"
#include "game/data/DataModel.h"
#include "game/services/GiftRequests.h"
#include "host/Host.h"

namespace {

// Written only by the host's sign-in report and by reset; asking to sign in or out does not change
// it.
int gSignInState = GooglePlayGameServices::kSignedOut;

// Ties a table number used by the game services to the names the gift requests look up.
struct GiftTable {
    int number;
    const char* table;
    const char* field;
};

// Entries are found by number, so their order is free. Each pair of names must also be known to
// the tackle table lookup in the gift requests, or the gift is logged and ignored there.
constexpr GiftTable kGiftTables[] = {
    {TABLE_BAIT, "FISHER_BAIT", "ID_BAIT"},    {TABLE_BOAT, "FISHER_BOAT", "ID_BOAT"},
    {TABLE_FLOAT, "FISHER_FLOAT", "ID_FLOAT"}, {TABLE_HOOK, "FISHER_HOOK", "ID_HOOK"},
    {TABLE_LINE, "FISHER_LINE", "ID_LINE"},    {TABLE_LURE, "FISHER_LURE", "ID_LURE"},
    {TABLE_REEL, "FISHER_REEL", "ID_REEL"},    {TABLE_ROD, "FISHER_ROD", "ID_ROD"},
};

// The pointer refers to the constant array and stays valid for the whole run. TABLE_NONE has no
// entry and gives null, like any unlisted number.
const GiftTable* findGiftTable(int number) {
    for (const GiftTable& entry : kGiftTables) {
        if (entry.number == number) {
            return &entry;
        }
    }
    return nullptr;
}

}  // namespace

// The slots take plain static functions, so no object has to be kept alive for the host.
void GooglePlayGameServices::installCallbacks() {
    auto& callbacks = host::nativeCallbacks();
    callbacks.reportSignInState = &native_ReportSignInState;
    callbacks.requestGiftAccepted = &native_RequestGiftAccepted;
    callbacks.requestGiftSent = &native_RequestGiftSent;
    callbacks.requestGiftAvaible = &native_RequestGiftAvaible;
}

// The state still reads as before when this returns. It moves on once the host calls
// native_ReportSignInState.
void GooglePlayGameServices::gameServicesSignIn() {
    engine::log("gameServicesSignIn");
    engine::log("gameServicesSignIn call jni:gameServicesSignIn");
    host::getHost().gameServicesSignIn();
}

void GooglePlayGameServices::gameServicesSignOut() {
    host::getHost().gameServicesSignOut();
}

void GooglePlayGameServices::showAchievements() {
    host::getHost().showAchievements();
}

void GooglePlayGameServices::showAllLeaderboards() {
    host::getHost().showAllLeaderboards();
}

void GooglePlayGameServices::showInbox() {
    host::getHost().showInbox();
}

void GooglePlayGameServices::showLeaderboard(int leaderboard) {
    host::getHost().showLeaderboard(leaderboard);
}

void GooglePlayGameServices::unlockAchievement(int achievement) {
    host::getHost().unlockAchievement(achievement);
}

void GooglePlayGameServices::updateLeaderboard(int leaderboard, int score) {
    host::getHost().updateLeaderboard(leaderboard, score);
}

void GooglePlayGameServices::updateAchievement(int achievement, int steps) {
    host::getHost().updateAchievement(achievement, steps);
}

// The table number goes out unchanged and is not checked against the gift tables here.
void GooglePlayGameServices::makeRequestGift(eTableID table, int id, const std::string& text) {
    host::getHost().makeRequestGift(table, id, text);
}

void GooglePlayGameServices::makeRequestWish(eTableID table, int id, const std::string& text) {
    host::getHost().makeRequestWish(table, id, text);
}

bool GooglePlayGameServices::isSignedIn() {
    return gSignInState == kSignedIn;
}

bool GooglePlayGameServices::isInProgress() {
    return gSignInState == kSignInInProgress;
}

int GooglePlayGameServices::getSignInState() {
    return gSignInState;
}

// The host is asked on each call and nothing is cached, so the answer can differ from one call to
// the next.
bool GooglePlayGameServices::isAdAvaible() {
    return host::getHost().isAdAvaible();
}

void GooglePlayGameServices::showAdInterstitial() {
    engine::log("GooglePlayGameServices::showAdInterstitial");
}

void GooglePlayGameServices::loadAdInterstitial() {
    engine::log("GooglePlayGameServices::loadAdInterstitial");
}

// The empty string is the signal for an unknown number that the gift callbacks test before going
// on.
std::string GooglePlayGameServices::getTableName(int table) {
    const GiftTable* entry = findGiftTable(table);
    return entry ? entry->table : "";
}

std::string GooglePlayGameServices::getFieldName(int table) {
    const GiftTable* entry = findGiftTable(table);
    return entry ? entry->field : "";
}

void GooglePlayGameServices::native_ReportSignInState(bool signedIn, bool inProgress) {
    // Progress is tested first, so a report with both flags true gives kSignInInProgress, and
    // isSignedIn stays false until a later report clears that flag.
    gSignInState = inProgress ? kSignInInProgress : signedIn ? kSignedIn : kSignedOut;
}

// For example, table 1 with id 7 becomes FISHER_BAIT and ID_BAIT, and bait 7 of the current fisher
// goes up by one. An unknown number is dropped without touching the data model.
void GooglePlayGameServices::native_RequestGiftAccepted(int table, int id) {
    const std::string name = getTableName(table);
    const std::string field = getFieldName(table);
    if (!name.empty() && !field.empty()) {
        GiftRequests::OnRequestGiftAccepted(*DataModel::getDataModel(), name, field, id);
    }
}

void GooglePlayGameServices::native_RequestGiftSent(int table, int id) {
    const std::string name = getTableName(table);
    const std::string field = getFieldName(table);
    if (!name.empty() && !field.empty()) {
        GiftRequests::OnRequestGiftSent(*DataModel::getDataModel(), name, field, id);
    }
}

int GooglePlayGameServices::native_RequestGiftAvaible(int table, int id, int n) {
    const std::string name = getTableName(table);
    const std::string field = getFieldName(table);
    // The host needs an answer, so an unknown table counts as not available.
    if (name.empty() || field.empty()) {
        return 0;
    }
    return GiftRequests::OnRequestGiftAvaible(*DataModel::getDataModel(), name, field, id, n);
}

// Only the state is reset; the callbacks stay connected.
void GooglePlayGameServices::reset() {
    gSignInState = kSignedOut;
}
