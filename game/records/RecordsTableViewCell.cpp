/*
 * Draws one row of the best-catch list and works out the text and star rating it shows. fromRecord
 * copies a record into plain data, and init lays the row out from the top down: the striped frame
 * first, whose cap heights place everything else, then name, fish picture and water icon. A row
 * with idFish 0 ends there with a darkened picture; other rows go on to the percentage, weight and
 * length, and the stars. The percentage and the stars come from the same share of the species'
 * weight range.
 */
#include "game/records/RecordsTableViewCell.h"

#include <algorithm>
#include <cstdio>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "game/records/RecordsFrame.h"
#include "game/shell/FontManager.h"
#include "game/shell/Helpers.h"
#include "game/shell/Lang.h"
#include "game/ui/LayerDialog.h"

using engine::RefPtr;

RecordsCellData RecordsCellData::fromRecord(const BestFishRecord& record) {
    RecordsCellData data;
    // A record whose idLog is 0 gets idFish 0 whatever its species, and init takes that as the
    // sign to leave out the catch figures. Name and picture are still copied, so the row can show
    // them.
    data.idFish = record.idLog != 0 ? record.idFish : 0;
    data.fishName = record.fishName;
    data.fishImgFile = record.fishImgFile;
    data.locIcon = record.locIcon;
    data.weightCatched = record.weightCatched;
    data.lengthCatched = record.lengthCatched;
    data.sizeMax = record.sizeMax;
    data.weightMax = record.weightMax;
    data.sizeMin = record.sizeMin;
    data.weightMin = record.weightMin;
    return data;
}

bool buildRowFrame(engine::Node& cell, engine::Size size, RowFrame& frame) {
    RefPtr<engine::Sprite> top = RecordsFrame::picture("RecordsRow", "blue_top.png");
    RefPtr<engine::Sprite> mid = RecordsFrame::picture("RecordsRow", "blue_mid.png");
    RefPtr<engine::Sprite> bot = RecordsFrame::picture("RecordsRow", "blue_bot.png");
    // Tested before any piece is added, so a failure leaves the cell without a partial frame.
    if (!top || !mid || !bot) {
        return false;
    }
    // The ends keep the proportions of the top picture and only the middle stretches. For a row of
    // 684 by 360 and a top of 342 by 40, the scale is 2 and the top is 80 high; a bottom picture
    // 20 high gives 40, and the middle fills the remaining 240.
    frame.scale = size.width / top->getContentSize().width;
    frame.topHeight = top->getContentSize().height * frame.scale;
    frame.bottomHeight = bot->getContentSize().height * frame.scale;
    for (engine::Sprite* piece : {top.get(), mid.get(), bot.get()}) {
        piece->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
        piece->setScaleX(size.width / piece->getContentSize().width);
        cell.addChild(piece);
    }
    top->setScaleY(frame.scale);
    top->setPosition(0.0f, size.height - frame.topHeight);
    bot->setScaleY(frame.scale);
    bot->setPosition(0.0f, 0.0f);
    // The floor of zero matters for a row lower than its two ends together: a negative scale would
    // turn the middle upside down.
    mid->setScaleY(std::max(size.height - frame.topHeight - frame.bottomHeight, 0.0f) /
                   mid->getContentSize().height);
    mid->setPosition(0.0f, frame.bottomHeight);
    return true;
}

// Pads with zeros on the left and never shortens: 5 at width 3 gives 005, 1234 stays 1234. The
// callers here pass remainders of positive numbers, so no minus sign comes up.
std::string RecordsTableViewCell::toStringWidth(int value, int width) {
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width) {
        digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
    }
    return digits;
}

