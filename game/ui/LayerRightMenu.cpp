/*
 * Builds the right-edge menu as two nodes, the main column and the bonus column, so that the bonus
 * button can slide away alone. build() first derives the button scale from the layer's width, and
 * the lure indicator and makeButton() both rely on that scale. After that update() drives the
 * menu: it watches for the return to the idle state to start the bonus pulse, and refreshes the
 * lure indicator from the data model at a fixed interval. show() and hide() move the columns,
 * while the rewarded button also slides inside its column, so its place on screen is the sum of
 * both moves.
 */
#include "game/ui/LayerRightMenu.h"

#include <algorithm>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/ScaleActions.h"
#include "engine/actions/Sequence.h"
#include "game/data/DataModel.h"
#include "game/input/DPadControlManager.h"
#include "game/input/DPadControlNode.h"
#include "game/services/Analytics.h"
#include "game/services/TarvoAdsManager.h"
#include "game/shell/Helpers.h"
#include "game/shell/TarvoSound.h"
#include "game/tutorial/CoordinateCollector.h"
#include "game/ui/LayerDialog.h"
#include "game/ui/LevelInfoDialog.h"
#include "game/ui/MenuState.h"
#include "game/ui/ScreenHost.h"
#include "game/ui/ScreenOpeners.h"

using engine::RefPtr;

namespace {

constexpr const char* kButtonPicture = "left_item_bg.png";
constexpr const char* kButtonPictureSelected = "left_item_bg_sel.png";
const engine::Color3B kLureWaiting{128, 128, 128};
const engine::Color3B kLureWorking{0, 200, 0};
// Tags the pulse so that a press on the bonus button can stop it by tag.
constexpr int kPulseTag = 77;

// 0.8 x the fit of `picture` into `box` when it does not fit, else 1 (or `fitting` when it fits).
float iconScale(engine::Size box, engine::Size picture, float fitting) {
    // A picture without size would divide by zero below, so it keeps scale 1.
    if (picture.width <= 0.0f || picture.height <= 0.0f) {
        return 1.0f;
    }
    // The tighter side decides. A 200 x 100 picture in a 100 x 100 box gives min(1, 0.5) = 0.5 and
    // is drawn at 0.8 x 0.5 = 0.4. A picture exactly as large as the box gives 1, which is not
    // below 1, and takes `fitting`.
    const float fit = std::min(box.height / picture.height, box.width / picture.width);
    return fit < 1.0f ? 0.8f * fit : fitting;
}

}  // namespace

RefPtr<LayerRightMenu> LayerRightMenu::create() {
    return engine::createWithInit<LayerRightMenu>();
}

bool LayerRightMenu::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    return build();
}

void LayerRightMenu::onEnter() {
    engine::Layer::onEnter();
    // Paired with unscheduleUpdate() in onExit(), so frame updates run while the menu is in a
    // running scene.
    scheduleUpdate();
}

void LayerRightMenu::onExit() {
    unscheduleUpdate();
    engine::Layer::onExit();
}

