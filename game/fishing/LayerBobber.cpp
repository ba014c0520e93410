/*
 * Draws the float around the model in bobber_, which holds its world position and flight. load()
 * builds the pictures inside one window-sized container and can run again for another float, while
 * the model is kept. Each update() steps the model, animates the rings, then places the body
 * either from BiteBehaviour or from a running dip, and last moves the container to the model's
 * screen point. dipTimer_ decides between the two: while it is above zero the twitching stands
 * still.
 */
#include "game/fishing/LayerBobber.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/gfx/SpriteFrameCache.h"
#include "engine/gfx/TextureCache.h"
#include "engine/scene/Director.h"
#include "game/data/DataModel.h"
#include "game/fishing/BiteBehaviour.h"
#include "game/fishing/LayerRod.h"
#include "game/shell/Helpers.h"

namespace {

constexpr float kFloatEpsilon = 1.1920929e-7f;
constexpr float kRingPeriod = 5.0f;
constexpr float kShadowScale = 0.6f;
constexpr float kContainerScale = 0.8f;
// Seconds the float lies still after it went under, before the fish's twitching takes over again.
constexpr float kAfterDipPause = 0.2f;

// Folder 3 with ".plist" gives "bobber/3/bobber_list.plist".
std::string floatSheet(int folder, const char* extension) {
    return "bobber/" + std::to_string(folder) + "/bobber_list" + extension;
}

engine::Size windowSize() {
    return engine::Director::getInstance()->getWinSize();
}

}  // namespace

engine::RefPtr<LayerBobber> LayerBobber::create(const _vector3& position) {
    return engine::createWithInit<LayerBobber>(position);
}

bool LayerBobber::init(const _vector3& position) {
    if (!engine::Layer::init()) {
        return false;
    }
    bobber_ = Bobber::create(position);
    return load();
}

bool LayerBobber::load() {
    FloatRecord equipped;
    // Without an equipped float the first folder is drawn, so there is a picture in either case.
    floatFolder_ = DataModel::getDataModel()->getCurrentFloat(equipped) >= 1 ? equipped.idFloat : 1;
    // Only the equipped float's sheet stays in memory.
    for (int folder = 1; folder <= kFloatFolders; ++folder) {
        // The pictures below are asked for by names without a folder, such as "bobber.png", so the
        // sheet loaded last decides which float appears. The old sheets are therefore dropped
        // before the new one is added.
        engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(floatSheet(folder, ".plist"));
        engine::TextureCache::getInstance()->removeTextureForKey(floatSheet(folder, ".webp"));
    }
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(floatSheet(floatFolder_, ".plist"));

    if (container_) {
        removeChild(container_.get());
    }
    const engine::Size win = windowSize();
    const engine::Vec2 centre(0.5f * win.width, 0.5f * win.height);
    container_ = engine::Node::create();
    // As large as the window and anchored at its middle, so parts placed at the window's centre
    // lie on the container's anchor: scaling or moving the container keeps the float together
    // around that point.
    container_->setContentSize(win);
    container_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    container_->setPosition(centre);
    addChild(container_);

    shadow_ = createSprite("bobber_shadow.png");
    shadow_->setPosition(centre);
    shadow_->setScale(kShadowScale * floatScale_);
    container_->addChild(shadow_);

    constexpr uint8_t kRingOpacity[kRings] = {240, 160, 80};
    for (int i = 0; i < kRings; ++i) {
        rings_[i] = createSprite(("water_circle_" + std::to_string(i + 1) + ".png").c_str());
        rings_[i]->setPosition(centre);
        rings_[i]->setScale(0.3f * static_cast<float>(i + 1));
        rings_[i]->setOpacity(kRingOpacity[i]);
        container_->addChild(rings_[i]);
    }

    stencil_ = createSprite("bobber_clip.png");
    stencil_->setPosition(centre);
    clipper_ = engine::ClippingNode::create(stencil_.get());
    if (!clipper_) {
        return false;
    }
    // Inverted: the body shows only where the stencil (the water below the water line) is not.
    clipper_->setAlphaThreshold(0.0f);
    clipper_->setInverted(true);
    body_ = createSprite("bobber.png");
    body_->setPosition(centre);
    clipper_->addChild(body_);
    container_->addChild(clipper_);

    dipKind_ = 0;
    dipTimer_ = 0.0f;
    dipActive_ = false;
    return true;
}

