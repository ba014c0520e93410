/*
 * Plays a short splash as a sequence of pictures that are created once and then only shown, hidden
 * and moved. splashFrame_ holds the state: -1 is idle, 0 to 5 is the picture on show. A splash
 * call leaves the idle state; update then steps through the pictures by the time left in
 * splashTimer_ and returns to idle after the last one.
 */
#include "game/fishing/LayerWaterSplash.h"

#include <string>

#include "engine/scene/Director.h"
#include "game/shell/Helpers.h"
#include "game/shell/TarvoSound.h"

namespace {

constexpr float kFrameTimeStep = 0.02f;
constexpr int kSplashSounds = 3;

}  // namespace

engine::RefPtr<LayerWaterSplash> LayerWaterSplash::create() {
    return engine::createWithInit<LayerWaterSplash>();
}

bool LayerWaterSplash::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    for (int i = 0; i < kFrames; ++i) {
        auto picture = createSprite(("vsplesk_" + std::to_string(i) + ".png").c_str());
        picture->setVisible(false);
        addChild(picture);
        splashFrames_[i] = picture;
    }
    splashFrame_ = -1;
    scheduleUpdate();
    return true;
}

void LayerWaterSplash::splash(const _vector2& point, float size) {
    if (splashFrame_ >= 0) {
        return;
    }
    const float windowWidth = engine::Director::getInstance()->getWinSize().width;
    // The splash rises from the water around the float, so its centre sits a little above the float.
    const float lift = size * 0.1f * splashFrames_[0]->getContentSize().height;
    // The caller's x is 0 at the window's centre line, so half the width is added: at width 720, x
    // = -60 is drawn at 300.
    splashPoint_ = engine::Vec2(point.x + 0.5f * windowWidth, point.y + lift);
    splashFrame_ = 0;
    splashTimer_ = kFirstFrameTime;
    // Toggled before use, so the layer's first splash is mirrored.
    splashFlip_ = !splashFlip_;
    for (int i = 0; i < kFrames; ++i) {
        engine::Sprite* picture = splashFrames_[i].get();
        picture->setScale(size);
        picture->setPosition(splashPoint_);
        picture->setVisible(i == 0);
        picture->setFlippedX(splashFlip_);
    }
    setVisible(true);
    // The sum needs the ids of the three splash sounds to follow one another.
    TarvoSound::play_effect(static_cast<EffectFileId>(EFFECT_FISH_SPLASH_01 + splashSound_), false);
    splashSound_ = (splashSound_ + 1) % kSplashSounds;
}

void LayerWaterSplash::update(float dt) {
    if (splashFrame_ < 0) {
        return;
    }
    splashTimer_ -= dt;
    if (splashTimer_ > 0.0f) {
        return;
    }
    if (splashFrame_ == kFrames - 1) {
        splashFrame_ = -1;
        // Hiding the layer hides the last picture, which stays visible itself until splash sets
        // every picture again.
        setVisible(false);
        return;
    }
    // The overshoot of this frame is taken from the next one, so the splash keeps its length at any rate.
    splashTimer_ = kFirstFrameTime + kFrameTimeStep * static_cast<float>(splashFrame_ + 1) + splashTimer_;
    splashFrames_[splashFrame_]->setVisible(false);
    ++splashFrame_;
    splashFrames_[splashFrame_]->setVisible(true);
}

engine::Sprite* LayerWaterSplash::getFramePicture(int i) const {
    if (i < 0 || i >= kFrames) {
        return nullptr;
    }
    return splashFrames_[i].get();
}
