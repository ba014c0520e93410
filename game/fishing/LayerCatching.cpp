/*
 * Shows the reel with its tension and distance gauges and lets the player turn it by finger or by
 * key. A finger's movement around the reel's centre goes straight into reel_, while crank() stores
 * an angle that update() pays out over several frames. Both change the one angle in reel_, from
 * which the picture's rotation is set. Updates run between beginFight() and endFight(); the touch
 * handlers do not depend on them.
 */
#include "game/fishing/LayerCatching.h"

#include <algorithm>
#include <numbers>

#include "engine/events/Touch.h"
#include "engine/gfx/LabelTTF.h"
#include "engine/gfx/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "game/input/DPadControlManager.h"
#include "game/shell/FontManager.h"
#include "game/shell/Helpers.h"
#include "game/tutorial/CoordinateCollector.h"

namespace {

constexpr uint8_t kDimmed = 100;
constexpr uint8_t kFull = 255;
// The reel is drawn 352 units high on a 720 x 1280 screen.
constexpr float kReelDesignHeight = 352.0f;

}  // namespace

engine::RefPtr<LayerCatching> LayerCatching::create() {
    return engine::createWithInit<LayerCatching>();
}

LayerCatching::~LayerCatching() {
    // The handlers set in init() capture this layer, so they must leave the dispatcher before it
    // is gone.
    removeTouchFromEventDispatcher(this);
}

bool LayerCatching::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("caching/caching_list.plist");
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    reelPicture_ = createSprite("katushka.png");
    reelArrows_ = createSprite("katushka_arrows_0.png");
    tensionScale_ = createSprite("katushka_shkala.png");
    tensionNeedle_ = createSprite("katushka_strelka.png");
    distanceScale_ = createSprite("rasstoyanie_shkala.png");
    distanceMarker_ = createSprite("rasstoyanie_strelka.png");

    const float reelHeight = reelPicture_->getContentSize().height;
    // Fits the design to the tighter side of the window, whatever the picture's own size. In a
    // 1080 x 1920 window a picture 176 high gets 1.5 * 352 / 176 = 3 and is drawn 528 high, with
    // its centre at y 396. An empty picture falls back to 1 to avoid dividing by zero.
    const float a = reelHeight > 0.0f
                        ? std::min(win.width / 720.0f, win.height / 1280.0f) * kReelDesignHeight / reelHeight
                        : 1.0f;
    reelCentre_ = engine::Vec2(0.5f * win.width, 0.75f * a * reelHeight);
    reelPicture_->setPosition(reelCentre_);
    reelPicture_->setScale(a);
    reelPicture_->setOpacity(kDimmed);
    reelPicture_->setRotation(getReelAngle() * 180.0f / std::numbers::pi_v<float>);
    reelArrows_->setPosition(reelCentre_);
    reelArrows_->setScale(a);
    reelArrows_->setVisible(false);
    // Both tension pictures share the reel's centre, so turning the needle swings it around the
    // reel.
    for (engine::Sprite* gauge : {tensionScale_.get(), tensionNeedle_.get()}) {
        gauge->setPosition(reelCentre_);
        gauge->setScale(1.5f * a);
        gauge->setOpacity(kDimmed);
    }
    const engine::Vec2 distancePlace(0.95f * win.width - 0.5f * distanceScale_->getContentSize().width,
                                     0.5f * win.height);
    for (engine::Sprite* gauge : {distanceScale_.get(), distanceMarker_.get()}) {
        gauge->setPosition(distancePlace);
        gauge->setScale(a);
        gauge->setOpacity(kDimmed);
    }
    // The order of adding is the drawing order: the tension scale lies under the reel, and the
    // arrows and the needle lie over it.
    for (engine::Sprite* picture : {tensionScale_.get(), reelPicture_.get(), reelArrows_.get(),
                                    tensionNeedle_.get(), distanceScale_.get(), distanceMarker_.get()}) {
        addChild(picture);
    }
    setTensionIndicator(0.0f);
    reelHint_.attach(reelArrows_.get());
    // Beside the arrows, for a player on the keys: the reel key.
    reelKeyLabel_ = engine::LabelTTF::create("R", FontManager::getInstance().getTrueTypeFont(),
                                             0.3f * a * reelHeight, engine::Size(),
                                             engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    // The label may be missing if its creation fails, so every later use checks it too.
    if (reelKeyLabel_) {
        reelKeyLabel_->setTextColor(engine::Color4B(255, 255, 255, 255));
        reelKeyLabel_->enableOutline(engine::Color4B(0, 0, 0, 255), 2);
        reelKeyLabel_->setPosition(reelCentre_ + engine::Vec2(0.75f * a * reelHeight, 0.0f));
        reelKeyLabel_->setVisible(false);
        addChild(reelKeyLabel_);
    }
    const auto scaledSize = [](const engine::Sprite* picture) {
        return engine::Size(picture->getContentSize().width * picture->getScaleX(),
                            picture->getContentSize().height * picture->getScaleY());
    };
    CoordinateCollector* coords = CoordinateCollector::getInstance();
    coords->registerCoords("LayerCatching::Reel", reelCentre_, scaledSize(reelPicture_.get()));
    coords->registerCoords("LayerCatching::ReelScale", reelCentre_, scaledSize(tensionScale_.get()));
    coords->registerCoords("LayerCatching::DistanceScale", distancePlace, scaledSize(distanceScale_.get()));

    setTouchBegan([this](engine::Touch* touch, engine::Event* event) { return onTouchBegan(touch, event); });
    setTouchMoved([this](engine::Touch* touch, engine::Event* event) { onTouchMoved(touch, event); });
    setTouchEnded([this](engine::Touch* touch, engine::Event* event) { onTouchEnded(touch, event); });
    setTouchCancelled([this](engine::Touch* touch, engine::Event* event) { onTouchCancelled(touch, event); });
    addTouchToEventDispatcher(this);
    // Registered but switched off, so the reel takes no touches until the listener is enabled.
    setTouchListenerEnabled(false);
    return true;
}

