/*
 * Shows the current quest in a dialog, pays it when it is finished and leads on to the next one.
 * init reads the quest into quest_ and lays out the pictures and texts from that copy. Yes on a
 * finished quest pays inside a ProgressTransaction, closes the dialog and schedules a fresh one on
 * the screen's scene; otherwise the buttons close the screen. The level-up flag is handed from
 * dialog to dialog, so a level gained early in the chain still leads to ST_OPEN_LEVEL when the
 * chain ends.
 */
#include "game/ui/LayerQuest.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/events/Event.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/data/DataModel.h"
#include "game/services/Analytics.h"
#include "game/shell/FontManager.h"
#include "game/shell/Helpers.h"
#include "game/shell/Lang.h"
#include "game/shell/TarvoSound.h"
#include "game/ui/MenuState.h"
#include "game/ui/ProgressTransaction.h"
#include "game/ui/ScreenHost.h"

using engine::RefPtr;

namespace {

// Turns the empty sprite of a missing picture into null, so callers need only test the pointer.
RefPtr<engine::Sprite> questPicture(const std::string& name) {
    RefPtr<engine::Sprite> sprite = createSprite(name.c_str());
    if (!isPictureLoaded(sprite.get())) {
        engine::log("LayerQuest: picture not found:%s", name.c_str());
        return nullptr;
    }
    return sprite;
}

}  // namespace

RefPtr<LayerQuest> LayerQuest::create(bool levelUpPending) {
    RefPtr<LayerQuest> dialog = engine::createWithInit<LayerQuest>(levelUpPending);
    if (!dialog) {
        engine::log("LayerQuest: the quest dialog could not be made");
    }
    return dialog;
}

bool LayerQuest::showQuest(ScreenHost& host) {
    // Tested before anything is built, because making the dialog can create a quest in the data.
    if (!isMenuState(host.getState())) {
        return false;
    }
    RefPtr<LayerQuest> dialog = create();
    if (!dialog) {
        host.backToIdle();
        return false;
    }
    host.showDialog(dialog.get(), 0);
    host.openScreen(ST_QUEST);
    return true;
}

int LayerQuest::questGold(int questId, int fisherLevel) {
    // Quest 3 at fisher level 2 gives 15 + 20 = 35.
    return 5 * questId + 10 * fisherLevel;
}

std::string LayerQuest::makeQuestText(const QuestRecord& quest) {
    if (quest.isComplete()) {
        return Lang::getStrUtf8(kTextComplete) + "\n\"" + quest.name + "\"";
    }
    return "\"" + quest.name + "\"\n" + quest.description;
}

// The gold depends on the level passed in, so the text holds for the fisher's level when the
// dialog is built.
std::string LayerQuest::makeRewardText(const QuestRecord& quest, int fisherLevel) {
    return Lang::getStrUtf8(kTextReward) + " +" + std::to_string(quest.experience) + "\n" +
           Lang::getStrUtf8(kTextGold) + ": +" + std::to_string(questGold(quest.questId, fisherLevel));
}

