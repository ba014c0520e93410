/*
 * Builds a column of picture buttons from one table and turns each press into a dialog, a screen
 * or the achievements list. init builds the column and parks the layer left of the screen at an x
 * worked out from the first button's size, so build has to come first. show and hide move the
 * whole layer between that x and 0 and keep the quest mark in step. The handlers share one
 * pattern: leave unless isMenuState, play the tap, then open.
 */
#include "game/ui/LayerLeftMenu.h"

#include <string>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Director.h"
#include "game/data/DataModel.h"
#include "game/input/DPadControlManager.h"
#include "game/input/DPadControlNode.h"
#include "game/services/GooglePlayGameServices.h"
#include "game/shell/Helpers.h"
#include "game/shell/TarvoSound.h"
#include "game/tutorial/CoordinateCollector.h"
#include "game/ui/LayerDialog.h"
#include "game/ui/LayerQuest.h"
#include "game/ui/MenuState.h"
#include "game/ui/ScreenHost.h"
#include "game/ui/ScreenOpeners.h"

using engine::RefPtr;

namespace {

// The handler is a member pointer, so one loop in build can wire the whole table without a switch.
struct LeftButton {
    const char* icon;
    void (LayerLeftMenu::*handler)(engine::Ref*);
    // The button's name for keys and the tutorial (screen "main").
    const char* tag;
};

// Top to bottom.
constexpr LeftButton kLeftButtons[LayerLeftMenu::kButtonCount] = {
    {"left_note.png", &LayerLeftMenu::onButtonQuest, "quest"},
    {"left_hat.png", &LayerLeftMenu::onButtonRecords, "records"},
    {"3_1.PNG", &LayerLeftMenu::onButtonCollections, "collections"},
    {"left_gear.png", &LayerLeftMenu::onButtonOptions, "options"},
    {"gplus_achievements.png", &LayerLeftMenu::onButtonAchievements, "gifts"},
};
// These two index kLeftButtons and pick the icons that get a scale of their own; reordering the
// table means changing them too.
constexpr int kCollectionsButton = 2;
constexpr int kAchievementsButton = 4;

}  // namespace

RefPtr<LayerLeftMenu> LayerLeftMenu::create() {
    return engine::createWithInit<LayerLeftMenu>();
}

bool LayerLeftMenu::init() {
    if (!engine::Layer::init() || !build()) {
        return false;
    }
    // Before build menuWidth_ is 0 and getHiddenX would give 0, which is the shown position.
    setPosition(getHiddenX(), 0.0f);
    return true;
}

bool LayerLeftMenu::build() {
    const engine::Size layer = getContentSize();
    menu_ = engine::Menu::create();
    addChild(menu_, 0, kMenuTag);
    // Clearing the old pointers first means that after an early return getButton gives null for
    // the rows not made, not an item of the removed menu.
    for (RefPtr<engine::MenuItemSprite>& button : buttons_) {
        button = nullptr;
    }
    questMark_ = nullptr;
    for (int d = 0; d < kButtonCount; ++d) {
        RefPtr<engine::Sprite> normal = createSprite("left_item_bg.png");
        RefPtr<engine::Sprite> selected = createSprite("left_item_bg_sel.png");
        RefPtr<engine::Sprite> icon = createSprite(kLeftButtons[d].icon);
        // The selected picture is left out of this test, because the item can be made with null in
        // its place.
        if (!isPictureLoaded(normal.get()) || !isPictureLoaded(icon.get())) {
            return false;
        }
        const engine::Size bg = normal->getContentSize();
        if (d == 0) {
            // Three button heights fill half the layer's width. A layer 720 wide with a background
            // of 200 x 150 gives a scale of 360 / 450 = 0.8, a column width of 160 and a hidden x
            // of -176.
            buttonScale_ = 0.5f * layer.width / (3.0f * bg.height);
            menuWidth_ = buttonScale_ * bg.width;
        }
        const auto handler = kLeftButtons[d].handler;
        RefPtr<engine::MenuItemSprite> item = engine::MenuItemSprite::create(
            normal.get(), isPictureLoaded(selected.get()) ? selected.get() : nullptr,
            [this, handler](engine::Ref* sender) { (this->*handler)(sender); });
        if (!item) {
            return false;
        }
        const float s = buttonScale_;
        item->setScale(s);
        // The middle row sits at half the layer's height and the others one scaled button height
        // apart. With a layer 1000 high and scaled buttons 100 high, the rows land at 700, 600,
        // 500, 400 and 300.
        item->setPosition(s * bg.width / 2.0f, (layer.height + 4.0f * s * bg.height) / 2.0f -
                                                   static_cast<float>(d) * s * bg.height);
        // Icon and mark are children of the item, so they are placed in unscaled background points
        // and the item's scale comes on top.
        icon->setPosition(bg.width / 2.0f, bg.height / 2.0f);
        if (d == kCollectionsButton) {
            // Fits the icon to 80% of the background's width, whatever the size of its picture.
            icon->setScale(0.8f * bg.width / icon->getContentSize().width);
        } else if (d == kAchievementsButton) {
            icon->setScale(1.2f);
        }
        item->addChild(icon, 1);
        menu_->addChild(item);
        buttons_[d] = item;
        DPadControlNode::attach(item.get(), "main", kLeftButtons[d].tag, "bobber_indicator_RT");
        // The menu rests at the left edge, so the button's place in the layer is its place on the screen.
        const engine::Size scaled(s * bg.width, s * bg.height);
        CoordinateCollector* coords = CoordinateCollector::getInstance();
        coords->registerCoords(std::string("LayerLeftMenu::") + kLeftButtons[d].tag, item->getPosition(),
                               scaled);
        if (d == kButtonCount - 1) {
            // The foot of the column: the tutorial lights the whole column from the quest button down to it.
            coords->registerCoords("LayerLeftMenu::info", item->getPosition(), scaled);
        }
        if (d == 0) {
            questMark_ = createSprite("quest_complete.png");
            if (!isPictureLoaded(questMark_.get())) {
                // With the pointer cleared, checkQuestComplete and hide skip the mark.
                questMark_ = nullptr;
                return false;
            }
            questMark_->setPosition(bg.width, 0.9f * bg.height);
            questMark_->setScale(0.55f * bg.width / questMark_->getContentSize().width);
            questMark_->setVisible(false);
            item->addChild(questMark_, 2);
        }
    }
    // The names repeat the tags of kLeftButtons in table order, so a renamed tag has to change
    // here as well.
    DPadControlManager::getInstance()->linkColumn("main",
                                                  {"quest", "records", "collections", "options", "gifts"});
    return true;
}

