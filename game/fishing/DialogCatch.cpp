/*
 * Shows a landed catch and pays its reward. The static helpers turn a fish into amounts, texts and
 * a record line, and create passes such values on to init, which lays them out from the title bar
 * down: picture, stars or collection rows, then the body text above the buttons. Each part takes a
 * fixed share of the content height, so a change to one share has to be carried over to the parts
 * below it. Both buttons and the back key lead to onButtonPressed, which credits the model once
 * and picks the next screen.
 */
#include "game/fishing/DialogCatch.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "engine/actions/ActionEase.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/ScaleActions.h"
#include "engine/actions/Sequence.h"
#include "engine/events/Event.h"
#include "engine/gfx/LabelBMFont.h"
#include "engine/scene/Director.h"
#include "game/data/DataModel.h"
#include "game/fishing/LayerIndicators.h"
#include "game/services/Analytics.h"
#include "game/services/gaAgregateCounter.h"
#include "game/shell/FontManager.h"
#include "game/shell/Helpers.h"
#include "game/shell/Lang.h"
#include "game/shell/TarvoSound.h"
#include "game/ui/ScreenHost.h"

using engine::RefPtr;

namespace {

// Seconds after the dialog is shown before the picture and the stars spring in (the slide-in is over).
constexpr float kRevealDelay = 0.5f;
// Earned stars start one after another: with three of them at 1.0, 1.3 and 1.6 seconds, the first
// one half a second after the picture begins to grow.
constexpr float kStarInterval = 0.3f;
const engine::Color3B kDimStar{50, 50, 100};
// Also used for the frames of collection items the player has none of.
constexpr uint8_t kDimStarOpacity = 100;
// The dialog's greatest height as a share of the frame's, and the texts' width as a share of the dialog's.
constexpr float kMaxHeightShare = 0.95f;
constexpr float kTextWidthShare = 0.9f;

// Language strings of the catch text and the record line.
constexpr int kTextSmall = 26;
constexpr int kTextMedium = 27;
constexpr int kTextBig = 29;
constexpr int kTextWeight = 30;
constexpr int kTextLength = 31;
constexpr int kTextKilograms = 32;
constexpr int kTextGrams = 33;
constexpr int kTextMetres = 34;
constexpr int kTextCentimetres = 35;
constexpr int kTextReward = 106;
constexpr int kTextFirstOfItsKind = 233;
constexpr int kTextSpeciesRecord = 234;
constexpr int kTextPersonalRecord = 235;

std::string str(int index) {
    return Lang::getStrUtf8(index);
}

// Scale that fits a picture of `size` into box x box2, never enlarging by more than the box allows.
float fitScale(engine::Size size, float boxWidth, float boxHeight) {
    // A picture without an area would divide by zero below, so it keeps its own scale.
    if (size.width <= 0.0f || size.height <= 0.0f) {
        return 1.0f;
    }
    // The smaller ratio keeps the whole picture inside the box without distorting it. Small
    // pictures do grow: 50 x 50 in a box of 100 x 200 gives a scale of 2.
    return std::min(boxWidth / size.width, boxHeight / size.height);
}

// Hands back null when the label cannot be made, so callers test the result before they place it.
RefPtr<engine::LabelTTF> makeLabel(const std::string& text, float size, engine::Size box,
                                   engine::TextHAlignment h, engine::TextVAlignment v,
                                   engine::Color4B color) {
    RefPtr<engine::LabelTTF> label =
        engine::LabelTTF::create(text, FontManager::getInstance().getTrueTypeFont(), size, box, h, v);
    if (label) {
        label->setTextColor(color);
    }
    return label;
}

}  // namespace

RefPtr<DialogCatch> DialogCatch::create(int fishId, const std::string& picture, float pictureScale,
                                        int experience, int silver, const std::string& name,
                                        const std::string& catchText, const std::string& info, int stars,
                                        bool collectionItem, int weight, int bestOfSpecies, int bestOverall) {
    // The fields are filled by position, in the order Values declares them. Several neighbours are
    // plain ints, such as experience and silver, so a swapped pair would still compile and show
    // the wrong figures.
    const Values values{fishId, picture, pictureScale,   experience, silver,        name,       catchText,
                        info,   stars,   collectionItem, weight,     bestOfSpecies, bestOverall};
    return engine::createWithInit<DialogCatch>(values);
}

