/*
 * Builds a sliding panel of four tackle buttons and answers their presses. One table pairs each
 * button with the function that reads its equipped item from DataModel, its handler, its place and
 * its key name, and buildButtons walks that table. A press changes the equipment in DataModel,
 * after which the whole menu is thrown away and built again, so pictures and counts are not
 * updated piecemeal. When there is nothing to switch to, or no groundbait to place, the press
 * opens the shop through the current ScreenHost instead.
 */
#include "game/ui/LayerBotMenu.h"

#include <algorithm>
#include <string>

#include "engine/actions/MoveActions.h"
#include "engine/gfx/LabelBMFont.h"
#include "engine/scene/Director.h"
#include "game/data/DataModel.h"
#include "game/input/DPadControlManager.h"
#include "game/input/DPadControlNode.h"
#include "game/shell/FontManager.h"
#include "game/shell/Helpers.h"
#include "game/shell/TarvoSound.h"
#include "game/tutorial/CoordinateCollector.h"
#include "game/ui/LayerDialog.h"
#include "game/ui/MenuState.h"
#include "game/ui/ScreenHost.h"

using engine::RefPtr;

// Static, so it outlives any one panel. Here only OpenShop writes it.
bool LayerBotMenu::NeedGoToShop = false;

namespace {

// Applied after the item picture is fitted to its button, leaving a margin around it.
constexpr float kItemPictureShare = 0.8f;
constexpr float kCountScale = 0.9f;

// What one button of the panel shows: the equipped item's picture and its count.
struct Equipped {
    // Empty when nothing of the kind is equipped; buildButtons then draws no picture.
    std::string picture;
    int count = 0;
};

// The count decides whether the record's picture name is used at all: with a count of 0 the name
// stays empty, whatever the record holds. The three readers below follow the same rule.
Equipped equippedBait(DataModel& data) {
    BaitRecord record;
    const int count = data.getCurrentBait(record);
    return {count > 0 ? record.imgFile : std::string(), count};
}

Equipped equippedHook(DataModel& data) {
    HookRecord record;
    const int count = data.getCurrentHook(record);
    return {count > 0 ? record.imgFile : std::string(), count};
}

Equipped equippedLine(DataModel& data) {
    LineRecord record;
    const int count = data.getCurrentLine(record);
    return {count > 0 ? record.imgFile : std::string(), count};
}

Equipped equippedLure(DataModel& data) {
    LureRecord record;
    const int count = data.getCurrentLure(record);
    return {count > 0 ? record.imgFile : std::string(), count};
}

// Rows of kBotButtons must stand in the order of LayerBotMenu::Kind, and there must be KIND_COUNT
// of them: buildButtons uses one index for the row and for the arrays that getButton and the other
// getters read.
struct BotButton {
    Equipped (*read)(DataModel&);
    void (LayerBotMenu::*handler)(engine::Ref*);
    // Centre of the button in thirds of the panel's width.
    float slot;
    // The button's name for keys and the tutorial, and the focus indicator beside it.
    const char* tag;
    const char* indicator;
};

// Bait, hook and line across the panel; the lure half a third to its left.
constexpr BotButton kBotButtons[] = {
    {&equippedBait, &LayerBotMenu::onButtonBait, 0.5f, "bait", "bobber_indicator_RT_small_flip"},
    {&equippedHook, &LayerBotMenu::onButtonHook, 1.5f, "hook", "bobber_indicator_RT_small"},
    {&equippedLine, &LayerBotMenu::onButtonLine, 2.5f, "line", "bobber_indicator_RT_small"},
    {&equippedLure, &LayerBotMenu::onButtonLure, -0.5f, "lure", "bobber_indicator_RT_small"},
};

}  // namespace

RefPtr<LayerBotMenu> LayerBotMenu::create() {
    return engine::createWithInit<LayerBotMenu>();
}

// The panel is scaled to half the window's width and rests in the lower right corner. With a
// window 1200 wide and a picture 300 wide the scale is 2 and the centre rests at x = 1200 - 300 =
// 900, so the panel covers 600 to 1200.
bool LayerBotMenu::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    panel_ = createSprite("bot_menu.png");
    if (!isPictureLoaded(panel_.get())) {
        return false;
    }
    const float w = engine::Director::getInstance()->getWinSize().width;
    const engine::Size size = panel_->getContentSize();
    panelScale_ = 0.5f * w / size.width;
    restPosition_ = engine::Vec2(w - panelScale_ * size.width / 2.0f, panelScale_ * size.height / 2.0f);
    panel_->setScale(panelScale_);
    panel_->setPosition(getHiddenPosition());
    addChild(panel_);
    // The panel starts hidden, so its resting place is registered rather than its position at this
    // moment.
    CoordinateCollector::getInstance()->registerCoords(
        "LayerBotMenu::bg", restPosition_, engine::Size(panelScale_ * size.width, panelScale_ * size.height));
    // A missing button picture does not fail init; the panel then stands with the buttons built so
    // far.
    buildButtons();
    // The row runs as the buttons stand on screen, left to right, which is not the order of Kind:
    // the lure comes first. The names must match the tags in kBotButtons.
    DPadControlManager::getInstance()->linkRow("main", {"lure", "bait", "hook", "line"});
    return true;
}

