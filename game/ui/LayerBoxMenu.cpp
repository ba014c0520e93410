/*
 * Builds the slot grid from one table, links it for the keys and turns a press on a slot into a
 * request for the shop. init reads the scene's state and the tackle in use once, so a later change
 * of tackle needs a new grid. The slot index ties the parts together: it picks the table row, the
 * cell, the neighbours for the keys and the entries of slots_, pictures_ and empty_. A press runs
 * the row's handler, which ends in showLayerShopList, where the scene's state decides whether the
 * shop is asked for.
 */
#include "game/ui/LayerBoxMenu.h"

#include <cctype>

#include "game/input/DPadControlManager.h"
#include "game/input/DPadControlNode.h"
#include "game/tutorial/CoordinateCollector.h"

#include <algorithm>
#include <memory>

#include "engine/actions/MoveActions.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "game/data/DataModel.h"
#include "game/data/TackleRules.h"
#include "game/shell/Helpers.h"
#include "game/shell/TarvoSound.h"
#include "game/ui/LayerDialog.h"
#include "game/ui/ScreenHost.h"

using engine::RefPtr;

namespace {

// A slot's share of its cell's width.
constexpr float kSlotShare = 0.8f;
// An item picture larger than the frame is fitted to this share of it.
constexpr float kPictureShare = 0.8f;

// slotCategory reads category, while a press goes through handler, which passes its own constant
// to showLayerShopList; the two have to name the same category when a row changes.
struct BoxSlot {
    const char* name;
    TackleKind kind;
    eShopList category;
    std::string (DataModel::*defaultPicture)();
    void (LayerBoxMenu::*handler)(engine::Ref*);
};

// The order of the rows is the order on the screen. A table with fewer rows than kSlotCount would
// still compile and end in null names and handlers, so the count and the rows change together.
constexpr BoxSlot kBoxSlots[LayerBoxMenu::kSlotCount] = {
    {"map", TACKLE_LOCATION, SHOP_LOCATION, &DataModel::getDefaultNameSpriteMap, &LayerBoxMenu::onButtonMap},
    {"boat", TACKLE_BOAT, SHOP_BOAT, &DataModel::getDefaultNameSpriteBoat, &LayerBoxMenu::onButtonBoat},
    {"rod", TACKLE_ROD, SHOP_ROD, &DataModel::getDefaultNameSpriteRod, &LayerBoxMenu::onButtonRod},
    {"reel", TACKLE_REEL, SHOP_REEL, &DataModel::getDefaultNameSpriteReel, &LayerBoxMenu::onButtonReel},
    {"float", TACKLE_FLOAT, SHOP_FLOAT, &DataModel::getDefaultNameSpriteFloat, &LayerBoxMenu::onButtonFloat},
    {"line", TACKLE_LINE, SHOP_LINE, &DataModel::getDefaultNameSpriteLine, &LayerBoxMenu::onButtonLine},
    {"hook", TACKLE_HOOK, SHOP_HOOK, &DataModel::getDefaultNameSpriteHook, &LayerBoxMenu::onButtonHook},
    {"bait", TACKLE_BAIT, SHOP_BAIT, &DataModel::getDefaultNameSpriteBait, &LayerBoxMenu::onButtonBait},
    {"lure", TACKLE_LURE, SHOP_LURE, &DataModel::getDefaultNameSpriteLure, &LayerBoxMenu::onButtonLure},
    {"book", TACKLE_BOOK, SHOP_BOOK, &DataModel::getDefaultNameSpriteBook, &LayerBoxMenu::onButtonBook},
    {"echo", TACKLE_ECHO, SHOP_ECHO, &DataModel::getDefaultNameSpriteEcho, &LayerBoxMenu::onButtonEcho},
};

bool validSlot(int index) {
    return index >= 0 && index < LayerBoxMenu::kSlotCount;
}

// The picture of the item of `kind` in use, or empty when there is none.
std::string pictureInUse(DataModel& data, TackleKind kind) {
    // The rules of the kind supply the record that getCurrent fills; a result below 1 means
    // nothing is in use. An item with an empty imgFile also counts as an empty slot, because
    // buildSlot goes by the returned string alone.
    std::unique_ptr<ProductRecord> record = tackleRules(kind).makeRecord();
    if (data.inventory().getCurrent(kind, *record) < 1) {
        return std::string();
    }
    return record->imgFile;
}

}  // namespace

RefPtr<LayerBoxMenu> LayerBoxMenu::create() {
    return engine::createWithInit<LayerBoxMenu>();
}

