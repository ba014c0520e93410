/*
 * Builds one collection row from item counts it shares with its owner, and trades a full set for
 * gold. Setup makes the parts that stay, the frame and the name; reload makes the rest under a
 * single content node that is replaced whole. A press on the button checks the shared counts,
 * changes the stored progress inside a transaction, brings the shared counts into line and
 * reloads. The key registration is repeated after each rebuild because the button is then a new
 * object.
 */
#include "game/records/CollectionTableViewCell.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/gfx/LabelTTF.h"
#include "engine/scene/Director.h"
#include "engine/ui/Menu.h"
#include "game/data/DataModel.h"
#include "game/input/DPadControlManager.h"
#include "game/input/DPadControlNode.h"
#include "game/records/RecordsFrame.h"
#include "game/shell/FontManager.h"
#include "game/shell/Helpers.h"
#include "game/shell/Lang.h"
#include "game/shell/TarvoSound.h"
#include "game/ui/LayerDialog.h"
#include "game/ui/ProgressTransaction.h"

using engine::RefPtr;

RefPtr<CollectionTableViewCell> CollectionTableViewCell::create(const CollectionData* collection,
                                                                std::map<int, int>* counts,
                                                                engine::Size size) {
    return engine::createWithInit<CollectionTableViewCell>(collection, counts, size);
}

// The empty case needs its own test, since the loop alone would call a collection without items
// complete and let its reward be claimed for nothing. With items 3 and 7 and counts {3: 2, 7: 0},
// item 7 fails and the result is false.
bool CollectionTableViewCell::isComplete(const CollectionData& collection, const std::map<int, int>& counts) {
    if (collection.items.empty()) {
        return false;
    }
    for (const CollectionItemRecord& item : collection.items) {
        const auto held = counts.find(item.idFish);
        if (held == counts.end() || held->second < 1) {
            return false;
        }
    }
    return true;
}

