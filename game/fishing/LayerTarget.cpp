/*
 * Keeps an aiming point inside a rectangle of water and shows it with a bobbing marker over a
 * pulsing ring. Touches and the focus control both aim through setTarget(), which refuses points
 * outside the area, while setArea() pulls the aim back in when the area changes. A flick of the
 * phone only sets a flag and leaves the aim alone. Both listeners are registered switched off and
 * do nothing until they are enabled.
 */
#include "game/fishing/LayerTarget.h"

#include <cmath>
#include <numbers>

#include "engine/scene/Director.h"
#include "game/fishing/Echo.h"
#include "game/input/DPadControlNode.h"
#include "game/shell/Helpers.h"
#include "game/tutorial/CoordinateCollector.h"
#include "game/tutorial/EventManual.h"

engine::RefPtr<LayerTarget> LayerTarget::create() {
    return engine::createWithInit<LayerTarget>();
}

LayerTarget::~LayerTarget() {
    // The callbacks of both listeners capture this layer, so neither may outlive it.
    removeTouchFromEventDispatcher(this);
    removeAccelerationFromEventDispatcher(this);
}

bool LayerTarget::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    marker_ = createSprite("target_arrow.png");
    ring_ = createSprite("target_circle.png");
    arrows_ = createSprite("arrows_target_0.png");
    const float width = marker_->getContentSize().width;
    // Makes the marker 1/4.8 of the window width, 150 pixels at 720; the ring and the arrows share
    // its scale.
    scale_ = width > 0.0f ? (win.width / 4.8f) / width : 1.0f;
    for (engine::Sprite* picture : {ring_.get(), arrows_.get(), marker_.get()}) {
        picture->setScale(scale_);
        addChild(picture);
    }
    arrows_->setVisible(false);
    // Enter on the focused target aims where it stands, as a touch on the water there would.
    DPadControlNode::attach(ring_.get(), "main", "target", "std", [this](engine::Ref*) {
        if (isVisible() && setTarget(target_)) {
            EventManual::trigger("TARGET_MOVED");
        }
    });

    moveAim(engine::Vec2(0.5f * win.width, 0.5f * win.height));
    // The aim just set at half the height lies above this area, which spans 0.18 to 0.36 of it, so
    // setArea() moves it to the centre at (0.5, 0.27) of the window.
    setArea(engine::Rect(0.08f * win.width, 0.18f * win.height, 0.84f * win.width, 0.18f * win.height));

    setTouchBegan([this](engine::Touch* touch, engine::Event* event) { return onTouchBegan(touch, event); });
    setTouchMoved([this](engine::Touch* touch, engine::Event* event) { onTouchMoved(touch, event); });
    setTouchEnded([this](engine::Touch* touch, engine::Event* event) { onTouchEnded(touch, event); });
    addTouchToEventDispatcher(this);
    setTouchListenerEnabled(false);
    createAccelerationListener([this](engine::Acceleration* acceleration, engine::Event* event) {
        onAcceleration(acceleration, event);
    });
    addAccelerationToEventDispatcher(this);
    setAccelerationListenerEnabled(false);
    return true;
}

void LayerTarget::moveAim(const engine::Vec2& p) {
    target_ = p;
    marker_->setPosition(p);
    ring_->setPosition(p);
    arrows_->setPosition(p);
}

// A refused point changes nothing, so the last valid aim stands. The coordinates are registered
// after the move because they are read from the ring, with its size as drawn.
bool LayerTarget::setTarget(const engine::Vec2& p) {
    if (!area_.containsPoint(p)) {
        return false;
    }
    moveAim(p);
    CoordinateCollector::getInstance()->registerCoords(
        "LayerTarget::target", ring_->getPosition(),
        engine::Size(ring_->getContentSize().width * ring_->getScaleX(),
                     ring_->getContentSize().height * ring_->getScaleY()));
    return true;
}

void LayerTarget::setArea(const engine::Rect& r) {
    area_ = r;
    if (!area_.containsPoint(target_)) {
        moveAim(engine::Vec2(area_.getMidX(), area_.getMidY()));
    }
}

void LayerTarget::update(float dt) {
    if (!isVisible()) {
        return;
    }
    phase_ += dt;
    // Keeps only the fraction, so the phase stays in 0..1 and the animation repeats every second.
    phase_ -= std::floor(phase_);
    const float pi = std::numbers::pi_v<float>;
    // Starts at 0, reaches -1 at phase 0.25 and +1 at 0.75.
    const float s = std::sin(2.0f * pi * phase_ - pi);
    marker_->setScale(scale_ + 0.05f * s);
    // The marker bobs between 0 and 20 scaled pixels above the aim, never below it; target_ itself
    // is not touched.
    marker_->setPosition(target_.x, target_.y + scale_ * (10.0f * s + 10.0f));
    // Opacity runs from 255 with the marker at its lowest to 55 at its highest, so the value
    // always fits the byte.
    ring_->setOpacity(static_cast<uint8_t>(255.0f - (100.0f * s + 100.0f)));
}

bool LayerTarget::onTouchBegan(engine::Touch* touch, engine::Event* /*event*/) {
    if (!setTarget(touch->getLocation())) {
        return false;
    }
    // A new aim means new water: the echo sounder starts over.
    Echo::getInstance()->reset(true);
    return true;
}

void LayerTarget::onTouchMoved(engine::Touch* touch, engine::Event* /*event*/) {
    setTarget(touch->getLocation());
    Echo::getInstance()->reset(true);
}

void LayerTarget::onTouchEnded(engine::Touch* touch, engine::Event* /*event*/) {
    // The event fires on release, not during the drag, and only when the release point is inside
    // the area.
    if (setTarget(touch->getLocation())) {
        EventManual::trigger("TARGET_MOVED");
    }
}

void LayerTarget::onAcceleration(engine::Acceleration* acceleration, engine::Event* /*event*/) {
    // The flag latches: later samples below the threshold do not clear it.
    if (acceleration->y > kFlickY) {
        completed_ = true;
    }
}