// The reward grows with t, the place of the weight in the species' range. For a range of 1000 to
// 3000 g, a weight of 2500 g and a price of 40, t is 0.75: silver is 1.75 * 40 = 70 and experience
// 1.375 * 40 = 55. The star limits are strict, so exactly 0.75 still earns 2 stars.
DialogCatch::Reward DialogCatch::catchReward(const FishRecord& fish, bool collectionItem) {
    Reward reward;
    if (collectionItem) {
        reward.silver = fish.priceSilver;
        reward.experience = 0;
        reward.stars = 3;
        reward.pictureScale = 0.75f;
        return reward;
    }
    const int range = fish.weightMax - fish.weightMin;
    // A species whose range is empty counts every specimen as the heaviest.
    const float t =
        range > 0 ? static_cast<float>(fish.weight - fish.weightMin) / static_cast<float>(range) : 1.0f;
    reward.silver = static_cast<int>((1.0f + t) * static_cast<float>(fish.priceSilver));
    reward.experience = static_cast<int>((1.0f + 0.5f * t) * static_cast<float>(fish.priceSilver));
    reward.stars = t > 0.75f ? 3 : t > 0.5f ? 2 : t > 0.25f ? 1 : 0;
    // The picture follows the share of the species' greatest weight, not t. The 2500 g fish of a
    // 3000 g species is drawn at about 0.83, and no fish falls below 0.6, so small ones stay
    // recognisable.
    const float ratio =
        fish.weightMax > 0 ? static_cast<float>(fish.weight) / static_cast<float>(fish.weightMax) : 1.0f;
    reward.pictureScale = std::min(1.0f, std::max(0.6f, ratio));
    return reward;
}

int DialogCatch::goldFor(int silver) {
    // The division drops the remainder, so 59 silver gives 2 gold. Anything below 40 silver, zero
    // included, still gives 1.
    const int gold = silver / 20;
    return gold < 2 ? 1 : gold;
}

// The weight is a parameter of its own because DialogLost passes an estimate instead of
// fish.weight. In a range of 1000 to 3000 g, weights below 1600 are small, below 2200 medium, and
// the rest big. With an empty range a fish at its species' weight counts as big.
int DialogCatch::sizeWordId(const FishRecord& fish, int weight) {
    const float range = static_cast<float>(fish.weightMax - fish.weightMin);
    const float w = static_cast<float>(weight);
    if (w < static_cast<float>(fish.weightMin) + 0.3f * range) {
        return kTextSmall;
    }
    if (w < static_cast<float>(fish.weightMin) + 0.6f * range) {
        return kTextMedium;
    }
    return kTextBig;
}

std::string DialogCatch::formatWeight(int grams) {
    if (grams <= 1000) {
        return std::to_string(grams) + str(kTextGrams);
    }
    char text[32];
    // The remainder is padded to three digits, otherwise 2005 g would read as 2.5 instead of
    // 2.005.
    std::snprintf(text, sizeof(text), "%d.%03d", grams / 1000, grams % 1000);
    return text + str(kTextKilograms);
}

std::string DialogCatch::formatLength(int length) {
    if (length <= 100) {
        return std::to_string(length) + str(kTextCentimetres);
    }
    char text[32];
    // Two digits here, as a metre has a hundred centimetres: 107 becomes 1.07.
    std::snprintf(text, sizeof(text), "%d.%02d", length / 100, length % 100);
    return text + str(kTextMetres);
}

// The silver is passed in rather than worked out again, so the text can show the same amount the
// dialog later pays.
std::string DialogCatch::makeCatchText(const FishRecord& fish, int silver) {
    std::string text = "\n";
    text += str(sizeWordId(fish, fish.weight));
    text += "\n";
    text += str(kTextWeight) + " " + formatWeight(fish.weight) + "\n";
    text += str(kTextLength) + " " + formatLength(fish.size) + "\n";
    text += str(kTextReward) + " +" + std::to_string(silver) + "\n";
    return text;
}