// Makes one button whose right edge touches the layer's right edge, with its icon as a child. Null
// when the background or the icon is missing; a missing selected picture is tolerated and the item
// is made without one. The caller adds the result to a menu.
RefPtr<engine::MenuItemSprite> LayerRightMenu::makeButton(const char* icon, float fitting, float y,
                                                          void (LayerRightMenu::*handler)(engine::Ref*)) {
    RefPtr<engine::Sprite> normal = createSprite(kButtonPicture);
    RefPtr<engine::Sprite> selected = createSprite(kButtonPictureSelected);
    RefPtr<engine::Sprite> picture = createSprite(icon);
    if (!isPictureLoaded(normal.get()) || !isPictureLoaded(picture.get())) {
        return nullptr;
    }
    // The buttons' rounded side faces the middle of the screen.
    normal->setFlippedX(true);
    selected->setFlippedX(true);
    // The lambda keeps a plain `this`, so the item must not outlive the layer; here the items live
    // in the layer's own columns.
    RefPtr<engine::MenuItemSprite> item = engine::MenuItemSprite::create(
        normal.get(), isPictureLoaded(selected.get()) ? selected.get() : nullptr,
        [this, handler](engine::Ref* sender) { (this->*handler)(sender); });
    if (!item) {
        return nullptr;
    }
    const engine::Size bg = normal->getContentSize();
    item->setScale(buttonScale_);
    item->setPosition(getContentSize().width - buttonScale_ * bg.width / 2.0f, y);
    // The icon is a child of the item, so its place and scale are in the background's unscaled
    // units, and buttonScale_ applies to it through the parent.
    picture->setPosition(bg.width / 2.0f, bg.height / 2.0f);
    picture->setScale(iconScale(bg, picture->getContentSize(), fitting));
    // build() looks the bonus icon up by this name.
    picture->setName("icon");
    item->addChild(picture, 1);
    return item;
}

bool LayerRightMenu::build() {
    const engine::Size layer = getContentSize();
    // Serves to measure the background and is not added to the scene.
    RefPtr<engine::Sprite> probe = createSprite(kButtonPicture);
    if (!isPictureLoaded(probe.get())) {
        return false;
    }
    const engine::Size bg = probe->getContentSize();
    // Makes a button's scaled height one sixth of the layer's width: on a 720 wide layer a 120
    // high picture gets 360 / 360 = 1. Everything built below uses this scale, so it must be set
    // first.
    buttonScale_ = 0.5f * layer.width / (3.0f * bg.height);
    buttonWidth_ = buttonScale_ * bg.width;

    mainColumn_ = engine::Node::create();
    bonusColumn_ = engine::Node::create();
    addChild(mainColumn_);
    addChild(bonusColumn_);

    // Needs buttonScale_ and mainColumn_, both set above.
    if (!buildLureIndicator()) {
        return false;
    }

    RefPtr<engine::Menu> bonusMenu = engine::Menu::create();
    bonusColumn_->addChild(bonusMenu);
    bonusButton_ = makeButton("bonus_icon.png", 1.0f, 0.5f * layer.height, &LayerRightMenu::onButtonBonus);
    if (!bonusButton_) {
        return false;
    }
    bonusIcon_ = RefPtr<engine::Sprite>(bonusButton_->getChildByName<engine::Sprite>("icon"));
    // The resting scale that the pulse swings from and that a press restores; it depends on how
    // iconScale() fitted the picture.
    bonusIconScale_ = bonusIcon_ ? bonusIcon_->getScale() : 1.0f;
    bonusMenu->addChild(bonusButton_);
    DPadControlNode::attach(bonusButton_.get(), "main", "bonus", "bobber_indicator_RT_flip");

    RefPtr<engine::Menu> mainMenu = engine::Menu::create();
    mainColumn_->addChild(mainMenu);
    rewardedButton_ =
        makeButton("rewarded_video_gold.png", 1.0f, 0.6f * layer.height, &LayerRightMenu::onButtonRewarded);
    if (!rewardedButton_) {
        return false;
    }
    // With a 720 wide layer and 120 wide buttons the centre is at 660 when shown and at 780 when
    // hidden, where the button's left edge just meets the screen's edge.
    rewardedShownX_ = layer.width - buttonWidth_ / 2.0f;
    rewardedHiddenX_ = layer.width + buttonWidth_ / 2.0f;
    // The button starts outside, matching rewardedShown_ = false, and
    // check_rewarded_button_state() brings it in. After a reload too, the next check has to slide
    // it in again.
    rewardedButton_->setPositionX(rewardedHiddenX_);
    rewardedShown_ = false;
    mainMenu->addChild(rewardedButton_);
    DPadControlNode::attach(rewardedButton_.get(), "main", "rewarded", "bobber_indicator_RT_flip");

    infoButton_ = makeButton("left_info.png", 0.9f, 0.4f * layer.height, &LayerRightMenu::onButtonInfo);
    if (!infoButton_) {
        return false;
    }
    mainMenu->addChild(infoButton_);
    DPadControlNode::attach(infoButton_.get(), "main", "info", "bobber_indicator_RT_flip");
    DPadControlManager* dpad = DPadControlManager::getInstance();
    // Lists the elements from top to bottom (0.6, 0.5 and 0.4 of the height), under the names they
    // were attached with above. The bonus button belongs to the same key column although its node
    // is separate.
    dpad->linkColumn("main", {"rewarded", "bonus", "info"});
    // Keys pass over the rewarded button while it waits outside the screen.
    dpad->setEnableElement("main", "rewarded", false);
    return true;
}