// The layer's position is not touched, so a column on screen stays there. build leaves the new
// mark hidden, hence the check afterwards, which also copes with a failed build.
bool LayerLeftMenu::reloadLeftMenu() {
    if (menu_) {
        removeChild(menu_.get(), true);
        menu_ = nullptr;
    }
    const bool built = build();
    checkQuestComplete();
    return built;
}

engine::MenuItemSprite* LayerLeftMenu::getButton(int index) const {
    return index >= 0 && index < kButtonCount ? buttons_[index].get() : nullptr;
}

void LayerLeftMenu::show() {
    // Drops a hide that is still running; otherwise two moves would pull the layer in opposite
    // directions.
    stopAllActions();
    runAction(engine::Sequence::create(engine::MoveTo::create(kSlideTime, engine::Vec2(0.0f, 0.0f)),
                                       engine::Place::create(engine::Vec2(0.0f, 0.0f))));
    setVisible(true);
    checkQuestComplete();
}

// The layer is only moved, not made invisible. The mark goes at once, before the slide ends, and
// show brings it back through checkQuestComplete.
void LayerLeftMenu::hide() {
    stopAllActions();
    runAction(engine::MoveTo::create(kSlideTime, engine::Vec2(getHiddenX(), 0.0f)));
    if (questMark_) {
        questMark_->setVisible(false);
    }
}

void LayerLeftMenu::checkQuestComplete() {
    if (!questMark_) {
        return;
    }
    DataModel* data = DataModel::getDataModel();
    // With no quest open the mark is due without reading a record.
    bool done = !data->isOpenQuest();
    if (!done) {
        QuestRecord quest;
        data->readQuest(&quest);
        done = quest.isComplete();
    }
    questMark_->setVisible(done);
}

// Each screen opens only between casts, and only when it is not open already (its entry refuses a second
// one); a screen that cannot be shown leaves the scene idle.
void LayerLeftMenu::onButtonQuest(engine::Ref*) {
    if (!isMenuState()) {
        return;
    }
    TarvoSound::play_effect(EFFECT_TAP, false);
    if (ScreenHost* host = ScreenHost::current()) {
        LayerQuest::showQuest(*host);
    }
}

void LayerLeftMenu::onButtonRecords(engine::Ref*) {
    if (!isMenuState()) {
        return;
    }
    TarvoSound::play_effect(EFFECT_TAP, false);
    ScreenOpeners::open(ST_RECORDS);
}

void LayerLeftMenu::onButtonCollections(engine::Ref*) {
    if (!isMenuState()) {
        return;
    }
    TarvoSound::play_effect(EFFECT_TAP, false);
    ScreenOpeners::open(ST_COLLECTIONS);
}

void LayerLeftMenu::onButtonOptions(engine::Ref*) {
    if (!isMenuState()) {
        return;
    }
    TarvoSound::play_effect(EFFECT_TAP, false);
    ScreenHost* host = ScreenHost::current();
    // A non-null instance means an options dialog already exists, so the press then ends after the
    // tap sound.
    if (host != nullptr && DialogOptions::instance == nullptr) {
        DialogOptions::showOptions(*host, optionsSetup_);
    }
}

void LayerLeftMenu::onButtonAchievements(engine::Ref*) {
    if (!isMenuState()) {
        return;
    }
    TarvoSound::play_effect(EFFECT_TAP, false);
    if (!GooglePlayGameServices::isSignedIn()) {
        GooglePlayGameServices::gameServicesSignIn();
    }
    // Asked again after the sign-in call: if the player is still not signed in at this point,
    // nothing opens and another press is needed.
    if (GooglePlayGameServices::isSignedIn()) {
        GooglePlayGameServices::showAchievements();
    }
}
