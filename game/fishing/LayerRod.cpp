/*
 * Turns the Rod model's state into pictures and drives everything that hangs on it. Each update
 * method advances the model for one phase of fishing and then draws through drawFrame(): rod and
 * guide lines first, then the float, then the main line between them. The float and the main line
 * are borrowed pointers and may be unset, in which case their part of the frame is skipped. Pixel
 * positions depend on the shared scale_device, so it is set before anything is drawn.
 */
#include "game/fishing/LayerRod.h"

#include <algorithm>
#include <string>

#include "engine/gfx/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "game/data/DataModel.h"
#include "game/fishing/LayerBobber.h"
#include "game/fishing/LayerLine.h"
#include "game/shell/Helpers.h"

float LayerRod::scale_device = 1600.0f;

namespace {

constexpr int kSegments = 30;
constexpr float kPi = 3.14159265358979f;

// Where the line runs along the rod: the guide on each of these segments' pictures, as shares of the
// picture's drawn width and height from the segment's point. The pieces run tip -> 18 -> 12 -> 6 -> 0.
struct Guide {
    int segment;
    float shareX;
    float shareY;
};
constexpr Guide kGuides[LayerRod::kGuideLines] = {
    {18, -0.35f, 0.2f},
    {12, -0.38f, -0.05f},
    {6, -0.38f, -0.05f},
    {0, -0.8f, -0.05f},
};
// The piece down to the handle is long and needs more segments to sag smoothly.
constexpr int kGuideSegmentsLowest = 20;
constexpr int kGuideSegmentsOther = 8;

constexpr engine::Color3B kBodyColours[] = {
    {255, 255, 255}, {166, 255, 255}, {205, 205, 128}, {166, 166, 128}, {128, 166, 255},
};
constexpr engine::Color3B kRingColours[] = {
    {255, 255, 255},
    {166, 255, 255},
    {255, 166, 255},
    {255, 255, 166},
};
constexpr engine::Color3B kOrange{255, 127, 0};
// Rods from this number on have an orange tip section (segments 19 up to the tip ring).
constexpr int kOrangeTipRod = 17;
constexpr int kOrangeFromSegment = 19;

// The rings are the three upper guide segments and the tip; the guide at segment 0 is not one, as
// the handle is never tinted.
bool isRing(int segment) {
    return segment == 6 || segment == 12 || segment == 18 || segment == kSegments - 1;
}

engine::Size windowSize() {
    return engine::Director::getInstance()->getWinSize();
}

}  // namespace

engine::RefPtr<LayerRod> LayerRod::create() {
    return engine::createWithInit<LayerRod>();
}

LayerRod::~LayerRod() {
    // The acceleration callback captures this layer, so it must be unregistered before the layer
    // goes away.
    removeAccelerationFromEventDispatcher(this);
}

void LayerRod::setScaleDevice() {
    // A window 1280 high gives 1600 pixels per unit, the same as the initial value.
    scale_device = windowSize().height / 0.8f;
}

