/*
 * Shows a reward in two steps, gold and then silver, on a panel that slides in over a shaded
 * scene. init() builds the panel outside the window; showDialodIn() adds the dialog to a scene and
 * times firstBonus(), which reveals the gold and lets taps through. The first tap calls
 * secondBonus(), the next closeDialog(), which slides the panel out and sends the scene back to
 * idle. The flags shown_, firstShown_, secondShown_ and closing_ keep these steps in order. Both
 * timers run on the scene and hold a reference to the dialog.
 */
#include "game/ui/TarvoAdsRewardedDialog.h"

#include <algorithm>
#include <cstdio>

#include "engine/actions/ActionEase.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RotateActions.h"
#include "engine/actions/ScaleActions.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "game/input/DPadControlManager.h"
#include "game/input/DPadControlNode.h"
#include "game/shell/FontManager.h"
#include "game/shell/GameEvents.h"
#include "game/shell/Helpers.h"
#include "game/shell/Lang.h"
#include "game/shell/TarvoSound.h"
#include "game/ui/LayerDialog.h"
#include "game/ui/ScreenHost.h"

using engine::RefPtr;

namespace {

constexpr const char* kClassName = "TarvoAdsRewardedDialog";
// Language string of the title.
constexpr int kTextRewardTitle = 231;
// The times depend on each other: the panel rests after 0.2 + 0.3 = 0.5 s, before the first bonus
// at 0.6 s, and the removal at 0.7 s leaves room for the 0.3 s slide and fade out.
constexpr float kSlideDelay = 0.2f;
constexpr float kSlideTime = 0.3f;
constexpr float kFadeTime = 0.3f;
constexpr float kFirstBonusDelay = 0.6f;
constexpr float kRemoveDelay = 0.7f;
constexpr float kGrowTime = 0.6f;
constexpr uint8_t kShadeAlpha = 153;

engine::Size windowSize() {
    return engine::Director::getInstance()->getWinSize();
}

// The dialog's address makes the timer key its own, so two dialogs on one scene cannot replace or
// cancel each other's timers.
std::string keyFor(const char* key, const void* dialog) {
    char address[32];
    std::snprintf(address, sizeof(address), "%p", dialog);
    return std::string(key) + "@" + address;
}

}  // namespace

RefPtr<TarvoAdsRewardedDialog> TarvoAdsRewardedDialog::create(std::pair<int, int> reward) {
    return engine::createWithInit<TarvoAdsRewardedDialog>(reward);
}

TarvoAdsRewardedDialog::~TarvoAdsRewardedDialog() = default;