std::string RecordsTableViewCell::makeFishInfo(int grams, int centimetres) {
    std::string weight;
    // Exactly 1000 still reads in grams. Above that the remainder needs its padding: 1050 becomes
    // 1.050, where plain joining would give 1.50. Lengths work the same way with two digits, so
    // 105 becomes 1.05.
    if (grams <= 1000) {
        weight = std::to_string(grams) + Lang::getStrUtf8(kTextGrams);
    } else {
        weight = std::to_string(grams / 1000) + "." + toStringWidth(grams % 1000, 3) +
                 Lang::getStrUtf8(kTextKilograms);
    }
    std::string length;
    if (centimetres <= 100) {
        length = std::to_string(centimetres) + Lang::getStrUtf8(kTextCentimetres);
    } else {
        length = std::to_string(centimetres / 100) + "." + toStringWidth(centimetres % 100, 2) +
                 Lang::getStrUtf8(kTextMetres);
    }
    // The leading line break leaves the first line of the label empty, which moves the text down
    // from the label's upper edge.
    return "\n" + Lang::getStrUtf8(kTextWeight) + " " + weight + "\n" + Lang::getStrUtf8(kTextLength) + " " +
           length;
}

float RecordsTableViewCell::weightShare(const RecordsCellData& data) {
    const int range = data.weightMax - data.weightMin;
    // An empty or reversed range counts as a share of 0, which also avoids dividing by zero.
    if (range <= 0) {
        return 0.0f;
    }
    // For a range of 200 to 1000, a catch of 600 gives 400 / 800 = 0.5. The result is not limited
    // here: a catch outside the range gives a share below 0 or above 1, which starsFor and
    // percentText both accept.
    return static_cast<float>(data.weightCatched - data.weightMin) / static_cast<float>(range);
}

int RecordsTableViewCell::starsFor(float share) {
    // The bounds are strict, so a share of exactly 0.75 earns two stars, 0.5 one and 0.25 none.
    if (share > 0.75f) {
        return 3;
    }
    if (share > 0.5f) {
        return 2;
    }
    return share > 0.25f ? 1 : 0;
}

std::string RecordsTableViewCell::percentText(float share) {
    // Clamped first, then cut to a whole number and not rounded: 0.999 reads 99%, 1.3 reads 100%
    // and a negative share 0%.
    return std::to_string(static_cast<int>(100.0f * std::clamp(share, 0.0f, 1.0f))) + "%";
}

RefPtr<RecordsTableViewCell> RecordsTableViewCell::create(const RecordsCellData& data, engine::Size size) {
    return engine::createWithInit<RecordsTableViewCell>(data, size);
}