bool LayerRod::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    rod_ = Rod::createGameRod();
    if (!rod_) {
        return false;
    }
    setScaleDevice();
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("rod/rod_list.plist");
    rodNode_ = engine::Node::create();
    addChild(rodNode_);

    const float windowWidth = windowSize().width;
    // Segment counts grow with the window width: 720 gives 20 and 8, 1080 gives 30 and 12.
    const auto lowestSegments = static_cast<int>(kGuideSegmentsLowest * windowWidth / 720.0f);
    const auto otherSegments = static_cast<int>(kGuideSegmentsOther * windowWidth / 720.0f);
    // Upper segments first, so that the lower, thicker ones are drawn over them; each piece of line goes
    // under the guide it runs to.
    int guide = 0;
    for (int i = kSegments - 1; i >= 0; --i) {
        if (guide < kGuideLines && kGuides[guide].segment == i) {
            const int count = guide == kGuideLines - 1 ? lowestSegments : otherSegments;
            // At least 1, because a count of 0 would make LayerLine use its default of 30; a
            // window narrower than 90 would round the short pieces down to 0. The end points are
            // placeholders until drawRod() sets them.
            guideLines_[guide] = LayerLine::create(std::max(1, count), _vector2(), _vector2());
            if (!guideLines_[guide]) {
                return false;
            }
            rodNode_->addChild(guideLines_[guide]);
            ++guide;
        }
        segmentSprites_[i] =
            createSprite(("rod_" + std::to_string(Rod::kSegments[i].picture) + ".png").c_str());
        rodNode_->addChild(segmentSprites_[i]);
    }
    // The result is ignored on purpose of the flow: without an equipped rod the pictures just keep
    // their own colours.
    reloadRod();

    arrowsSprite_ = createSprite("rod_arrows_0.png");
    arrowsSprite_->setVisible(false);
    addChild(arrowsSprite_, 0, "rod_arrows");

    createAccelerationListener([this](engine::Acceleration* acceleration, engine::Event* event) {
        onAcceleration(acceleration, event);
    });
    addAccelerationToEventDispatcher(this);
    setAccelerationListenerEnabled(false);
    // Has to come last, since drawing places the segments, the guide lines and the arrows picture,
    // and so needs all of them to exist.
    drawRod();
    return true;
}

bool LayerRod::reloadRod() {
    const int rod = DataModel::getDataModel()->getCurrentFisher()->idRod;
    if (rod < 1) {
        return false;
    }
    // Four consecutive rods share a body colour while the ring colour changes with each. Rod 17
    // gets body 16 / 4 = 4, the last one, and ring 16 % 4 = 0; rod 21 wraps round to the first
    // body colour.
    const engine::Color3B body = kBodyColours[((rod - 1) / 4) % 5];
    const engine::Color3B ring = kRingColours[(rod - 1) % 4];
    // Segment 0 is the handle and keeps its own colours.
    for (int i = 1; i < kSegments; ++i) {
        engine::Color3B colour = body;
        if (isRing(i)) {
            // Rings are tested first, so the tip ring keeps its ring colour and orange covers
            // segments 19 to 28.
            colour = ring;
        } else if (rod >= kOrangeTipRod && i >= kOrangeFromSegment) {
            colour = kOrange;
        }
        segmentSprites_[i]->setColor(colour);
    }
    return true;
}

void LayerRod::reset() {
    rod_->reset();
}

void LayerRod::resetAccelerator() {
    rod_->resetAccelerator();
}

void LayerRod::onAcceleration(engine::Acceleration* acceleration, engine::Event* /*event*/) {
    rod_->onAcceleration(acceleration->x, acceleration->y, acceleration->z, acceleration->timestamp);
}

void LayerRod::update(float dt, RodFollow follow, float input) {
    rod_->updateMotion(dt, follow, input);
    drawFrame(dt);
}

bool LayerRod::updateToZero(float dt) {
    const bool done = rod_->updateToZero(dt);
    // Only the rod model receives the elapsed time here; the float and the main line are refreshed
    // with a dt of 0. updateSwing() does the same.
    drawFrame(0.0f);
    return done;
}

bool LayerRod::updateSwing(float dt) {
    const bool done = rod_->updateSwing(dt);
    drawFrame(0.0f);
    return done;
}

bool LayerRod::updateCast(float dt, const _vector3& landing) {
    const bool turned = rod_->updateCast(dt, landing);
    // The float's frame runs in here, before the test below, so a landing in this frame already
    // counts.
    drawFrame(dt);
    // Without a float the cast never reports completion, however far the rod has turned.
    return turned && layerBobber_ != nullptr && layerBobber_->isBobberOnWater();
}

void LayerRod::updateWait(float dt) {
    if (layerBobber_) {
        layerBobber_->setVisible(true);
    }
    rod_->updateWait(dt);
    drawFrame(dt);
}

bool LayerRod::updateNibble(float dt) {
    if (layerBobber_) {
        layerBobber_->setVisible(false);
    }
    const bool struck = rod_->updateNibble(dt);
    drawFrame(dt);
    return struck;
}

void LayerRod::updateAngling(float dt, const _vector3& strain, float input) {
    rod_->updateAngling(dt, strain, input);
    drawFrame(dt);
}

