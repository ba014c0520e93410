#include "app/AutoplayShopping.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/gfx/Sprite.h"
#include "engine/math/Rect.h"
#include "engine/scene/Director.h"
#include "engine/ui/TableView.h"
#include "game/data/DataModel.h"
#include "game/fishing/SceneFishing.h"
#include "game/shop/LayerShopVList.h"
#include "game/ui/LayerBotMenu.h"
#include "game/ui/LayerBox.h"
#include "game/ui/StateFishing.h"

namespace app {

namespace {

// How a person shops, in game seconds: the box's slots and the shop's list have slid in before a look,
// and each press is looked at before the next.
constexpr double kSlideIn = 0.6;
constexpr double kPressEvery = 0.5;
constexpr double kBoxPressEvery = 1.0;
constexpr double kLookAroundGiveUp = 2.0;
// A drag over the list: at most this share of the list's height (at least the smaller one, so that it is
// never taken for a tap), over this many frames, then the finger holds still this many before it lifts.
constexpr float kDragShare = 0.5f;
constexpr float kLeastDragShare = 0.05f;
constexpr int kDragFrames = 8;
constexpr int kHoldFrames = 3;
// Where a finger takes the list (its left edge, clear of the rows' buttons) and the lid.
constexpr float kDragX = 0.06f;
constexpr float kLidTouch = 0.3f;
// A tap that misses is tried again this often before the player gives the errand up; drags are allowed
// this many per row of the list on top, enough to go from one end to the other and back.
constexpr int kMaxPresses = 12;
constexpr int kDragsPerRow = 2;

// Bottom menu buttons and box slots of the missing items (0 rod, 1 reel, 2 line, 3 float, 4 hook, 5 bait).
constexpr int kMenuButton[] = {-1, -1, 2, -1, 1, 0};
constexpr int kBoxSlot[] = {2, 3, 5, 4, 6, 7};
constexpr const char* kKindNames[] = {"rod", "reel", "line", "float", "hook", "bait"};

engine::Size winSize() {
    return engine::Director::getInstance()->getWinSize();
}

engine::Vec2 worldCentre(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

// `node`'s bounding box in window points.
engine::Rect worldBox(const engine::Node* node) {
    const engine::Rect box = node->getBoundingBox();
    const engine::Node* parent = node->getParent();
    if (parent == nullptr) {
        return box;
    }
    const engine::Vec2 low = parent->convertToWorldSpace(box.origin);
    const engine::Vec2 high = parent->convertToWorldSpace(
        engine::Vec2(box.origin.x + box.size.width, box.origin.y + box.size.height));
    return engine::Rect(low.x, low.y, high.x - low.x, high.y - low.y);
}

LayerShopVList* openShop() {
    return dynamic_cast<LayerShopVList*>(LayerShopList::getInstance());
}

// True when a finger at `point` reaches the list: inside it and not on the header or bottom bar over it.
bool reachesList(LayerShopVList& shop, engine::Vec2 point) {
    if (!shop.getTable()->isTouchInside(point)) {
        return false;
    }
    for (const engine::Node* bar : {shop.getHeader(), shop.getBottom()}) {
        for (const auto& part : bar->getChildren()) {
            if (dynamic_cast<const engine::Sprite*>(part.get()) != nullptr &&
                worldBox(part.get()).containsPoint(point)) {
                return false;
            }
        }
    }
    return true;
}

// The part of the list's height (window points, lowest and highest y) that a finger at `x` reaches.
std::pair<float, float> reachBand(LayerShopVList& shop, float x) {
    const engine::Rect list = worldBox(shop.getTable());
    float low = list.origin.y + list.size.height;
    float high = list.origin.y;
    for (float y = list.origin.y; y <= list.origin.y + list.size.height; y += 1.0f) {
        if (reachesList(shop, engine::Vec2(x, y))) {
            low = std::min(low, y);
            high = std::max(high, y);
        }
    }
    return {low, high};
}

// True when the whole height of `node` can be pressed in the list.
bool pressable(LayerShopVList& shop, const engine::Node* node) {
    if (node == nullptr) {
        return false;
    }
    const engine::Rect box = worldBox(node);
    const float x = box.origin.x + box.size.width / 2;
    return reachesList(shop, engine::Vec2(x, box.origin.y + 0.1f * box.size.height)) &&
           reachesList(shop, engine::Vec2(x, box.origin.y + 0.9f * box.size.height));
}

// Names of the fish of the player's water that a player of this level can catch.
std::vector<std::string> fishHere() {
    DataModel* data = DataModel::getDataModel();
    const FisherRecord& fisher = *data->getCurrentFisher();
    std::vector<std::string> names;
    const ListRecords fish = data->getListFishInLocation(fisher.idLoc);
    for (std::size_t i = 0; i < fish.size(); ++i) {
        if (const auto* record = fish.getAs<FishRecord>(i);
            record && record->fisherLevel <= fisher.idFisherLevel) {
            names.push_back(record->name);
        }
    }
    return names;
}

// True when the item of row `index` is of use here: a bait whose description names a fish of this water.
bool ofUseHere(const LayerShopVList& shop, std::size_t index, const std::vector<std::string>& fish) {
    if (shop.getCategory() != SHOP_BAIT || fish.empty()) {
        return true;
    }
    const auto* record = shop.getRecords().getAs<ProductRecord>(index);
    return record != nullptr && std::any_of(fish.begin(), fish.end(), [record](const std::string& name) {
               return !name.empty() && record->info.find(name) != std::string::npos;
           });
}

// The row of the cheapest item on sale that the player can afford and use here (silver before gold), or -1.
int cheapestAffordable(const LayerShopVList& shop) {
    const std::vector<std::string> fish = fishHere();
    int best = -1;
    std::pair<bool, int> bestCost{true, 0};
    for (std::size_t i = 0; i < shop.getRecords().size(); ++i) {
        const ShopCellData row = shop.cellDataAt(i, false);
        const bool gold = row.firstButton == ShopCellData::BUTTON_GOLD;
        if (row.locked || row.notEnough || (!gold && row.firstButton != ShopCellData::BUTTON_SILVER) ||
            !ofUseHere(shop, i, fish)) {
            continue;
        }
        const std::pair<bool, int> cost{gold, row.price};
        if (best < 0 || cost < bestCost) {
            best = static_cast<int>(i);
            bestCost = cost;
        }
    }
    return best;
}

// The row of item `id` in the shop's list as loaded now, or -1 (a purchase may move rows of one level).
int rowOf(const LayerShopVList& shop, int id) {
    for (std::size_t i = 0; i < shop.getRecords().size(); ++i) {
        if (shop.cellDataAt(i, false).id == id) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The row of item `id` when it can be bought in silver now, or -1.
int buyableRow(const LayerShopVList& shop, int id) {
    const int index = rowOf(shop, id);
    if (index < 0) {
        return -1;
    }
    const ShopCellData row = shop.cellDataAt(static_cast<std::size_t>(index), false);
    return !row.locked && !row.notEnough && row.firstButton == ShopCellData::BUTTON_SILVER ? index : -1;
}

// The box slot of shop category `category`, or -1.
int slotOf(eShopList category) {
    for (int slot = 0; slot < LayerBoxMenu::kSlotCount; ++slot) {
        if (LayerBoxMenu::slotCategory(slot) == category) {
            return slot;
        }
    }
    return -1;
}

}  // namespace

AutoplayShopping::AutoplayShopping(InputDriver& input, bool pictures) : input_(input), pictures_(pictures) {}

bool AutoplayShopping::requestShot(const char* name) {
    if (!pictures_ || std::find(shotsTaken_.begin(), shotsTaken_.end(), name) != shotsTaken_.end()) {
        return false;
    }
    shotsTaken_.push_back(name);
    shots_.push_back(name);
    return true;
}

std::vector<std::string> AutoplayShopping::takeScreenshotRequests() {
    std::vector<std::string> shots;
    shots.swap(shots_);
    return shots;
}

void AutoplayShopping::tapAt(float x, float y) {
    const engine::Size win = winSize();
    input_.tap(x / win.width, y / win.height);
}

void AutoplayShopping::startDrag(float distance) {
    LayerShopVList* shop = openShop();
    if (shop == nullptr) {
        return;
    }
    const engine::Rect list = worldBox(shop->getTable());
    const float x = list.origin.x + kDragX * list.size.width;
    const auto [low, high] = reachBand(*shop, x);
    const float most = std::min(kDragShare * list.size.height, 0.8f * (high - low));
    const float least = kLeastDragShare * list.size.height;
    distance = std::clamp(distance, -most, most);
    if (std::abs(distance) < least) {
        distance = distance < 0.0f ? -least : least;
    }
    const engine::Size win = winSize();
    dragX_ = x / win.width;
    dragY_ = ((low + high) / 2 - distance / 2) / win.height;
    dragStep_ = distance / win.height / static_cast<float>(kDragFrames);
    dragFrames_ = kDragFrames + kHoldFrames;
    ++drags_;
    input_.down(dragX_, dragY_);
}

bool AutoplayShopping::moveDrag() {
    if (dragFrames_ <= 0) {
        return false;
    }
    // The finger moves, then holds still: the list has no speed left to fling on with when it lifts.
    if (dragFrames_ > kHoldFrames) {
        dragY_ += dragStep_;
    }
    if (--dragFrames_ > 0) {
        input_.move(dragX_, dragY_);
    } else {
        input_.up(dragX_, dragY_);
    }
    return true;
}

bool AutoplayShopping::askFor(int missing) {
    SceneFishing* scene = SceneFishing::getInstance();
    if (scene == nullptr || missing < 0 || missing > 5) {
        return false;
    }
    errand_ = Errand::Restock;
    const int button = kMenuButton[missing];
    if (button >= 0) {
        LayerBotMenu* menu = scene->getLayerBotMenu();
        if (menu == nullptr || menu->getButton(button) == nullptr) {
            return false;
        }
        const engine::Vec2 at = worldCentre(menu->getButton(button));
        tapAt(at.x, at.y);
        return true;
    }
    LayerBox* box = scene->getLayerBox();
    if (box == nullptr) {
        return false;
    }
    slotWanted_ = kBoxSlot[missing];
    const engine::Size lid = box->getClosedPicture()->getBoundingBox().size;
    tapAt(kLidTouch * lid.width, kLidTouch * lid.height);
    return true;
}

bool AutoplayShopping::fetch(eShopList category, int id) {
    SceneFishing* scene = SceneFishing::getInstance();
    LayerBox* box = scene != nullptr ? scene->getLayerBox() : nullptr;
    const int slot = slotOf(category);
    if (box == nullptr || slot < 0) {
        return false;
    }
    errand_ = Errand::Upgrade;
    upgradeCategory_ = category;
    upgradeId_ = id;
    slotWanted_ = slot;
    const engine::Size lid = box->getClosedPicture()->getBoundingBox().size;
    tapAt(kLidTouch * lid.width, kLidTouch * lid.height);
    return true;
}

void AutoplayShopping::cancelErrand() {
    errand_ = Errand::None;
    slotWanted_ = -1;
}

bool AutoplayShopping::lookAround(double now) {
    if (!pictures_ || lookedAround_) {
        return false;
    }
    SceneFishing* scene = SceneFishing::getInstance();
    LayerBox* box = scene != nullptr ? scene->getLayerBox() : nullptr;
    if (box == nullptr || (errand_ == Errand::LookAround && now - lastPress_ > kLookAroundGiveUp)) {
        lookedAround_ = true;
        errand_ = Errand::None;
        return false;
    }
    if (errand_ != Errand::LookAround) {
        errand_ = Errand::LookAround;
        slotWanted_ = kBoxSlot[5];
        lastPress_ = now;
        const engine::Size lid = box->getClosedPicture()->getBoundingBox().size;
        tapAt(kLidTouch * lid.width, kLidTouch * lid.height);
    }
    return true;
}

void AutoplayShopping::play(int state, double inState, double now) {
    if (moveDrag()) {
        return;
    }
    if (state == ST_OPEN_BOX) {
        playBox(inState, now);
    } else if (state == ST_SHOP) {
        playShop(inState, now);
    }
}

void AutoplayShopping::playBox(double inState, double now) {
    SceneFishing* scene = SceneFishing::getInstance();
    LayerBox* box = scene != nullptr ? scene->getLayerBox() : nullptr;
    if (box == nullptr || inState < kSlideIn) {
        return;
    }
    // Nothing is pressed in the frame that is pictured.
    if (requestShot("box") || now - lastPress_ < kBoxPressEvery) {
        return;
    }
    lastPress_ = now;
    LayerBoxMenu* grid = box->getBoxMenu();
    if (slotWanted_ >= 0 && grid != nullptr && grid->getSlot(slotWanted_) != nullptr) {
        const engine::Vec2 at = worldCentre(grid->getSlot(slotWanted_));
        slotWanted_ = -1;
        tapAt(at.x, at.y);
        return;
    }
    // Back from the shop, or nothing to fetch here: the box is closed.
    slotWanted_ = -1;
    if (errand_ == Errand::LookAround) {
        lookedAround_ = true;
    }
    errand_ = Errand::None;
    input_.key("back");
}

void AutoplayShopping::leave(double now) {
    rowIndex_ = -1;
    rowId_ = -1;
    rowOpened_ = false;
    buyPressed_ = false;
    presses_ = 0;
    drags_ = 0;
    lastPress_ = now;
    if (errand_ == Errand::LookAround) {
        lookedAround_ = true;
    }
    input_.key("back");
}

void AutoplayShopping::playShop(double inState, double now) {
    LayerShopVList* shop = openShop();
    if (shop == nullptr || shop->isHidden() || inState < kSlideIn || shop->getTable()->isMoving() ||
        shop->getTable()->isDragging() || shop->isRefreshPending()) {
        return;
    }
    if (requestShot("shop") || now - lastPress_ < kPressEvery) {
        return;
    }
    if (errand_ == Errand::LookAround) {
        if (rowOpened_) {
            if (!requestShot("shop-cell")) {
                leave(now);
            }
        } else if (pressBuy(0, now)) {
            leave(now);
        }
        return;
    }
    const int maxDrags = kMaxPresses + kDragsPerRow * static_cast<int>(shop->getRecords().size());
    const bool shopping = errand_ == Errand::Restock || errand_ == Errand::Upgrade;
    if (!shopping || buyPressed_ || presses_ >= kMaxPresses || drags_ >= maxDrags ||
        (errand_ == Errand::Upgrade && shop->getCategory() != upgradeCategory_)) {
        if (buyPressed_) {
            const int index = rowOf(*shop, rowId_);
            if (index >= 0 &&
                shop->cellDataAt(static_cast<std::size_t>(index), false).count > boughtBefore_) {
                ++bought_;
            }
        }
        errand_ = Errand::None;
        leave(now);
        return;
    }
    if (rowIndex_ < 0) {
        // An upgrade's item, as long as the shop still sells it to this player for silver; for a restock
        // the cheapest of use here.
        rowIndex_ = errand_ == Errand::Upgrade ? buyableRow(*shop, upgradeId_) : cheapestAffordable(*shop);
        if (rowIndex_ < 0) {
            if (errand_ != Errand::Upgrade) {
                cannotAfford_ = std::string("no ") + shop->getTitle() + " it can afford";
                for (int kind = 0; kind < 6; ++kind) {
                    if (kBoxSlot[kind] >= 0 &&
                        LayerBoxMenu::slotCategory(kBoxSlot[kind]) == shop->getCategory()) {
                        cannotAfford_ = std::string("no ") + kKindNames[kind] + " it can afford";
                    }
                }
            }
            errand_ = Errand::None;
            leave(now);
            return;
        }
        const ShopCellData row = shop->cellDataAt(static_cast<std::size_t>(rowIndex_), false);
        rowId_ = row.id;
        boughtBefore_ = row.count;
    }
    if (errand_ == Errand::Upgrade && rowOpened_ && shop->getExpandedIndex() == rowIndex_ &&
        requestShot("upgrade")) {
        return;
    }
    pressBuy(rowIndex_, now);
}

bool AutoplayShopping::pressBuy(int index, double now) {
    LayerShopVList* shop = openShop();
    ShopTableViewCell* cell = shop->cellAt(index);
    // The row first: scrolled into reach and opened, as a person reads it before buying.
    engine::Node* target = nullptr;
    if (!rowOpened_) {
        target = cell != nullptr ? static_cast<engine::Node*>(cell->getFrame()) : nullptr;
    } else if (cell != nullptr && shop->getExpandedIndex() == index) {
        target = cell->getFirstButton();
    }
    lastPress_ = now;
    if (pressable(*shop, target)) {
        ++presses_;
        const engine::Vec2 at = worldCentre(target);
        tapAt(at.x, at.y);
        if (rowOpened_) {
            buyPressed_ = true;
            return true;
        }
        rowOpened_ = true;
        return false;
    }
    if (rowOpened_ && cell != nullptr && shop->getExpandedIndex() != index) {
        // The row closed again (another touch): open it anew.
        rowOpened_ = false;
        return false;
    }
    const engine::Rect list = worldBox(shop->getTable());
    if (target != nullptr) {
        // In sight but not wholly in reach: the list is dragged so that it comes to the middle of the reach.
        const engine::Rect box = worldBox(target);
        const auto [low, high] = reachBand(*shop, box.origin.x + box.size.width / 2);
        startDrag((low + high) / 2 - (box.origin.y + box.size.height / 2));
        return false;
    }
    // Not laid out: a long drag toward it. Rows further down come up when the finger goes up.
    int shown = -1;
    for (std::size_t i = 0; i < shop->getRecords().size() && shown < 0; ++i) {
        if (shop->cellAt(static_cast<int>(i)) != nullptr) {
            shown = static_cast<int>(i);
        }
    }
    const bool up = shown < 0 || index > shown;
    startDrag(up ? list.size.height : -list.size.height);
    return false;
}

}  // namespace app
