/*
 * Shows the best-catch list as a layer over the current screen host and takes it away again.
 * showRecords goes through RecordsFrame::openOnHost to create and init, which load the list, have
 * frame_ build the banners and table, add the two service buttons and start the slide in. The
 * table then pulls its rows from this object, one cell for each record. Leaving starts in
 * onButtonBack: it passes the frame's guard, hide starts the slide, and the completion calls
 * closeRecords, which removes the layer from the host. Layout of the banners, motion and key
 * handling live in frame_.
 */
#include "game/records/LayerVRecords.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/events/Event.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "game/data/DataModel.h"
#include "game/fishing/LayerIndicators.h"
#include "game/input/DPadControlManager.h"
#include "game/input/DPadControlNode.h"
#include "game/services/GooglePlayGameServices.h"
#include "game/shell/TarvoSound.h"
#include "game/ui/MenuState.h"
#include "game/ui/ScreenHost.h"

using engine::RefPtr;

float recordsTopInset() {
    LayerIndicators* panel = LayerIndicators::indicators;
    if (panel == nullptr) {
        return 0.0f;
    }
    // The header goes below the money counters too, so the purse stays in sight.
    float inset = panel->getHeightIndicator();
    if (engine::Sprite* silver = panel->getSilverIcon()) {
        const float h = engine::Director::getInstance()->getWinSize().height;
        // The bounding box is given in the coordinates of the icon's parent, so the parent has to
        // convert its lower corner to world space.
        const float bottom = silver->getParent()->convertToWorldSpace(silver->getBoundingBox().origin).y;
        // With a window 1280 high, a panel height of 70 and the icon's lower edge at 1200, this
        // gives 1280 - 1200 + 6.4 = 86.4, which wins over 70.
        inset = std::max(inset, h - bottom + 0.005f * h);
    }
    return inset;
}

RefPtr<LayerVRecords> LayerVRecords::create(eRecords kind, float topInset) {
    RefPtr<LayerVRecords> layer = engine::createWithInit<LayerVRecords>(kind, topInset);
    if (!layer) {
        engine::log("LayerVRecords: the records could not be made");
    }
    return layer;
}

bool LayerVRecords::showRecords(eRecords kind) {
    // The inset is read inside the callback, so it is measured only once the host has agreed to
    // open a screen.
    return RecordsFrame::openOnHost(
        kTag, ST_RECORDS, [kind]() -> RefPtr<engine::Layer> { return create(kind, recordsTopInset()); });
}

void LayerVRecords::closeRecords() {
    instance_ = nullptr;
    RecordsFrame::closeOnHost(
        kTag, [](engine::Node* layer) { return dynamic_cast<LayerVRecords*>(layer) != nullptr; });
}

LayerVRecords::~LayerVRecords() {
    // The table is reference counted and may outlive this layer, so its plain pointers back to it
    // are cleared. There is no table when init failed before the frame made one.
    if (frame_.getTable() != nullptr) {
        frame_.getTable()->setDataSource(nullptr);
        frame_.getTable()->setDelegate(nullptr);
    }
}

bool LayerVRecords::init(eRecords kind, float topInset) {
    kind_ = kind;
    // The list and title must be loaded before the frame is built: build puts title_ in the header
    // and reloads the table, which asks this object for its rows at once.
    if (!engine::Layer::init() || !loadCurrentListRecords()) {
        return false;
    }
    if (!frame_.build(*this, title_, topInset, this, this, kDpadScreen, [this] { onButtonBack(nullptr); })) {
        return false;
    }
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const float d = frame_.getBannerScale();
    // This picture is never added to the screen; only its width is used, as the measure for the
    // size and spacing of the other two.
    RefPtr<engine::Sprite> controller = RecordsFrame::picture("LayerVRecords", "gplus_controller.png");
    RefPtr<engine::Sprite> achievements = RecordsFrame::picture("LayerVRecords", "gplus_achievements.png");
    RefPtr<engine::Sprite> leaderboards = RecordsFrame::picture("LayerVRecords", "gplus_leaderboards.png");
    if (!achievements) {
        engine::log("sprGooglePlusAchievements = null");
    }
    if (!controller || !achievements || !leaderboards) {
        return false;
    }
    const float controllerWidth = controller->getContentSize().width;
    // Distance between the two button centres, in whole points. With d = 1 and a controller 100
    // wide, K is 150; on a window 720 wide the menu starts at 210, so achievements is centred at
    // 210 and leaderboards at 360, the middle.
    const float K = static_cast<float>(static_cast<int>(d * 1.5f * controllerWidth));
    const float n = controllerWidth / leaderboards->getContentSize().width;
    const float y = 0.8f * frame_.getFooterY();
    RefPtr<engine::MenuItemSprite> achievementsItem = engine::MenuItemSprite::create(
        achievements.get(), nullptr, [this](engine::Ref* r) { onButtonGooglePlusAchievements(r); });
    RefPtr<engine::MenuItemSprite> leaderboardsItem = engine::MenuItemSprite::create(
        leaderboards.get(), nullptr, [this](engine::Ref* r) { onButtonGooglePlusLeaderboards(r); });
    if (!achievementsItem || !leaderboardsItem) {
        return false;
    }
    for (engine::MenuItemSprite* item : {achievementsItem.get(), leaderboardsItem.get()}) {
        item->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        item->setScale(d * n);
    }
    achievementsItem->setPosition(0.0f, y);
    leaderboardsItem->setPosition(K, y);
    RefPtr<engine::Menu> services = engine::Menu::create();
    services->addChild(achievementsItem);
    services->addChild(leaderboardsItem);
    services->setPosition(win.width / 2.0f - K, 0.0f);
    frame_.getBottom()->addChild(services, 3);
    DPadControlNode::attach(achievementsItem.get(), kDpadScreen, "achievements", "bobber_indicator_buttons");
    DPadControlNode::attach(leaderboardsItem.get(), kDpadScreen, "leaderboards", "bobber_indicator_buttons");
    DPadControlManager* dpad = DPadControlManager::getInstance();
    // The back button was already attached under kBackTag by frame_.build. The row and its default
    // are set before the screen is activated.
    dpad->linkRow(kDpadScreen, {RecordsFrame::kBackTag, "achievements", "leaderboards"});
    dpad->setDefault(kDpadScreen, "achievements");
    dpad->activateScreen(kDpadScreen);

    frame_.listenForKeys(*this, *this);
    // Set after the last step that can fail, so a failed init never leaves a pointer to a
    // half-built screen.
    instance_ = this;
    show();
    return true;
}