_vector3 LayerRod::getLineAttachmentPoint() {
    return rod_->getLineAttachmentPoint();
}

_vector3 LayerRod::getHandPosition() {
    return rod_->getHandPosition();
}

_vector3 LayerRod::getHandAlpha() {
    return rod_->getHandAlpha();
}

_vector2 LayerRod::getLineAttachmentPoint2() const {
    return rod_->getLineAttachmentPoint2(windowSize().width, scale_device);
}

// Works in two passes: the segment pictures are posed first, then the guide points are computed
// from the pictures' new scale and rotation. Swapping the passes would hang the line on the
// previous frame's rod.
void LayerRod::drawRod() {
    const float windowWidth = windowSize().width;
    for (int i = 0; i < kSegments; ++i) {
        const RodSegmentPose pose = rod_->getSegmentPose(i, windowWidth, scale_device);
        engine::Sprite* picture = segmentSprites_[i].get();
        picture->setVisible(pose.visible);
        if (!pose.visible) {
            continue;
        }
        // The model supplies a complete pose per segment, so nothing accumulates in the picture
        // from one frame to the next.
        picture->setScale(pose.scaleX, pose.scaleY);
        picture->setPosition(pose.x, pose.y);
        picture->setRotation(pose.rotation);
    }
    arrowsSprite_->setPosition(segmentSprites_[1]->getPositionX(),
                               0.5f * arrowsSprite_->getContentSize().height);

    // The line runs from the tip down the guides; each piece sags more the shorter the rod between them.
    _vector2 upper = getLineAttachmentPoint2();
    // The same point is tracked twice: in pixels to draw the line, and in world units because the
    // sag is computed from the distance in space, not on the screen.
    _vector3 upperWorld = rod_->getLineAttachmentPoint();
    for (int g = 0; g < kGuideLines; ++g) {
        const Guide& guide = kGuides[g];
        const engine::Sprite* picture = segmentSprites_[guide.segment].get();
        const engine::Size size = picture->getContentSize();
        // For guide 18 on a picture drawn 40 wide and 100 high the offset is (-14, 20) before
        // turning.
        const _vector2 offset(size.width * picture->getScaleX() * guide.shareX,
                              size.height * picture->getScaleY() * guide.shareY);
        // The offset turns with the picture. The sign flips because picture rotation runs opposite
        // to the vector's angle, and the factor converts degrees to radians.
        const _vector2 lower = rod_->getLineAttachmentPoint2BySegment(guide.segment, scale_device) +
                               offset.rotate(-picture->getRotation() * kPi / 180.0f);
        const _vector3 lowerWorld = rod_->getLineAttachmentPointBySegment(guide.segment);
        const float sag = rod_->getLineSag(_vector3::distance(upperWorld, lowerWorld));
        guideLines_[g]->update(0.0f, upper, lower, sag);
        // The next piece starts exactly where this one ended, so the line has no gap at a guide.
        upper = lower;
        upperWorld = lowerWorld;
    }
}

// The order matters: the main line is attached to both the rod tip and the float, so both must
// have their positions for this frame before it is bent.
void LayerRod::drawFrame(float dt) {
    drawRod();
    if (layerBobber_) {
        layerBobber_->update(dt);
    }
    if (layerBobber_ && layerLine_) {
        const float distance =
            _vector3::distance(layerBobber_->getLineAttachmentPoint(), rod_->getLineAttachmentPoint());
        // The float's end goes first, which puts the faintest segment at the water.
        layerLine_->update(dt, layerBobber_->getLineAttachmentPoint2(), getLineAttachmentPoint2(),
                           rod_->getLineSag(distance));
    }
}

engine::Sprite* LayerRod::getSegmentSprite(int i) const {
    if (i < 0 || i >= kSegments) {
        return nullptr;
    }
    return segmentSprites_[i].get();
}

LayerLine* LayerRod::getGuideLine(int i) const {
    if (i < 0 || i >= kGuideLines) {
        return nullptr;
    }
    return guideLines_[i].get();
}
