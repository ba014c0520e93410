/*
 * Holds the list and title behind the records screen and handles its game-services buttons, while
 * opening and closing are passed on to the screen class. Loading depends on the current kind, and
 * the leaderboard and achievement buttons go through sign-in first when it is needed.
 */
#include "game/records/LayerRecords.h"

#include "engine/base/Log.h"
#include "game/data/DataModel.h"
#include "game/records/LayerVRecords.h"
#include "game/services/GooglePlayGameServices.h"
#include "game/shell/Lang.h"
#include "game/shell/TarvoSound.h"

LayerRecords* LayerRecords::instance_ = nullptr;

bool LayerRecords::showRecords(eRecords kind) {
    return LayerVRecords::showRecords(kind);
}

void LayerRecords::closeRecords() {
    LayerVRecords::closeRecords();
}

LayerRecords* LayerRecords::getInstance() {
    return instance_;
}

LayerRecords::~LayerRecords() {
    // A layer that is destroyed after another has become the instance must not clear the newer
    // one's pointer.
    if (instance_ == this) {
        instance_ = nullptr;
    }
}

bool LayerRecords::loadCurrentListRecords() {
    // Cleared before the kind is checked, so a failed load leaves an empty list, though the title
    // keeps its former text.
    list_.clear();
    if (kind_ != RECORDS_BEST_FISH) {
        engine::log("LayerRecords: no such list:%d", static_cast<int>(kind_));
        return false;
    }
    list_ = DataModel::getDataModel()->getListBestFish();
    title_ = Lang::getStrUtf8(kTextBestFish);
    return true;
}

void LayerRecords::onButtonGooglePlusSignIn(engine::Ref*) {
    TarvoSound::play_effect(EFFECT_TAP, false);
    GooglePlayGameServices::gameServicesSignIn();
}

void LayerRecords::onButtonGooglePlusSignOut(engine::Ref*) {
    TarvoSound::play_effect(EFFECT_TAP, false);
    GooglePlayGameServices::gameServicesSignOut();
}

void LayerRecords::onButtonGooglePlusLeaderboards(engine::Ref*) {
    TarvoSound::play_effect(EFFECT_TAP, false);
    if (!GooglePlayGameServices::isSignedIn()) {
        GooglePlayGameServices::gameServicesSignIn();
    }
    // The state is asked again after the sign-in call; if the player is still not signed in, this
    // press opens nothing.
    if (GooglePlayGameServices::isSignedIn()) {
        GooglePlayGameServices::showAllLeaderboards();
    }
}

void LayerRecords::onButtonGooglePlusAchievements(engine::Ref*) {
    TarvoSound::play_effect(EFFECT_TAP, false);
    if (!GooglePlayGameServices::isSignedIn()) {
        GooglePlayGameServices::gameServicesSignIn();
    }
    if (GooglePlayGameServices::isSignedIn()) {
        GooglePlayGameServices::showAchievements();
    }
}
