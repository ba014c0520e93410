/*
 * Holds the records of one shop category and carries out buying, selecting, gifting and wishing on
 * them. setUpList picks the category, and loadCurrentListRecords then takes a snapshot of records,
 * level and money from which cellDataAt fills the cells. Purchases are judged against the live
 * profile instead. A successful buy or select goes through changed, which schedules a refresh and
 * tells the listener; until that refresh runs, further buys and selections are refused. What
 * differs between categories comes from the ShopCategory row, through member pointers.
 */
#include "game/shop/LayerShopList.h"

#include <utility>

#include "engine/base/Log.h"
#include "game/data/DataModel.h"
#include "game/services/Analytics.h"
#include "game/services/GooglePlayGameServices.h"
#include "game/shell/Lang.h"
#include "game/shop/ShopCategory.h"

int LayerShopList::currentFisherLevel = 1;
bool LayerShopList::locationUpdated = false;
LayerShopList* LayerShopList::instance_ = nullptr;

LayerShopList* LayerShopList::getInstance() {
    return instance_;
}

void LayerShopList::setUpList(eShopList category, ShopListener listener) {
    category_ = category;
    shopListener_ = std::move(listener);
    locationUpdated = false;
    instance_ = this;
}

LayerShopList::~LayerShopList() {
    // A newer list may have registered itself in setUpList by now; destroying the older one must
    // not clear that entry.
    if (instance_ == this) {
        instance_ = nullptr;
    }
}

bool LayerShopList::loadCurrentListRecords() {
    // Cleared first, so an unknown category leaves an empty list and no current item, although
    // level and money are already updated.
    records_.clear();
    currentItemId_ = -1;
    DataModel& data = *DataModel::getDataModel();
    const FisherRecord& fisher = *data.getCurrentFisher();
    currentFisherLevel = fisher.idFisherLevel;
    gold_ = fisher.gold;
    silver_ = fisher.silver;
    const ShopCategory* row = shopCategory(category_);
    if (row == nullptr) {
        engine::log("LayerShopList: no such category:%d", static_cast<int>(category_));
        return false;
    }
    records_ = (data.*row->list)();
    title_ = Lang::getStrUtf8(row->titleId);
    // Categories without a current item have no member pointer here, and currentItemId_ stays -1.
    if (row->current != nullptr) {
        currentItemId_ = fisher.*row->current;
    }
    fishMaxWeights_.clear();
    if (isRigCategory(category_)) {
        rigLimits_ = equippedRigLimits(data);
        fishMaxWeights_ = locationMaxWeights(data, fisher.idLoc);
    }
    data.setChangedListItem(false);
    return true;
}

eShopList LayerShopList::prevList() const {
    return prevShopList(category_);
}

eShopList LayerShopList::nextList() const {
    return nextShopList(category_);
}

ShopCellData LayerShopList::cellDataAt(std::size_t index, bool expanded) const {
    const auto* record = dynamic_cast<const ProductRecord*>(records_.get(index));
    if (record == nullptr) {
        return ShopCellData{};
    }
    const ShopPlayerState player{currentFisherLevel, gold_, silver_, currentItemId_};
    ShopCellData cell = makeShopCellData(*record, category_, static_cast<int>(index), expanded, player);
    // The readout shows the rig as it would be with this item in place of the equipped one of its
    // category. It works on the value withRigItem returns, so rigLimits_ keeps describing the real
    // rig.
    if (expanded && isRigCategory(category_)) {
        cell.rigReadout = rigReadoutText(
            readRig(withRigItem(rigLimits_, category_, rigItemLimit(*record)), fishMaxWeights_));
    }
    return cell;
}

// The pointer is borrowed from records_ and must not be kept across loadCurrentListRecords, which
// clears them.
const ProductRecord* LayerShopList::findRecord(int id) const {
    for (const auto& record : records_) {
        const auto* product = dynamic_cast<const ProductRecord*>(record.get());
        if (product != nullptr && product->getId() == id) {
            return product;
        }
    }
    return nullptr;
}

// Level and money are read fresh, while the current item is the one from the last load. If the
// list was loaded with 100 gold and 80 have been spent since, the next purchase is judged with 20.
ShopPlayerState LayerShopList::livePlayer() const {
    const FisherRecord& fisher = *DataModel::getDataModel()->getCurrentFisher();
    return {fisher.idFisherLevel, fisher.gold, fisher.silver, currentItemId_};
}

