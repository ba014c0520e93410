#pragma once

#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/Node.h"
#include "engine/ui/ScrollViewDelegate.h"

namespace engine {

/// A window onto a larger container: only the part of the container inside the view's size shows (a
/// stencil clip), and dragging moves the container. The content offset is the container's position in the
/// view (0, 0 = the container's lower-left at the view's lower-left); it stays between the lowest offset
/// (the container's far end in view) and 0, except while a bouncing view is dragged past an end, after
/// which it springs back. A release keeps some momentum. Its position is its lower-left corner.
class ScrollView : public Node {
  public:
    enum class Direction { Horizontal, Vertical, Both };

    /// A vertical view of `viewSize` points around `container` (a new empty node when null).
    static RefPtr<ScrollView> create(Size viewSize, Node* container = nullptr);
    virtual bool init(Size viewSize, Node* container);

    /// The container that scrolls; borrowed. Add content to it.
    Node* getContainer() const { return container_.get(); }
    void setContainer(Node* container);
    /// The visible area (the content size of the scroll view).
    void setViewSize(Size size);
    Size getViewSize() const { return getContentSize(); }
    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }
    /// Whether the view may be dragged past its ends (it springs back). On by default.
    void setBounceable(bool bounce) { bounceable_ = bounce; }
    bool isBounceable() const { return bounceable_; }
    /// Whether touches claimed by the view are kept from the listeners below. On by default.
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const;
    /// Whether touches scroll the view at all. On by default.
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    /// A thin bar at the right edge showing where the view is. Off by default.
    void setScrollBarEnabled(bool enabled) { scrollBar_ = enabled; }
    bool isScrollBarEnabled() const { return scrollBar_; }
    /// Contents are drawn only inside the view. On by default.
    void setClippingToBounds(bool clip) { clipping_ = clip; }

    /// Moves the container to `offset` (limited to the ends); animated moves take 0.15 s.
    void setContentOffset(Vec2 offset, bool animated = false);
    /// Moves over `duration` seconds (0: at once).
    void setContentOffsetInDuration(Vec2 offset, float duration);
    Vec2 getContentOffset() const;
    /// The lowest and highest offsets the view rests at.
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const;
    /// True while a finger drags the view.
    bool isDragging() const { return dragging_; }
    /// True while momentum, a spring-back or an animated move runs.
    bool isMoving() const { return moving_; }

    /// The delegate told of scrolling; borrowed, must outlive the view or be reset to null.
    void setDelegate(ScrollViewDelegate* delegate) { delegate_ = delegate; }
    ScrollViewDelegate* getDelegate() const { return delegate_; }

    /// True when the world point lies inside the view (and the view and its ancestors are visible).
    bool isTouchInside(Vec2 worldPoint) const;

    void visit(Renderer& renderer, const AffineTransform& parentWorld) override;
    void update(float dt) override;
    void onEnter() override;

  protected:
    ScrollView() = default;
    friend struct Creator;

    /// Called whenever the offset changed (after the delegate); TableView refills its cells here.
    virtual void onScroll() {}
    /// Touch hooks for subclasses; the base handles scrolling.
    virtual bool onTouchBegan(Touch* touch);
    virtual void onTouchMoved(Touch* touch);
    virtual void onTouchEnded(Touch* touch);
    virtual void onTouchCancelled(Touch* touch);
    /// Sets the offset without limits and tells the delegate.
    void moveContainer(Vec2 offset);
    /// Distance the current touch has moved since it began, in points.
    float getTouchMovedDistance() const { return touchMoved_; }

  private:
    Vec2 clampOffset(Vec2 offset) const;
    Vec2 allowedAxes(Vec2 delta) const;

    RefPtr<Node> container_;
    RefPtr<EventListenerTouchOneByOne> listener_;
    ScrollViewDelegate* delegate_ = nullptr;
    Direction direction_ = Direction::Vertical;
    bool bounceable_ = true;
    bool touchEnabled_ = true;
    bool scrollBar_ = false;
    bool clipping_ = true;
    bool dragging_ = false;
    bool moving_ = false;
    float touchMoved_ = 0.f;
    Vec2 velocity_;
    // An animated move: from, to, elapsed and duration.
    bool animating_ = false;
    Vec2 animFrom_, animTo_;
    float animElapsed_ = 0.f, animDuration_ = 0.f;
};

}  // namespace engine