bool CollectionTableViewCell::init(const CollectionData* collection, std::map<int, int>* counts,
                                   engine::Size size) {
    if (!engine::Node::init() || collection == nullptr || counts == nullptr) {
        return false;
    }
    // The borrowed pointers, the size and the row frame must all be set before reload runs at the
    // end, because it reads them without checking.
    collection_ = collection;
    counts_ = counts;
    size_ = size;
    setContentSize(size);
    if (!buildRowFrame(*this, size, frame_)) {
        return false;
    }
    const float s = RecordsFrame::screenScale(engine::Director::getInstance()->getWinSize().width);
    RefPtr<engine::LabelTTF> name =
        engine::LabelTTF::create(collection->name, FontManager::getInstance().getTrueTypeFont(), 35.0f * s,
                                 engine::Size(0.7f * size.width, frame_.topHeight),
                                 engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    if (!name) {
        engine::log("CollectionTableViewCell: name label failed");
        return false;
    }
    name->setTextColor(engine::Color4B(255, 255, 255, 255));
    name->setPosition(0.6f * size.width, size.height - frame_.topHeight / 2.0f);
    addChild(name, 2);
    reload();
    return true;
}

void CollectionTableViewCell::reload() {
    if (content_) {
        // The exchange redraws from inside its own button's press: the old content stays alive until the
        // next redraw, so the menu that is still handling the press is not destroyed under it.
        retiredContent_ = content_;
        content_->removeFromParent(true);
    }
    // Both lists are refilled together, one entry per item drawn, so the same index means the same
    // item in each.
    pictures_.clear();
    countLabels_.clear();
    button_ = nullptr;
    content_ = engine::Node::create();
    addChild(content_, 1);

    const float W = engine::Director::getInstance()->getWinSize().width;
    const float s = RecordsFrame::screenScale(W);
    const float C = size_.width;
    const float R = size_.height;
    // Item frames are f high with gaps of g = 0.2f. The divisor 6.2 is the width of five square
    // frames and six gaps, 5f + 6 * 0.2f. With C = 620 and R = 240, f = min(100, 120) = 100 and g
    // = 20, so five frames fill the 620 exactly; in a low row the height limit takes over.
    const float f = std::min(C / 6.2f, R / 2.0f);
    const float g = 0.2f * f;
    const bool complete = isComplete(*collection_, *counts_);
    int k = 1;
    // Item pictures are drawn where they exist; a missing one leaves its frame empty.
    for (const CollectionItemRecord& item : collection_->items) {
        RefPtr<engine::Sprite> frame = createSprite("empty_item_frame.png");
        if (!isPictureLoaded(frame.get())) {
            // The frame picture is the same for every item, so the loop ends here, and both lists
            // can be shorter than the collection.
            break;
        }
        const engine::Size frameSize = frame->getContentSize();
        const float frameScale = f / frameSize.height;
        frame->setScale(frameScale);
        frame->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
        // The anchor is the top left corner and k counts from 1. With f = 100 and g = 20 the first
        // frame starts at 20 and the second at 140.
        frame->setPosition(f * static_cast<float>(k - 1) + g * static_cast<float>(k), R - frame_.topHeight);
        content_->addChild(frame);
        const auto held = counts_->find(item.idFish);
        const int count = held != counts_->end() ? held->second : 0;
        RefPtr<engine::Sprite> picture = createSprite(item.imgFile.c_str());
        if (isPictureLoaded(picture.get())) {
            // The picture is a child of the scaled frame, so it is sized in the frame's own
            // unscaled units and shrinks or grows with it.
            picture->setScale(0.9f * frameSize.width / picture->getContentSize().width);
            picture->setPosition(frameSize.width / 2.0f, frameSize.height / 2.0f);
            if (count < 1) {
                picture->setColor(engine::Color3B(0, 0, 0));
                picture->setOpacity(150);
            }
            frame->addChild(picture);
        } else {
            // A null entry is still stored for a picture that did not load, which keeps the list
            // in item order.
            picture = nullptr;
        }
        pictures_.push_back(picture);
        RefPtr<engine::LabelBMFont> number;
        if (count != 0) {
            number = engine::LabelBMFont::create(std::to_string(count), FontManager::getDigitFont());
            if (number) {
                number->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
                // Dividing by frameScale cancels the scale inherited from the frame. With W = 720
                // and a frame scale of 0.5 the label gets scale 2 and appears at 1 in the row.
                number->setScale((W / 720.0f) / frameScale);
                number->setPosition(0.01f * frameSize.width, 0.01f * frameSize.height);
                frame->addChild(number, 2);
            }
        }
        countLabels_.push_back(number);
        ++k;
    }

    // The button is made in both states and can be pressed in both; onButtonBuy checks
    // completeness again, so the picture only informs the player.
    RefPtr<engine::Sprite> buttonPicture =
        createSprite(complete ? "shop_button_yes.png" : "blue_button_no.png");
    // Stays 0 when no button can be made, which lets the reward text use the space the button
    // would have taken.
    float buttonWidth = 0.0f;
    if (isPictureLoaded(buttonPicture.get())) {
        const engine::Size buttonSize = buttonPicture->getContentSize();
        const float scale = frame_.scale;
        // The caption inherits the button's scale, so the font size is divided by it beforehand.
        // With s = 1 and a scale of 0.5 the font is made at 44 and shows at 22.
        RefPtr<engine::LabelTTF> caption = engine::LabelTTF::create(
            Lang::getStrUtf8(kTextExchange), FontManager::getInstance().getTrueTypeFont(), s * 22.0f / scale,
            engine::Size(), engine::TextHAlignment::Center, engine::TextVAlignment::Center);
        if (caption) {
            caption->setPosition(0.6f * buttonSize.width, 0.45f * buttonSize.height);
            buttonPicture->addChild(caption, 1);
        }
        button_ = engine::MenuItemSprite::create(buttonPicture.get(), nullptr,
                                                 [this](engine::Ref* sender) { onButtonBuy(sender); });
        if (button_) {
            buttonWidth = scale * buttonSize.width;
            const float buttonHeight = scale * buttonSize.height;
            button_->setScale(scale);
            // Held by its middle, so that the focus pulse grows it evenly and it stays inside the row.
            button_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            // With a centred anchor, 0.7 of the width leaves 0.2 of it free between the button and
            // the row's right edge. The same sum leaves 0.2 of the height above the bottom border.
            button_->setPosition(C - 0.7f * buttonWidth, 0.7f * buttonHeight + frame_.bottomHeight);
            RefPtr<engine::Menu> menu = engine::Menu::create();
            menu->setPosition(0.0f, 0.0f);
            menu->addChild(button_);
            content_->addChild(menu, 2);
        }
    } else {
        engine::log("CollectionTableViewCell: the exchange button's picture is missing");
    }
    buttonActive_ = complete && button_;
    registerButton();

    // The item frames end at R - topHeight - f, and b lies a further 0.2f below that. With R =
    // 240, a top height of 40 and f = 100, they end at 100 and b is 80.
    const float b = R - frame_.topHeight - 1.2f * f;
    RefPtr<engine::LabelTTF> reward =
        engine::LabelTTF::create(std::to_string(collection_->priceGold) + " " + Lang::getStrUtf8(kTextGold),
                                 FontManager::getInstance().getTrueTypeFont(), 30.0f * s,
                                 engine::Size(std::max(C - 1.2f * buttonWidth - g, 1.0f), 0.8f * (R - b)),
                                 engine::TextHAlignment::Left, engine::TextVAlignment::Top);
    if (reward) {
        reward->setTextColor(engine::Color4B(0, 0, 0, 255));
        reward->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
        reward->setPosition(g, b - 0.2f * (R - b));
        content_->addChild(reward);
    }
}

void CollectionTableViewCell::setKeys(const std::string& screen, const std::string& tag) {
    dpadScreen_ = screen;
    dpadTag_ = tag;
    registerButton();
}

// During init the screen name is still empty, so the first reload registers nothing and setKeys
// does it later. Reloads after that come back here with the stored names.
void CollectionTableViewCell::registerButton() {
    if (dpadScreen_.empty() || !button_) {
        return;
    }
    DPadControlManager* dpad = DPadControlManager::getInstance();
    // The new button takes the old one's place in the registry; the focus must move with it, since the old
    // one is about to go.
    const bool focused = dpad->getActiveScreen() == dpadScreen_ && dpad->getActiveTag() == dpadTag_;
    // The exchange button pulses under the focus, as the shop rows' buttons of the same pictures do: a
    // corner float would ring the empty space beside the wide button rather than the button.
    DPadControlNode::attach(button_.get(), dpadScreen_, dpadTag_, kFocusIndicator);
    // The focus was read before the attach and is given back after it, when the tag already stands
    // for the new button.
    if (focused) {
        dpad->activateControl(dpadScreen_, dpadTag_);
    }
}

bool CollectionTableViewCell::onButtonBuy(engine::Ref*) {
    // This tests the shared counts, which are a copy; the stored ones are compared inside the
    // transaction below.
    if (!isComplete(*collection_, *counts_)) {
        return false;
    }
    TarvoSound::play_effect(EFFECT_TAP, false);
    DataModel* data = DataModel::getDataModel();
    bool exchanged = false;
    {
        // The block ends the transaction before the code below reads the counts again or redraws
        // the row.
        ProgressTransaction change(*data);
        const std::map<int, int> before = data->getCollectionItemsCounts();
        for (const CollectionItemRecord& item : collection_->items) {
            data->addLogCollectionItem(item.idFish, -1);
        }
        // The stored counts decide: every item must have gone down by one, or nothing is paid.
        const std::map<int, int> after = data->getCollectionItemsCounts();
        bool taken = true;
        for (const CollectionItemRecord& item : collection_->items) {
            const auto was = before.find(item.idFish);
            const auto now = after.find(item.idFish);
            // Counts of 3 before and 2 after pass; 3 and 3 do not. An item must still have an
            // entry afterwards, even when its count has reached 0, and one failing item keeps
            // taken false for the rest.
            taken = taken && was != before.end() && now != after.end() && now->second == was->second - 1;
        }
        if (taken) {
            data->addGold(collection_->priceGold);
            exchanged = change.commit();
        }
    }
    if (!exchanged) {
        // After a failure the shared map is read anew from the store, so the redraw shows what is
        // really held. The purse hook is optional and is called only when set.
        engine::log("CollectionTableViewCell: collection %d could not be exchanged",
                    collection_->idCollection);
        *counts_ = data->getCollectionItemsCounts();
        if (DataModel::hooks().purseChanged) {
            DataModel::hooks().purseChanged();
        }
    } else {
        // On success the shared map is adjusted in place without another read. The completeness
        // check found an entry for each item, so the subscript does not insert new ones.
        for (const CollectionItemRecord& item : collection_->items) {
            (*counts_)[item.idFish] -= 1;
        }
    }
    reload();
    return exchanged;
}