bool LayerRightMenu::buildLureIndicator() {
    LureRecordLoc lure;
    // No lure, or one whose life is over, is a success without an indicator; returning false would
    // make the whole menu fail.
    if (!DataModel::getDataModel()->getActiveLure(lure) || lure.waitEnd <= 0) {
        return true;
    }
    const engine::Size layer = getContentSize();
    RefPtr<engine::Sprite> background = createSprite(kButtonPicture);
    RefPtr<engine::Sprite> picture = createSprite(lure.imgFile.c_str());
    // The timer draws its own copy of the button background, tinted to show the phase.
    RefPtr<engine::Sprite> timerPicture = createSprite(kButtonPicture);
    if (!isPictureLoaded(background.get()) || !isPictureLoaded(timerPicture.get())) {
        return false;
    }
    background->setFlippedX(true);
    const engine::Size bg = background->getContentSize();
    const engine::Vec2 place(layer.width - buttonScale_ * bg.width / 2.0f, 0.7f * layer.height);
    background->setPosition(place);
    background->setScale(buttonScale_);
    mainColumn_->addChild(background, 0, kLureTag);
    // Registers the scaled size, as the button appears on screen, rather than the picture's own.
    CoordinateCollector::getInstance()->registerCoords(
        "LayerRightMenu::lure", place, engine::Size(buttonScale_ * bg.width, buttonScale_ * bg.height));
    // A missing lure picture leaves the plain background; it does not fail the menu.
    if (isPictureLoaded(picture.get())) {
        picture->setPosition(bg.width / 2.0f, bg.height / 2.0f);
        picture->setScale(iconScale(bg, picture->getContentSize(), 1.0f));
        background->addChild(picture, 1);
    }

    timerPicture->setFlippedX(true);
    timerPicture->setColor(kLureWaiting);
    lureTimer_ = engine::ProgressTimer::create(timerPicture.get());
    if (!lureTimer_) {
        return false;
    }
    lureTimer_->setType(engine::ProgressTimer::Type::Radial);
    lureTimer_->setReverseDirection(true);
    // Stays full and grey until the next refresh in update() puts in the real share.
    lureTimer_->setPercentage(100.0f);
    lureTimer_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    lureTimer_->setPosition(place);
    lureTimer_->setScale(buttonScale_);
    mainColumn_->addChild(lureTimer_, 0, kLureTimerTag);

    // Set after the last step that can fail, so an active indicator has its timer.
    lureActive_ = true;
    lureSecondsToStart_ = lure.waitStart;
    lureSecondsToEnd_ = lure.waitEnd;
    lureWaitingTime_ = lure.timeWait;
    lureLifetime_ = lure.timeLife;
    return true;
}

// Drops the members as well as the children, because the RefPtrs would otherwise keep the old
// nodes alive and later calls would act on buttons that have left the scene. build() resets the
// rewarded button's flag and positions itself.
bool LayerRightMenu::reloadRightMenu() {
    stopAllActions();
    lureActive_ = false;
    lureTimer_ = nullptr;
    bonusAnimating_ = false;
    removeAllChildren(true);
    mainColumn_ = nullptr;
    bonusColumn_ = nullptr;
    rewardedButton_ = nullptr;
    bonusButton_ = nullptr;
    infoButton_ = nullptr;
    bonusIcon_ = nullptr;
    return build();
}