// The order of the tests matters. A species without an earlier catch is reported as a first even
// when the weight also beats the overall best. The overall best is tested before the species'
// best, because a weight that beats it normally beats both. With bests of 800 and 2000, 2100 gives
// 235, 900 gives 234, and 800 gives 0, since a tie is no record.
int DialogCatch::recordTextId(int weight, int bestOfSpecies, int bestOverall) {
    if (bestOfSpecies <= 0) {
        return kTextFirstOfItsKind;
    }
    if (weight > bestOverall) {
        return kTextPersonalRecord;
    }
    if (weight > bestOfSpecies) {
        return kTextSpeciesRecord;
    }
    return 0;
}

bool DialogCatch::init(const Values& v) {
    fishId_ = v.fishId;
    silver_ = v.silver;
    experience_ = v.experience;
    // The star row has three places, so the count is held to 0 to 3 whatever the caller passes.
    stars_ = std::clamp(v.stars, 0, 3);
    collectionItem_ = v.collectionItem;
    name_ = v.name;
    catchText_ = v.catchText;
    info_ = v.info;
    dpadScreen = "catch";

    const engine::Size screen = engine::Director::getInstance()->getWinSize();
    const bool tiny = screen.width <= 240.5f;
    // On a 240 x 320 frame the width is 0.98 * 240 = 235.2. The height would be 1.4 * 240 = 336,
    // which is more than the frame has, so 0.95 * 320 = 304 is taken. Both figures then go through
    // dialogSize.
    const int width = dialogSize(screen.width * (tiny ? 0.98f : 0.9f));
    // A frame less tall than the dialog's shape (a 240x320 phone) gets a dialog of nearly its height.
    const int height =
        dialogSize(std::min(screen.width * (tiny ? 1.4f : 1.3f), kMaxHeightShare * screen.height));
    // The base dialog and its buttons are set up before any layout, because the positions below
    // are worked out from the content size and the heights of the title and button areas.
    if (!LayerDialog::init(width, height, DIALOG_TYPE_DEFAULT)) {
        return false;
    }
    // A collection item has no gold choice and gets one button. The gold shown for a fish comes
    // from goldFor, the same function that sets the amount paid on the press.
    const bool buttons =
        collectionItem_ ? initButtonNotFish() : initButtonSilverGold(silver_, goldFor(silver_));
    if (!buttons) {
        return false;
    }
    const float w = static_cast<float>(contentWidth);
    const float h = static_cast<float>(contentHeight);
    const float top = static_cast<float>(getTopHeight());

    titleLabel_ = makeLabel(name_, 60.0f * scaleText, engine::Size(), engine::TextHAlignment::Center,
                            engine::TextVAlignment::Center, engine::Color4B(255, 255, 255, 255));
    if (!titleLabel_) {
        return false;
    }
    fitLabel(titleLabel_.get(), engine::Size(kTextWidthShare * w, top));
    titleLabel_->setPosition(w / 2.0f, h - top / 2.0f);
    content->addChild(titleLabel_);

    if (!initPicture(v.picture, v.pictureScale)) {
        return false;
    }
    // Collection rows replace both the record line and the stars, so the three record weights are
    // not used for a collection item.
    if (collectionItem_) {
        if (!initCollections(fishId_)) {
            return false;
        }
    } else if (!initRecordLine(v.weight, v.bestOfSpecies, v.bestOverall) || !initStars(stars_)) {
        return false;
    }

    // The body fills what is left between the stars (or the collection rows) and the buttons.
    const float bodyTop = h - top - 0.3f * h - 0.1f * h * (collectionItem_ ? 2.0f : 1.0f);
    // With h = 300, a title area of 40 and a button area of 50, a fish's body runs from 50 up to
    // 300 - 40 - 90 - 30 = 140. For a collection item it ends at 110, because room for two rows is
    // kept even if only one is drawn.
    const float bodyBottom = static_cast<float>(getBotHeight());
    // The floor keeps the text box from shrinking to nothing or turning negative when the title
    // and buttons take most of the height. The box then grows upwards from bodyBottom.
    const float bodyHeight = std::max(bodyTop - bodyBottom, 0.1f * h);
    textLabel_ = makeLabel(catchText_ + info_, (collectionItem_ ? 40.0f : 30.0f) * scaleText,
                           engine::Size(kTextWidthShare * w, bodyHeight), engine::TextHAlignment::Center,
                           engine::TextVAlignment::Center, engine::Color4B(0, 0, 0, 255));
    if (!textLabel_) {
        return false;
    }
    fitLabel(textLabel_.get(), textLabel_->getDimensions());
    textLabel_->setPosition(w / 2.0f, bodyBottom + bodyHeight / 2.0f);
    content->addChild(textLabel_);
    return true;
}

