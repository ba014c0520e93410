/*
 * Shows the timed-bonus panel, which slides in with a loading text and later turns into either the
 * granted reward or a countdown to the next one. init builds the whole panel, then BonusLoaded
 * fills it from DailyBonusManager, or SetErrorMessage swaps the text. Until loaded_ is set a tap
 * does nothing, and the cross or the back key closes the panel. After that a tap first opens a
 * pending chest and otherwise closes. The countdown is scheduled on the parent node, so it can
 * outlast the dialog.
 */
#include "game/bonus/DailyBonusDialog.h"

#include <algorithm>
#include <cstdio>

#include "engine/actions/Actions.h"
#include "engine/actions/FadeActions.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RotateActions.h"
#include "engine/actions/ScaleActions.h"
#include "engine/gfx/ClippingNode.h"
#include "engine/gfx/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "game/bonus/DailyBonusManager.h"
#include "game/input/DPadControlManager.h"
#include "game/input/DPadControlNode.h"
#include "game/shell/FontManager.h"
#include "game/shell/GameClock.h"
#include "game/shell/Helpers.h"
#include "game/shell/Lang.h"
#include "game/shell/TarvoSound.h"

using engine::RefPtr;

namespace {

constexpr int kTextTitle = 218;
constexpr int kTextDay = 219;
constexpr int kTextLoading = 220;
constexpr int kTextError = 221;
constexpr int kTextNextBonus = 222;
// The day label's band is this share of a box picture's height.
constexpr float kDayBand = 0.19387755f;
constexpr float kGrowTime = 0.6f;

engine::Size windowSize() {
    return engine::Director::getInstance()->getWinSize();
}

// The name is tried as a sprite frame first and as a texture of its own when that fails.
void applyPicture(engine::Sprite* sprite, const std::string& name) {
    if (!sprite->setSpriteFrame(name)) {
        sprite->setTexture(name);
    }
}

// BonusLoaded compares its deadline with this value, so the deadline must be in nanoseconds of the
// same monotonic clock.
std::int64_t monotonicNanoseconds() {
    return static_cast<std::int64_t>(GameClock::get().monotonicSeconds() * 1e9);
}

}  // namespace

RefPtr<DailyBonusDialog> DailyBonusDialog::create(Closed closed, CountdownOver countdownOver) {
    return engine::createWithInit<DailyBonusDialog>(std::move(closed), std::move(countdownOver));
}