bool LayerRightMenu::synchronizeDB() {
    LureRecordLoc lure;
    if (!DataModel::getDataModel()->getActiveLure(lure) || lure.waitEnd <= 0) {
        // A lure whose life is over (or that was replaced by nothing) must not keep its last times, or the
        // indicator would stay green for ever.
        lureSecondsToStart_ = 0;
        lureSecondsToEnd_ = 0;
        return false;
    }
    lureSecondsToStart_ = lure.waitStart;
    lureSecondsToEnd_ = lure.waitEnd;
    lureWaitingTime_ = lure.timeWait;
    lureLifetime_ = lure.timeLife;
    return true;
}

// Moves the indicator through its three phases: waiting, working, over. The result of
// synchronizeDB() can be ignored because a lure that is gone leaves both times at 0, which leads
// to the last branch.
void LayerRightMenu::updateLureIndicator() {
    if (!lureActive_ || !lureTimer_) {
        return;
    }
    synchronizeDB();
    if (lureSecondsToStart_ >= 1) {
        // At least 1, to keep a zero waiting time from dividing by zero. With 150 of 600 seconds
        // left the timer shows 25 percent.
        const float wait = static_cast<float>(std::max(lureWaitingTime_, 1));
        lureTimer_->setPercentage(static_cast<float>(lureSecondsToStart_) / wait * 100.0f);
    } else if (lureSecondsToEnd_ >= 1) {
        // Once the lure works, the timer goes from z 0 to -1, behind the background and the lure's
        // picture.
        mainColumn_->reorderChild(lureTimer_.get(), -1);
        lureTimer_->getSprite()->setColor(kLureWorking);
        const float life = static_cast<float>(std::max(lureLifetime_, 1));
        lureTimer_->setPercentage(static_cast<float>(lureSecondsToEnd_) / life * 100.0f);
    } else {
        lureTimer_->setVisible(false);
        // The removal needs the pointer, so it comes before the reset. The lure's picture goes
        // with its background, whose child it is.
        mainColumn_->removeChild(lureTimer_.get(), true);
        lureTimer_ = nullptr;
        lureActive_ = false;
        mainColumn_->removeChildByTag(kLureTag, true);
    }
}

void LayerRightMenu::update(float dt) {
    // Each return to the idle state asks once whether the timed bonus can be fetched again.
    const ScreenHost* host = ScreenHost::current();
    // Without a host the scene does not count as idle, so a host that appears in ST_START triggers
    // the bonus check.
    const bool idle = host != nullptr && host->getState() == ST_START;
    if (idle && !wasIdle_ && !bonusAnimating_ && ScreenOpeners::isBonusDue()) {
        setBonusIconAnimation();
    }
    wasIdle_ = idle;
    elapsed_ += dt;
    // Subtracting the interval keeps the remainder, so the rhythm does not drift: a sum of 12 s
    // refreshes twice and leaves 2 s.
    while (elapsed_ >= kLureRefreshInterval) {
        elapsed_ -= kLureRefreshInterval;
        if (lureActive_) {
            updateLureIndicator();
        }
    }
}

