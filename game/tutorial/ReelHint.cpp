/*
 * Runs the reel hint of one fight: begin records the starting angle, update waits for either a
 * turn or enough idle time, and end puts the arrows away. A turn settles the matter until the next
 * begin.
 */
#include "game/tutorial/ReelHint.h"

#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/scene/Node.h"

namespace {

constexpr int kSpinTag = 0x2EE1;

}  // namespace

void ReelHint::attach(engine::Node* arrows) {
    if (arrows_ != nullptr) {
        show(false);
    }
    arrows_ = arrows;
    shown_ = false;
    if (arrows_ != nullptr) {
        arrows_->setVisible(false);
    }
}

void ReelHint::begin(float reelAngle) {
    running_ = true;
    reeled_ = false;
    idle_ = 0.0f;
    lastAngle_ = reelAngle;
    show(false);
}

void ReelHint::update(float dt, float reelAngle) {
    if (!running_ || reeled_) {
        return;
    }
    // The angle is compared with the one at the fight's start, not the last frame's, so slow
    // turning adds up: from 10 degrees, 11 keeps waiting and 12 counts.
    if (std::fabs(reelAngle - lastAngle_) >= kTurnDegrees) {
        reeled_ = true;
        show(false);
        return;
    }
    idle_ += dt;
    if (idle_ >= kIdleDelay && !shown_) {
        show(true);
    }
}

void ReelHint::end() {
    running_ = false;
    show(false);
}

void ReelHint::show(bool shown) {
    shown_ = shown;
    if (arrows_ == nullptr) {
        return;
    }
    arrows_->stopAllActionsByTag(kSpinTag);
    arrows_->setVisible(shown);
    if (shown) {
        arrows_->setOpacity(255);
        auto spin = engine::RepeatForever::create(engine::RotateBy::create(kSpinSeconds, 360.0f));
        spin->setTag(kSpinTag);
        arrows_->runAction(spin);
    }
}