// The centre rests half a height above the window's bottom, so 1.1 heights lower it is at -0.6 and
// the top edge at -0.1 of the height, just out of sight.
engine::Vec2 LayerBotMenu::getHiddenPosition() const {
    const float height = panel_ ? panelScale_ * panel_->getContentSize().height : 0.0f;
    return restPosition_ - engine::Vec2(0.0f, 1.1f * height);
}

bool LayerBotMenu::buildButtons() {
    // Cleared first, because a return halfway through would otherwise leave the getters handing
    // out buttons of the menu that was removed.
    for (int i = 0; i < KIND_COUNT; ++i) {
        buttons_[i] = nullptr;
        countLabels_[i] = nullptr;
        itemPictures_[i] = nullptr;
    }
    menu_ = engine::Menu::create();
    menu_->setContentSize(panel_->getContentSize());
    panel_->addChild(menu_, 0, kMenuTag);
    DataModel& data = *DataModel::getDataModel();
    const engine::Size panel = panel_->getContentSize();
    const float third = panel.width / 3.0f;
    for (int i = 0; i < KIND_COUNT; ++i) {
        RefPtr<engine::Sprite> normal = createSprite("bot_menu_item.png");
        RefPtr<engine::Sprite> selected = createSprite("bot_menu_item_sel.png");
        if (!isPictureLoaded(normal.get())) {
            return false;
        }
        const auto handler = kBotButtons[i].handler;
        // Only the normal picture is required; without the selected one the button is made with
        // null in its place.
        RefPtr<engine::MenuItemSprite> item = engine::MenuItemSprite::create(
            normal.get(), isPictureLoaded(selected.get()) ? selected.get() : nullptr,
            [this, handler](engine::Ref* sender) { (this->*handler)(sender); });
        if (!item) {
            return false;
        }
        const engine::Size button = normal->getContentSize();
        item->setScale(third / button.width);
        // With a panel 300 wide a third is 100, so bait, hook and line are centred at 50, 150 and
        // 250, and the lure at -50, outside the panel's left edge.
        item->setPosition(kBotButtons[i].slot * third, panel.height / 2.0f);
        menu_->addChild(item);
        buttons_[i] = item;
        DPadControlNode::attach(item.get(), "main", kBotButtons[i].tag, kBotButtons[i].indicator);
        // Where the button stands once the panel has slid in.
        const engine::Vec2 corner =
            restPosition_ - engine::Vec2(panelScale_ * panel.width / 2.0f, panelScale_ * panel.height / 2.0f);
        // Button positions are in the panel's own points, so they are scaled before the corner is
        // added: with scale 2 and the corner at x = 600, the bait at 50 is registered at 700.
        CoordinateCollector::getInstance()->registerCoords(
            std::string("LayerBotMenu::") + kBotButtons[i].tag, corner + item->getPosition() * panelScale_,
            engine::Size(third * panelScale_, button.height * item->getScale() * panelScale_));

        const Equipped equipped = kBotButtons[i].read(data);
        if (!equipped.picture.empty()) {
            RefPtr<engine::Sprite> picture = createSprite(equipped.picture.c_str());
            if (isPictureLoaded(picture.get())) {
                const engine::Size own = picture->getContentSize();
                // The smaller ratio keeps the whole picture inside the button without distorting
                // it: 200 x 50 on a 100 x 100 button gives min(0.5, 2) x 0.8 = 0.4, so it shows as
                // 80 x 20.
                picture->setScale(kItemPictureShare *
                                  std::min(button.width / own.width, button.height / own.height));
                picture->setPosition(button.width / 2.0f, button.height / 2.0f);
                item->addChild(picture, 1);
                itemPictures_[i] = picture;
            }
        }
        if (equipped.count > 1) {
            RefPtr<engine::LabelBMFont> label =
                engine::LabelBMFont::create(std::to_string(equipped.count), FontManager::getDigitFont());
            if (label) {
                label->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
                label->setScale(kCountScale);
                label->setPosition(0.08f * button.width, 0.06f * button.height);
                item->addChild(label, 2);
                countLabels_[i] = label;
            }
        }
    }
    return true;
}