bool TarvoAdsRewardedDialog::init(std::pair<int, int> reward) {
    if (!engine::Layer::init()) {
        return false;
    }
    gold_ = reward.first;
    silver_ = reward.second;
    const engine::Size window = windowSize();
    setContentSize(window);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));

    RefPtr<engine::Sprite> top = createSprite("dialog_top.png");
    RefPtr<engine::Sprite> mid = createSprite("dialog_mid.png");
    RefPtr<engine::Sprite> bot = createSprite("dialog_bot.png");
    RefPtr<engine::Sprite> inner = createSprite("dialog_mid.png");
    rays_ = createSprite("daily_bonus_dialog_rays.png");
    rewardPicture_ = createSprite("gold_big.png");
    // Checked together before any use: the layout below reads the pictures' sizes and divides by
    // them.
    for (const engine::Sprite* picture :
         {top.get(), mid.get(), bot.get(), inner.get(), rays_.get(), rewardPicture_.get()}) {
        if (!isPictureLoaded(picture)) {
            return false;
        }
    }

    // The panel: the dialog frame, 0.8 of the window wide, with the rays and the reward in its middle.
    const float pw = 0.8f * window.width;
    // The height follows the window's width too, so the panel keeps its shape on any screen: a 720
    // wide window gives 576 x 540.
    const float ph = 0.75f * window.width;
    const float frame = 0.8f * pw / top->getContentSize().width;
    const float topBand = top->getContentSize().height * frame;
    const float botBand = bot->getContentSize().height * frame;
    panel_ = engine::Node::create();
    panel_->setContentSize(engine::Size(pw, ph));
    // Anchored at the bottom left, so the positions below are corners. Each piece is stretched to
    // the panel's width here; its vertical scale is set apart.
    for (engine::Sprite* piece : {mid.get(), top.get(), bot.get()}) {
        piece->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
        piece->setScaleX(pw / piece->getContentSize().width);
        panel_->addChild(piece);
    }
    top->setScaleY(frame);
    top->setPosition(0.0f, ph - topBand);
    bot->setScaleY(frame);
    mid->setPosition(0.0f, botBand);
    // The middle fills what the bands leave. With ph = 540, a top band of 60 and a bottom band of
    // 40 it starts at y = 40 and is 440 high.
    mid->setScaleY((ph - topBand - botBand) / mid->getContentSize().height);

    const float innerHeight = ph - topBand - botBand;
    const engine::Vec2 centre(pw / 2.0f, botBand + innerHeight / 2.0f);
    inner->setScale(0.9f * pw / inner->getContentSize().width,
                    0.9f * innerHeight / inner->getContentSize().height);
    inner->setPosition(centre);
    panel_->addChild(inner);

    const float scaleTitle = window.width / 720.0f;
    RefPtr<engine::LabelTTF> title = engine::LabelTTF::create(
        Lang::getStrUtf8(kTextRewardTitle), FontManager::getInstance().getTrueTypeFont(), 60.0f * scaleTitle,
        engine::Size(), engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    if (!title) {
        return false;
    }
    title->setPosition(pw / 2.0f, ph - topBand / 2.0f);
    panel_->addChild(title, 2);

    const engine::Size raysSize = rays_->getContentSize();
    // Scaled by the longer side, so the rays fit the inner height whatever the picture's
    // proportions.
    rays_->setScale(0.95f * innerHeight / std::max(raysSize.width, raysSize.height));
    rays_->setPosition(centre);
    rays_->setOpacity(0);
    // Turns 40 degrees every 2 s, a full round in 18 s. It runs from the start, unseen until
    // firstBonus() fades the rays in.
    rays_->runAction(engine::RepeatForever::create(engine::RotateBy::create(2.0f, 40.0f)));
    panel_->addChild(rays_, 1);

    const engine::Size pictureSize = rewardPicture_->getContentSize();
    // Kept in a member because growReward() animates up to it. A 200 x 100 picture in an inner
    // height of 440 gets 198 / 200 = 0.99.
    rewardScale_ = 0.45f * innerHeight / std::max(pictureSize.width, pictureSize.height);
    rewardPicture_->setScale(rewardScale_);
    rewardPicture_->setPosition(centre + engine::Vec2(0.0f, 0.06f * innerHeight));
    rewardPicture_->setOpacity(0);
    panel_->addChild(rewardPicture_, 2);
    // Enter on the reward does what a tap does; the picture grows in from nothing, so the focus float is
    // placed by a spot of its full size.
    RefPtr<engine::Node> spot = engine::Node::create();
    spot->setContentSize(engine::Size(pictureSize.width * rewardScale_, pictureSize.height * rewardScale_));
    spot->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    spot->setPosition(rewardPicture_->getPosition());
    panel_->addChild(spot, 2);
    DPadControlNode::attach(spot.get(), kDpadScreen, kTakeTag, "bobber_indicator_buttons",
                            [this](engine::Ref*) {
                                // Holds the dialog for the length of the call, since the press may
                                // start its closing.
                                RefPtr<TarvoAdsRewardedDialog> keep(this);
                                onTouchEnded(nullptr, nullptr);
                            });
    DPadControlManager::getInstance()->setDefault(kDpadScreen, kTakeTag);

    // The label follows the picture's shown height but has a floor: in a 720 wide window a picture
    // shown 100 high would give 15, so 20 is used.
    const float labelSize = std::max(0.15f * pictureSize.height * rewardScale_, 20.0f * scaleTitle);
    rewardLabel_ = engine::LabelTTF::create(
        "+" + std::to_string(gold_), FontManager::getInstance().getTrueTypeFont(), labelSize, engine::Size(),
        engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    if (!rewardLabel_) {
        return false;
    }
    rewardLabel_->enableOutline(engine::Color4B(0, 49, 74, 255), 2);
    rewardLabel_->setPosition(centre - engine::Vec2(0.0f, 0.32f * innerHeight));
    rewardLabel_->setOpacity(0);
    panel_->addChild(rewardLabel_, 2);

    const engine::Vec2 rest((window.width - pw) / 2.0f, (window.height - ph) / 2.0f);
    // Starts one window width to the right of its resting place. In a 720 x 1280 window the panel
    // rests at (72, 370) and starts at x = 792.
    panel_->setPosition(rest + engine::Vec2(window.width, 0.0f));
    panel_->runAction(
        engine::Sequence::create(engine::DelayTime::create(kSlideDelay),
                                 engine::EaseBackOut::create(engine::MoveTo::create(kSlideTime, rest))));
    addChild(panel_);

    setTouchBegan([this](engine::Touch* touch, engine::Event* event) { return onTouchBegan(touch, event); });
    setTouchEnded([this](engine::Touch* touch, engine::Event* event) { onTouchEnded(touch, event); });
    addTouchToEventDispatcher(this);
    return true;
}

void TarvoAdsRewardedDialog::onEnter() {
    engine::Layer::onEnter();
    setTouchListenerEnabled(true);
}

void TarvoAdsRewardedDialog::onExit() {
    setTouchListenerEnabled(false);
    engine::Layer::onExit();
}

std::string TarvoAdsRewardedDialog::getFirstBonusKey() const {
    return keyFor(kFirstBonusKey, this);
}

std::string TarvoAdsRewardedDialog::getRemoveKey() const {
    return keyFor(kRemoveKey, this);
}

void TarvoAdsRewardedDialog::showDialod() {
    ScreenHost* host = ScreenHost::current();
    if (host == nullptr || shown_) {
        return;
    }
    // showDialodIn() leaves the scene's state alone; the change to the bonus state is made here,
    // through the host.
    showDialodIn(host->getScreenScene());
    // While the reward is on the screen the scene waits in the bonus state, so no cast starts under it.
    host->openScreen(ST_BONUS);
}

void TarvoAdsRewardedDialog::showDialodIn(engine::Scene* scene) {
    if (scene == nullptr || shown_) {
        return;
    }
    shown_ = true;
    const engine::Size window = windowSize();
    RefPtr<engine::LayerColor> shade = engine::LayerColor::create(engine::Color4B(0, 49, 74, 0));
    if (shade) {
        scene->addChild(shade, 0, kOverlayTag);
        shade->runAction(engine::FadeTo::create(kFadeTime, kShadeAlpha));
        shade_ = shade;
    }
    const engine::Size own = getContentSize();
    setPosition((window.width - own.width) / 2.0f, (window.height - own.height) / 2.0f);
    scene->addChild(this, 0);
    RefPtr<TarvoAdsRewardedDialog> self(this);
    // The captured reference keeps the dialog alive until the timer fires or is unscheduled;
    // closing_ is tested again in case the dialog began to close in between.
    scene->scheduleOnce(
        [self](float) {
            if (!self->closing_) {
                self->firstBonus();
            }
        },
        kFirstBonusDelay, getFirstBonusKey());
    if (GameEvents::get().dialog) {
        GameEvents::get().dialog(kClassName, true);
    }
}

void TarvoAdsRewardedDialog::growReward() {
    rewardPicture_->setOpacity(255);
    rewardLabel_->setOpacity(255);
    // A quick tap can bring the silver while the gold is still growing. The old action must stop
    // before the scale is reset, or two scalings would run on one picture.
    rewardPicture_->stopAllActions();
    rewardPicture_->setScale(0.01f * rewardScale_);
    rewardPicture_->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(kGrowTime, rewardScale_)));
}

