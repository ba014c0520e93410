/*
 * Draws the fishing location as a still ground picture over water that fades from frame to frame,
 * and hands key events on to receivers set from outside. The first picture is loaded directly in
 * init. A change of location goes through reloadLocation, which requests the texture in the
 * background; the callback only raises a flag, and the next update builds the new picture. loaded_
 * tells update whether to animate the water or to wait for that flag.
 */
#include "game/fishing/LayerBackground.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/gfx/SpriteFrameCache.h"
#include "engine/gfx/TextureCache.h"
#include "engine/scene/Director.h"
#include "game/data/DataModel.h"
#include "game/shell/Helpers.h"
#include "game/shell/TarvoSound.h"

namespace {

// Keeps the ground above the water, which uses orders 0 and 1.
constexpr int kGroundZOrder = 3;
constexpr int kLocationSheets = 10;
constexpr int kLocationTracks = 9;
constexpr float kWaterLift = 2.0f;

std::string locationSheet(int id, const char* extension) {
    return "locations/" + std::to_string(id) + "/location_list" + extension;
}

}  // namespace

engine::RefPtr<LayerBackground> LayerBackground::create(int locationId) {
    return engine::createWithInit<LayerBackground>(locationId);
}

// The key handlers hold a plain pointer to this layer, so they must not outlive it in the
// dispatcher.
LayerBackground::~LayerBackground() {
    removeKeyboardFromEventDispatcher(this);
}

// The id passed in is only provisional: load replaces it with that of the data model's current
// location.
bool LayerBackground::init(int locationId) {
    if (!engine::Layer::init()) {
        return false;
    }
    locationId_ = locationId;
    setKeyPressed(
        [this](engine::EventKeyboard::KeyCode key, engine::Event* event) { onKeyPressed(key, event); });
    setKeyReleased(
        [this](engine::EventKeyboard::KeyCode key, engine::Event* event) { onKeyReleased(key, event); });
    addKeyboardToEventDispatcher(this);
    if (!load(false)) {
        return false;
    }
    scheduleUpdate();
    return true;
}

// Returns false without touching the picture on screen when there is no current location. With
// async set, true means only that loading has begun.
bool LayerBackground::load(bool async) {
    LocationRecord location;
    if (DataModel::getDataModel()->getCurrentLocation(location) < 1) {
        return false;
    }
    locationId_ = location.idLoc;
    const std::string folder = location.imgDir + "/";
    const std::string plist = folder + "location_list.plist";
    const std::string texture = folder + "location_list.webp";
    // Makes earlier requests stale: if loads 4 and 5 are both started, the callback of 4 finds 5
    // here and does nothing.
    ++loadGeneration_;

    if (async) {
        // Only one location's sheet is kept in memory; the pictures on screen hold their texture until the
        // new ones replace them.
        for (int id = 1; id <= kLocationSheets; ++id) {
            // build asks for frames by names that carry no location, such as ground.png, so frames
            // of the old location must leave the cache before the new sheet is added.
            engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(locationSheet(id, ".plist"));
            engine::TextureCache::getInstance()->removeTextureForKey(locationSheet(id, ".webp"));
        }
        loaded_ = false;
        textureReady_ = false;
        const int generation = loadGeneration_;
        // The callback holds a reference, which keeps the layer alive until the texture arrives.
        engine::RefPtr<LayerBackground> self(this);
        engine::TextureCache::getInstance()->addImageAsync(texture, [self, generation](engine::Texture2D*) {
            if (self->loadGeneration_ == generation) {
                self->textureReady_ = true;
            }
        });
        return true;
    }

    loaded_ = true;
    removeAllChildren();
    // The frames must be in the cache before build looks them up by name.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plist);
    return build();
}