// Returns false when a required picture or label cannot be made; only the cross may be missing.
// Touch and key handling are registered at the very end, so a failed build never receives input.
bool DailyBonusDialog::init(Closed closed, CountdownOver countdownOver) {
    if (!engine::Layer::init()) {
        return false;
    }
    closed_ = std::move(closed);
    countdownOver_ = std::move(countdownOver);
    // Set before the attach calls below, which register their controls under this screen.
    dpadScreen = kDpadScreen;
    const engine::Size window = windowSize();
    setContentSize(window);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    content = engine::Node::create();
    addChild(content);

    top_ = createSprite("daily_bonus_dialog_top.png");
    middle_ = createSprite("daily_bonus_dialog_middle.png");
    // A second sprite of the same picture, because middle_ itself is drawn on the panel and this
    // one serves only as the cutting shape.
    RefPtr<engine::Sprite> stencil = createSprite("daily_bonus_dialog_middle.png");
    rays_ = createSprite("daily_bonus_dialog_rays.png");
    bigPicture_ = createSprite("daily_bonus_dialog_big_box_silver.png");
    for (const engine::Sprite* picture :
         {top_.get(), middle_.get(), stencil.get(), rays_.get(), bigPicture_.get()}) {
        if (!isPictureLoaded(picture)) {
            return false;
        }
    }
    bigName_ = "daily_bonus_dialog_big_box_silver.png";

    // The top picture fills 0.95 of the window's width; everything else follows its scale.
    dialogScale_ = 0.95f * window.width / top_->getContentSize().width;
    const float midW = middle_->getContentSize().width * dialogScale_;
    const float midH = middle_->getContentSize().height * dialogScale_;
    const float topH = top_->getContentSize().height * dialogScale_;
    // The two pictures are stacked and centred together: a window height of 1280 with midH 600 and
    // topH 200 leaves 240 below.
    const float bottom = (window.height - midH - topH) / 2.0f;
    const float centreX = window.width / 2.0f;
    middle_->setScale(dialogScale_);
    middle_->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    middle_->setPosition(centreX, bottom);
    content->addChild(middle_, 0);
    top_->setScale(dialogScale_);
    top_->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    top_->setPosition(centreX, bottom + midH);
    content->addChild(top_, 1);

    // With midH 600 and bottom 240 the row is 180 high and its base lies at 468. The reward's
    // centre is then 654, halfway between that base and the middle picture's top edge at 840.
    rowHeight_ = 0.3f * midH;
    rowBase_ = bottom + 0.38f * midH;
    const engine::Vec2 stage(centreX, rowBase_ + 0.5f * (midH * 0.62f));

    // The rays turn behind the reward, cut to the middle picture.
    stencil->setScale(dialogScale_);
    stencil->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    stencil->setPosition(centreX, bottom);
    RefPtr<engine::ClippingNode> clip = engine::ClippingNode::create(stencil.get());
    if (!clip) {
        return false;
    }
    // The threshold makes the cut follow the picture's visible shape and not its full rectangle.
    clip->setAlphaThreshold(0.05f);
    const engine::Size raysSize = rays_->getContentSize();
    rays_->setScale(1.2f * midW / std::max(raysSize.width, raysSize.height));
    rays_->setPosition(stage);
    // The rays and the reward stay transparent until growBigPicture shows them.
    rays_->setOpacity(0);
    // Forty degrees in two seconds makes a full turn every 18 seconds.
    rays_->runAction(engine::RepeatForever::create(engine::RotateBy::create(2.0f, 40.0f)));
    clip->addChild(rays_);
    content->addChild(clip, 1);

    const engine::Size bigSize = bigPicture_->getContentSize();
    // The longer side is fitted to half of midH: with midH 600, a picture of 400 by 300 gets a
    // scale of 0.75.
    bigScale_ = 0.5f * midH / std::max(bigSize.width, bigSize.height);
    bigPicture_->setScale(bigScale_);
    bigPicture_->setPosition(stage);
    bigPicture_->setOpacity(0);
    content->addChild(bigPicture_, 2);
    const std::string font = FontManager::getInstance().getTrueTypeFont();
    // The label is a child of the reward picture, so its size and place are in that picture's
    // unscaled units and it grows along with it. BonusLoaded replaces the text before showing it.
    amountLabel_ = engine::LabelTTF::create("+100", font, 0.15f * bigSize.height, engine::Size(),
                                            engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    if (!amountLabel_) {
        return false;
    }
    amountLabel_->enableOutline(engine::Color4B(0, 0, 0, 255), 8);
    amountLabel_->setPosition(0.38f * bigSize.width, 0.28f * bigSize.height);
    amountLabel_->setVisible(false);
    bigPicture_->addChild(amountLabel_, 1);

    // Text sizes are meant for a window 720 wide; at 1080 the title's 56 becomes 84.
    const float scaleTitle = window.width / 720.0f;
    RefPtr<engine::LabelTTF> title =
        engine::LabelTTF::create(Lang::getStrUtf8(kTextTitle), font, 56.0f * scaleTitle, engine::Size(),
                                 engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    if (!title) {
        return false;
    }
    title->setPosition(centreX, bottom + midH + topH / 2.0f);
    content->addChild(title, 3);

    closePicture_ = createSprite("button_cross.png");
    if (isPictureLoaded(closePicture_.get())) {
        RefPtr<engine::MenuItemSprite> close =
            engine::MenuItemSprite::create(closePicture_.get(), nullptr, [this](engine::Ref* sender) {
                // Closing removes the dialog that owns this button, so the extra reference keeps
                // it alive until the callback returns.
                RefPtr<DailyBonusDialog> keep(this);
                onButtonCancel(sender);
            });
        RefPtr<engine::Menu> buttons = engine::Menu::create();
        if (!close || !buttons) {
            return false;
        }
        const engine::Size cross = closePicture_->getContentSize();
        close->setScale(dialogScale_);
        // Lines up the cross's outer edges with the top picture's upper right corner.
        close->setPosition(
            centreX + top_->getContentSize().width * dialogScale_ / 2.0f - cross.width * dialogScale_ / 2.0f,
            bottom + midH + topH - cross.height * dialogScale_ / 2.0f);
        buttons->setPosition(0.0f, 0.0f);
        buttons->addChild(close);
        content->addChild(buttons, 4);
        menu = buttons;
        // The focus pulses the cross itself, yellow and larger.
        close->setCascadeColorEnabled(true);
        DPadControlNode::attach(close.get(), dpadScreen, kCloseTag, "std");
    }

    // Where the reward stands at its full size: Enter there does what a tap does (the chest, then close).
    // The reward itself grows in from nothing, so the focus float is placed by this fixed spot instead.
    takeSpot_ = engine::Node::create();
    takeSpot_->setContentSize(engine::Size(bigSize.width * bigScale_, bigSize.height * bigScale_));
    takeSpot_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    takeSpot_->setPosition(stage);
    content->addChild(takeSpot_, 2);
    DPadControlNode::attach(takeSpot_.get(), dpadScreen, kTakeTag, "bobber_indicator_buttons",
                            [this](engine::Ref*) {
                                RefPtr<DailyBonusDialog> keep(this);
                                tap();
                            });
    DPadControlManager* dpad = DPadControlManager::getInstance();
    dpad->setTopToBottom(dpadScreen, kCloseTag, kTakeTag);
    // Focus starts on the cross, since closing is the one thing to do while loading; BonusLoaded
    // moves it to the reward.
    dpad->setDefault(dpadScreen, kCloseTag);
    dpad->setEnableElement(dpadScreen, kCloseTag, true);
    // Nothing to take until a bonus is shown.
    dpad->setEnableElement(dpadScreen, kTakeTag, false);

    // Five boxes across the middle picture, hanging below the row's base.
    for (int k = 1; k <= 5; ++k) {
        const std::string name =
            k < 5 ? "daily_bonus_dialog_box_not_checked.png" : "daily_bonus_dialog_box_final_1.png";
        RefPtr<engine::Sprite> box = createSprite(name.c_str());
        if (!isPictureLoaded(box.get())) {
            return false;
        }
        const engine::Size size = box->getContentSize();
        // The tighter of the two limits wins. For a box of 200 by 200 with rowHeight_ 180 and midW
        // 600, the height allows 0.81 and the width 0.51, so the scale is 0.51.
        const float scale = std::min(0.9f * rowHeight_ / size.height, 0.17f * midW / size.width);
        box->setScale(scale);
        box->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
        // With centreX 360 and midW 600 the boxes stand at 132, 246, 360, 474 and 588. The step of
        // 0.19 against a width limit of 0.17 keeps a gap between them.
        boxX_[k - 1] = centreX + (k - 3) * 0.19f * midW;
        box->setPosition(boxX_[k - 1], rowBase_);
        content->addChild(box, 2);
        boxHeight_ = size.height;
        RefPtr<engine::LabelTTF> day = engine::LabelTTF::create(
            Lang::getStrUtf8(kTextDay) + " " + std::to_string(k), font, 0.9f * kDayBand * size.height,
            engine::Size(), engine::TextHAlignment::Center, engine::TextVAlignment::Center);
        if (!day) {
            return false;
        }
        day->setPosition(size.width / 2.0f, kDayBand * size.height / 2.0f);
        box->addChild(day, 1);
        boxes_[k - 1] = box;
        boxLabels_[k - 1] = day;
        boxNames_[k - 1] = name;
    }

    // This has to follow the layout above, because showText places its label by rowBase_ and
    // rowHeight_.
    showText(Lang::getStrUtf8(kTextLoading));

    // The panel slides in from the right once the dialog is on the stage.
    const engine::Vec2 rest = content->getPosition();
    // Only the content node is shifted one window width aside; the layer itself stays in place.
    content->setPosition(rest + engine::Vec2(window.width, 0.0f));
    content->runAction(
        engine::Sequence::create(engine::DelayTime::create(delayShow),
                                 engine::EaseBackOut::create(engine::MoveTo::create(timeMove, rest))));

    setTouchEnded([this](engine::Touch* touch, engine::Event* event) { onTouchEnded(touch, event); });
    addTouchToEventDispatcher(this);
    addKeyboardToEventDispatcher(this);
    return true;
}

// Replaces the label instead of changing it, so it works whether or not one is present. When the
// new label cannot be made textLabel_ stays null, which the other users check for.
void DailyBonusDialog::showText(const std::string& text) {
    const engine::Size window = windowSize();
    if (textLabel_) {
        textLabel_->removeFromParent(true);
    }
    textLabel_ = engine::LabelTTF::create(text, FontManager::getInstance().getTrueTypeFont(),
                                          34.0f * window.width / 720.0f,
                                          engine::Size(0.7f * window.width, 0.2f * window.height),
                                          engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    if (!textLabel_) {
        return;
    }
    textLabel_->setColor(engine::Color3B(0, 0, 0));
    textLabel_->setOpacity(180);
    // The two halves add up to one row height above the base of the boxes.
    textLabel_->setPosition(window.width / 2.0f, rowBase_ + rowHeight_ / 2.0f + 0.5f * rowHeight_);
    content->addChild(textLabel_, 3);
}

// Changes the words of the present label only; once BonusLoaded has removed it for a reward, this
// does nothing.
void DailyBonusDialog::setWaitLabel(const std::string& text) {
    if (textLabel_) {
        textLabel_->setString(text);
    }
}

// loaded_ is left untouched, so after a failed first load a tap still does nothing and the player
// leaves by the cross or the back key.
void DailyBonusDialog::SetErrorMessage() {
    showText(Lang::getStrUtf8(kTextError));
}

// 3725 seconds gives "1:02:05", and a negative time is shown as "0:00:00".
std::string DailyBonusDialog::formatTimeLeft(std::int64_t seconds) {
    seconds = std::max<std::int64_t>(seconds, 0);
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(seconds / 3600 % 24),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return text;
}

// k is the box from 1 to 5 and n the bonus step counted from 1. For n = 7 box 1 is checked, box 2
// is active if the bonus is available, boxes 3 and 4 are unchecked and box 5 shows final picture
// 2. For n = 10 boxes 1 to 4 are checked and box 5 shows active final picture 2 when available.
std::string DailyBonusDialog::GetBonusIconName(int k, int n, bool available) {
    const int r = n % 5;
    if (k == 5) {
        if (n >= 1 && r == 0 && available && n / 5 >= 1 && n / 5 <= 4) {
            return "daily_bonus_dialog_box_final_active_" + std::to_string(n / 5) + ".png";
        }
        const int cycle = (n - 1) / 5;
        if (cycle >= 0 && cycle <= 3) {
            return "daily_bonus_dialog_box_final_" + std::to_string(cycle + 1) + ".png";
        }
    }
    if (n == 0) {
        return "daily_bonus_dialog_box_not_checked.png";
    }
    if (r != 0 && k >= r) {
        if (k == r) {
            return available ? "daily_bonus_dialog_box_active2.png"
                             : "daily_bonus_dialog_box_not_checked.png";
        }
        return "daily_bonus_dialog_box_not_checked.png";
    }
    return "daily_bonus_dialog_box_checked.png";
}

// Not a plain getter: on every fifth step the first call returns the coins and sets chestPending_,
// and the second returns the chest and clears it. Call it once for each picture shown. Step 10
// gives the coins, then "daily_bonus_dialog_big_box_5_2.png".
std::string DailyBonusDialog::GetBonusBoxName(int n) {
    const std::string coins = DailyBonusManager::getInstance()->isGrantedGold()
                                  ? "daily_bonus_dialog_big_box_gold.png"
                                  : "daily_bonus_dialog_big_box_silver.png";
    if (n % 5 != 0) {
        return coins;
    }
    if (!chestPending_) {
        chestPending_ = true;
        return coins;
    }
    chestPending_ = false;
    if (n / 5 >= 1 && n / 5 <= 4) {
        return "daily_bonus_dialog_big_box_5_" + std::to_string(n / 5) + ".png";
    }
    return coins;
}

void DailyBonusDialog::setBoxPicture(int k, const std::string& name) {
    applyPicture(boxes_[k - 1].get(), name);
    boxNames_[k - 1] = name;
}

void DailyBonusDialog::setBigPicture(const std::string& name) {
    applyPicture(bigPicture_.get(), name);
    bigName_ = name;
}

void DailyBonusDialog::growBigPicture() {
    bigPicture_->setOpacity(255);
    // An earlier growth still running would fight with the new one over the scale.
    bigPicture_->stopAllActions();
    bigPicture_->setScale(0.01f * bigScale_);
    bigPicture_->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(kGrowTime, bigScale_)));
    // The rays' actions are not stopped here, because that would also end the endless turning
    // started in init.
    rays_->setOpacity(0);
    rays_->runAction(engine::FadeIn::create(1.0f));
}

// Takes the step and its state from the manager, so the manager must be up to date before this
// call. The deadline matters only when no bonus is available.
void DailyBonusDialog::BonusLoaded(std::int64_t deadline) {
    DailyBonusManager* manager = DailyBonusManager::getInstance();
    loaded_ = true;
    if (textLabel_) {
        textLabel_->removeFromParent(true);
        textLabel_ = nullptr;
    }
    if (closePicture_) {
        closePicture_->setOpacity(0);
    }
    // The cross is hidden now and a tap anywhere acts: keys go to the reward.
    DPadControlManager* dpad = DPadControlManager::getInstance();
    dpad->setEnableElement(dpadScreen, kTakeTag, true);
    dpad->setEnableElement(dpadScreen, kCloseTag, false);
    dpad->setDefault(dpadScreen, kTakeTag);
    // Focus is moved only while this dialog's controls are the current screen, so another screen
    // does not lose its own.
    if (dpad->getCurrentScreen() == dpadScreen) {
        dpad->activateControl(dpadScreen, kTakeTag);
    }
    // The manager's number counts the bonuses before this one, so the step shown is one higher.
    step_ = manager->GetBonusNumber() + 1;
    available_ = manager->GetBonusActive();
    const int n = step_;
    // The first day of the current group of five: step 7 gives 6, so the boxes read 6 to 10.
    const int first = n - ((n - 1) % 5);
    for (int k = 1; k <= 5; ++k) {
        setBoxPicture(k, GetBonusIconName(k, n, available_));
        engine::LabelTTF* day = boxLabels_[k - 1].get();
        day->setString(Lang::getStrUtf8(kTextDay) + " " + std::to_string(first + k - 1));
        // The new picture may have another size, so the label is fitted to its band again.
        const float height = boxes_[k - 1]->getContentSize().height;
        day->setFontSize(0.9f * kDayBand * height);
        day->setPosition(boxes_[k - 1]->getContentSize().width / 2.0f, kDayBand * height / 2.0f);
    }
    if (n >= 1) {
        // Made once and only moved when the bonus is loaded again.
        if (!pointer_) {
            pointer_ = createSprite("daily_bonus_dialog_current_bonus_pointer.png");
            pointer_->setScale(dialogScale_);
            pointer_->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
            content->addChild(pointer_, 3);
        }
        // A multiple of five belongs to the last box, not to a box 0.
        const int over = n % 5 == 0 ? 5 : n % 5;
        pointer_->setPosition(boxX_[over - 1], rowBase_);
    }
    engine::Node* scene = getParent();
    if (available_) {
        // On a fifth step this call also sets chestPending_, which makes the next tap open the
        // chest.
        setBigPicture(GetBonusBoxName(n));
        amountLabel_->setString("+" + std::to_string(manager->getGrantedAmount()));
        amountLabel_->setVisible(true);
        growBigPicture();
        TarvoSound::play_effect(EFFECT_ACHIEVEMENT, false);
        return;
    }
    bigPicture_->setVisible(false);
    // The division drops the fraction, so 1,999,999,999 nanoseconds left reads as 1 second.
    auto remaining = [deadline] { return (deadline - monotonicNanoseconds()) / 1'000'000'000; };
    const std::string heading = Lang::getStrUtf8(kTextNextBonus) + "\n";
    showText(heading + formatTimeLeft(remaining()));
    // Without a parent the time is shown but does not tick, so the dialog has to be added to the
    // scene before this call.
    if (scene == nullptr) {
        return;
    }
    // Clears a countdown that an earlier load left under the same key, so that two never run at
    // once.
    scene->unschedule(kCountdownKey);
    // The countdown belongs to the scene: it keeps the label it updates and the callback, not the dialog.
    RefPtr<engine::LabelTTF> label = textLabel_;
    RefPtr<engine::Node> owner(scene);
    CountdownOver over = countdownOver_;
    scene->schedule(
        [label, owner, over, remaining, heading](float) {
            const std::int64_t left = remaining();
            // The label may already be off the stage when the dialog has closed; the captured
            // reference keeps it valid. It is null when its text could not be made.
            if (label) {
                label->setString(heading + formatTimeLeft(left));
            }
            if (left <= 0) {
                RefPtr<engine::Node> keep = owner;
                keep->unschedule(kCountdownKey);
                if (over) {
                    over();
                }
            }
        },
        kCountdownKey, 1.0f);
}

void DailyBonusDialog::onTouchEnded(engine::Touch*, engine::Event*) {
    tap();
}

// On step 10 the first tap turns the coins into the chest and the second closes the dialog; on
// step 7 the first tap already closes it.
void DailyBonusDialog::tap() {
    if (isClosing()) {
        return;
    }
    if (chestPending_) {
        bigPicture_->setVisible(true);
        setBigPicture(GetBonusBoxName(step_));
        amountLabel_->setVisible(false);
        growBigPicture();
    } else if (loaded_) {
        closeDialog();
    }
}

// The back key, the cross and a tap all end here, and the check at the top keeps a second one from
// repeating the sound and the callback.
void DailyBonusDialog::closeDialog() {
    if (isClosing()) {
        return;
    }
    TarvoSound::play_effect(EFFECT_TAP, false);
    removeSelf();
    if (closed_) {
        // The copy lets the callback run to its end even if it releases the dialog that holds the
        // member.
        Closed closed = closed_;
        closed();
    }
}

void DailyBonusDialog::onButtonCancel(engine::Ref*) {
    closeDialog();
}

void DailyBonusDialog::onKeyReleased(KeyCode key, engine::Event* event) {
    // Every key is stopped here, not just the back key, so that listeners after the dialog do not
    // react while it is open.
    event->stopPropagation();
    if (key == KeyCode::KEY_BACK) {
        closeDialog();
    }
}