void TarvoAdsRewardedDialog::firstBonus() {
    rays_->runAction(engine::FadeIn::create(1.0f));
    growReward();
    TarvoSound::play_effect(EFFECT_ACHIEVEMENT, false);
    secondShown_ = false;
    // From here on onTouchEnded() reacts; until this flag is set a tap cannot skip the gold.
    firstShown_ = true;
    // The panel has slid in: keys come to the reward.
    DPadControlManager::getInstance()->activateScreen(kDpadScreen);
}

void TarvoAdsRewardedDialog::secondBonus() {
    // Tries the name as a sprite frame first and falls back to a texture of the same name.
    // rewardScale_ still comes from the gold picture, so a silver picture of another size is shown
    // larger or smaller.
    if (!rewardPicture_->setSpriteFrame(std::string("silver_big.png"))) {
        rewardPicture_->setTexture(std::string("silver_big.png"));
    }
    rewardLabel_->setString("+" + std::to_string(silver_));
    growReward();
    secondShown_ = true;
}

bool TarvoAdsRewardedDialog::onTouchBegan(engine::Touch*, engine::Event*) {
    return true;
}

// Neither argument is used, which lets the D-pad callback pass null for both.
void TarvoAdsRewardedDialog::onTouchEnded(engine::Touch*, engine::Event*) {
    // Taps before the gold has appeared and during the slide-out do nothing.
    if (closing_ || !firstShown_) {
        return;
    }
    // For a reward of {50, 200} the gold shows "+50", the first tap changes it to "+200" and the
    // second closes the dialog.
    if (secondShown_) {
        closeDialog();
    } else {
        secondBonus();
    }
}