bool LayerBackground::build() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const engine::Vec2 centre(0.5f * win.width, 0.5f * win.height);

    ground_ = createSprite("ground.png");
    addChild(ground_, kGroundZOrder);
    ground_->setPosition(centre);
    const engine::Size groundSize = ground_->getContentSize();
    float cover = 1.0f;
    if (groundSize.width > 0.0f && groundSize.height > 0.0f) {
        // The larger ratio fills the window on both axes and lets the rest overhang: a ground of
        // 800x600 in a window of 1000x600 is scaled by 1.25 to 1000x750. An empty picture keeps
        // scale 1.
        cover = std::max(win.width / groundSize.width, win.height / groundSize.height);
    }
    ground_->setScale(cover);

    // These sprites hold each frame's picture and opacity. They become children only in the
    // fallback below; otherwise water_ draws for them.
    for (int i = 0; i < kWaterFrames; ++i) {
        auto water = createSprite(("water_" + std::to_string(i) + ".png").c_str());
        water->setLocalZOrder(0);
        water->setPosition(centre.x, centre.y + kWaterLift);
        water->setScale(cover);
        water->setVisible(i <= 1);
        waterFrames_[i] = water;
    }
    fadeTimer_ = 0.0f;
    currentFrame_ = 0;
    nextFrame_ = 1;
    waterFrames_[nextFrame_]->setOpacity(255);
    water_ = engine::CrossFadeSprite::createWithSpriteFrame(waterFrames_[0]->getSpriteFrame());
    if (water_) {
        water_->setPosition(centre.x, centre.y + kWaterLift);
        water_->setScale(cover);
        addChild(water_, 0);
        showWater();
    } else {
        // Without the location's water frames the sprites draw themselves.
        for (const auto& water : waterFrames_) {
            addChild(water, water->getLocalZOrder());
        }
    }
    return true;
}

// Copies the current and the next frame, with the next one's opacity as the fade, into the single
// sprite that draws both. Does nothing in the fallback.
void LayerBackground::showWater() {
    if (water_) {
        water_->setSpriteFrame(waterFrames_[currentFrame_]->getSpriteFrame());
        water_->setFadingFrame(waterFrames_[nextFrame_]->getSpriteFrame());
        water_->setFade(waterFrames_[nextFrame_]->getOpacity());
    }
}

void LayerBackground::update(float dt) {
    if (loaded_) {
        fadeTimer_ += dt;
        // A loop, so that a long frame can step over several pictures; the remainder carries on
        // into the next fade.
        while (fadeTimer_ > kFadeTime) {
            fadeTimer_ -= kFadeTime;
            waterFrames_[currentFrame_]->setVisible(false);
            currentFrame_ = nextFrame_;
            nextFrame_ = (nextFrame_ + 1) % kWaterFrames;
            waterFrames_[currentFrame_]->setLocalZOrder(0);
            waterFrames_[nextFrame_]->setLocalZOrder(1);
            waterFrames_[currentFrame_]->setOpacity(255);
            waterFrames_[nextFrame_]->setVisible(true);
        }
        // The next picture is fully opaque after half a second and the clamp then holds it there;
        // at 0.25 s the value is 127.
        const int opacity = static_cast<int>(fadeTimer_ * 255.0f * 2.0f);
        waterFrames_[nextFrame_]->setOpacity(static_cast<uint8_t>(std::clamp(opacity, 0, 255)));
        showWater();
        return;
    }
    // The old picture stays up with its water still until this point, and load(false) then swaps
    // in the new one.
    if (textureReady_) {
        textureReady_ = false;
        removeChildByName("loading");
        load(false);
    }
}

// load stores the new id at once, so another call while the texture is still loading finds the ids
// equal and starts nothing.
bool LayerBackground::reloadLocation() {
    const FisherRecord* fisher = DataModel::getDataModel()->getCurrentFisher();
    if (fisher->idLoc == locationId_) {
        return true;
    }
    unscheduleUpdate();
    const int id = fisher->idLoc;
    // Tracks count from 0, so location 3 plays track 2. An id outside 1 to 9 plays track 0.
    const int track = id >= 1 && id <= kLocationTracks ? id - 1 : 0;
    TarvoSound::play_music(static_cast<MusicFileId>(track), true);
    scheduleUpdate();
    return load(true);
}

void LayerBackground::setKeyReceivers(KeyHandler pressed, KeyHandler released) {
    keyPressedReceiver_ = std::move(pressed);
    keyReleasedReceiver_ = std::move(released);
}

// The event is stopped only when there is a receiver; otherwise it travels on to other listeners.
void LayerBackground::onKeyPressed(engine::EventKeyboard::KeyCode keyCode, engine::Event* event) {
    if (keyPressedReceiver_) {
        event->stopPropagation();
        keyPressedReceiver_(keyCode, event);
    }
}

void LayerBackground::onKeyReleased(engine::EventKeyboard::KeyCode keyCode, engine::Event* event) {
    if (keyReleasedReceiver_) {
        event->stopPropagation();
        keyReleasedReceiver_(keyCode, event);
    }
}

// The sprite is borrowed, and the next build puts a new one in its place.
engine::Sprite* LayerBackground::getWaterFrame(int i) const {
    if (i < 0 || i >= kWaterFrames) {
        return nullptr;
    }
    return waterFrames_[i].get();
}