bool LayerBobber::reloadBobber() {
    // With no float equipped the first folder is drawn, so that is no change either.
    const int equipped = std::max(1, DataModel::getDataModel()->getCurrentFisher()->idFloat);
    if (equipped == floatFolder_) {
        return true;
    }
    // load() replaces the container with a fresh, visible one at the window's centre, so its state
    // is saved here and put back afterwards. A dip in progress is not kept.
    const bool visible = container_ ? container_->isVisible() : true;
    const engine::Vec2 position = container_ ? container_->getPosition() : engine::Vec2();
    const float scale = container_ ? container_->getScale() : kContainerScale * floatScale_;
    if (!load()) {
        return false;
    }
    container_->setVisible(visible);
    container_->setPosition(position);
    container_->setScale(scale);
    return true;
}

void LayerBobber::setPositionBobber(const _vector3& position, bool redraw) {
    bobber_->setPosition(position);
    if (redraw) {
        // A step of zero seconds redraws without advancing any timer; on a hidden layer it does
        // nothing.
        update(0.0f);
    }
}

void LayerBobber::setTargetBobberSreenPos(const engine::Vec2& p) {
    const float windowWidth = windowSize().width;
    // The model counts x from the window's vertical centre line: in a window 720 wide, an aim at x
    // 500 becomes 140. y is passed on unchanged.
    bobber_->setTargetSreenPos(_vector2(p.x - 0.5f * windowWidth, p.y), LayerRod::scale_device);
}

_vector3 LayerBobber::getLandingPoint() const {
    return bobber_->getFlightEnd();
}

bool LayerBobber::isBobberOnWater() const {
    return bobber_->isOnWater();
}

void LayerBobber::baitDowm(float duration) {
    // The timer also covers the still pause after a dip, so a new dip cannot start until that has
    // run out too.
    if (dipTimer_ > 0.0f) {
        return;
    }
    dipKind_ = 1;
    dipTimer_ = duration;
    dipActive_ = true;
}

void LayerBobber::baitUp(float duration) {
    if (dipTimer_ > 0.0f) {
        return;
    }
    dipKind_ = 0;
    dipTimer_ = duration;
    // The still pause must run down too, or the float would never twitch again.
    dipActive_ = true;
}

void LayerBobber::scaleShadow(float offset, float depth) {
    float share = 1.2f;
    if (offset < 0.0f && depth > 0.0f) {
        // The shadow shrinks as the body sinks: share 1.2 at rest, 0.7 at half the depth, 0.2 at
        // the full depth, and never below 0.1.
        share = std::max(0.1f, 1.2f - std::fabs(offset / depth));
    }
    shadow_->setScale(kShadowScale * floatScale_ * share);
}