// Acts on a change of state alone, so repeated calls with the same answer do not restart a slide.
// Both the caller's flag and the ads manager must agree before the button appears.
void LayerRightMenu::check_rewarded_button_state(bool available) {
    if (!rewardedButton_) {
        return;
    }
    const bool ready = available && TarvoAdsManager::getInstance()->isRewardedAvailable();
    if (!ready && rewardedShown_) {
        rewardedShown_ = false;
        // Keys lose the button as the slide begins, not when it ends.
        DPadControlManager::getInstance()->setEnableElement("main", "rewarded", false);
        // A slide still running the other way would compete with the new one for the position.
        rewardedButton_->stopAllActions();
        rewardedButton_->runAction(engine::MoveTo::create(
            kSlideTime, engine::Vec2(rewardedHiddenX_, rewardedButton_->getPositionY())));
    } else if (ready && !rewardedShown_) {
        rewardedShown_ = true;
        DPadControlManager::getInstance()->setEnableElement("main", "rewarded", true);
        rewardedButton_->stopAllActions();
        rewardedButton_->runAction(engine::MoveTo::create(
            kSlideTime, engine::Vec2(rewardedShownX_, rewardedButton_->getPositionY())));
    }
}

void LayerRightMenu::setBonusIconAnimation() {
    if (bonusAnimating_ || !bonusIcon_) {
        return;
    }
    bonusAnimating_ = true;
    // One cycle lasts 0.75 + 0.75 + 0.2 = 1.7 s and grows the icon by a tenth. It runs on the icon
    // itself, so stopping a column's actions does not end it.
    RefPtr<engine::Action> pulse = engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(0.75f, 1.1f * bonusIconScale_),
        engine::ScaleTo::create(0.75f, bonusIconScale_), engine::DelayTime::create(0.2f)));
    pulse->setTag(kPulseTag);
    bonusIcon_->runAction(pulse);
}

void LayerRightMenu::show() {
    // The columns rest at (0, 0), since the buttons' own positions already place them at the edge.
    // A column is null when build() failed before making it.
    for (engine::Node* column : {mainColumn_.get(), bonusColumn_.get()}) {
        if (column != nullptr) {
            column->stopAllActions();
            column->runAction(engine::Sequence::create(engine::MoveTo::create(kSlideTime, engine::Vec2(0, 0)),
                                                       engine::Place::create(engine::Vec2(0, 0))));
        }
    }
    setVisible(true);
}

void LayerRightMenu::hideBonus() {
    if (bonusColumn_) {
        bonusColumn_->stopAllActions();
        // A tenth more than the button's width clears the edge: 120 wide buttons move by 132.
        bonusColumn_->runAction(engine::MoveTo::create(kSlideTime, engine::Vec2(1.1f * buttonWidth_, 0.0f)));
    }
}

void LayerRightMenu::hide() {
    hideBonus();
    if (mainColumn_) {
        mainColumn_->stopAllActions();
        mainColumn_->runAction(engine::MoveTo::create(kSlideTime, engine::Vec2(1.1f * buttonWidth_, 0.0f)));
    }
}

// The bonus button stops the pulsing and opens the daily bonus (its dialogs sign in first when needed).
void LayerRightMenu::onButtonBonus(engine::Ref*) {
    if (!isMenuState()) {
        return;
    }
    TarvoSound::play_effect(EFFECT_TAP, false);
    if (bonusIcon_) {
        // The pulse may stop in mid-growth, so the resting scale is put back by hand.
        bonusIcon_->stopAllActionsByTag(kPulseTag);
        bonusIcon_->setScale(bonusIconScale_);
    }
    // Lets a later return to idle start the pulse again.
    bonusAnimating_ = false;
    ScreenOpeners::open(ST_BONUS);
}

void LayerRightMenu::onButtonRewarded(engine::Ref*) {
    if (!isMenuState()) {
        return;
    }
    TarvoSound::play_effect(EFFECT_TAP, false);
    gaLogEvent("NEW_REWARDED_VIDEO", "FROM_MAIN", "empty", 0);
    TarvoAdsManager::getInstance()->showOffers();
}

void LayerRightMenu::onButtonInfo(engine::Ref*) {
    if (!isMenuState()) {
        return;
    }
    TarvoSound::play_effect(EFFECT_TAP, false);
    // Without a host the press ends with the click sound.
    if (ScreenHost* host = ScreenHost::current()) {
        LevelInfoDialog::showLevelInfo(*host);
    }
}
