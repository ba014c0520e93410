#include "game/fishing/DialogLost.h"

#include <algorithm>

#include "engine/events/Event.h"
#include "engine/scene/Director.h"
#include "game/data/FishRecord.h"
#include "game/fishing/DialogCatch.h"
#include "game/shell/FontManager.h"
#include "game/shell/Lang.h"
#include "game/ui/ScreenHost.h"

using engine::RefPtr;

namespace {

// Language strings of the lost fish's estimated weight and length.
constexpr int kTextLengthAbout = 37;
constexpr int kTextWeightAbout = 38;

struct BrokenTackle {
    int messageId;
    const char* name;
};

// What each loss message says broke.
constexpr BrokenTackle kBrokenTackle[] = {
    {91, "hook"}, {92, "line"}, {93, "reel"}, {94, "rod"}, {100, "boat"},
};

}  // namespace

RefPtr<DialogLost> DialogLost::create(const std::string& title, const std::string& text) {
    return engine::createWithInit<DialogLost>(title, text);
}

int DialogLost::shownWeight(const FishRecord& fish) {
    const float grown =
        static_cast<float>(fish.weight) + 0.1f * static_cast<float>(fish.weightMax - fish.weightMin);
    return std::min(fish.weightMax, static_cast<int>(grown));
}

int DialogLost::shownLength(const FishRecord& fish) {
    const float grown =
        static_cast<float>(fish.size) + 0.1f * static_cast<float>(fish.sizeMax - fish.sizeMin);
    return std::min(fish.sizeMax, static_cast<int>(grown));
}

std::string DialogLost::makeLostText(const FishRecord& fish, bool collectionItem, int messageId) {
    std::string text = fish.name + "\n";
    if (!collectionItem) {
        const int weight = shownWeight(fish);
        text += Lang::getStrUtf8(DialogCatch::sizeWordId(fish, weight));
        text += "\n";
        text += Lang::getStrUtf8(kTextWeightAbout) + " " + DialogCatch::formatWeight(weight) + "\n";
        text += Lang::getStrUtf8(kTextLengthAbout) + " " + DialogCatch::formatLength(shownLength(fish));
    }
    text += "\n";
    if (messageId != 0) {
        text += Lang::getStrUtf8(messageId);
    }
    return text;
}

const char* DialogLost::brokenName(int messageId) {
    for (const BrokenTackle& broken : kBrokenTackle) {
        if (broken.messageId == messageId) {
            return broken.name;
        }
    }
    return "";
}

bool DialogLost::init(const std::string& title, const std::string& text) {
    title_ = title;
    text_ = text;
    dpadScreen = "lost";
    const float screenW = engine::Director::getInstance()->getWinSize().width;
    if (!LayerDialog::init(dialogSize(0.9f * screenW), dialogSize(0.8f * screenW), DIALOG_TYPE_DEFAULT)) {
        return false;
    }
    const std::string caption = Lang::getStrUtf8(kTextOk);
    if (!initButtonYes(caption.c_str())) {
        return false;
    }
    const float w = static_cast<float>(contentWidth);
    const float h = static_cast<float>(contentHeight);
    const float top = static_cast<float>(getTopHeight());
    const float bot = static_cast<float>(getBotHeight());
    const char* font = FontManager::getInstance().getTrueTypeFont();
    titleLabel_ = engine::LabelTTF::create(title_, font, 60.0f * scaleTitle, engine::Size(),
                                           engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    if (!titleLabel_) {
        return false;
    }
    titleLabel_->setTextColor(engine::Color4B(255, 255, 255, 255));
    titleLabel_->setPosition(w / 2.0f, h - top / 2.0f);
    content->addChild(titleLabel_);

    const float boxHeight = std::max(h - top - bot, 0.1f * h);
    textLabel_ = engine::LabelTTF::create(text_, font, 30.0f * scaleText, engine::Size(0.9f * w, boxHeight),
                                          engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    if (!textLabel_) {
        return false;
    }
    textLabel_->setTextColor(engine::Color4B(0, 0, 0, 255));
    textLabel_->setPosition(w / 2.0f, bot + boxHeight / 2.0f);
    content->addChild(textLabel_);
    return true;
}

void DialogLost::onButtonYes(engine::Ref* sender) {
    if (ScreenHost* host = ScreenHost::current()) {
        host->backToIdle();
    }
    LayerDialog::onButtonYes(sender);
}

void DialogLost::onKeyReleased(KeyCode key, engine::Event* event) {
    event->stopPropagation();
    if (key == KeyCode::KEY_BACK) {
        onButtonYes(nullptr);
    }
}
