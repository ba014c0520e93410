/*
 * Builds the category screen of the tackle shop, slides it in and out, and keeps table, key
 * navigation and tutorial coordinates in step with the loaded records. Data flows one way:
 * loadCurrentListRecords fills records_, linkRows ties the rows' key tags together, and the table
 * asks for cells that are built from records_ and registered one by one. Each rebuild ends in
 * keepFocus, because the element that had the key focus was replaced with its row. expanded_
 * decides the height of a row wherever it is measured, so a change to it needs a table reload and
 * a new scroll offset. Closing runs through hide(), whose delayed callback removes the layer
 * before it tells the listener.
 */
#include "game/shop/LayerShopVList.h"

#include "game/tutorial/CoordinateCollector.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "game/data/DataModel.h"
#include "game/input/DPadControlManager.h"
#include "game/input/DPadControlNode.h"
#include "game/shell/FontManager.h"
#include "game/shell/Helpers.h"
#include "game/shell/TarvoSound.h"

using engine::RefPtr;

namespace {

// The controller screen of the shop's rows and their buttons.
constexpr const char* kDpadScreen = "shop";
// The first row's buy button while that row is open, as the tutorial presses it.
constexpr const char* kPanelScreen = "item0info";
constexpr const char* kPanelTag = "button";
constexpr const char* kRowIndicator = "bobber_indicator_shoprow";
// The header's arrows (previous and next category) and the back button.
constexpr const char* kPrevTag = "prev";
constexpr const char* kNextTag = "next";
constexpr const char* kBackTag = "back";

// The tag uses the zero-based record index. linkRows, registerRow, revealRow and keepFocus find a
// row by this text alone, so rowOfTag has to be able to read whatever is made here.
std::string rowTag(int index) {
    return "item" + std::to_string(index);
}

// The row a row's tag or one of its buttons' tags names ("item3", "item3_buy"), or -1.
int rowOfTag(const std::string& tag) {
    // Five characters is the shortest row tag, "item0".
    if (tag.rfind("item", 0) != 0 || tag.size() < 5) {
        return -1;
    }
    int row = 0;
    // Digits are read up to the underscore: "item12_use" gives 1, then 12. Another character such
    // as the second "i" of "item0info" gives -1. The limit is tested before the multiplication, so
    // row never exceeds 1000009 and cannot overflow an int.
    for (std::size_t i = 4; i < tag.size() && tag[i] != '_'; ++i) {
        if (tag[i] < '0' || tag[i] > '9' || row > 100000) {
            return -1;
        }
        row = 10 * row + (tag[i] - '0');
    }
    return row;
}

// Null stands for both a missing sprite and a sprite without a texture, and the name is logged.
// init() gives up on a null, so one missing picture means no shop at all.
RefPtr<engine::Sprite> shopPicture(const char* name) {
    RefPtr<engine::Sprite> sprite = createSprite(name);
    if (sprite == nullptr || sprite->getTexture() == nullptr) {
        engine::log("LayerShopVList: picture not found:%s", name);
        return nullptr;
    }
    return sprite;
}

// The button has no separate pressed picture. Its anchor is the centre, which init() relies on
// when it places the arrows on the header's centre line.
RefPtr<engine::MenuItemSprite> pictureButton(const char* name, std::function<void(engine::Ref*)> action) {
    RefPtr<engine::Sprite> normal = shopPicture(name);
    if (!normal) {
        return nullptr;
    }
    RefPtr<engine::MenuItemSprite> item =
        engine::MenuItemSprite::create(normal.get(), nullptr, std::move(action));
    if (item) {
        item->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    }
    return item;
}

}  // namespace

RefPtr<LayerShopVList> LayerShopVList::create(const ShopSetup& setup) {
    return engine::createWithInit<LayerShopVList>(setup);
}

LayerShopVList* LayerShopVList::showShop(engine::Node* parent, const ShopSetup& setup) {
    if (parent == nullptr) {
        return nullptr;
    }
    RefPtr<LayerShopVList> shop = create(setup);
    if (!shop) {
        return nullptr;
    }
    // From here the parent holds the shop, so the plain pointer returned below outlives the local
    // reference for as long as the shop stays on its parent.
    parent->addChild(shop, 0, kTag);
    return shop.get();
}