bool LayerQuest::init(bool levelUpPending) {
    levelUpPending_ = levelUpPending;
    DataModel* data = DataModel::getDataModel();
    if (!data->isOpenQuest()) {
        // Makes sure there is a quest for readQuest to load.
        data->createQuest(1);
    }
    data->readQuest(&quest_);
    // Has to be set before the button builders run, since buttons are not registered while the
    // screen name is empty.
    dpadScreen = "quest";

    const float screenW = engine::Director::getInstance()->getWinSize().width;
    // A window 800 wide gives a content of 680 x 850; one of 240 or less uses 95% of its width, so
    // 240 gives 228 x 285.
    const int width = static_cast<int>(screenW <= 240.0f ? screenW * 0.95f : screenW * 0.85f);
    const int height = static_cast<int>(static_cast<float>(width) * 1.25f);
    const std::string ok = Lang::getStrUtf8(kTextOk);
    if (!LayerDialog::init(width, height, DIALOG_TYPE_DEFAULT) || !initButtonCancel() ||
        !initButtonYes(ok.c_str())) {
        return false;
    }
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const float top = static_cast<float>(getTopHeight());
    const char* font = FontManager::getInstance().getTrueTypeFont();

    RefPtr<engine::LabelTTF> title =
        engine::LabelTTF::create(Lang::getStrUtf8(kTextTitle), font, scaleTitle * 60.0f, engine::Size(),
                                 engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    character_ = questPicture("quest/character.webp");
    arrow_ = questPicture("quest/quest_arrow.webp");
    if (!title || !character_ || !arrow_) {
        return false;
    }
    title->setTextColor(engine::Color4B(255, 255, 255, 255));
    title->setPosition(w / 2.0f, h - top / 2.0f);
    content->addChild(title);

    const engine::Size face = character_->getContentSize();
    // Scales the picture to 40% of the window's width, 320 points for a window of 800.
    const float c = screenW / 2.5f / face.width;
    character_->setScale(c);
    character_->setPosition(0.45f * c * face.width, 0.95f * h - top / 2.0f - c * face.height / 2.0f);
    content->addChild(character_);
    // Everything below the fisherman is laid out from his feet.
    const float below = 0.95f * h - face.height * c;

    arrow_->setRotation(-90.0f);
    arrow_->setOpacity(200);
    arrow_->setScale(screenW / 6.0f / arrow_->getContentSize().width);
    arrow_->setPosition(w / 2.0f, 0.62f * below);

    RefPtr<engine::Node> row = engine::Node::create();
    const std::string fishPicture = data->getFishImgFileName(quest_.fishId);
    float lastBottom = 0.0f;
    for (int i = 0; i < quest_.count; ++i) {
        RefPtr<engine::Sprite> fish = questPicture(fishPicture);
        if (!fish) {
            return false;
        }
        const engine::Size size = fish->getContentSize();
        const float f = 0.25f * screenW / size.width;
        // Anchored at the top left corner, so the position below is that corner and the fish hangs
        // down from it.
        fish->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
        fish->setScale(f);
        // Each fish starts 0.6 of its height below the one before and a little further right, so
        // they overlap. With a scaled height of 100 and three fish the tops are at -60, -120 and
        // -180, and lastBottom ends at -280.
        const float y = -static_cast<float>(i + 1) * 0.6f * f * size.height;
        fish->setPosition(static_cast<float>(i + 1) * 0.05f * w, y);
        // The last `remaining` fish become faint black shapes: with a count of 5 and 2 remaining,
        // those are i = 3 and 4.
        if (i >= quest_.count - quest_.remaining) {
            fish->setColor(engine::Color3B(0, 0, 0));
            fish->setOpacity(47);
        }
        row->addChild(fish);
        fish_.push_back(fish);
        lastBottom = y - f * size.height;
    }
    // Raising the row by half its depth centres the span from its origin to the last fish's bottom
    // on 0.67 of `below`; a lastBottom of -280 lifts it by 140.
    row->setPosition(0.0f, -lastBottom / 2.0f + 0.67f * below);
    content->addChild(row);

    bonus_ = questPicture(quest_.bonusPicture);
    if (!bonus_) {
        return false;
    }
    const engine::Size bonusSize = bonus_->getContentSize();
    const float p = screenW * 0.125f / bonusSize.width;
    bonus_->setScale(p);
    const float bonusY = below - p * bonusSize.height;
    bonus_->setPosition(0.75f * w, bonusY);
    content->addChild(bonus_);
    // Added after the fish and the bonus so that it is drawn over them.
    content->addChild(arrow_);

    // Logged when the dialog is built, not when the quest is paid, so opening a finished but
    // unpaid quest again logs it again.
    if (quest_.isComplete()) {
        gaLogEvent("QUEST", "COMPLETE", std::to_string(quest_.questId), 0);
    }
    const float textSize = scaleText * 30.0f;
    // This text wraps in a box as tall as the fisherman beside it; the reward text has no box and
    // breaks only at its own newline.
    questLabel_ = engine::LabelTTF::create(makeQuestText(quest_), font, textSize,
                                           engine::Size(0.45f * w, face.height * c),
                                           engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    rewardLabel_ = engine::LabelTTF::create(makeRewardText(quest_, data->getCurrentFisher()->idFisherLevel),
                                            font, textSize, engine::Size(), engine::TextHAlignment::Center,
                                            engine::TextVAlignment::Top);
    if (!questLabel_ || !rewardLabel_) {
        engine::log("LayerQuest: a label could not be made");
        return false;
    }
    questLabel_->setTextColor(engine::Color4B(0, 0, 0, 255));
    questLabel_->setPosition(0.72f * w, character_->getPositionY());
    content->addChild(questLabel_);
    rewardLabel_->setTextColor(engine::Color4B(0, 0, 0, 255));
    // The top centre anchor lets the text grow downwards from just under the bonus picture.
    rewardLabel_->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    rewardLabel_->setPosition(0.75f * w, bonusY - 0.55f * bonusSize.height * p);
    content->addChild(rewardLabel_);
    return true;
}

void LayerQuest::closeTo(stateFishing next) {
    if (ScreenHost* host = ScreenHost::current()) {
        host->closeScreen(next);
    }
}

// Leaves a finished quest unpaid, so it can still be collected later. The isClosing test keeps a
// second press from closing the screen twice.
void LayerQuest::onButtonCancel(engine::Ref* sender) {
    if (isClosing()) {
        return;
    }
    closeTo(levelUpPending_ ? ST_OPEN_LEVEL : ST_START);
    LayerDialog::onButtonYes(sender);
}

void LayerQuest::onButtonYes(engine::Ref* sender) {
    if (isClosing()) {
        return;
    }
    ScreenHost* host = ScreenHost::current();
    // Without a host there is no scene to continue on, so the dialog closes and nothing is paid.
    if (host == nullptr) {
        LayerDialog::onButtonYes(sender);
        return;
    }
    if (!quest_.isComplete() || paid_) {
        closeTo(levelUpPending_ ? ST_OPEN_LEVEL : ST_START);
        LayerDialog::onButtonYes(sender);
        return;
    }
    // Set before the data is touched, so a further call on this dialog takes the branch above and
    // cannot pay twice.
    paid_ = true;
    DataModel* data = DataModel::getDataModel();
    const int levelBefore = data->getCurrentFisher()->idFisherLevel;
    bool paidNow = false;
    {
        // The quest's reward and the level-up gold belong to one change. The braces end it before
        // the purse hook runs and the level is read again.
        ProgressTransaction change(*data);
        // A paid quest always brings gold, so the purse tells whether completeQuest paid.
        const int goldBefore = data->getCurrentFisher()->gold;
        data->completeQuest();
        // Compared before the level-up gold is added, which would otherwise pass for the quest's
        // own pay.
        const bool completed = data->getCurrentFisher()->gold > goldBefore;
        const int levelAfter = data->getCurrentFisher()->idFisherLevel;
        if (levelAfter > levelBefore) {
            data->addGold(levelUpGold(levelBefore, levelAfter));
        }
        // commit is not even tried when the quest brought no gold.
        paidNow = completed && change.commit();
    }
    if (DataModel::hooks().purseChanged) {
        DataModel::hooks().purseChanged();
    }
    const bool levelUp = paidNow && data->getCurrentFisher()->idFisherLevel > levelBefore;
    // Closing only schedules the removal, so quest_ and the timing fields can still be read below.
    LayerDialog::onButtonYes(sender);
    if (!paidNow) {
        engine::log("LayerQuest: quest %d could not be paid; it stays finished", quest_.questId);
        closeTo(levelUpPending_ ? ST_OPEN_LEVEL : ST_START);
        return;
    }
    const bool pending = levelUp || levelUpPending_;
    // The timer sits on the scene because this dialog will be removed. The callback captures the
    // flag alone and looks the host up again, since either could be gone by then. The screen is
    // not closed in between, so the next dialog needs no openScreen.
    host->getScreenScene()->scheduleOnce(
        [pending](float) {
            ScreenHost* current = ScreenHost::current();
            if (current == nullptr) {
                return;
            }
            RefPtr<LayerQuest> next = LayerQuest::create(pending);
            if (!next) {
                // With no next dialog to show, the screen is closed here; otherwise it would stay
                // in the quest state with nothing on it.
                current->closeScreen(pending ? ST_OPEN_LEVEL : ST_START);
                return;
            }
            current->showDialog(next.get(), 0);
        },
        delayShow + timeMove + kNextExtra, kNextKey);
}

// Every key stops here, and back acts as the close cross; while the dialog is closing,
// onButtonCancel ignores it.
void LayerQuest::onKeyReleased(KeyCode key, engine::Event* event) {
    event->stopPropagation();
    if (key == KeyCode::KEY_BACK) {
        onButtonCancel(nullptr);
    }
}