bool RecordsTableViewCell::init(const RecordsCellData& data, engine::Size size) {
    if (!engine::Node::init()) {
        return false;
    }
    data_ = data;
    const float windowW = engine::Director::getInstance()->getWinSize().width;
    const float s = RecordsFrame::screenScale(windowW);
    const float C = size.width;
    const float R = size.height;
    setContentSize(size);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    RowFrame frame;
    // Must come before the labels, since it fills in frame.topHeight, which the name, icon and
    // percentage are placed by.
    if (!buildRowFrame(*this, size, frame)) {
        return false;
    }
    const char* font = FontManager::getInstance().getTrueTypeFont();
    name_ = engine::LabelTTF::create(data.fishName, font, 35.0f * s, engine::Size(0.7f * C, frame.topHeight),
                                     engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    if (!name_) {
        return false;
    }
    name_->setTextColor(engine::Color4B(255, 255, 255, 255));
    // Centred at 0.6 of the width with a box 0.7 wide, the name covers 0.25 to 0.95 of the row and
    // lies within the top piece.
    name_->setPosition(0.6f * C, R - frame.topHeight / 2.0f);
    addChild(name_, 2);

    // A fish picture or water icon that is missing leaves its place empty; the row still reads.
    fish_ = createSprite(data.fishImgFile.c_str());
    if (isPictureLoaded(fish_.get())) {
        const engine::Size fishSize = fish_->getContentSize();
        // The smaller ratio keeps the whole picture inside half the row's width and height. In a
        // row of 684 by 360, a picture of 400 by 200 allows 0.855 and 0.9, so 0.855 is used. Small
        // pictures are enlarged by the same rule.
        fish_->setScale(std::min(0.5f * C / fishSize.width, 0.5f * R / fishSize.height));
        fish_->setPosition(0.6f * C, 0.5f * R);
        addChild(fish_, 1);
    } else {
        engine::log("RecordsTableViewCell: picture not found:%s", data.fishImgFile.c_str());
        // Cleared so that the later tests of fish_ mean a picture that is really on the row.
        fish_ = nullptr;
    }
    location_ = createSprite(data.idFish == 0 ? "empty_item.png" : data.locIcon.c_str());
    float iconHeight = 0.0f;
    float iconLeft = 0.0f;
    float iconY = 0.0f;
    if (isPictureLoaded(location_.get())) {
        const float share = windowW <= 240.0f ? 0.3f : 0.3333f;
        const engine::Size iconSize = location_->getContentSize();
        const float scale = share * R / iconSize.height;
        location_->setScale(scale);
        iconHeight = scale * iconSize.height;
        const float iconWidth = scale * iconSize.width;
        // Leaves a tenth of the icon's height free below the top piece. Across, the centre at 0.8
        // of the icon's width leaves 0.3 of it free on the left: an icon 120 wide has its left
        // edge at 36, and the catch text starts on the same line.
        iconY = R - frame.topHeight - 1.2f * iconHeight / 2.0f;
        location_->setPosition(1.6f * iconWidth / 2.0f, iconY);
        iconLeft = 1.6f * iconWidth / 2.0f - iconWidth / 2.0f;
        addChild(location_, 1);
    } else {
        location_ = nullptr;
    }

    if (data.idFish == 0) {
        if (fish_) {
            // Black tint and partial opacity reduce the picture to a dark shape.
            fish_->setColor(engine::Color3B(0, 0, 0));
            fish_->setOpacity(140);
        }
        return true;
    }
    const float q = weightShare(data);
    percent_ = engine::LabelTTF::create(percentText(q), font, 28.0f * s, engine::Size(),
                                        engine::TextHAlignment::Right, engine::TextVAlignment::Top);
    info_ = engine::LabelTTF::create(makeFishInfo(data.weightCatched, data.lengthCatched), font, 28.0f * s,
                                     engine::Size(0.7f * C, 0.3f * R), engine::TextHAlignment::Left,
                                     engine::TextVAlignment::Top);
    if (!percent_ || !info_) {
        engine::log("RecordsTableViewCell: a label could not be made");
        return false;
    }
    percent_->setTextColor(engine::Color4B(0, 0, 0, 255));
    // Anchored at its upper right corner, so a longer text such as 100% grows to the left and
    // stays inside the row.
    percent_->setAnchorPoint(engine::Vec2(1.0f, 1.0f));
    percent_->setPosition(0.96f * C, R - frame.topHeight);
    addChild(percent_, 2);
    info_->setTextColor(engine::Color4B(0, 0, 0, 255));
    info_->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
    info_->setPosition(iconLeft, iconY - 1.25f * iconHeight / 2.0f);
    addChild(info_, 2);

    // Stored even when there is no picture to hang the stars under.
    litStars_ = starsFor(q);
    if (fish_) {
        const float pictureY = fish_->getPositionY();
        const float pictureHalf = fish_->getContentSize().height * fish_->getScaleY() / 2.0f;
        for (int j = 0; j < 3; ++j) {
            RefPtr<engine::Sprite> star = createSprite("star_gold.png");
            if (!isPictureLoaded(star.get())) {
                // All three stars use the same picture, so if one cannot be loaded the others are
                // not tried.
                break;
            }
            const float starScale = 0.06f * C / star->getContentSize().width;
            star->setScale(starScale);
            const float starW = starScale * star->getContentSize().width;
            const float starH = starScale * star->getContentSize().height;
            // j - 1 runs over -1, 0 and 1, which centres the three under the fish, 1.5 star widths
            // apart. In a row 684 wide a star is about 41 wide and the centres lie about 62 apart.
            // The 0.8 leaves 0.3 of a star's height between the picture and the star.
            star->setPosition(fish_->getPositionX() + 1.5f * starW * static_cast<float>(j - 1),
                              pictureY - pictureHalf - 0.8f * starH);
            // Stars that were not earned are drawn dim and bluish instead of being left out: a
            // share of 0.6 lights two, and the one with j = 2 is dimmed.
            if (j >= litStars_) {
                star->setColor(engine::Color3B(50, 50, 100));
                star->setOpacity(100);
            }
            addChild(star, 2);
        }
    }
    return true;
}