// instance_ is cleared before the removal because removing may destroy the shop at once. The
// destructor therefore accepts a null instance_ as well as its own address when it decides whether
// to drop the reveal handler.
void LayerShopVList::closeShop() {
    auto* shop = dynamic_cast<LayerShopVList*>(instance_);
    instance_ = nullptr;
    if (shop != nullptr && shop->getParent() != nullptr) {
        shop->removeFromParent(true);
    }
}

LayerShopVList::~LayerShopVList() {
    // The reveal handler captures this shop and must go with it. There is one handler per key
    // screen, though, so when another shop has become the live one the handler is that shop's and
    // stays.
    if ((instance_ == this || instance_ == nullptr) && DPadControlManager::exists()) {
        DPadControlManager::getInstance()->setRevealHandler(kDpadScreen, nullptr);
    }
    // The table holds this layer as its data source and delegate. Both are cut here in case
    // something else still keeps a reference to the table.
    if (table_) {
        table_->setDataSource(nullptr);
        table_->setDelegate(nullptr);
    }
}

bool LayerShopVList::init(const ShopSetup& setup) {
    // The category has to be set before loadCurrentListRecords runs, since that loads the items of
    // category_.
    setUpList(setup.category, setup.listener);
    topInset_ = setup.topInset;
    if (!engine::Layer::init() || !loadCurrentListRecords()) {
        return false;
    }
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const float textScale = shopTextScale(win.width);

    headerPicture_ = shopPicture("zagl_verh.png");
    bottomPicture_ = shopPicture("zagl_niz.png");
    if (!headerPicture_ || !bottomPicture_) {
        return false;
    }
    const engine::Size headerSize = headerPicture_->getContentSize();
    // The header picture is stretched to the window's width, and headerY_ is the height of its
    // centre. With a 640 by 960 window, a 320 by 50 picture and no inset, s is 2 and headerY_ is
    // 960 - 50 = 910. The cast drops the fraction of the inset, so 30.7 counts as 30.
    const float s = win.width / headerSize.width;
    headerY_ = win.height - static_cast<float>(static_cast<int>(topInset_)) - s * headerSize.height / 2.0f;
    header_ = engine::Node::create();
    bottom_ = engine::Node::create();
    addChild(header_, 2);
    addChild(bottom_, 2);
    headerPicture_->setScale(s);
    headerPicture_->setPosition(win.width / 2.0f, headerY_);
    header_->addChild(headerPicture_);
    const engine::Size bottomSize = bottomPicture_->getContentSize();
    const float bottomScale = win.width / bottomSize.width;
    bottomPicture_->setScale(bottomScale);
    const float bottomY = bottomScale * bottomSize.height / 2.0f;
    bottomPicture_->setPosition(win.width / 2.0f, bottomY);
    bottom_->addChild(bottomPicture_);

    titleLabel_ =
        engine::LabelTTF::create(title_, FontManager::getInstance().getTrueTypeFont(), textScale * 40.0f,
                                 engine::Size(0.65f * win.width, s * headerSize.height),
                                 engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    if (!titleLabel_) {
        engine::log("LayerShopVList: title label failed");
        return false;
    }
    titleLabel_->setPosition(win.width / 2.0f, headerY_);
    header_->addChild(titleLabel_, 2, kTitleTag);

    RefPtr<engine::MenuItemSprite> left =
        pictureButton("arr_left.png", [this](engine::Ref* r) { onButtonLeft(r); });
    RefPtr<engine::MenuItemSprite> right =
        pictureButton("arr_right.png", [this](engine::Ref* r) { onButtonRight(r); });
    RefPtr<engine::MenuItemSprite> back =
        pictureButton("back.png", [this](engine::Ref* r) { onButtonBack(r); });
    if (!left || !right || !back) {
        return false;
    }
    left->setScale(0.9f * s);
    right->setScale(0.9f * s);
    // The centre of each arrow lies 1.2 of its scaled widths from the window's edge, which leaves
    // a gap of 0.7 widths. An arrow drawn 72 wide has its centre at 86.4 and its outer edge at
    // 50.4.
    left->setPosition(1.2f * left->getContentSize().width * 0.9f * s, headerY_);
    right->setPosition(win.width - 1.2f * right->getContentSize().width * 0.9f * s, headerY_);
    RefPtr<engine::Menu> arrows = engine::Menu::create();
    arrows->setPosition(0.0f, 0.0f);
    arrows->addChild(left);
    arrows->addChild(right);
    header_->addChild(arrows, 3);
    back->setScale(s);
    back->setPosition(back->getContentSize().width * s, 0.8f * bottomY);
    RefPtr<engine::Menu> backMenu = engine::Menu::create();
    backMenu->setPosition(0.0f, 0.0f);
    backMenu->addChild(back);
    bottom_->addChild(backMenu, 3);
    // Keys reach the header's arrows above the first row and the back button below the last one.
    DPadControlNode::attach(left.get(), kDpadScreen, kPrevTag, "std");
    DPadControlNode::attach(right.get(), kDpadScreen, kNextTag, "std");
    DPadControlNode::attach(back.get(), kDpadScreen, kBackTag, "std");
    DPadControlManager::getInstance()->setLeftToRight(kDpadScreen, kPrevTag, kNextTag);

    // The side margin of 0.025 matches the table width of 0.95, so the table is centred. The table
    // has a lower z order than the bars, so rows pass beneath them.
    tableRest_ = engine::Vec2(0.025f * win.width, s * bottomSize.height * 0.85f);
    // The table starts at the header's lower edge, so the first row's name is never under the header.
    const float tableHeight = headerY_ - 0.5f * s * headerSize.height - tableRest_.y;
    table_ = engine::TableView::create(this, engine::Size(0.95f * win.width, tableHeight));
    if (!table_) {
        return false;
    }
    table_->setDirection(engine::ScrollView::Direction::Vertical);
    table_->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
    table_->setDelegate(this);
    table_->setPosition(tableRest_);
    addChild(table_, 1);
    linkRows();
    table_->reloadData();
    // The handler captures this layer, and the destructor takes it off again.
    DPadControlManager::getInstance()->setRevealHandler(kDpadScreen,
                                                        [this](const std::string& tag) { revealRow(tag); });

    // The bars hide rows scrolled under them, whose buttons must not take a touch through a bar; and no
    // touch on the shop reaches the lake below.
    engine::EventDispatcher& dispatcher = engine::Director::getInstance()->getEventDispatcher();
    for (engine::Sprite* bar : {headerPicture_.get(), bottomPicture_.get()}) {
        RefPtr<engine::EventListenerTouchOneByOne> shield = engine::EventListenerTouchOneByOne::create();
        shield->setSwallowTouches(true);
        // A bounding box is given in the space of the node's parent, so the touch is converted
        // through the parent, not the bar. Since the parent is the sliding node, the shielded area
        // moves with the bar.
        shield->onTouchBegan = [bar](engine::Touch* touch, engine::Event*) {
            const engine::Vec2 local = bar->getParent()->convertToNodeSpace(touch->getLocation());
            return bar->getBoundingBox().containsPoint(local);
        };
        dispatcher.addEventListenerWithSceneGraphPriority(shield, bar);
    }
    RefPtr<engine::EventListenerTouchOneByOne> rest = engine::EventListenerTouchOneByOne::create();
    rest->setSwallowTouches(true);
    // hide() sets hidden_ at its start, so this listener lets touches through while the parts are
    // still sliding out.
    rest->onTouchBegan = [this](engine::Touch*, engine::Event*) { return !hidden_; };
    dispatcher.addEventListenerWithSceneGraphPriority(rest, this);

    setKeyPressed([this](engine::EventKeyboard::KeyCode key, engine::Event* event) {
        // Each key stops here, including those that do nothing because the shop is closing, so
        // that the scene underneath does not act on them as well.
        event->stopPropagation();
        if (key == engine::EventKeyboard::KeyCode::KEY_BACK) {
            onButtonBack(nullptr);
            return;
        }
        // Up and down walk the rows (scrolling the list), left and right a row's buttons; Enter opens or
        // closes the focused row or presses the focused button.
        DPadControlManager* dpad = DPadControlManager::getInstance();
        if (!closing_ && dpad->getCurrentScreen() == kPanelScreen) {
            // The tutorial pointed at the open first row's buy button: the keys go on from there.
            dpad->activateControl(kDpadScreen, rowTag(0) + "_buy");
        }
        // The screen is read again on purpose: activateControl above may just have switched it,
        // and then the same key press is applied starting from the buy button.
        if (!closing_ && dpad->getCurrentScreen() == kDpadScreen) {
            dpad->applyKey(key, event);
        }
    });
    addKeyboardToEventDispatcher(this);
    // hidden_ starts as true, so this first call does slide the shop in. The screen is activated
    // afterwards, once the table has built and registered its rows.
    show();
    DPadControlManager::getInstance()->activateScreen(kDpadScreen);
    return true;
}

void LayerShopVList::show() {
    if (!hidden_) {
        return;
    }
    hidden_ = false;
    const float winHeight = engine::Director::getInstance()->getWinSize().height;
    // A slide out that is still running would pull against the new moves, so it is stopped first.
    header_->stopAllActions();
    bottom_->stopAllActions();
    table_->stopAllActions();
    // The header node rests at (0, 0) with its picture at headerY_ inside it, so the offset is
    // counted from there. With a window 960 high, headerY_ 910 and a picture 100 high, the node
    // starts at 50 + 110 = 160. That puts the picture's centre at 1070 and its lower edge at 1020,
    // off the screen.
    header_->setPosition(0.0f, winHeight - headerY_ + 1.1f * headerPicture_->getBoundingBox().size.height);
    header_->runAction(engine::MoveTo::create(kHeaderSlide, engine::Vec2(0.0f, 0.0f)));
    bottom_->setPosition(0.0f, -1.1f * bottomPicture_->getBoundingBox().size.height);
    bottom_->runAction(engine::MoveTo::create(kHeaderSlide, engine::Vec2(0.0f, 0.0f)));
    table_->setPosition(tableRest_.x, -table_->getBoundingBox().size.height);
    // The table waits for the bars and then moves, so it stands still after 0.1 + 0.3 = 0.4
    // seconds. Only then is the first row measured, because tableCellAtIndex skips the measuring
    // while the table has a running action.
    table_->runAction(engine::Sequence::create(engine::DelayTime::create(kHeaderSlide),
                                               engine::MoveTo::create(kTableSlide, tableRest_),
                                               engine::CallFunc::create([this] { registerFirstRow(); })));
}

void LayerShopVList::hide(std::function<void()> done) {
    // When the shop is already hidden, `done` is dropped and does not run, so a caller must not
    // count on it.
    if (hidden_) {
        return;
    }
    hidden_ = true;
    const float winHeight = engine::Director::getInstance()->getWinSize().height;
    header_->stopAllActions();
    bottom_->stopAllActions();
    table_->stopAllActions();
    header_->runAction(engine::MoveTo::create(
        kHeaderSlide,
        engine::Vec2(0.0f, winHeight - headerY_ + 1.1f * headerPicture_->getBoundingBox().size.height)));
    bottom_->runAction(engine::MoveTo::create(
        kHeaderSlide, engine::Vec2(0.0f, -1.1f * bottomPicture_->getBoundingBox().size.height)));
    table_->runAction(engine::MoveTo::create(
        kTableSlide, engine::Vec2(tableRest_.x, -table_->getBoundingBox().size.height)));
    // The removal runs on the parent so that it never runs inside this layer's own timers.
    engine::Node* host = getParent() != nullptr ? getParent() : this;
    // The reference keeps the layer alive until the callback has run, even if it is taken off its
    // parent earlier. The table needs 0.3 seconds to leave, so the callback at 0.4 comes after the
    // last movement.
    RefPtr<LayerShopVList> keep(this);
    host->scheduleOnce(
        [keep, done = std::move(done)](float) {
            if (done) {
                done();
            }
        },
        kRemoveDelay, "LayerShopVList::hide");
}

void LayerShopVList::onButtonBack(engine::Ref*) {
    if (closing_ || hidden_) {
        return;
    }
    // closing_ is not set back, so a shop closes once in its life. A shop that was hidden by
    // another caller ignores Back too.
    closing_ = true;
    TarvoSound::play_effect(EFFECT_TAP, false);
    setKeyboardListenerEnabled(false);
    hide([this] {
        // The listener and the flag are copied before the removal. locationUpdated is shared by
        // all shop lists and cleared when a new one is set up, which the listener may cause.
        // `keep` holds this object until the callback returns.
        const ShopListener listener = shopListener_;
        const bool location = locationUpdated;
        RefPtr<LayerShopVList> keep(this);
        // closeShop() removes whichever shop is live. If another one has taken that place, only
        // this layer may be removed.
        if (instance_ == this) {
            closeShop();
        } else if (getParent() != nullptr) {
            removeFromParent(true);
        }
        if (listener.closed) {
            listener.closed(location);
        }
    });
}

// The records must be loaded before linkRows and reloadData, because both work from records_ and
// the row heights from category_. expanded_ is kept: with row 2 open, row 2 of the next category
// is open too, and an index beyond a shorter category matches no row.
void LayerShopVList::onButtonLeft(engine::Ref*) {
    TarvoSound::play_effect(EFFECT_TAP, false);
    category_ = prevList();
    loadCurrentListRecords();
    titleLabel_->setString(title_);
    linkRows();
    table_->reloadData();
    keepFocus();
}

void LayerShopVList::onButtonRight(engine::Ref*) {
    TarvoSound::play_effect(EFFECT_TAP, false);
    category_ = nextList();
    loadCurrentListRecords();
    titleLabel_->setString(title_);
    linkRows();
    table_->reloadData();
    keepFocus();
}

void LayerShopVList::refreshList() {
    loadCurrentListRecords();
    titleLabel_->setString(title_);
    // A reload can return fewer items. With 4 records left, an expanded index of 4 names no row
    // and is given up.
    if (expanded_ >= static_cast<int>(records_.size())) {
        expanded_ = -1;
    }
    linkRows();
    table_->reloadDataInPlace();
    keepFocus();
}

// Links are made by tag for the whole category, since the table builds cells just for the rows in
// view. A key can thus lead to a row without a cell, which revealRow scrolls into view.
void LayerShopVList::linkRows() {
    DPadControlManager* dpad = DPadControlManager::getInstance();
    const int count = static_cast<int>(records_.size());
    for (int i = 1; i < count; ++i) {
        dpad->setTopToBottom(kDpadScreen, rowTag(i - 1), rowTag(i));
    }
    // An empty category has no rows to pass through, so the arrows link straight to the back
    // button, which also becomes the default element.
    const std::string first = count > 0 ? rowTag(0) : std::string(kBackTag);
    const std::string last = count > 0 ? rowTag(count - 1) : std::string(kPrevTag);
    // Up from the first row reaches the arrows, down from the last one the back button; rows of a longer
    // category shown before stay unreachable.
    dpad->setTopToBottom(kDpadScreen, kPrevTag, first);
    // The next arrow gets a downward link only. Linking it both ways would take the first row's Up
    // key away from the previous arrow.
    dpad->setLink(kDpadScreen, kNextTag, engine::EventKeyboard::KeyCode::KEY_DOWN_ARROW, first);
    dpad->setTopToBottom(kDpadScreen, last, kBackTag);
    dpad->setDefault(kDpadScreen, count > 0 ? rowTag(0) : std::string(kBackTag));
}

void LayerShopVList::registerRow(ShopTableViewCell* cell, int index) {
    using Key = engine::EventKeyboard::KeyCode;
    DPadControlManager* dpad = DPadControlManager::getInstance();
    const std::string row = rowTag(index);
    const std::string above = index > 0 ? rowTag(index - 1) : std::string(kPrevTag);
    const std::string below =
        index + 1 < static_cast<int>(records_.size()) ? rowTag(index + 1) : std::string(kBackTag);
    // The action captures the index and not the cell, because every rebuild replaces the cell.
    // cellAt finds the one now shown, or null when the row is out of view.
    DPadControlNode::attach(cell, kDpadScreen, row, kRowIndicator, [this, index](engine::Ref*) {
        // Enter on a row opens or closes it, as a touch on it does.
        if (ShopTableViewCell* shown = cellAt(index)) {
            tableCellTouched(table_.get(), shown);
        }
    });
    // Left to right as they stand: the gift button under the picture, the row, the use and buy buttons.
    std::vector<std::string> order;
    // The entry with a null button and an empty suffix marks the place of the row itself. A null
    // button with a suffix is one this row does not have and is left out. Row 3 without a use
    // button gives item3_gift, item3, item3_buy.
    const std::pair<engine::MenuItemSprite*, const char*> buttons[] = {{cell->getGiftButton(), "_gift"},
                                                                       {nullptr, ""},
                                                                       {cell->getSecondButton(), "_use"},
                                                                       {cell->getFirstButton(), "_buy"}};
    for (const auto& [button, suffix] : buttons) {
        if (button == nullptr && *suffix == '\0') {
            order.push_back(row);
            continue;
        }
        if (button == nullptr) {
            continue;
        }
        const std::string tag = row + suffix;
        DPadControlNode::attach(button, kDpadScreen, tag, "std");
        // A dimmed buy button (the player is short of money) is passed over.
        dpad->setEnableElement(kDpadScreen, tag, button->isEnabled());
        // Up and Down leave a button for the neighbouring row itself, not for the matching button
        // there, which may not exist.
        dpad->setLink(kDpadScreen, tag, Key::KEY_UP_ARROW, above);
        dpad->setLink(kDpadScreen, tag, Key::KEY_DOWN_ARROW, below);
        order.push_back(tag);
    }
    for (std::size_t i = 1; i < order.size(); ++i) {
        dpad->setLeftToRight(kDpadScreen, order[i - 1], order[i]);
    }
    // The two ends are rewritten as well, because links belong to tags and outlast a rebuild.
    // Otherwise a row could still point to a button it had when it was built before.
    dpad->setLink(kDpadScreen, order.front(), Key::KEY_LEFT_ARROW, "");
    dpad->setLink(kDpadScreen, order.back(), Key::KEY_RIGHT_ARROW, "");
    // The same button is registered a second time under the tutorial's own screen. The key handler
    // in init() moves the focus from there to the shop's screen.
    if (index == 0 && index == expanded_ && cell->getFirstButton() != nullptr) {
        DPadControlNode::attach(cell->getFirstButton(), kPanelScreen, kPanelTag, "std");
    }
}

// Runs before the focus moves to an element. Tags of the arrows and the back button give -1 and
// scroll nothing, and neither does a table that is still sliding. A row's own tag asks for extra
// room above it, 120 points in a window 960 high, while a button's tag such as item3_buy asks for
// none.
void LayerShopVList::revealRow(const std::string& tag) {
    const int index = rowOfTag(tag);
    const int count = static_cast<int>(records_.size());
    if (index < 0 || index >= count || table_->getNumberOfRunningActions() > 0) {
        return;
    }
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const float height = shopCellHeight(win.width, category_, index == expanded_);
    // The focus float stands on the row's picture frame and is an eighth of the window high: it reaches
    // no more than that over the row.
    const float margin = tag == rowTag(index) ? win.height / 8.0f : 0.0f;
    const float offset = table_->getContentOffset().y;
    const float shown = shopOffsetShowingRow(offset, rowTop(index, expanded_), height, margin,
                                             rowTop(count, expanded_), table_->getViewSize().height);
    // An unchanged offset means the row is already in view, so the table is left alone.
    if (shown != offset) {
        table_->setContentOffset(engine::Vec2(0.0f, shown));
    }
}

void LayerShopVList::keepFocus() {
    DPadControlManager* dpad = DPadControlManager::getInstance();
    // When the keys belong to another screen, taking the focus back would steal it from there.
    if (dpad->getCurrentScreen() != kDpadScreen) {
        return;
    }
    std::string tag = dpad->getActiveScreen() == kDpadScreen ? dpad->getActiveTag() : std::string();
    // The rebuild may have removed the focused element, leaving no active tag. The last removed
    // tag is used only if nothing else has gained the focus and the element belonged to this
    // screen.
    if (tag.empty() && dpad->getFocused() == nullptr && dpad->getLastRemovedScreen() == kDpadScreen) {
        tag = dpad->getLastRemovedTag();
    }
    if (tag.empty()) {
        return;
    }
    // The rebuilt rows stand where they will be seen: the indicator goes back onto the focused one, or
    // onto its row when the button it was on is gone.
    if (!dpad->isExists(kDpadScreen, tag)) {
        tag = rowTag(rowOfTag(tag));
    }
    if (dpad->isExists(kDpadScreen, tag)) {
        dpad->activateControl(kDpadScreen, tag);
    }
}

ShopTableViewCell* LayerShopVList::cellAt(int index) const {
    return dynamic_cast<ShopTableViewCell*>(table_->cellAtIndex(index));
}

ssize_t LayerShopVList::numberOfCellsInTableView(engine::TableView*) {
    return static_cast<ssize_t>(records_.size());
}

// This height and the sums in rowTop must come from the same shopCellHeight call with the same
// expanded row, or the computed scroll offsets miss the rows.
engine::Size LayerShopVList::tableCellSizeForIndex(engine::TableView*, ssize_t idx) {
    const float w = engine::Director::getInstance()->getWinSize().width;
    return engine::Size(shopCellWidth(w), shopCellHeight(w, category_, idx == expanded_));
}

RefPtr<engine::TableViewCell> LayerShopVList::tableCellAtIndex(engine::TableView* table, ssize_t idx) {
    // Rows are always built afresh from the data; a cell offered for reuse is dropped.
    table->dequeueCell();
    // The shop passes itself as the receiver of the row's buttons, so a press arrives at the
    // onCell methods of LayerShopList.
    RefPtr<ShopTableViewCell> cell =
        ShopTableViewCell::create(cellDataAt(static_cast<std::size_t>(idx), idx == expanded_), this);
    if (cell) {
        registerRow(cell.get(), static_cast<int>(idx));
        if (idx == 0) {
            // The table places the row after this call: measure it on the next frame.
            // While the list slides in, the row is not where it will stand: the slide's end measures it.
            scheduleOnce(
                [this](float) {
                    if (table_->getNumberOfRunningActions() == 0) {
                        registerFirstRow();
                    }
                },
                0.0f, "LayerShopVList::registerFirstRow");
        }
    }
    return cell;
}

void LayerShopVList::registerFirstRow() {
    ShopTableViewCell* cell = cellAt(0);
    // Without a first cell in view nothing is registered, and the coordinates stored before
    // remain.
    if (cell == nullptr) {
        return;
    }
    CoordinateCollector* coords = CoordinateCollector::getInstance();
    coords->registerNode("LayerShopHList::item0", cell->getFrame());
    if (expanded_ != 0 || cell->getFrame() == nullptr) {
        return;
    }
    // The open row's buy button and picture, measured from the row's lower left corner.
    coords->registerNode("ShopPageViewInfo::item0info", cell->getFrame());
    const engine::Rect row = cell->getFrame()->getBoundingBox();
    // The box's origin is in the space of the frame's parent, hence the conversion through the
    // parent.
    const engine::Vec2 corner = cell->getFrame()->getParent()->convertToWorldSpace(row.origin);
    for (const auto& [name, node] :
         {std::pair<const char*, engine::Node*>{"ShopPageViewInfo::item0info::buy", cell->getFirstButton()},
          {"ShopPageViewInfo::item0info::icon", cell->getPicture()}}) {
        if (node == nullptr) {
            continue;
        }
        // Registering the node measures it. The entry is then read back and overwritten with a
        // position relative to the row: a button at (500, 730) in a row whose corner is at (16,
        // 700) is stored as (484, 30).
        coords->registerNode(name, node);
        const CoordinateCollector::Entry entry = coords->getEntry(name);
        coords->registerCoords(name, entry.position - corner, entry.size);
    }
}

// Adds up the heights of the rows before `index`, so passing the record count gives the height of
// the whole list. The expanded row is a parameter to let callers measure with any row open. With
// closed rows of 100, open ones of 250 and row 1 open, row 2 starts at 350.
float LayerShopVList::rowTop(int index, int expanded) const {
    const float w = engine::Director::getInstance()->getWinSize().width;
    float top = 0.0f;
    for (int i = 0; i < index; ++i) {
        top += shopCellHeight(w, category_, i == expanded);
    }
    return top;
}

// Positions are taken before and after expanded_ changes, and the difference corrects the scroll
// offset. With closed rows of 100, open ones of 250 and row 0 open, touching row 2 moves its top
// from 350 to 200, and without the correction it would jump by 150. A touch on the open row closes
// it.
void LayerShopVList::tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) {
    const int index = static_cast<int>(cell->getIdx());
    const int count = static_cast<int>(records_.size());
    const float offset = table->getContentOffset().y;
    const float oldTop = rowTop(index, expanded_);
    const float oldHeight = rowTop(count, expanded_);
    expanded_ = expanded_ == index ? -1 : index;
    const float newTop = rowTop(index, expanded_);
    const float newHeight = rowTop(count, expanded_);
    // The reload replaces the cells, so `cell` must not be used after it; its index was read at
    // the start. The offset is set after the reload, when the content has its new height.
    table->reloadData();
    table->setContentOffset(engine::Vec2(0.0f, shopOffsetKeepingRow(offset, oldTop, oldHeight, newTop,
                                                                    newHeight, table->getViewSize().height)));
    keepFocus();
}

void LayerShopVList::scrollViewDidScroll(engine::ScrollView*) {
    DataModel* data = DataModel::getDataModel();
    // Scrolling is the moment when item changes made elsewhere are noticed. refreshPending_ keeps
    // the many scroll events before the next frame from asking again, and the rebuild is scheduled
    // so that cells are not replaced in the middle of a scroll callback.
    if (data->isChangedListItem() && !refreshPending_) {
        requestRefresh();
    }
}
