/*
 * Scrolls a container node behind a fixed view by changing the container's position. A touch drags
 * it directly; after the release, update carries on with momentum, a spring back from past the
 * ends, or a timed move. dragging_, moving_ and animating_ decide which of these runs, and a new
 * touch stops the other motions. Limits come from clampOffset, and moveContainer applies each
 * scroll step and reports it. visit clips the drawing to the view and adds the scroll bar.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {
// Momentum keeps this share of its speed after one second.
constexpr float kMomentumKeptPerSecond = 0.05f;
// Past an end, a drag moves the container this much per point of finger travel.
constexpr float kBounceResistance = 0.5f;
// How fast a view past its end springs back (share of the remaining distance per second).
constexpr float kSpringRate = 12.f;
constexpr float kAnimatedMoveSeconds = 0.15f;
}  // namespace

RefPtr<ScrollView> ScrollView::create(Size viewSize, Node* container) {
    return createWithInit<ScrollView>(viewSize, container);
}

bool ScrollView::init(Size viewSize, Node* container) {
    if (!Node::init()) {
        return false;
    }
    setIgnoreAnchorPointForPosition(true);
    setContentSize(viewSize);
    // The temporary node lives until the end of this statement, long enough for setContainer to
    // take its own reference. Since setContainer refuses null, container_ is never null from here
    // on, and the other methods use it unchecked.
    setContainer(container ? container : Node::create().get());
    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](Touch* touch, Event*) { return onTouchBegan(touch); };
    listener_->onTouchMoved = [this](Touch* touch, Event*) { onTouchMoved(touch); };
    listener_->onTouchEnded = [this](Touch* touch, Event*) { onTouchEnded(touch); };
    listener_->onTouchCancelled = [this](Touch* touch, Event*) { onTouchCancelled(touch); };
    getEventDispatcher().addEventListenerWithSceneGraphPriority(listener_, this);
    return true;
}

void ScrollView::onEnter() {
    Node::onEnter();
    // Momentum, spring and timed moves all advance in update, so without this a released container
    // would stay where it was dropped.
    scheduleUpdate();
}

void ScrollView::setContainer(Node* container) {
    if (!container || container == container_.get()) {
        return;
    }
    if (container_) {
        removeChild(container_.get());
    }
    container_ = RefPtr<Node>(container);
    container_->setIgnoreAnchorPointForPosition(true);
    container_->setPosition(Vec2());
    addChild(container_);
}

void ScrollView::setViewSize(Size size) {
    setContentSize(size);
    // Reapplies the current offset so that it is clamped to the limits of the new size.
    setContentOffset(getContentOffset());
}

void ScrollView::setSwallowTouches(bool swallow) {
    listener_->setSwallowTouches(swallow);
}

bool ScrollView::isSwallowTouches() const {
    return listener_->isSwallowTouches();
}

void ScrollView::setTouchEnabled(bool enabled) {
    touchEnabled_ = enabled;
    listener_->setEnabled(enabled);
}

Vec2 ScrollView::getContentOffset() const {
    return container_->getPosition();
}

// The lowest position allowed. For a view 100 high and content 300 high, y runs from -200 (top of
// the content showing) to 0 (bottom showing). Content 60 high gives 40 for both limits, so it
// cannot scroll.
Vec2 ScrollView::minContainerOffset() const {
    Size view = getContentSize();
    Size content = container_->getContentSize();
    float w = content.width * container_->getScaleX(), h = content.height * container_->getScaleY();
    // A short container rests with its top at the view's top; a narrow one at the left.
    return Vec2(std::min(0.f, view.width - w), view.height - h);
}

Vec2 ScrollView::maxContainerOffset() const {
    Vec2 lowest = minContainerOffset();
    // Never below the minimum, as std::clamp in clampOffset requires.
    return Vec2(0.f, std::max(0.f, lowest.y));
}

Vec2 ScrollView::clampOffset(Vec2 offset) const {
    Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
    return Vec2(std::clamp(offset.x, lo.x, hi.x), std::clamp(offset.y, lo.y, hi.y));
}

Vec2 ScrollView::allowedAxes(Vec2 delta) const {
    switch (direction_) {
        case Direction::Horizontal:
            return Vec2(delta.x, 0.f);
        case Direction::Vertical:
            return Vec2(0.f, delta.y);
        case Direction::Both:
            break;
    }
    return delta;
}

void ScrollView::setContentOffset(Vec2 offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, kAnimatedMoveSeconds);
    } else {
        animating_ = false;
        moving_ = false;
        moveContainer(clampOffset(offset));
    }
}

void ScrollView::setContentOffsetInDuration(Vec2 offset, float duration) {
    // Also keeps a zero duration out of the division in update.
    if (duration <= 0.f) {
        setContentOffset(offset, false);
        return;
    }
    animating_ = true;
    moving_ = true;
    animFrom_ = getContentOffset();
    animTo_ = clampOffset(offset);
    animElapsed_ = 0.f;
    animDuration_ = duration;
    velocity_ = Vec2();
}

// The container is already in place when the delegate hears of it, and onScroll follows the
// delegate.
void ScrollView::moveContainer(Vec2 offset) {
    container_->setPosition(offset);
    if (delegate_) {
        delegate_->scrollViewDidScroll(this);
    }
    onScroll();
}

bool ScrollView::isTouchInside(Vec2 worldPoint) const {
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    Vec2 local = convertToNodeSpace(worldPoint);
    Size view = getContentSize();
    return Rect(0.f, 0.f, view.width, view.height).containsPoint(local);
}

bool ScrollView::onTouchBegan(Touch* touch) {
    if (!touchEnabled_ || dragging_ || !isTouchInside(touch->getLocation())) {
        return false;
    }
    dragging_ = true;
    animating_ = false;
    moving_ = false;
    velocity_ = Vec2();
    touchMoved_ = 0.f;
    return true;
}

void ScrollView::onTouchMoved(Touch* touch) {
    if (!dragging_) {
        return;
    }
    // The finger's move in this view's own space (the view may sit inside scaled parents).
    Vec2 delta = allowedAxes(getWorldToNodeTransform().applyVector(touch->getDelta()));
    // Adds up the length of the path, not the distance from the start, so moving out and back
    // still counts.
    touchMoved_ += delta.length();
    Vec2 offset = getContentOffset() + delta;
    Vec2 limited = clampOffset(offset);
    if (bounceable_) {
        Vec2 past = offset - limited;
        offset = limited + past * kBounceResistance;
        // With an end at 0, a drag of 10 from -2 reaches 8 and is halved to 4. The next drag of 10
        // must give 4 + 5 = 9; halving the whole overshoot again would give 7.
        Vec2 previous = getContentOffset() - clampOffset(getContentOffset());
        // Already past the end: resistance applies to the new travel only.
        if (previous.x != 0.f || previous.y != 0.f) {
            offset = getContentOffset() + delta * kBounceResistance;
        }
    } else {
        offset = limited;
    }
    // Treats each move as one sixtieth of a second: 5 points become 300 points per second.
    velocity_ = delta * 60.f;
    moveContainer(offset);
}

void ScrollView::onTouchEnded(Touch*) {
    dragging_ = false;
    // Set even when the finger never moved, so that a container caught past its end still springs
    // back; one at rest inside its limits stops at the next update.
    moving_ = true;
}

void ScrollView::onTouchCancelled(Touch* touch) {
    onTouchEnded(touch);
}

void ScrollView::update(float dt) {
    if (dragging_ || !moving_ || dt <= 0.f) {
        return;
    }
    if (animating_) {
        animElapsed_ += dt;
        float t = std::min(1.f, animElapsed_ / animDuration_);
        // Fast at first, then slowing: half the time covers three quarters of the way.
        float eased = 1.f - (1.f - t) * (1.f - t);
        moveContainer(animFrom_ + (animTo_ - animFrom_) * eased);
        if (t >= 1.f) {
            animating_ = false;
            moving_ = false;
        }
        return;
    }
    Vec2 offset = getContentOffset() + velocity_ * dt;
    // The power of dt makes the decay independent of the frame rate: two half-second steps slow it
    // as much as one full second.
    velocity_ *= std::pow(kMomentumKeptPerSecond, dt);
    Vec2 limited = clampOffset(offset);
    if (!(limited == offset)) {
        velocity_ = Vec2();
        if (bounceable_) {
            // At 60 frames per second this covers a fifth of the way, so 20 points past becomes
            // 16. The cap at 1 stops a long frame from overshooting, and the half-point snap lets
            // the equality test below end the motion.
            Vec2 back = offset + (limited - offset) * std::min(1.f, kSpringRate * dt);
            offset = (back - limited).length() < 0.5f ? limited : back;
        } else {
            offset = limited;
        }
    }
    if (velocity_.length() < 5.f && offset == limited) {
        velocity_ = Vec2();
        moving_ = false;
    }
    moveContainer(offset);
}

void ScrollView::visit(Renderer& renderer, const AffineTransform& parentWorld) {
    if (!isVisible()) {
        return;
    }
    Size view = getContentSize();
    // Node::visit works from parentWorld, so the view's own transform is worked out here for the
    // mask and the bar.
    AffineTransform world = getNodeToParentTransform().concat(parentWorld);
    static const uint16_t quad[6] = {0, 1, 2, 2, 1, 3};
    auto drawRect = [&](Rect r, Color4B color) {
        Vertex v[4];
        const Vec2 corners[4] = {{r.getMinX(), r.getMinY()},
                                 {r.getMaxX(), r.getMinY()},
                                 {r.getMinX(), r.getMaxY()},
                                 {r.getMaxX(), r.getMaxY()}};
        for (int i = 0; i < 4; ++i) {
            Vec2 p = world.apply(corners[i]);
            v[i] = Vertex{p.x, p.y, 0.f, 0.f, color};
        }
        renderer.drawTriangles(nullptr, BlendMode::Alpha, v, 4, quad, 6);
    };
    if (clipping_) {
        renderer.beginClipMask(false, 1.f);
        drawRect(Rect(0.f, 0.f, view.width, view.height), Color4B(255, 255, 255, 255));
        renderer.beginClipContent();
    }
    Node::visit(renderer, parentWorld);
    float contentHeight = container_->getContentSize().height * container_->getScaleY();
    if (scrollBar_ && contentHeight > view.height && view.height > 0.f) {
        // A view of 100 over content of 400 gets a bar of 25. f is 0 at the content's top, which
        // puts the bar at y = 75, and 1 at its bottom, at y = 0. Clamping f keeps the bar in the
        // view during a bounce.
        float barHeight = std::max(8.f, view.height * view.height / contentHeight);
        Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
        float f = hi.y > lo.y ? std::clamp((getContentOffset().y - lo.y) / (hi.y - lo.y), 0.f, 1.f) : 0.f;
        drawRect(Rect(view.width - 6.f, (view.height - barHeight) * (1.f - f), 4.f, barHeight),
                 Color4B(255, 255, 255, 140));
    }
    if (clipping_) {
        renderer.endClip();
    }
}

}  // namespace engine