bool DialogCatch::initPicture(const std::string& picture, float pictureScale) {
    fishPicture_ = createSprite(picture.c_str());
    if (!isPictureLoaded(fishPicture_.get())) {
        return false;
    }
    const float w = static_cast<float>(contentWidth);
    const float h = static_cast<float>(contentHeight);
    const float top = static_cast<float>(getTopHeight());
    // The fit comes first and the catch's own scale second, so pictureScale shrinks within the
    // box. A 400 x 200 picture in 300 x 300 content fits 240 x 90 at 0.45, and a pictureScale of
    // 0.8 makes that 0.36.
    const float scale = fitScale(fishPicture_->getContentSize(), 0.8f * w, 0.3f * h) * pictureScale;
    fishPicture_->setPosition(w / 2.0f, h - top - 0.15f * h);
    // The picture waits at a hundredth of its size, practically unseen, until the reveal delay has
    // passed.
    fishPicture_->setScale(0.01f * scale);
    fishPicture_->runAction(
        engine::Sequence::create(engine::DelayTime::create(kRevealDelay),
                                 engine::EaseElasticOut::create(engine::ScaleTo::create(1.0f, scale))));
    content->addChild(fishPicture_);
    return true;
}

bool DialogCatch::initRecordLine(int weight, int bestOfSpecies, int bestOverall) {
    const int id = recordTextId(weight, bestOfSpecies, bestOverall);
    // No record is an ordinary result, not a failure, so init carries on without the label.
    if (id == 0) {
        return true;
    }
    const float w = static_cast<float>(contentWidth);
    const float h = static_cast<float>(contentHeight);
    const float top = static_cast<float>(getTopHeight());
    recordLabel_ = makeLabel(str(id), 40.0f * scaleText, engine::Size(), engine::TextHAlignment::Right,
                             engine::TextVAlignment::Center, engine::Color4B(148, 0, 0, 255));
    if (!recordLabel_) {
        return false;
    }
    recordLabel_->enableOutline(engine::Color4B(255, 255, 255, 255), 3);
    recordLabel_->setAnchorPoint(engine::Vec2(1.0f, 1.0f));
    recordLabel_->setPosition(0.95f * w, h - top - 0.01f * h);
    // Drawn at order 2, above the picture and the stars, since the line lies over the picture's
    // band.
    content->addChild(recordLabel_, 2);
    // A first catch has no earlier weight to compare with, so it gets no difference line.
    if (id == 233) {
        return true;
    }
    // The difference is taken from the record that was named. For 2100 g against an overall best
    // of 2000 and a species' best of 800 the line reads +100, not +1300.
    const int previous = id == 235 ? bestOverall : bestOfSpecies;
    recordDiffLabel_ = makeLabel("+" + std::to_string(weight - previous), 32.0f * scaleText, engine::Size(),
                                 engine::TextHAlignment::Right, engine::TextVAlignment::Center,
                                 engine::Color4B(106, 11, 2, 255));
    if (!recordDiffLabel_) {
        return false;
    }
    recordDiffLabel_->enableOutline(engine::Color4B(255, 255, 255, 255), 3);
    recordDiffLabel_->setAnchorPoint(engine::Vec2(1.0f, 1.0f));
    // Both labels hang from their top right corner, so taking off the first one's height puts this
    // one directly beneath it.
    recordDiffLabel_->setPosition(0.95f * w,
                                  recordLabel_->getPositionY() - recordLabel_->getContentSize().height);
    content->addChild(recordDiffLabel_, 2);
    return true;
}