void LayerVRecords::show() {
    frame_.show();
}

void LayerVRecords::hide(std::function<void()> done) {
    frame_.hideScreen(*this, std::move(done));
}

void LayerVRecords::refreshList() {
    engine::TableView* table = frame_.getTable();
    // Read before the reload and put back after it, so the rows stay where the player left them.
    const engine::Vec2 offset = table->getContentOffset();
    loadCurrentListRecords();
    frame_.getTitle()->setString(title_);
    table->reloadData();
    table->setContentOffset(offset);
}

void LayerVRecords::onButtonBack(engine::Ref*) {
    // A second press during the slide ends here, so the flag is stored and the close is scheduled
    // once.
    if (!frame_.beginLeave()) {
        return;
    }
    DataModel::getDataModel()->setBoolForKey(kKeyGameServices, GooglePlayGameServices::isSignedIn());
    // Without a host closeRecords could not remove the layer, so the slide is not started.
    if (ScreenHost::current() == nullptr) {
        return;
    }
    // The completion captures nothing; closeRecords finds the layer again by its tag and type.
    hide([] { LayerVRecords::closeRecords(); });
}

void LayerVRecords::onButtonLeft(engine::Ref*) {
    TarvoSound::play_effect(EFFECT_TAP, false);
}

void LayerVRecords::onButtonRight(engine::Ref*) {
    TarvoSound::play_effect(EFFECT_TAP, false);
}

void LayerVRecords::onButtonInfo(engine::Ref*) {
    TarvoSound::play_effect(EFFECT_TAP, false);
}

void LayerVRecords::onButtonHeyZap(engine::Ref*) {
    TarvoSound::play_effect(EFFECT_TAP, false);
}

// Also null for the blank cell that tableCellAtIndex puts in place of a row it could not draw,
// since that one is a plain TableViewCell.
RecordsTableViewCell* LayerVRecords::cellAt(int index) const {
    return dynamic_cast<RecordsTableViewCell*>(frame_.getTable()->cellAtIndex(index));
}

ssize_t LayerVRecords::numberOfCellsInTableView(engine::TableView*) {
    return static_cast<ssize_t>(list_.size());
}

engine::Size LayerVRecords::tableCellSizeForIndex(engine::TableView*, ssize_t) {
    return RecordsFrame::rowSize(engine::Director::getInstance()->getWinSize().width);
}

RefPtr<engine::TableViewCell> LayerVRecords::tableCellAtIndex(engine::TableView* table, ssize_t idx) {
    // Rows are always built afresh; a cell offered for reuse is dropped.
    table->dequeueCell();
    const auto* record = list_.getAs<BestFishRecord>(static_cast<std::size_t>(idx));
    if (record == nullptr) {
        return nullptr;
    }
    const engine::Size size = RecordsFrame::rowSize(engine::Director::getInstance()->getWinSize().width);
    RefPtr<RecordsTableViewCell> cell =
        RecordsTableViewCell::create(RecordsCellData::fromRecord(*record), size);
    if (!cell) {
        // A row that cannot be drawn stays an empty gap rather than breaking the list.
        return engine::TableViewCell::create();
    }
    return cell;
}

void LayerVRecords::tableCellTouched(engine::TableView*, engine::TableViewCell*) {}
