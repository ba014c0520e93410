/*
 * Draws a fishing line as a chain of stretched pictures, one for each segment of a Line. The count
 * fixed at creation sizes both the geometry and the picture list, so index i means the same
 * segment in each. Each update first bends the geometry and then stretches, places and turns the
 * pictures to match, which keeps the picture nodes reused from frame to frame.
 */
#include "game/fishing/LayerLine.h"

#include <cmath>
#include <cstdint>

#include "engine/scene/Director.h"
#include "game/shell/Helpers.h"

namespace {

constexpr float kDegreesPerRadian = 57.29578f;
// Inner segments are drawn a little longer so that their ends overlap and the joints do not show.
constexpr float kJointOverlap = 1.1f;
constexpr uint8_t kFirstSegmentOpacity = 60;

}  // namespace

engine::RefPtr<LayerLine> LayerLine::create(int count, const _vector2& a, const _vector2& b) {
    return engine::createWithInit<LayerLine>(count, a, b);
}

bool LayerLine::init(int count, const _vector2& a, const _vector2& b) {
    if (count < 0 || !engine::Layer::init()) {
        return false;
    }
    // From here count_ is at least 1, which update() relies on when it takes the front picture.
    count_ = count == 0 ? kDefaultCount : count;
    line_ = Line::create(count_, a, b);
    if (!line_) {
        return false;
    }
    segmentPictures_.reserve(static_cast<size_t>(count_));
    for (int i = 0; i < count_; ++i) {
        auto picture = createSprite("line.png");
        picture->setPosition(0.0f, 0.0f);
        // The line fades toward the float: 60 at the water, then 132, 136, ... up the line.
        picture->setOpacity(i == 0 ? kFirstSegmentOpacity : static_cast<uint8_t>((4 * i) ^ 128));
        addChild(picture);
        segmentPictures_.push_back(picture);
    }
    // Places the pictures at once, straight and without advancing time, so the line is in position
    // before its first frame.
    update(0.0f, a, b, 0.0f);
    return true;
}

void LayerLine::update(float dt, const _vector2& a, const _vector2& b, float sag) {
    line_->update(dt, a, b, sag);
    const float windowWidth = engine::Director::getInstance()->getWinSize().width;
    const engine::Size pictureSize = segmentPictures_.front()->getContentSize();
    // A segment is stretched against the picture's height less its width; the ends overlap the neighbours.
    float stretchBase = pictureSize.height - pictureSize.width;
    // A picture 10 wide and 50 high gives a base of 40: an end segment 60 long gets scaleY 1.5 and
    // is drawn 75 long, an inner one 1.65.
    if (stretchBase <= 0.0f) {
        stretchBase = pictureSize.height > 0.0f ? pictureSize.height : 1.0f;
    }
    for (int i = 0; i < count_; ++i) {
        engine::Sprite* picture = segmentPictures_[i].get();
        const line2 segment = line_->getSegmentProjection(i);
        const float length = segment.length();
        if (length < kMinSegmentLength) {
            picture->setVisible(false);
            continue;
        }
        picture->setVisible(true);
        float scaleY = length / stretchBase;
        if (i != 0 && i != count_ - 1) {
            scaleY *= kJointOverlap;
        }
        picture->setScale(windowWidth / 720.0f, scaleY);
        // The picture sits at the segment's midpoint; half the window width turns x from the
        // centre line into x from the left edge.
        picture->setPosition(segment.start.x + 0.5f * segment.dir.x + 0.5f * windowWidth,
                             segment.start.y + 0.5f * segment.dir.y);
        // The picture's height lies along the segment: an angle of pi/2 leaves it unturned.
        picture->setRotation(90.0f - segment.angle() * kDegreesPerRadian);
    }
}

engine::Sprite* LayerLine::getSegmentSprite(int i) const {
    if (i < 0 || i >= count_) {
        return nullptr;
    }
    return segmentPictures_[i].get();
}