// With width 400 a cell is 100 wide: index 5 is column 1, row 1 and rests at (150, 250), index 0
// at (50, 350). The index is not checked here.
engine::Vec2 LayerBoxMenu::slotPlace(int index, float width) {
    const float c = width / static_cast<float>(kColumns);
    const int column = index % kColumns;
    const int row = index / kColumns;
    return engine::Vec2(c * (static_cast<float>(column) + 0.5f),
                        width - c * (static_cast<float>(row) + 0.5f));
}

int LayerBoxMenu::slotRight(int index) {
    // Index 3 ends its row since 4 % 4 is 0; index 10 ends the shorter last row since 11 is no
    // slot.
    if (!validSlot(index) || !validSlot(index + 1) || (index + 1) % kColumns == 0) {
        return -1;
    }
    return index + 1;
}

int LayerBoxMenu::slotBelow(int index) {
    if (!validSlot(index) || index >= kColumns) {
        return -1;
    }
    return index + kColumns;
}

eShopList LayerBoxMenu::slotCategory(int index) {
    return validSlot(index) ? kBoxSlots[index].category : SHOP_LOCATION;
}

const char* LayerBoxMenu::slotName(int index) {
    return validSlot(index) ? kBoxSlots[index].name : "";
}

bool LayerBoxMenu::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    menu_ = engine::Menu::create();
    menu_->setName(kMenuName);
    menu_->setPosition(0.0f, 0.0f);
    addChild(menu_);
    ScreenHost* host = ScreenHost::current();
    // Without a scene the slots slide as well.
    const bool slide = host == nullptr || host->getState() != ST_SHOP;
    DataModel& data = *DataModel::getDataModel();
    for (int i = 0; i < kSlotCount; ++i) {
        if (!buildSlot(i, data, slide)) {
            return false;
        }
    }
    DPadControlManager* dpad = DPadControlManager::getInstance();
    for (int i = 0; i < kSlotCount; ++i) {
        if (slotRight(i) >= 0) {
            dpad->setLeftToRight("box_menu", slotName(i), slotName(slotRight(i)));
        }
        if (slotBelow(i) >= 0) {
            dpad->setTopToBottom("box_menu", slotName(i), slotName(slotBelow(i)));
        }
    }
    // With the keys every row leads down to the next, and the bottom row to the open box, which closes it;
    // up from the box is the first slot of that row.
    const int bottomRow = (kSlotCount - 1) / kColumns * kColumns;
    // bottomRow is 10 / 4 * 4 = 8 in whole numbers, so this covers slots 4 to 7. Slots 4, 5 and 6
    // lead to 8, 9 and 10; 7 gets no link here, as 11 is no slot.
    for (int i = kColumns; i < bottomRow; ++i) {
        if (validSlot(i + kColumns)) {
            dpad->setTopToBottom("box_menu", slotName(i), slotName(i + kColumns));
        }
    }
    // Counts down so that slot 8 is linked last, which leaves it as the box's neighbour above.
    for (int i = kSlotCount - 1; i >= bottomRow; --i) {
        dpad->setTopToBottom("box_menu", slotName(i), "box");
    }
    dpad->setDefault("box_menu", slotName(0));
    return true;
}