bool LayerShopList::tryBuy(int id, bool gold) {
    const ShopCategory* row = shopCategory(category_);
    const ProductRecord* record = findRecord(id);
    // While a refresh is pending, records_ still dates from before the last change, so a quick
    // second tap is turned away.
    if (row == nullptr || record == nullptr || refreshPending_) {
        return false;
    }
    // Only what the row offers: its currency, unlocked, affordable, and not a second unique item. The
    // game data would sell a locked item for gold; the shop never does.
    const ShopCellData cell = makeShopCellData(*record, category_, 0, false, livePlayer());
    // The requested currency must match the cell's first button: asking for gold on an item
    // offered for silver is refused.
    const ShopCellData::eShopButton kind = gold ? ShopCellData::BUTTON_GOLD : ShopCellData::BUTTON_SILVER;
    if (cell.firstButton != kind || cell.notEnough) {
        return false;
    }
    // Logged once the checks have passed but before the result of the buy is known. The level is
    // part of the event name, so level 7 appends "7".
    gaLogEvent(GA_ITEM_BUY_ + std::to_string(currentFisherLevel), gaGetCathegoryName(category_),
               std::to_string(id), 0);
    if (category_ == SHOP_ECHO) {
        gaLogEvent(GA_ECHO, GA_BUY, std::to_string(id), 0);
    }
    return (DataModel::getDataModel()->*row->buy)(id, gold);
}

bool LayerShopList::trySelect(int id, bool justBought) {
    const ShopCategory* row = shopCategory(category_);
    const ProductRecord* record = findRecord(id);
    if (row == nullptr || row->select == nullptr || record == nullptr || (refreshPending_ && !justBought)) {
        return false;
    }
    // Straight after a purchase the loaded record may still show a count of 0, so justBought skips
    // the ownership test. The level test applies in both cases.
    if ((record->count < 1 && !justBought) || !record->checkFisherLevel(livePlayer().level)) {
        return false;
    }
    (DataModel::getDataModel()->*row->select)(id);
    if (category_ == SHOP_LOCATION) {
        // Stays set until the next setUpList.
        locationUpdated = true;
    }
    return true;
}

void LayerShopList::changed() {
    requestRefresh();
    if (shopListener_.tackleChanged) {
        shopListener_.tackleChanged();
    }
}

bool LayerShopList::buyItem(int id, bool gold) {
    if (!tryBuy(id, gold)) {
        return false;
    }
    changed();
    return true;
}

bool LayerShopList::selectItem(int id) {
    if (!trySelect(id, false)) {
        return false;
    }
    changed();
    return true;
}

void LayerShopList::onCellBuy(int id, bool gold) {
    if (!tryBuy(id, gold)) {
        return;
    }
    // Equips what was just bought. The result is ignored because some categories cannot be
    // selected and the purchase stands anyway. One changed call afterwards covers both steps,
    // whereas buyItem buys without equipping.
    trySelect(id, true);
    changed();
}

void LayerShopList::onCellSelect(int id) {
    selectItem(id);
}

void LayerShopList::onCellGift(int id, const std::string& name) {
    giftItem(id, name);
}

void LayerShopList::onCellWish(int id, const std::string& name) {
    wishItem(id, name);
}

void LayerShopList::giftItem(int id, const std::string& name) {
    const int table = getTableID_fromShopListID(category_);
    if (table == -1) {
        return;
    }
    if (!GooglePlayGameServices::isSignedIn()) {
        GooglePlayGameServices::gameServicesSignIn();
    }
    // Asked again after the sign-in call: if the player is not signed in by the time it returns,
    // the request is dropped, not queued.
    if (GooglePlayGameServices::isSignedIn()) {
        GooglePlayGameServices::makeRequestGift(static_cast<eTableID>(table), id, name);
    }
}

void LayerShopList::wishItem(int id, const std::string& name) {
    const int table = getTableID_fromShopListID(category_);
    if (table == -1) {
        return;
    }
    if (!GooglePlayGameServices::isSignedIn()) {
        GooglePlayGameServices::gameServicesSignIn();
    }
    if (GooglePlayGameServices::isSignedIn()) {
        GooglePlayGameServices::makeRequestWish(static_cast<eTableID>(table), id, name);
    }
}

void LayerShopList::requestRefresh() {
    // Set before scheduling and cleared just before refreshList, so buying and selecting are open
    // again by the time the list is refreshed.
    refreshPending_ = true;
    scheduleOnce(
        [this](float) {
            refreshPending_ = false;
            refreshList();
        },
        0.0f, "LayerShopList::refresh");
}
