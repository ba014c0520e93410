/*
 * Builds one shop row as a scene node from a ShopCellData and hands taps on its buttons to a
 * ShopCellActions. The build order matters: the frame sets the scale r_ and the strip heights that
 * later steps use, the menu must exist before any button, and buttons and level label raise
 * reservedBottom_ before the rig read-out is placed above it. A failed step ends init with false,
 * though a missing item picture is only logged. The actions pointer may be null, and taps then
 * just play their sound.
 */
#include "game/shop/ShopTableViewCell.h"

#include <algorithm>
#include <functional>
#include <string>

#include "engine/base/Log.h"
#include "engine/gfx/LabelBMFont.h"
#include "engine/gfx/LabelTTF.h"
#include "engine/scene/Director.h"
#include "game/shell/FontManager.h"
#include "game/shell/Helpers.h"
#include "game/shell/Lang.h"
#include "game/shell/TarvoSound.h"

using engine::RefPtr;

namespace {

constexpr int kTextUse = 22;
constexpr int kTextNeedsLevel = 25;
const engine::Color3B kLockColour{100, 0, 0};
const engine::Color3B kReadoutColour{20, 70, 120};

// A sprite without a texture counts as missing, so callers never take sizes from one.
bool loaded(const engine::Sprite* sprite) {
    return sprite != nullptr && sprite->getTexture() != nullptr;
}

// A sprite of `name`, or null (logged) when the picture is missing.
RefPtr<engine::Sprite> picture(const char* name) {
    RefPtr<engine::Sprite> sprite = createSprite(name);
    if (!loaded(sprite.get())) {
        engine::log("ShopTableViewCell: picture not found:%s", name);
        return nullptr;
    }
    return sprite;
}

// Returns null after logging, and callers give up their build step on it.
RefPtr<engine::LabelTTF> label(const std::string& text, float size, engine::Size box,
                               engine::TextHAlignment h, engine::TextVAlignment v) {
    RefPtr<engine::LabelTTF> made =
        engine::LabelTTF::create(text, FontManager::getInstance().getTrueTypeFont(), size, box, h, v);
    if (!made) {
        engine::log("ShopTableViewCell: label failed:%s", text.c_str());
    }
    return made;
}

// Searches depth first, starting with `node` itself, and returns the first match. The pointer is
// borrowed from the tree.
engine::Node* findTagged(engine::Node* node, int tag) {
    if (node->getTag() == tag) {
        return node;
    }
    for (const auto& child : node->getChildren()) {
        if (engine::Node* found = findTagged(child.get(), tag)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

RefPtr<ShopTableViewCell> ShopTableViewCell::create(const ShopCellData& data, ShopCellActions* actions) {
    return engine::createWithInit<ShopTableViewCell>(data, actions);
}

bool ShopTableViewCell::init(const ShopCellData& data, ShopCellActions* actions) {
    // Copied before anything is built, because the build steps read data_ and not the parameter.
    data_ = data;
    actions_ = actions;
    // Sizes and text scale start from the window's width, not the row's, which is only 95 % of it.
    const float w = engine::Director::getInstance()->getWinSize().width;
    setContentSize(engine::Size(shopCellWidth(w), shopCellHeight(w, data.category, data.expanded)));
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    if (!buildFrame()) {
        return false;
    }
    menu_ = engine::Menu::create();
    // At the origin, the positions of menu items are plain row coordinates.
    menu_->setPosition(0.0f, 0.0f);
    // Layer 2 puts the buttons above the background strips at 0 and the texts and picture frame at
    // 1.
    addChild(menu_, 2);

    if (data.firstButton != ShopCellData::BUTTON_NONE && !makeButton(data.firstButton, w, kTagFirstButton)) {
        return false;
    }
    // Must follow the first button, since makeButton looks that one up to keep the two apart.
    if (data.secondButton == ShopCellData::BUTTON_SELECT &&
        !makeButton(ShopCellData::BUTTON_SELECT, 0.7f * w, kTagSecondButton)) {
        return false;
    }
    return buildTexts() && buildPicture();
}

bool ShopTableViewCell::buildFrame() {
    const engine::Size cell = getContentSize();
    RefPtr<engine::Sprite> top = picture("blue_top.png");
    RefPtr<engine::Sprite> mid = picture("blue_mid.png");
    RefPtr<engine::Sprite> bottom = picture("blue_bot.png");
    if (!top || !mid || !bottom) {
        return false;
    }
    // One factor from picture pixels to row points, used for the strips, buttons and picture frame
    // alike. A row 600 wide over a top strip 400 wide gives 1.5, so a strip 40 high becomes 60.
    r_ = cell.width / top->getContentSize().width;
    topHeight_ = top->getContentSize().height * r_;
    bottomHeight_ = bottom->getContentSize().height * r_;
    // A row lower than its two end strips gets an empty middle; a negative height would turn into
    // a negative scale and flip the piece.
    midHeight_ = std::max(0.0f, cell.height - topHeight_ - bottomHeight_);
    for (engine::Sprite* piece : {top.get(), mid.get(), bottom.get()}) {
        piece->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
        // Each piece is stretched by its own width, so strips of different picture widths still
        // line up.
        piece->setScaleX(cell.width / piece->getContentSize().width);
        addChild(piece, 0);
    }
    top->setScaleY(r_);
    bottom->setScaleY(r_);
    mid->setScaleY(midHeight_ / mid->getContentSize().height);
    top->setPosition(0.0f, cell.height - topHeight_);
    bottom->setPosition(0.0f, 0.0f);
    mid->setPosition(0.0f, bottomHeight_);
    return true;
}

RefPtr<engine::MenuItemSprite> ShopTableViewCell::makeButton(ShopCellData::eShopButton kind, float right,
                                                             int tag) {
    const char* file = kind == ShopCellData::BUTTON_GOLD     ? "shop_button_gold.png"
                       : kind == ShopCellData::BUTTON_SILVER ? "shop_button_silver.png"
                                                             : "shop_button_yes.png";
    RefPtr<engine::Sprite> normal = picture(file);
    if (!normal) {
        return nullptr;
    }
    const bool buy = kind != ShopCellData::BUTTON_SELECT;
    // Only a purchase can be dimmed: with too little money for more line, an owned line can still
    // be equipped from the same row.
    const bool dimmed = buy && data_.notEnough;
    // The actions capture a bare `this`, so a button kept beyond its row must not be activated.
    std::function<void(engine::Ref*)> action;
    if (dimmed) {
        action = [this](engine::Ref* sender) { onButtonDummy(sender); };
    } else if (kind == ShopCellData::BUTTON_GOLD) {
        action = [this](engine::Ref* sender) { onButtonGold(sender); };
    } else if (kind == ShopCellData::BUTTON_SILVER) {
        action = [this](engine::Ref* sender) { onButtonSilver(sender); };
    } else {
        action = [this](engine::Ref* sender) { onButtonSelect(sender); };
    }
    RefPtr<engine::MenuItemSprite> item = engine::MenuItemSprite::create(normal.get(), nullptr, action);
    if (!item) {
        return nullptr;
    }
    const engine::Size size = normal->getContentSize();
    item->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    item->setScale(r_);
    // The anchor is the centre, so this leaves 0.3 of the button's width before `right`. A button
    // 100 wide with `right` at 500 has its centre at 420 and its edge at 470.
    float x = right - 0.8f * r_ * size.width;
    // Two buttons side by side keep a small gap instead of overlapping on narrow rows.
    if (engine::Node* first = menu_->getChildByTag(kTagFirstButton)) {
        x = std::min(x, first->getPositionX() - 1.05f * r_ * size.width);
    }
    item->setPosition(x, 0.7f * r_ * size.height);
    // The centre at 0.7 plus half a height puts the button's top at 1.2 heights, the space that
    // buildTexts must leave free.
    reservedBottom_ = std::max(reservedBottom_, 1.2f * r_ * size.height);
    const float s = shopTextScale(engine::Director::getInstance()->getWinSize().width);
    const std::string text = buy ? std::to_string(data_.price) : Lang::getStrUtf8(kTextUse);
    // The caption sits inside the button and is scaled by r_ with it, so the font size is divided
    // by r_ first. With s = 1 and r_ = 1.5 it is made at 18 and appears at 27.
    RefPtr<engine::LabelTTF> caption = label(text, s * 27.0f / r_, engine::Size(),
                                             engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    if (!caption) {
        return nullptr;
    }
    caption->setPosition(0.6f * size.width, 0.45f * size.height);
    normal->addChild(caption, 1);
    if (dimmed) {
        // The item was created with a single picture, so the disabled look is painted here on
        // sprite and caption.
        item->setEnabled(false);
        normal->setColor(engine::Color3B{204, 204, 204});
        normal->setOpacity(120);
        caption->setColor(engine::Color3B{236, 204, 204});
        caption->setOpacity(120);
    }
    // The tag is what the getters, findPart and the placing of a second button search for.
    menu_->addChild(item, 0, tag);
    return item;
}

bool ShopTableViewCell::buildTexts() {
    const engine::Size cell = getContentSize();
    const float s = shopTextScale(engine::Director::getInstance()->getWinSize().width);
    // The level label takes the place of the buttons at the bottom of the row and reserves its
    // height in the same way.
    if (data_.locked && data_.secondButton == ShopCellData::BUTTON_NONE) {
        RefPtr<engine::LabelTTF> lock = label(Lang::getStrUtf8(kTextNeedsLevel) + std::to_string(data_.level),
                                              s * 28.0f, engine::Size(0.7f * cell.width, topHeight_),
                                              engine::TextHAlignment::Left, engine::TextVAlignment::Center);
        if (!lock) {
            return false;
        }
        lock->setTextColor(engine::Color4B(kLockColour));
        lock->setPosition(cell.width * (data_.expanded ? 0.4f : 0.6f), 0.7f * lock->getContentSize().height);
        addChild(lock, 1, kTagLevelLabel);
        reservedBottom_ = std::max(reservedBottom_, 1.2f * lock->getContentSize().height);
    }

    RefPtr<engine::LabelTTF> name = label(data_.name, s * 32.0f, engine::Size(0.7f * cell.width, topHeight_),
                                          engine::TextHAlignment::Left, engine::TextVAlignment::Center);
    if (!name) {
        return false;
    }
    // Centred at 0.6 with a box 0.7 wide, the text runs from 0.25 to 0.95 of the row and leaves
    // the left quarter to the picture.
    name->setPosition(0.6f * cell.width, cell.height - topHeight_ / 2.0f);
    addChild(name, 1, kTagName);

    if (data_.expanded) {
        // The rig read-out sits just above the buttons (or the level needed); the description keeps the
        // rest of the middle.
        const float base = std::max(bottomHeight_, reservedBottom_ + 0.05f * topHeight_);
        // Stays 0 without a read-out, and the description box then spans the whole middle strip.
        float readoutHeight = 0.0f;
        if (!data_.rigReadout.empty()) {
            RefPtr<engine::LabelTTF> readout =
                label(data_.rigReadout, s * 24.0f, engine::Size(0.7f * cell.width, 0.0f),
                      engine::TextHAlignment::Left, engine::TextVAlignment::Top);
            if (!readout) {
                return false;
            }
            readout->setTextColor(engine::Color4B(kReadoutColour));
            readout->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
            readout->setPosition(0.6f * cell.width, base);
            addChild(readout, 1, kTagReadout);
            // Measured from the top of the bottom strip. With bottomHeight_ 30, base 62, a
            // read-out 50 high and topHeight_ 40 it is 62 - 30 + 50 + 4 = 86, so the description
            // starts at 116, which is 4 above the read-out.
            readoutHeight = base - bottomHeight_ + readout->getContentSize().height + 0.1f * topHeight_;
        }
        // A long read-out can use up the middle strip, and the box height must not go negative.
        const float boxHeight = std::max(0.0f, midHeight_ - readoutHeight);
        const float factor = static_cast<float>(shopDescriptionFontFactor(data_.description.size()));
        RefPtr<engine::LabelTTF> description =
            label(data_.description, s * factor, engine::Size(0.7f * cell.width, boxHeight),
                  engine::TextHAlignment::Left, engine::TextVAlignment::Top);
        if (!description) {
            return false;
        }
        description->setTextColor(engine::Color4B(engine::Color3B::BLACK));
        description->setPosition(0.6f * cell.width, boxHeight / 2.0f + bottomHeight_ + readoutHeight);
        addChild(description, 1, kTagDescription);
    }
    return true;
}

bool ShopTableViewCell::buildPicture() {
    const engine::Size cell = getContentSize();
    const float w = engine::Director::getInstance()->getWinSize().width;
    const float s = shopTextScale(w);
    frame_ = picture("empty_item_frame.png");
    if (!frame_) {
        return false;
    }
    const engine::Size frame = frame_->getContentSize();
    frame_->setScale(r_);
    // The centre lies 0.7 of the scaled frame from the left and top edges, which leaves a margin
    // of 0.2 on both sides.
    frame_->setPosition(0.7f * r_ * frame.width, cell.height - 0.7f * r_ * frame.height);
    addChild(frame_, 1);
    // The focus float of keys and a gamepad stands at this frame's upper right corner.
    frame_->setName(kFrameName);

    const ShopCellData::eGiftButton gift = shopGiftButton(data_);
    // A button without room is left out and the row is still built.
    if (gift != ShopCellData::GIFT_NONE && giftButtonFits()) {
        const bool give = gift == ShopCellData::GIFT_GIFT;
        RefPtr<engine::Sprite> normal = picture(give ? "shop_button_gifts.png" : "shop_button_wish.png");
        if (!normal) {
            return false;
        }
        RefPtr<engine::MenuItemSprite> item = engine::MenuItemSprite::create(
            normal.get(), nullptr,
            [this, give](engine::Ref* sender) { give ? onButtonGift(sender) : onButtonWish(sender); });
        item->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        item->setScale(r_);
        // A full frame height below the frame's centre (0.7 + 1.0). giftButtonFits repeats the
        // 1.7, so change both together.
        item->setPosition(0.7f * r_ * frame.width, cell.height - 1.7f * r_ * frame.height);
        menu_->addChild(item, 0, kTagGiftButton);
    }

    // A missing item picture leaves the frame empty rather than losing the whole row.
    if (!data_.picture.empty()) {
        RefPtr<engine::Sprite> item = createSprite(data_.picture.c_str());
        if (loaded(item.get())) {
            const engine::Size own = item->getContentSize();
            // The smaller ratio keeps the proportions and fits the whole picture into 80 % of the
            // frame: 200 x 50 in a 100 x 100 frame gets 0.8 * 0.5 = 0.4 and shows as 80 x 20.
            item->setScale(0.8f * std::min(frame.width / own.width, frame.height / own.height));
            item->setPosition(frame.width / 2.0f, frame.height / 2.0f);
            if (data_.locked) {
                item->setColor(engine::Color3B::BLACK);
                item->setOpacity(150);
            }
            // Children of the frame are placed in its unscaled pixels; r_ reaches them through the
            // parent.
            frame_->addChild(item, 1, kTagPicture);
            picture_ = item;
        } else {
            engine::log("ShopTableViewCell: item picture not found:%s", data_.picture.c_str());
        }
    }

    if (data_.selected) {
        RefPtr<engine::Sprite> check = picture("galka.png");
        if (!check) {
            return false;
        }
        check->setPosition(0.2f * frame.width, 0.8f * frame.height);
        frame_->addChild(check, 2, kTagCheck);
    }
    // A single owned item gets no number.
    if (data_.count >= 2) {
        RefPtr<engine::LabelBMFont> count =
            engine::LabelBMFont::create(std::to_string(data_.count), FontManager::getDigitFont());
        if (!count) {
            engine::log("ShopTableViewCell: count label failed");
            return false;
        }
        count->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
        count->setPosition(0.05f * frame.width, 0.05f * frame.height);
        // Dividing by r_ cancels the frame's scale. The ratio is taken without the 0.5 floor of
        // shopTextScale, so a window 240 wide gives a third here and a half for the other texts.
        count->setScale((w / 720.0f) / r_);
        frame_->addChild(count, 2, kTagCount);
    }
    if (data_.packSize >= 2) {
        RefPtr<engine::LabelTTF> pack = label("+" + std::to_string(data_.packSize), s * 28.0f, engine::Size(),
                                              engine::TextHAlignment::Left, engine::TextVAlignment::Center);
        if (!pack) {
            return false;
        }
        pack->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
        pack->setPosition(0.6f * frame.width, 0.75f * frame.height);
        // Here the label is made at its final size and the node is scaled back, whereas button
        // captions divide the font size instead.
        pack->setScale(1.0f / r_);
        frame_->addChild(pack, 2, kTagPack);
    }
    return true;
}

// Runs before the gift button exists, so it measures fresh sprites. The gift picture stands in for
// the wish picture as well.
bool ShopTableViewCell::giftButtonFits() const {
    // Under the picture frame there is room only in an expanded row; in a collapsed one the button would
    // hang over the next row.
    RefPtr<engine::Sprite> frame = createSprite("empty_item_frame.png");
    RefPtr<engine::Sprite> gift = createSprite("shop_button_gifts.png");
    if (!loaded(frame.get()) || !loaded(gift.get())) {
        // Without sizes there is nothing to compare; buildPicture goes on and its own loading
        // decides whether the row fails.
        return true;
    }
    const float centre = getContentSize().height - 1.7f * r_ * frame->getContentSize().height;
    // The button's lower edge may reach halfway into the bottom strip. With r_ 1.5, a frame 80
    // high and a button 40 high, a row of 342 puts the centre at 138 and the edge at 108, while a
    // row of 171 puts the centre at -33 and fails.
    return centre - 0.5f * r_ * gift->getContentSize().height >= 0.5f * bottomHeight_;
}

// Null for a row without a main button, such as a locked one. The menu keeps ownership.
engine::MenuItemSprite* ShopTableViewCell::getFirstButton() const {
    return dynamic_cast<engine::MenuItemSprite*>(menu_->getChildByTag(kTagFirstButton));
}

// Null unless the row offers to equip beside a purchase, so books and items not owned have none.
engine::MenuItemSprite* ShopTableViewCell::getSecondButton() const {
    return dynamic_cast<engine::MenuItemSprite*>(menu_->getChildByTag(kTagSecondButton));
}

// Null also when a gift or wish was due but the row had no room for it.
engine::MenuItemSprite* ShopTableViewCell::getGiftButton() const {
    return dynamic_cast<engine::MenuItemSprite*>(menu_->getChildByTag(kTagGiftButton));
}

// Starts at the children, so the row's own tag never matches, and reaches nested parts such as the
// check mark and count inside the picture frame.
engine::Node* ShopTableViewCell::findPart(int tag) const {
    for (const auto& child : getChildren()) {
        if (engine::Node* found = findTagged(child.get(), tag)) {
            return found;
        }
    }
    return nullptr;
}

void ShopTableViewCell::onButtonGold(engine::Ref*) {
    TarvoSound::play_effect(EFFECT_TAP, false);
    if (actions_ != nullptr) {
        // The flag selects gold. Calling the listener comes last in these handlers, so no member
        // is read after it; keep it so in case a listener replaces the rows.
        actions_->onCellBuy(data_.id, true);
    }
}

void ShopTableViewCell::onButtonSilver(engine::Ref*) {
    TarvoSound::play_effect(EFFECT_TAP, false);
    if (actions_ != nullptr) {
        actions_->onCellBuy(data_.id, false);
    }
}

void ShopTableViewCell::onButtonSelect(engine::Ref*) {
    TarvoSound::play_effect(EFFECT_TAP, false);
    if (actions_ != nullptr) {
        // Reached from either button position, since an owned item that cannot be bought again has
        // its equip button first.
        actions_->onCellSelect(data_.id);
    }
}

void ShopTableViewCell::onButtonGift(engine::Ref*) {
    TarvoSound::play_effect(EFFECT_TAP, false);
    if (actions_ != nullptr) {
        // The name goes along with the id, so the receiver need not look the item up to mention
        // it.
        actions_->onCellGift(data_.id, data_.name);
    }
}

void ShopTableViewCell::onButtonWish(engine::Ref*) {
    TarvoSound::play_effect(EFFECT_TAP, false);
    if (actions_ != nullptr) {
        actions_->onCellWish(data_.id, data_.name);
    }
}

// The action of a dimmed buy button: no sound and no call to the listener.
void ShopTableViewCell::onButtonDummy(engine::Ref*) {}