void LayerCatching::show() {
    for (engine::Sprite* picture : {tensionNeedle_.get(), tensionScale_.get(), distanceScale_.get(),
                                    reelPicture_.get(), distanceMarker_.get()}) {
        picture->setOpacity(kFull);
    }
}

// Dims the reel alone. The gauges stay fully opaque, so once the reel has been touched they no
// longer return to the faint look they got in init().
void LayerCatching::hide() {
    reelPicture_->setOpacity(kDimmed);
    for (engine::Sprite* picture :
         {tensionNeedle_.get(), tensionScale_.get(), distanceScale_.get(), distanceMarker_.get()}) {
        picture->setOpacity(kFull);
    }
}

void LayerCatching::beginFight() {
    fighting_ = true;
    // Drops any turn left over, so the reel does not start the fight by moving on its own.
    crankLeft_ = 0.0f;
    reelHint_.begin(getReelAngle() * 180.0f / std::numbers::pi_v<float>);
    scheduleUpdate();
}

void LayerCatching::endFight() {
    fighting_ = false;
    crankLeft_ = 0.0f;
    reelHint_.end();
    if (reelKeyLabel_) {
        // update() stops here and would no longer hide the label, so it is hidden directly.
        reelKeyLabel_->setVisible(false);
    }
    unscheduleUpdate();
}

void LayerCatching::crank() {
    if (fighting_) {
        // Each call adds a quarter turn to what is still owed, so two quick presses make half a
        // turn in one smooth movement.
        crankLeft_ += 0.5f * std::numbers::pi_v<float>;
    }
}

void LayerCatching::update(float dt) {
    if (crankLeft_ > 0.0f) {
        // Limits the step to what is left, so the last frame ends exactly on the owed angle
        // instead of passing it.
        const float step = std::min(crankLeft_, kCrankSpeed * dt);
        crankLeft_ -= step;
        reel_.setReelAngle(getReelAngle() + step);
        reelPicture_->setRotation(getReelAngle() * 180.0f / std::numbers::pi_v<float>);
    }
    reelHint_.update(dt, getReelAngle() * 180.0f / std::numbers::pi_v<float>);
    if (reelKeyLabel_) {
        // The key is shown along with the arrows, and only while the key indicator is on. Asking
        // exists() first keeps this from reaching for a manager that is not there.
        reelKeyLabel_->setVisible(reelHint_.isShown() && DPadControlManager::exists() &&
                                  DPadControlManager::getInstance()->isIndicatorShown());
    }
}

float LayerCatching::getUpdateAngle(float /*dt*/) {
    return reel_.getUpdateAngle();
}

void LayerCatching::setTensionIndicator(float value) {
    // Limited at the top only: 1.4 is stored as 1 and turns the needle by kNeedleDegrees, while a
    // negative value turns it the other way.
    tensionValue_ = std::min(value, 1.0f);
    tensionNeedle_->setRotation(kNeedleDegrees * tensionValue_);
}

void LayerCatching::setDistanceIndicator(float value) {
    distanceValue_ = std::clamp(value, 0.0f, 1.0f);
    // The marker moves over 0.9 of the scale's drawn height, measured up from the scale's
    // position: 1 puts it at that position, 0 at the far end. With a drawn height of 200, a value
    // of 0.25 lifts it by 135.
    const float travel = distanceScale_->getContentSize().height * distanceScale_->getScaleY() * 0.9f;
    distanceMarker_->setPosition(distanceScale_->getPositionX(),
                                 distanceScale_->getPositionY() + (1.0f - distanceValue_) * travel);
}

bool LayerCatching::onTouchBegan(engine::Touch* touch, engine::Event* /*event*/) {
    // Half the drawn width, so the touch area is the reel's circle and not its rectangle; a touch
    // in the picture's corners is refused.
    const float radius = 0.5f * reelPicture_->getContentSize().width * reelPicture_->getScaleX();
    if (touch->getLocation().distance(reelCentre_) > radius) {
        return false;
    }
    show();
    return true;
}

void LayerCatching::onTouchMoved(engine::Touch* touch, engine::Event* /*event*/) {
    // Both points are taken relative to the reel's centre, so reel_ gets the two directions
    // between which the finger moved. The radius is not tested again: a finger that slides off the
    // reel keeps turning it.
    const engine::Vec2 previous = touch->getPreviousLocation() - reelCentre_;
    const engine::Vec2 current = touch->getLocation() - reelCentre_;
    reel_.turn(_vector2(previous.x, previous.y), _vector2(current.x, current.y));
    reelPicture_->setRotation(getReelAngle() * 180.0f / std::numbers::pi_v<float>);
}

void LayerCatching::onTouchEnded(engine::Touch* /*touch*/, engine::Event* /*event*/) {
    hide();
}

void LayerCatching::onTouchCancelled(engine::Touch* /*touch*/, engine::Event* /*event*/) {
    // A touch taken away by the system must dim the reel as a lifted finger does, or it would stay
    // lit with nobody holding it.
    hide();
}