void LayerBoxMenu::onEnter() {
    engine::Layer::onEnter();
    const float w = engine::Director::getInstance()->getWinSize().width;
    CoordinateCollector* coords = CoordinateCollector::getInstance();
    for (int i = 0; i < kSlotCount; ++i) {
        engine::MenuItemSprite* slot = getSlot(i);
        if (slot == nullptr) {
            continue;
        }
        std::string name = slotName(i);
        for (char& c : name) {
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        // Registers the resting place and not the item's position, because the slots may still be
        // in the corner, about to slide.
        coords->registerCoords("LayerBoxMenu::BM_" + name, menu_->convertToWorldSpace(slotPlace(i, w)),
                               slot->getBoundingBox().size);
    }
}

bool LayerBoxMenu::buildSlot(int index, DataModel& data, bool slide) {
    RefPtr<engine::Sprite> frame = createSprite("empty_item.png");
    if (!isPictureLoaded(frame.get())) {
        engine::log("LayerBoxMenu: picture not found:empty_item.png");
        return false;
    }
    const BoxSlot& slot = kBoxSlots[index];
    const float w = engine::Director::getInstance()->getWinSize().width;
    const engine::Size frameSize = frame->getContentSize();
    // For a window of 720 and a frame of 160 the scale is 0.8 * 720 / (4 * 160) = 0.9, so the slot
    // is 144 wide in a cell of 180. The slots share one frame picture, so the value is the same
    // for each.
    slotScale_ = kSlotShare * w / (static_cast<float>(kColumns) * frameSize.width);
    const auto handler = slot.handler;
    RefPtr<engine::MenuItemSprite> item = engine::MenuItemSprite::create(
        frame.get(), nullptr, [this, handler](engine::Ref* sender) { (this->*handler)(sender); });
    if (!item) {
        return false;
    }
    item->setScale(slotScale_);
    item->setName(slot.name);
    DPadControlNode::attach(item.get(), "box_menu", slot.name, "bobber_indicator_RT_small");

    std::string picture = pictureInUse(data, slot.kind);
    empty_[index] = picture.empty();
    if (empty_[index]) {
        picture = (data.*slot.defaultPicture)();
    }
    RefPtr<engine::Sprite> shown = picture.empty() ? nullptr : createSprite(picture.c_str());
    if (isPictureLoaded(shown.get())) {
        const engine::Size own = shown->getContentSize();
        // The smaller ratio keeps the picture inside the frame: 320 by 200 in a frame of 160 by
        // 160 gives 0.8 * min(0.8, 0.5) = 0.4, so 128 by 80. These are the frame's own points; the
        // slot's scale comes on top, as the picture becomes the item's child.
        if (own.width > frameSize.width || own.height > frameSize.height) {
            shown->setScale(kPictureShare *
                            std::min(frameSize.height / own.height, frameSize.width / own.width));
        }
        shown->setPosition(frameSize.width / 2.0f, frameSize.height / 2.0f);
        if (empty_[index]) {
            shown->setColor(engine::Color3B(0, 0, 0));
            shown->setOpacity(kEmptyOpacity);
        }
        item->addChild(shown, 1);
        pictures_[index] = shown;
    } else {
        // A missing picture does not fail the grid: the slot still opens the shop, and
        // getSlotPicture gives null for it.
        engine::log("LayerBoxMenu: no picture for the %s slot:%s", slot.name, picture.c_str());
    }

    const engine::Vec2 place = slotPlace(index, w);
    if (slide) {
        const engine::Size box = item->getBoundingBox().size;
        // Half the scaled size puts the slot's lower left corner on the grid's origin: a slot of
        // 144 starts with its centre at (72, 72).
        item->setPosition(box.width / 2.0f, box.height / 2.0f);
        item->runAction(engine::MoveTo::create(kSlideTime, place));
    } else {
        item->setPosition(place);
    }
    menu_->addChild(item);
    slots_[index] = item;
    return true;
}

engine::MenuItemSprite* LayerBoxMenu::getSlot(int index) const {
    return validSlot(index) ? slots_[index].get() : nullptr;
}

engine::Sprite* LayerBoxMenu::getSlotPicture(int index) const {
    return validSlot(index) ? pictures_[index].get() : nullptr;
}

bool LayerBoxMenu::isSlotEmpty(int index) const {
    return validSlot(index) && empty_[index];
}

void LayerBoxMenu::showLayerShopList(eShopList category) {
    ScreenHost* host = ScreenHost::current();
    // Checked before the click, so a press in another state makes no sound.
    if (host == nullptr || host->getState() != ST_OPEN_BOX) {
        return;
    }
    TarvoSound::play_effect(EFFECT_TAP, false);
    // Hidden before the shop is asked for; when openShop refuses, the grid is shown again.
    setVisible(false);
    if (!host->openShop(category)) {
        setVisible(true);
    }
}

void LayerBoxMenu::onButtonMap(engine::Ref*) {
    showLayerShopList(SHOP_LOCATION);
}
void LayerBoxMenu::onButtonBoat(engine::Ref*) {
    showLayerShopList(SHOP_BOAT);
}
void LayerBoxMenu::onButtonRod(engine::Ref*) {
    showLayerShopList(SHOP_ROD);
}
void LayerBoxMenu::onButtonReel(engine::Ref*) {
    showLayerShopList(SHOP_REEL);
}
void LayerBoxMenu::onButtonFloat(engine::Ref*) {
    showLayerShopList(SHOP_FLOAT);
}
void LayerBoxMenu::onButtonLine(engine::Ref*) {
    showLayerShopList(SHOP_LINE);
}
void LayerBoxMenu::onButtonHook(engine::Ref*) {
    showLayerShopList(SHOP_HOOK);
}
void LayerBoxMenu::onButtonBait(engine::Ref*) {
    showLayerShopList(SHOP_BAIT);
}
void LayerBoxMenu::onButtonLure(engine::Ref*) {
    showLayerShopList(SHOP_LURE);
}
void LayerBoxMenu::onButtonBook(engine::Ref*) {
    showLayerShopList(SHOP_BOOK);
}
void LayerBoxMenu::onButtonEcho(engine::Ref*) {
    showLayerShopList(SHOP_ECHO);
}