bool DialogCatch::initStars(int stars) {
    const float w = static_cast<float>(contentWidth);
    const float h = static_cast<float>(contentHeight);
    const float top = static_cast<float>(getTopHeight());
    // The centre of the tenth of the height that follows the picture's 0.3 share. The body text in
    // init starts where this band ends.
    const float rowY = h - top - 0.3f * h - 0.05f * h;
    for (int i = 0; i < 3; ++i) {
        RefPtr<engine::Sprite> star = createSprite("star_gold.png");
        if (!isPictureLoaded(star.get())) {
            return false;
        }
        const float scale = fitScale(star->getContentSize(), 0.2f * w, 0.09f * h);
        // i - 1 runs over -1, 0 and 1, which centres the middle star and sets the others 0.22 of
        // the width to either side.
        star->setPosition(w / 2.0f + static_cast<float>(i - 1) * 0.22f * w, rowY);
        if (i < stars) {
            star->setScale(0.0f);
            star->runAction(engine::Sequence::create(
                engine::DelayTime::create(kRevealDelay + 0.5f + kStarInterval * static_cast<float>(i)),
                engine::EaseElasticOut::create(engine::ScaleTo::create(0.6f, scale))));
        } else {
            // A star that was not earned is there at full size from the start, so the row shows
            // what was missed before the earned ones spring in.
            star->setScale(scale);
            star->setColor(kDimStar);
            star->setOpacity(kDimStarOpacity);
        }
        content->addChild(star, 1);
        starPictures_.push_back(star);
    }
    return true;
}

// Draws a row of frames for each collection that holds the item, with a count on every frame the
// digit label could be made for. Finding no such collection is not an error and leaves the band
// empty.
bool DialogCatch::initCollections(int itemId) {
    DataModel* data = DataModel::getDataModel();
    const std::map<int, int> counts = data->getCollectionItemsCounts();
    const ListCollections collections = data->getListCollections();
    const float w = static_cast<float>(contentWidth);
    const float h = static_cast<float>(contentHeight);
    const float top = static_cast<float>(getTopHeight());
    float rowY = h - top - 0.3f * h - 0.05f * h;
    int rows = 0;
    for (const std::unique_ptr<CollectionData>& collection : collections) {
        const bool holds =
            std::any_of(collection->items.begin(), collection->items.end(),
                        [itemId](const CollectionItemRecord& item) { return item.idFish == itemId; });
        // At most two rows are drawn, because init leaves exactly two tenths of the height for
        // them. A third would run into the text.
        if (!holds || collection->items.empty() || rows == 2) {
            continue;
        }
        const float n = static_cast<float>(collection->items.size());
        // Cells shrink to fit long collections and are capped by the row height. Five items in 300
        // x 300 content get min(54, 28.5) = 28.5 each, and the first centre lies at 150 - 57 = 93.
        const float cell = std::min(0.9f * w / n, 0.095f * h);
        float x = w / 2.0f - cell * (n - 1.0f) / 2.0f;
        for (const CollectionItemRecord& item : collection->items) {
            RefPtr<engine::Sprite> frame = createSprite("empty_item_frame.png");
            if (!isPictureLoaded(frame.get())) {
                return false;
            }
            const float frameScale = fitScale(frame->getContentSize(), 0.95f * cell, 0.95f * cell);
            frame->setScale(frameScale);
            frame->setPosition(x, rowY);
            content->addChild(frame, 1);
            const engine::Size frameSize = frame->getContentSize();
            RefPtr<engine::Sprite> picture = createSprite(item.imgFile.c_str());
            // A missing item picture only leaves its frame empty, while a missing frame above
            // fails the whole dialog.
            if (isPictureLoaded(picture.get())) {
                // The picture is a child of the frame, so it is sized and placed in the frame's
                // unscaled units. Using the cell size here would apply the frame's scale twice.
                picture->setScale(
                    fitScale(picture->getContentSize(), 0.8f * frameSize.width, 0.8f * frameSize.height));
                picture->setPosition(frameSize.width / 2.0f, frameSize.height / 2.0f);
                frame->addChild(picture);
            }
            const auto found = counts.find(item.idFish);
            // Items the player does not have may be absent from the map, which counts as zero.
            const int count = found != counts.end() ? found->second : 0;
            if (count == 0) {
                frame->setOpacity(kDimStarOpacity);
            }
            RefPtr<engine::LabelBMFont> label =
                engine::LabelBMFont::create(std::to_string(count), FontManager::getDigitFont());
            if (label) {
                label->setAnchorPoint(engine::Vec2(1.0f, 0.0f));
                // The lower bound of 1 avoids a division by zero for a label without height.
                label->setScale(0.3f * frameSize.height / std::max(label->getContentSize().height, 1.0f));
                label->setPosition(0.95f * frameSize.width, 0.05f * frameSize.height);
                frame->addChild(label, 1);
            }
            x += cell;
        }
        rowY -= 0.1f * h;
        ++rows;
    }
    return true;
}