void TarvoAdsRewardedDialog::closeDialog() {
    if (closing_) {
        return;
    }
    TarvoSound::play_effect(EFFECT_TAP, false);
    // Sets closing_, so further taps are ignored while the panel slides out. The scene goes idle
    // at once, before the dialog is taken off it.
    removeSelf();
    if (ScreenHost* host = ScreenHost::current()) {
        host->backToIdle();
    }
}

void TarvoAdsRewardedDialog::removeSelf() {
    if (closing_) {
        return;
    }
    closing_ = true;
    const engine::Size window = windowSize();
    // Ends a slide-in that may still be running, so it does not pull against the move out.
    panel_->stopAllActions();
    panel_->runAction(
        engine::EaseBackIn::create(engine::MoveBy::create(kSlideTime, engine::Vec2(-window.width, 0.0f))));
    if (shade_) {
        shade_->stopAllActions();
        shade_->runAction(engine::FadeTo::create(kFadeTime, 0));
    }
    if (GameEvents::get().dialog) {
        GameEvents::get().dialog(kClassName, false);
    }
    engine::Node* scene = getParent();
    if (scene == nullptr) {
        return;
    }
    // Drops the pending first bonus, which would otherwise hold the dialog until it fired.
    scene->unschedule(getFirstBonusKey());
    RefPtr<TarvoAdsRewardedDialog> self(this);
    RefPtr<engine::Node> shade = shade_;
    // The removal is timed on the parent, and the captured references keep the dialog and shade
    // valid while both are detached. The shade is a sibling, not a child, so it needs its own
    // removal.
    scene->scheduleOnce(
        [self, shade](float) {
            if (shade && shade->getParent() != nullptr) {
                shade->removeFromParent(true);
            }
            self->removeFromParent(true);
        },
        kRemoveDelay, getRemoveKey());
}
