/*
 * Paces the rewarded video with a counter of frame seconds: update fills it, isRewardedAvailable
 * compares it with the interval and showOffers empties it. Payment runs separately: checkReward
 * asks the host for a count of rewards and credits the purse through DataModel.
 */
#include "game/services/TarvoAdsManager.h"

#include <memory>

#include "game/data/DataModel.h"
#include "host/Host.h"

namespace {

std::unique_ptr<TarvoAdsManager>& instanceSlot() {
    static std::unique_ptr<TarvoAdsManager> instance;
    return instance;
}

}  // namespace

TarvoAdsManager* TarvoAdsManager::getInstance() {
    auto& slot = instanceSlot();
    if (!slot) {
        slot.reset(new TarvoAdsManager());
    }
    return slot.get();
}

void TarvoAdsManager::destroyInstance() {
    instanceSlot().reset();
}

TarvoAdsManager::~TarvoAdsManager() = default;

void TarvoAdsManager::update(float dt) {
    counter_ += dt;
}

bool TarvoAdsManager::isRewardedAvailable() const {
    return counter_ >= kOfferInterval && host::getHost().isRewardedReady();
}

void TarvoAdsManager::showOffers() {
    // The counter restarts before the host is asked, so a call that finds no video ready also
    // begins a full new wait.
    counter_ = 0.0f;
    host::Host& host = host::getHost();
    if (host.isRewardedReady()) {
        host.showRewarded();
    }
}

std::pair<int, int> TarvoAdsManager::checkReward() {
    const int rewards = host::getHost().getRewardCountIfAvailable();
    // Zero and negative counts end here, so this method never lowers the purse.
    if (rewards <= 0) {
        return {0, 0};
    }
    // Crediting the purse writes the profile, which also refreshes the purse display (hook purseChanged).
    DataModel* data = DataModel::getDataModel();
    data->addGold(rewards);
    data->addSilver(10 * rewards);
    return {rewards, 10 * rewards};
}