void DialogCatch::onButtonPressed(Payment payment) {
    // The flag is set before anything is credited, so a second tap or a back key after a tap
    // cannot pay the reward again.
    if (pressed_) {
        return;
    }
    pressed_ = true;
    const bool takeGold = payment == Payment::Gold;
    DataModel* data = DataModel::getDataModel();
    // The counter may not exist, so each use is guarded; the credit itself does not depend on it.
    gaAgregateCounter* counter = gaAgregateCounter::peekInstance();
    const int amount = takeGold ? goldFor(silver_) : silver_;
    if (takeGold) {
        data->addGold(amount);
        if (counter != nullptr) {
            counter->addCatchGold(amount);
        }
    } else {
        data->addSilver(amount);
        if (counter != nullptr) {
            counter->addCatchSilver(amount);
        }
    }
    // The bait id in the event name is the one given to setBaitId, so that has to be called before
    // the player presses a button.
    gaLogEvent("2BAIT_VALUE_" + std::to_string(baitId_), takeGold ? "GOLD" : "SILVER", "BAIT", amount);

    // The fisher is read again after the experience is added, and a change of level between the
    // two readings is what counts as a level-up.
    const int levelBefore = data->getCurrentFisher()->idFisherLevel;
    data->addExperience(experience_);
    const int levelAfter = data->getCurrentFisher()->idFisherLevel;
    if (levelAfter != levelBefore) {
        levelUp_ = true;
        // Paid on top of the reward, also when the player chose silver.
        data->addGold(levelUpGold(levelBefore, levelAfter));
    }
    // The screen changes after all credits are made, as levelUp_ decides where it goes. Without a
    // current host the reward is still paid.
    if (ScreenHost* host = ScreenHost::current()) {
        host->closeScreen(levelUp_ ? ST_OPEN_LEVEL : ST_START);
    }
    // Refreshed last so that the indicators pick up the new balances and level.
    if (LayerIndicators::indicators != nullptr) {
        LayerIndicators::indicators->refresh();
    }
    TarvoSound::play_effect(EFFECT_COIN_COLLECT, false);
}

// The reward is credited before the base class handles the button. The repeat guard covers only
// the payment, so the base handler runs on each call.
void DialogCatch::onButtonYes(engine::Ref* sender) {
    onButtonPressed(Payment::Silver);
    LayerDialog::onButtonYes(sender);
}

void DialogCatch::onButtonNo(engine::Ref* sender) {
    onButtonPressed(Payment::Gold);
    LayerDialog::onButtonNo(sender);
}

void DialogCatch::onKeyReleased(KeyCode key, engine::Event* event) {
    // Stopped for every key, not only back, so that listeners further down the line do not react
    // while the dialog is open.
    event->stopPropagation();
    if (key == KeyCode::KEY_BACK) {
        onButtonYes(nullptr);
    }
}