void LayerBobber::update(float dt) {
    if (!isVisible() || !container_) {
        return;
    }
    const engine::Size win = windowSize();
    const engine::Vec2 centre(0.5f * win.width, 0.5f * win.height);
    const _vector3& before = bobber_->getPosition();
    // Taken before the model moves, so in the frame that ends a flight the pictures are still
    // hidden; they appear with the next one. The body hangs in the clipper and is hidden with it.
    const bool onWater = !bobber_->isInFlight() && std::fabs(before.y) < kFloatEpsilon;
    bobber_->update(dt);

    shadow_->setVisible(onWater);
    stencil_->setVisible(onWater);
    clipper_->setVisible(onWater);

    ringPhase_ += dt;
    while (ringPhase_ > kRingPeriod) {
        ringPhase_ -= kRingPeriod;
    }
    for (int i = 0; i < kRings; ++i) {
        // The rings run through one cycle a third of a period apart. At phase 1 their q values are
        // 1, 4.33 and 2.67, after the wrap below.
        float q = ringPhase_ + kRingPeriod * static_cast<float>(kRings - i) / static_cast<float>(kRings);
        while (q > kRingPeriod) {
            q -= kRingPeriod;
        }
        engine::Sprite* ring = rings_[i].get();
        ring->setVisible(onWater);
        ring->setPosition(centre);
        ring->setScale(q * floatScale_, 0.3f * q * floatScale_);
        // Fades to nothing at about q 2.78, well before the ring restarts: q 1 gives 163, q 2.67
        // gives 10. The floor at zero keeps later, negative values from reaching the cast to an
        // unsigned byte.
        ring->setOpacity(static_cast<uint8_t>(std::max(0.0f, 255.0f - 459.0f * q / kRingPeriod)));
    }

    // The depth at which the whole body is under water (only the antenna shows above the line).
    const float depth = body_->getContentSize().height / 19.0f * 1.75f;
    if (dipTimer_ <= 0.0f) {
        dipActive_ = false;
        BiteBehaviour& bite = BiteBehaviour::GetInstance();
        // The behaviour's clock advances in this branch alone, so a dip pauses the twitching
        // instead of skipping part of it.
        bite.addTime(dt);
        const float offset = -depth * bite.getY();
        body_->setPosition(centre.x, centre.y + offset);
        body_->setRotation(bite.getW());
        scaleShadow(offset, depth);
    }
    if (dipActive_ && dipTimer_ > 0.0f) {
        if (dipKind_ == 1) {
            // Puts the body at least one depth down in the first frame, then sinks it by two
            // depths per second. With depth 7 and dt 0.1 the offsets are -7, -8.4, -9.8.
            const float offset = std::min(-depth, body_->getPositionY() - centre.y - 2.0f * depth * dt);
            body_->setPosition(centre.x, centre.y + offset);
            float rotation = body_->getRotation();
            const float relax = 0.5f * dt;
            // Turns the body back towards upright by half a degree per second, stopping at zero
            // from either side.
            rotation = rotation > 0.0f ? std::max(0.0f, rotation - relax) : std::min(0.0f, rotation + relax);
            body_->setRotation(rotation);
            scaleShadow(offset, depth);
        }
        dipTimer_ -= dt;
        if (dipTimer_ <= 0.0f) {
            dipTimer_ = 0.0f;
            if (dipKind_ == 1) {
                dipKind_ = 0;
                // Kind 0 leaves the body where it is, so the float stays down during the pause;
                // the twitching moves it again in the first frame after the timer reaches zero.
                dipTimer_ = kAfterDipPause;
            }
        }
    }

    const _vector2& screen = bobber_->getScreen();
    // Undoes the shift made for the aim: the model's x is relative to the centre line, so half the
    // window is added back after scaling to pixels.
    container_->setPosition(centre.x + LayerRod::scale_device * screen.x, LayerRod::scale_device * screen.y);
    container_->setScale(kContainerScale * floatScale_);
}

_vector3 LayerBobber::getLineAttachmentPoint() {
    return bobber_ ? bobber_->getPosition() : _vector3::zero;
}

void LayerBobber::moveBobber(float dt, const _vector3& force, const _vector3& tip, float k) {
    if (bobber_) {
        bobber_->moveBobber(dt, force, tip, k);
    }
}

_vector2 LayerBobber::getLineAttachmentPoint2() {
    return bobber_ ? bobber_->getLineAttachmentPoint2(LayerRod::scale_device) : _vector2();
}

engine::Sprite* LayerBobber::getRing(int i) const {
    if (i < 0 || i >= kRings) {
        return nullptr;
    }
    return rings_[i].get();
}
