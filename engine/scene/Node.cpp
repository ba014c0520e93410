/*
 * Keeps a tree of nodes in step with the director's scheduler, action manager and event
 * dispatcher. Setters store local values and either mark the cached transform dirty or push colour
 * and opacity down the tree at once; visit() then combines transforms from parent to child while
 * drawing. Children stay sorted by z-order, which insertChild() maintains and visit() relies on.
 * Entering and leaving the stage runs through addChild(), detachChild() and the onEnter/onExit
 * family, whose hooks may edit the tree, so those paths hold references and walk copies.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/math/MathUtil.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"

namespace engine {

namespace {

uint64_t nextOrderOfArrival() {
    static uint64_t counter = 0;
    return ++counter;
}

// Multiplies two 0..255 values as fractions of 255, rounding to nearest by adding 127 before the
// division. 128 and 128 give (16384 + 127) / 255 = 64, and a parent of 255 leaves the own value
// unchanged.
uint8_t multiplyChannel(uint8_t own, uint8_t parent) {
    return static_cast<uint8_t>((static_cast<unsigned>(own) * parent + 127u) / 255u);
}

}  // namespace

Node::Node() = default;

Node::~Node() {
    // Children can outlive this node when someone else holds a reference, so their raw back
    // pointer must be cleared.
    for (const RefPtr<Node>& child : children_) {
        child->parent_ = nullptr;
    }
    // A node's timers, actions and listeners hold raw pointers to it: they must go with it.
    if (Director* director = Director::peekInstance()) {
        // Reached through peekInstance() because getInstance() would create a fresh director when
        // a node dies after shutdown.
        director->getScheduler().unscheduleAllForTarget(this);
        director->getActionManager().removeAllActionsFromTarget(this);
        if (sceneGraphListeners_ > 0) {
            director->getEventDispatcher().removeEventListenersForTarget(this);
        }
    }
}

RefPtr<Node> Node::create() {
    return createWithInit<Node>();
}

bool Node::init() {
    return true;
}

void Node::setPosition(Vec2 position) {
    position_ = position;
    transformDirty_ = true;
}

void Node::setAnchorPoint(Vec2 anchor) {
    anchorPoint_ = anchor;
    updateAnchorInPoints();
}

void Node::setContentSize(Size size) {
    contentSize_ = size;
    updateAnchorInPoints();
}

// The product depends on both size and anchor, so both setters come here: size 100 × 40 with
// anchor (0.5, 0.5) gives (50, 20).
void Node::updateAnchorInPoints() {
    anchorInPoints_ = Vec2(contentSize_.width * anchorPoint_.x, contentSize_.height * anchorPoint_.y);
    transformDirty_ = true;
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchorForPosition_ = ignore;
    transformDirty_ = true;
}

// Writes both fields directly, without calling the virtual setScaleX() and setScaleY(); the
// two-argument overload does call them. A subclass that intercepts scaling has to override all
// three virtual setters.
void Node::setScale(float scale) {
    scaleX_ = scaleY_ = scale;
    transformDirty_ = true;
}

void Node::setScale(float scaleX, float scaleY) {
    setScaleX(scaleX);
    setScaleY(scaleY);
}

void Node::setScaleX(float scaleX) {
    scaleX_ = scaleX;
    transformDirty_ = true;
}

void Node::setScaleY(float scaleY) {
    scaleY_ = scaleY;
    transformDirty_ = true;
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
    transformDirty_ = true;
}

void Node::setVisible(bool visible) {
    visible_ = visible;
}

void Node::setOpacity(uint8_t opacity) {
    realOpacity_ = opacity;
    // A parent that does not cascade counts as 255, which leaves the own opacity as the displayed
    // one.
    uint8_t parentOpacity = (parent_ && parent_->cascadeOpacity_) ? parent_->displayedOpacity_ : 255;
    updateDisplayedOpacity(parentOpacity);
}

void Node::setColor(const Color3B& color) {
    realColor_ = color;
    Color3B parentColor = (parent_ && parent_->cascadeColor_) ? parent_->displayedColor_ : Color3B::WHITE;
    updateDisplayedColor(parentColor);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    displayedOpacity_ = multiplyChannel(realOpacity_, parentOpacity);
    if (cascadeOpacity_) {
        for (const RefPtr<Node>& child : children_) {
            child->updateDisplayedOpacity(displayedOpacity_);
        }
    }
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    displayedColor_ =
        Color3B{multiplyChannel(realColor_.r, parentColor.r), multiplyChannel(realColor_.g, parentColor.g),
                multiplyChannel(realColor_.b, parentColor.b)};
    if (cascadeColor_) {
        for (const RefPtr<Node>& child : children_) {
            child->updateDisplayedColor(displayedColor_);
        }
    }
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (cascadeOpacity_ == enabled) {
        return;
    }
    cascadeOpacity_ = enabled;
    // Turning the cascade off passes 255, which returns each child to its own opacity; without
    // this push the children would keep the last dimmed value.
    uint8_t passed = enabled ? displayedOpacity_ : 255;
    for (const RefPtr<Node>& child : children_) {
        child->updateDisplayedOpacity(passed);
    }
}

void Node::setCascadeColorEnabled(bool enabled) {
    if (cascadeColor_ == enabled) {
        return;
    }
    cascadeColor_ = enabled;
    Color3B passed = enabled ? displayedColor_ : Color3B::WHITE;
    for (const RefPtr<Node>& child : children_) {
        child->updateDisplayedColor(passed);
    }
}

void Node::propagateColorAndOpacity(Node* child) const {
    child->updateDisplayedOpacity(cascadeOpacity_ ? displayedOpacity_ : 255);
    child->updateDisplayedColor(cascadeColor_ ? displayedColor_ : Color3B::WHITE);
}

// Children --------------------------------------------------------------------------------------------

void Node::insertChild(Node* child, int localZOrder) {
    // children_ must be sorted by z-order on entry, because the position is found by binary
    // search. A new 0 among -1, 0, 0, 2 goes in at index 3. The arrival number is renewed on a
    // reorder too.
    child->localZOrder_ = localZOrder;
    child->orderOfArrival_ = nextOrderOfArrival();
    // Newest arrival goes after every sibling of the same or lower z-order.
    auto at = std::upper_bound(children_.begin(), children_.end(), localZOrder,
                               [](int z, const RefPtr<Node>& node) { return z < node->localZOrder_; });
    children_.insert(at, RefPtr<Node>(child));
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child) {
        log("Node::addChild: the child is null");
        return;
    }
    if (child->parent_ || child == this) {
        log("Node::addChild: the child already has a parent");
        return;
    }
    // INVALID_TAG means no tag was given, so one set earlier with setTag() survives.
    child->tag_ = tag == INVALID_TAG ? child->tag_ : tag;
    insertChild(child, localZOrder);
    child->parent_ = this;
    // Comes before onEnter() so that the hook already sees its parent and the right displayed
    // colour and opacity.
    propagateColorAndOpacity(child);
    if (running_) {
        // The hook may remove the child and drop the parent's reference; this one keeps the
        // pointer valid for the check that follows.
        RefPtr<Node> keep(child);
        child->onEnter();
        if (transitionFinished_ && child->parent_ == this) {
            child->onEnterTransitionDidFinish();
        }
    }
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (child) {
        child->setName(name);
    }
    addChild(child, localZOrder, INVALID_TAG);
}

void Node::addChild(Node* child, int localZOrder) {
    addChild(child, localZOrder, INVALID_TAG);
}

void Node::addChild(Node* child) {
    addChild(child, child ? child->localZOrder_ : 0, INVALID_TAG);
}

// Untagged nodes hold INVALID_TAG, so asking for that value returns the first untagged child.
Node* Node::getChildByTag(int tag) const {
    for (const RefPtr<Node>& child : children_) {
        if (child->tag_ == tag) {
            return child.get();
        }
    }
    return nullptr;
}

Node* Node::getChildByName(std::string_view name) const {
    for (const RefPtr<Node>& child : children_) {
        if (child->name_ == name) {
            return child.get();
        }
    }
    return nullptr;
}

// Takes a child off the stage in a fixed order: exit hooks, cleanup if asked, removal from the
// list, then parent_ cleared. The hooks thus still see the parent. A child removed without cleanup
// keeps its actions and timers, paused by onExit(), and they resume on its next onEnter().
void Node::detachChild(size_t index, bool cleanup) {
    // This reference keeps the child alive after the list drops its own, because parent_ is still
    // written at the end.
    RefPtr<Node> child = children_[index];
    if (child->running_) {
        if (child->transitionFinished_) {
            child->onExitTransitionDidStart();
        }
        child->onExit();
    }
    if (cleanup) {
        child->cleanup();
    }
    // onExit may have changed the children: find the child again.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) {
        children_.erase(it);
    }
    child->parent_ = nullptr;
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) {
        return;
    }
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) {
        detachChild(static_cast<size_t>(it - children_.begin()), cleanup);
    }
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) {
        removeChild(child, cleanup);
    }
}

void Node::removeChildByName(std::string_view name, bool cleanup) {
    if (Node* child = getChildByName(name)) {
        removeChild(child, cleanup);
    }
}

void Node::removeAllChildren(bool cleanup) {
    // A child's exit hook may release the last outside reference to this node, and the loop still
    // needs children_ afterwards.
    RefPtr<Node> keepSelf(this);
    while (!children_.empty()) {
        detachChild(children_.size() - 1, cleanup);
    }
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) {
        parent_->removeChild(this, cleanup);
    }
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (!child || child->parent_ != this) {
        return;
    }
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) {
        return;
    }
    // Erasing could otherwise release the last reference before insertChild() takes a new one.
    RefPtr<Node> keep = *it;
    children_.erase(it);
    insertChild(child, localZOrder);
}

void Node::setLocalZOrder(int localZOrder) {
    // With a parent the list has to be re-sorted as well; writing the field alone would break the
    // order that insertChild() and visit() depend on.
    if (parent_) {
        parent_->reorderChild(this, localZOrder);
    } else {
        localZOrder_ = localZOrder;
    }
}

// Climbs to the root; a subtree that hangs under no scene gives null from the cast.
Scene* Node::getScene() const {
    const Node* node = this;
    while (node->parent_) {
        node = node->parent_;
    }
    return dynamic_cast<Scene*>(const_cast<Node*>(node));
}

// Geometry --------------------------------------------------------------------------------------------

const AffineTransform& Node::getNodeToParentTransform() const {
    if (transformDirty_) {
        // Rotation is clockwise in degrees while the matrix turns counter-clockwise, hence the
        // minus sign.
        float radians = -degreesToRadians(rotation_);
        float cs = 1.f, sn = 0.f;
        if (rotation_ != 0.f) {
            cs = std::cos(radians);
            sn = std::sin(radians);
        }
        AffineTransform t;
        t.a = cs * scaleX_;
        t.b = sn * scaleX_;
        t.c = -sn * scaleY_;
        t.d = cs * scaleY_;
        Vec2 origin = position_;
        if (ignoreAnchorForPosition_) {
            origin += anchorInPoints_;
        }
        // Shifts the origin so that the anchor lands on the position. With position (100, 50),
        // anchor (10, 20) in points, scale 2 and no rotation, the translation is (80, 10), and the
        // anchor maps to 2 × 10 + 80 = 100 and 2 × 20 + 10 = 50.
        t.tx = origin.x - (t.a * anchorInPoints_.x + t.c * anchorInPoints_.y);
        t.ty = origin.y - (t.b * anchorInPoints_.x + t.d * anchorInPoints_.y);
        nodeToParent_ = t;
        transformDirty_ = false;
    }
    return nodeToParent_;
}

AffineTransform Node::getParentToNodeTransform() const {
    return getNodeToParentTransform().inverted();
}

// Starts from the own transform and appends each ancestor's in turn, so the own one is applied
// first and the root's last. The product is not cached, so the cost grows with depth.
AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) {
        t = t.concat(p->getNodeToParentTransform());
    }
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inverted();
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(Vec2 worldPoint) const {
    return convertToNodeSpace(worldPoint) - anchorInPoints_;
}

Vec2 Node::convertToWorldSpaceAR(Vec2 nodePoint) const {
    return convertToWorldSpace(nodePoint + anchorInPoints_);
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    return touch ? convertToNodeSpace(touch->getLocation()) : Vec2();
}

// Built from the node's own content size; children reaching beyond it do not count.
Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().apply(Rect(0.f, 0.f, contentSize_.width, contentSize_.height));
}

// Stage -----------------------------------------------------------------------------------------------

void Node::onEnter() {
    // Set before the walk, so a child added by a child's hook enters at once through addChild().
    // The running_ test in the loop skips one that was removed and added again meanwhile.
    running_ = true;
    resume();
    // A child's hook may add or remove siblings: walk a copy, skipping children that left.
    std::vector<RefPtr<Node>> children = children_;
    for (const RefPtr<Node>& child : children) {
        if (child->parent_ == this && !child->running_) {
            child->onEnter();
        }
    }
}

void Node::onEnterTransitionDidFinish() {
    transitionFinished_ = true;
    std::vector<RefPtr<Node>> children = children_;
    for (const RefPtr<Node>& child : children) {
        if (child->parent_ == this && child->running_) {
            child->onEnterTransitionDidFinish();
        }
    }
}

void Node::onExitTransitionDidStart() {
    transitionFinished_ = false;
    std::vector<RefPtr<Node>> children = children_;
    for (const RefPtr<Node>& child : children) {
        if (child->parent_ == this) {
            child->onExitTransitionDidStart();
        }
    }
}

void Node::onExit() {
    pause();
    running_ = false;
    transitionFinished_ = false;
    std::vector<RefPtr<Node>> children = children_;
    for (const RefPtr<Node>& child : children) {
        if (child->parent_ == this && child->running_) {
            child->onExit();
        }
    }
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    std::vector<RefPtr<Node>> children = children_;
    for (const RefPtr<Node>& child : children) {
        child->cleanup();
    }
}

// Actions ---------------------------------------------------------------------------------------------

Action* Node::runAction(RefPtr<Action> action) {
    if (!action) {
        log("Node::runAction: the action is null");
        return nullptr;
    }
    Action* raw = action.get();
    getActionManager().addAction(std::move(action), this, paused_);
    return raw;
}

void Node::stopAllActions() {
    getActionManager().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    getActionManager().removeAction(action);
}

void Node::stopActionByTag(int tag) {
    getActionManager().removeActionByTag(tag, this, false);
}

void Node::stopAllActionsByTag(int tag) {
    getActionManager().removeActionByTag(tag, this, true);
}

Action* Node::getActionByTag(int tag) const {
    return getActionManager().getActionByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const {
    return getActionManager().getNumberOfRunningActionsInTarget(this);
}

// Timers ----------------------------------------------------------------------------------------------

void Node::scheduleUpdate() {
    scheduleUpdateWithPriority(0);
}

void Node::scheduleUpdateWithPriority(int priority) {
    // The lambda captures a raw this, so the entry must be gone before the node is; the destructor
    // sees to that. update() is virtual, so the subclass's version runs.
    getScheduler().scheduleUpdate(this, priority, paused_, [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() {
    getScheduler().unscheduleUpdate(this);
}

bool Node::isUpdateScheduled() const {
    return getScheduler().isUpdateScheduled(this);
}

void Node::update(float dt) {}

void Node::schedule(TimerCallback callback, const std::string& key, float interval, unsigned repeat,
                    float delay) {
    getScheduler().schedule(std::move(callback), this, key, interval, repeat, delay, paused_);
}

void Node::scheduleOnce(TimerCallback callback, float delay, const std::string& key) {
    getScheduler().scheduleOnce(std::move(callback), this, key, delay, paused_);
}

void Node::unschedule(const std::string& key) {
    getScheduler().unschedule(key, this);
}

void Node::unscheduleAllCallbacks() {
    getScheduler().unscheduleAllForTarget(this);
}

bool Node::isScheduled(const std::string& key) const {
    return getScheduler().isScheduled(key, this);
}

void Node::pause() {
    // Recorded here as well as in the services, since runAction() and the schedule calls pass it
    // on for work added later.
    paused_ = true;
    getScheduler().pauseTarget(this);
    getActionManager().pauseTarget(this);
    if (sceneGraphListeners_ > 0) {
        getEventDispatcher().pauseEventListenersForTarget(this);
    }
}

// onEnter() calls this too, so a pause() made before the node joins the stage does not last past
// its entry.
void Node::resume() {
    paused_ = false;
    getScheduler().resumeTarget(this);
    getActionManager().resumeTarget(this);
    if (sceneGraphListeners_ > 0) {
        getEventDispatcher().resumeEventListenersForTarget(this);
    }
}

// Drawing ---------------------------------------------------------------------------------------------

void Node::visit(Renderer& renderer, const AffineTransform& parentWorld) {
    if (!visible_) {
        return;
    }
    AffineTransform world = getNodeToParentTransform().concat(parentWorld);
    size_t i = 0;
    // Index and count assume that no draw() adds or removes children. As the list is sorted, the
    // first loop takes the negatives and the second carries on from there: z -2, -1, 0, 3 draws
    // two children, then this node, then two more.
    const size_t count = children_.size();
    for (; i < count && children_[i]->localZOrder_ < 0; ++i) {
        children_[i]->visit(renderer, world);
    }
    draw(renderer, world);
    for (; i < count; ++i) {
        children_[i]->visit(renderer, world);
    }
}

void Node::draw(Renderer& renderer, const AffineTransform& world) {}

// Looked up on each call, so the node stores no pointer that resetInstance() could leave dangling.
Scheduler& Node::getScheduler() const {
    return Director::getInstance()->getScheduler();
}

ActionManager& Node::getActionManager() const {
    return Director::getInstance()->getActionManager();
}

EventDispatcher& Node::getEventDispatcher() const {
    return Director::getInstance()->getEventDispatcher();
}

}  // namespace engine