// The panel itself is not touched, so a rebuild works the same whether it is shown, hidden or
// sliding.
bool LayerBotMenu::reloadBotMenu() {
    if (menu_) {
        panel_->removeChild(menu_.get(), true);
        menu_ = nullptr;
    }
    return buildButtons();
}

engine::MenuItemSprite* LayerBotMenu::getButton(int index) const {
    return index >= 0 && index < KIND_COUNT ? buttons_[index].get() : nullptr;
}

engine::Node* LayerBotMenu::getCountLabel(int index) const {
    return index >= 0 && index < KIND_COUNT ? countLabels_[index].get() : nullptr;
}

engine::Sprite* LayerBotMenu::getItemPicture(int index) const {
    return index >= 0 && index < KIND_COUNT ? itemPictures_[index].get() : nullptr;
}

// Stopping the earlier slide keeps two moves from pulling the panel in different directions; the
// new one starts from wherever the panel is.
void LayerBotMenu::show() {
    panel_->stopAllActions();
    panel_->runAction(engine::MoveTo::create(kSlideTime, restPosition_));
}

void LayerBotMenu::hide() {
    panel_->stopAllActions();
    panel_->runAction(engine::MoveTo::create(kSlideTime, getHiddenPosition()));
}

void LayerBotMenu::OpenShop(eShopList category) {
    ScreenHost* host = ScreenHost::current();
    if (host == nullptr || host->getState() == ST_SHOP) {
        return;
    }
    // Set before the call so that code run inside openShop already sees it, and taken back when
    // the shop does not open.
    NeedGoToShop = true;
    if (!host->openShop(category)) {
        NeedGoToShop = false;
    }
}

// Detects a switch by comparing the fisher's equipped id before and after asking DataModel for the
// next item. If id 7 is still 7 afterwards, or the count is 0, the shop opens on that kind.
// KIND_LINE is handled by the default branch.
void LayerBotMenu::switchToNext(Kind kind) {
    DataModel& data = *DataModel::getDataModel();
    // Must be a reference: a copy would not show the id that the getNextCurrent calls change.
    FisherRecord& fisher = *data.getCurrentFisher();
    int count = 0;
    int before = 0;
    int after = 0;
    eShopList shop = SHOP_BAIT;
    switch (kind) {
        case KIND_BAIT: {
            before = fisher.idBait;
            BaitRecord record;
            count = data.getNextCurrentBait(record);
            after = fisher.idBait;
            break;
        }
        case KIND_HOOK: {
            before = fisher.idHook;
            HookRecord record;
            count = data.getNextCurrentHook(record);
            after = fisher.idHook;
            shop = SHOP_HOOK;
            break;
        }
        default: {
            before = fisher.idLine;
            LineRecord record;
            count = data.getNextCurrentLine(record);
            after = fisher.idLine;
            shop = SHOP_LINE;
            break;
        }
    }
    // Owning only the equipped item is no switch: the player wants another one, which only the shop has.
    if (count > 0 && after != before) {
        reloadBotMenu();
    } else {
        OpenShop(shop);
    }
}

// The state is checked before the sound, so an ignored press is silent too. The hook and line
// handlers work alike.
void LayerBotMenu::onButtonBait(engine::Ref*) {
    if (isMenuState()) {
        TarvoSound::play_effect(EFFECT_TAP, false);
        switchToNext(KIND_BAIT);
    }
}

void LayerBotMenu::onButtonHook(engine::Ref*) {
    if (isMenuState()) {
        TarvoSound::play_effect(EFFECT_TAP, false);
        switchToNext(KIND_HOOK);
    }
}

void LayerBotMenu::onButtonLine(engine::Ref*) {
    if (isMenuState()) {
        TarvoSound::play_effect(EFFECT_TAP, false);
        switchToNext(KIND_LINE);
    }
}

void LayerBotMenu::onButtonLure(engine::Ref*) {
    if (!isMenuState()) {
        return;
    }
    TarvoSound::play_effect(EFFECT_TAP, false);
    DataModel& data = *DataModel::getDataModel();
    LureRecord equipped;
    if (data.getCurrentLure(equipped) < 1) {
        // Without a lure in the box there is nothing to throw in.
        OpenShop(SHOP_LURE);
        return;
    }
    LureRecordLoc placed;
    // Groundbait with waitEnd of 1 or more is still working, so the press ends after the click
    // sound and nothing is used up.
    if (data.getActiveLure(placed) && placed.waitEnd >= 1) {
        return;
    }
    TarvoSound::play_effect(EFFECT_WATER_4, false);
    data.setActiveLure();
    // Rebuilt after the placing, so that the lure button shows the count as DataModel now has it.
    reloadBotMenu();
    if (ScreenHost* host = ScreenHost::current()) {
        host->reloadRightMenu();
    }
}
