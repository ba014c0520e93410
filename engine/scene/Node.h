#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/math/AffineTransform.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"

namespace engine {

class Action;
class ActionManager;
class EventDispatcher;
class Renderer;
class Scene;
class Scheduler;
class Touch;

/// A node of the scene graph: a transform (position, anchor, size, scale, clockwise rotation), visibility,
/// opacity and colour, z-ordered children that it owns, a tag and a name, and the node's share of the
/// director's scheduler, action manager and event dispatcher.
///
/// Lifetime: nodes are reference counted (create() returns a RefPtr); a parent holds one reference to each
/// child. A node's timers, actions and event listeners never outlive it: its destructor removes them.
/// Every method is main-thread only.
class Node : public Ref {
  public:
    /// Tag of a node that has none.
    static constexpr int INVALID_TAG = -1;
    /// The repeat count of a timer that repeats until it is unscheduled.
    static constexpr unsigned REPEAT_FOREVER = 0xffffffffu;

    /// An empty node (zero size, anchor (0, 0)).
    static RefPtr<Node> create();
    /// Builds the node; subclasses call the base first and return false when a part cannot be made.
    virtual bool init();

    // Transform. Positions are in the parent's space, in points.
    /// Where the anchor point sits in the parent (for nodes that ignore the anchor: the lower-left corner).
    virtual void setPosition(Vec2 position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    /// The point of the content (0..1 of the content size) that sits at the position and that scale and
    /// rotation turn around.
    virtual void setAnchorPoint(Vec2 anchor);
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    /// The anchor point in the node's own points.
    Vec2 getAnchorPointInPoints() const { return anchorInPoints_; }
    /// The node's own size in points (before scale).
    virtual void setContentSize(Size size);
    const Size& getContentSize() const { return contentSize_; }
    /// When true the position is that of the lower-left corner (as for layers and scenes); scale and
    /// rotation still turn around the anchor point.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorForPosition_; }
    /// Sets both scales.
    virtual void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    /// The x scale (the uniform scale when both are equal).
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    /// Rotation in degrees, clockwise on the screen.
    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }

    // Appearance.
    /// An invisible node is not drawn, nor are its children; it still updates and receives events.
    virtual void setVisible(bool visible);
    bool isVisible() const { return visible_; }
    /// Own opacity, 0 (transparent) to 255.
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return realOpacity_; }
    /// The opacity drawn: own × parent's displayed / 255 (rounded) when the parent cascades its opacity.
    uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    /// Own colour, multiplied into what the node draws.
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return realColor_; }
    /// The colour drawn: own × parent's displayed / 255 per channel when the parent cascades its colour.
    const Color3B& getDisplayedColor() const { return displayedColor_; }
    /// Whether the children's displayed opacity includes this node's. Off by default.
    void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    /// Whether the children's displayed colour includes this node's. Off by default.
    void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    /// Recomputes the displayed opacity from the parent's and passes it on when cascading.
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    /// Recomputes the displayed colour from the parent's and passes it on when cascading.
    virtual void updateDisplayedColor(const Color3B& parentColor);

    // Identity.
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& getName() const { return name_; }
    /// Any value the owner wants to attach; the node never reads it.
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }

    // Children.
    /// Adds a child (the parent takes a reference). Children draw in order of local z-order, then in the
    /// order they arrived. A child that already has a parent is refused with a logged message.
    virtual void addChild(Node* child, int localZOrder, int tag);
    void addChild(Node* child, int localZOrder, const std::string& name);
    void addChild(Node* child, int localZOrder);
    void addChild(Node* child);
    template <class T>
    void addChild(const RefPtr<T>& child, int localZOrder = 0, int tag = INVALID_TAG) {
        addChild(static_cast<Node*>(child.get()), localZOrder, tag);
    }
    template <class T>
    void addChild(const RefPtr<T>& child, int localZOrder, const std::string& name) {
        addChild(static_cast<Node*>(child.get()), localZOrder, name);
    }
    /// The parent, or null; borrowed.
    Node* getParent() const { return parent_; }
    /// The children in drawing order; valid until the children change.
    const std::vector<RefPtr<Node>>& getChildren() const { return children_; }
    size_t getChildrenCount() const { return children_.size(); }
    /// The first child (in drawing order) with that tag, or null; borrowed.
    Node* getChildByTag(int tag) const;
    /// The first child (in drawing order) with that name, or null; borrowed.
    Node* getChildByName(std::string_view name) const;
    template <class T>
    T* getChildByName(std::string_view name) const {
        return dynamic_cast<T*>(getChildByName(name));
    }
    template <class T>
    T* getChildByTag(int tag) const {
        return dynamic_cast<T*>(getChildByTag(tag));
    }
    /// Removes a child: it leaves the stage (onExit) if it was on it and, with `cleanup`, its actions and
    /// timers (and its subtree's) stop for good. The parent's reference is dropped.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(std::string_view name, bool cleanup = true);
    /// Removes every child, as removeChild does.
    virtual void removeAllChildren(bool cleanup = true);
    /// Removes this node from its parent (no-op without one). The node may be destroyed by the call when
    /// the parent held the last reference; safe to call from the node's own callbacks.
    void removeFromParent(bool cleanup = true);
    /// Changes a child's local z-order; it then draws after its new equals.
    void reorderChild(Node* child, int localZOrder);
    /// Changes the local z-order (reorders the parent's children).
    void setLocalZOrder(int localZOrder);
    int getLocalZOrder() const { return localZOrder_; }
    /// The scene this node is in, or null; borrowed.
    Scene* getScene() const;

    // Geometry.
    /// The node's content rectangle in the parent's space (axis-aligned box of the transformed rect).
    virtual Rect getBoundingBox() const;
    /// The transform from this node's space to the parent's.
    const AffineTransform& getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const;
    /// The transform from this node's space to the world (the root's space).
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    /// A world point in this node's space (origin at the lower-left corner of the content).
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    /// As convertToNodeSpace, but relative to the anchor point.
    Vec2 convertToNodeSpaceAR(Vec2 worldPoint) const;
    Vec2 convertToWorldSpaceAR(Vec2 nodePoint) const;
    /// The touch's location in this node's space.
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;

    // Stage.
    /// Called when the node (or an ancestor) joins the running scene: it starts running and its timers,
    /// actions and listeners resume. Overrides must call the base.
    virtual void onEnter();
    /// Called when the entrance transition of the scene has finished (at once when there is none).
    virtual void onEnterTransitionDidFinish();
    /// Called when the scene's exit transition starts.
    virtual void onExitTransitionDidStart();
    /// Called when the node leaves the running scene: its timers, actions and listeners pause.
    virtual void onExit();
    /// True between onEnter and onExit.
    bool isRunning() const { return running_; }
    /// Stops this node's and its subtree's actions and timers for good (listeners stay until destruction).
    virtual void cleanup();

    // Actions (stepped by the director's action manager).
    /// Starts an action on this node; returns it (borrowed; alive while it runs). Runs paused until the
    /// node is running.
    Action* runAction(RefPtr<Action> action);
    void stopAllActions();
    void stopAction(Action* action);
    /// Stops the first running action with that tag.
    void stopActionByTag(int tag);
    /// Stops every running action with that tag.
    void stopAllActionsByTag(int tag);
    /// The first running action with that tag, or null; borrowed.
    Action* getActionByTag(int tag) const;
    /// Actions running or paused on this node.
    size_t getNumberOfRunningActions() const;

    // Timers (run by the director's scheduler; paused while the node is not running).
    using TimerCallback = std::function<void(float dt)>;
    /// Calls update(dt) every frame, in priority order (lower first), then in order of scheduling.
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    bool isUpdateScheduled() const;
    /// Per-frame hook run by scheduleUpdate; dt in seconds.
    virtual void update(float dt);
    /// A repeating timer under `key` on this node: first call after `delay` (or after `interval` without
    /// one), then every `interval` seconds (every frame for 0), `repeat` + 1 calls in all (REPEAT_FOREVER
    /// never stops). A key already scheduled on this node is replaced. See Scheduler for the timing rules.
    void schedule(TimerCallback callback, const std::string& key, float interval = 0.f,
                  unsigned repeat = REPEAT_FOREVER, float delay = 0.f);
    /// One call after `delay` seconds under `key` (replacing an earlier timer of that key on this node).
    void scheduleOnce(TimerCallback callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    /// Removes every timer and the per-frame update of this node.
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;

    /// Pauses this node's timers, update, actions and event listeners (not its children's).
    virtual void pause();
    /// Resumes what pause() paused.
    virtual void resume();
    /// True after pause() (and while the node is not running).
    bool isPaused() const { return paused_; }

    // Drawing.
    /// Draws the subtree: children with z-order below 0, then this node, then the other children.
    /// Invisible nodes and their subtrees are skipped. `parentWorld` maps the parent's space to the world.
    virtual void visit(Renderer& renderer, const AffineTransform& parentWorld);
    /// Draws this node only; `world` maps this node's space to the world. Must not change game state.
    virtual void draw(Renderer& renderer, const AffineTransform& world);

    /// The director's services this node uses; borrowed.
    Scheduler& getScheduler() const;
    ActionManager& getActionManager() const;
    EventDispatcher& getEventDispatcher() const;

    /// Order of arrival among siblings (larger = added later).
    uint64_t getOrderOfArrival() const { return orderOfArrival_; }

  protected:
    Node();
    ~Node() override;
    friend struct Creator;

    /// Called after the transform changed (position, scale, rotation, anchor, size).
    void markTransformDirty() { transformDirty_ = true; }

  private:
    void insertChild(Node* child, int localZOrder);
    void detachChild(size_t index, bool cleanup);
    void updateAnchorInPoints();
    void propagateColorAndOpacity(Node* child) const;

    Vec2 position_;
    Vec2 anchorPoint_;
    Vec2 anchorInPoints_;
    Size contentSize_;
    float scaleX_ = 1.f, scaleY_ = 1.f;
    float rotation_ = 0.f;
    bool ignoreAnchorForPosition_ = false;
    mutable bool transformDirty_ = true;
    mutable AffineTransform nodeToParent_;

    bool visible_ = true;
    bool cascadeOpacity_ = false;
    bool cascadeColor_ = false;
    uint8_t realOpacity_ = 255, displayedOpacity_ = 255;
    Color3B realColor_ = Color3B::WHITE, displayedColor_ = Color3B::WHITE;

    int tag_ = INVALID_TAG;
    std::string name_;
    void* userData_ = nullptr;
    int localZOrder_ = 0;
    uint64_t orderOfArrival_ = 0;

    Node* parent_ = nullptr;
    std::vector<RefPtr<Node>> children_;

    bool running_ = false;
    bool paused_ = true;
    bool transitionFinished_ = false;

    friend class EventDispatcher;
    int sceneGraphListeners_ = 0;
};

}  // namespace engine
