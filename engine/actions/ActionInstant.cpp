/*
 * Runs actions that take effect in a single call. A step marks the action done and calls
 * update(1), where each subclass does its work without looking at t. Show and Hide are each
 * other's reverse, while the two function callers reverse to a copy of themselves.
 */
#include "engine/actions/ActionInstant.h"

#include "engine/scene/Node.h"

namespace engine {

// Clearing the flag lets the same object run again after it has finished.
void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
}

// The flag is set before update, so if the callback restarts this action, the reset made by
// startWithTarget is not overwritten.
void ActionInstant::step(float dt) {
    done_ = true;
    update(1.f);
}

RefPtr<CallFunc> CallFunc::create(std::function<void()> function) {
    RefPtr<CallFunc> action(new CallFunc());
    action->function_ = std::move(function);
    return action;
}

RefPtr<Action> CallFunc::clone() const {
    return create(function_);
}

// Calling an empty std::function would throw, so an action without a function does nothing.
void CallFunc::update(float t) {
    if (function_) {
        function_();
    }
}

RefPtr<CallFuncN> CallFuncN::create(std::function<void(Node*)> function) {
    RefPtr<CallFuncN> action(new CallFuncN());
    action->function_ = std::move(function);
    return action;
}

RefPtr<Action> CallFuncN::clone() const {
    return create(function_);
}

void CallFuncN::update(float t) {
    if (function_ && target_) {
        function_(target_);
    }
}

RefPtr<Show> Show::create() {
    return RefPtr<Show>(new Show());
}

RefPtr<Action> Show::reverse() const {
    return Hide::create();
}

void Show::update(float t) {
    if (target_) {
        target_->setVisible(true);
    }
}

RefPtr<Hide> Hide::create() {
    return RefPtr<Hide>(new Hide());
}

RefPtr<Action> Hide::reverse() const {
    return Show::create();
}

void Hide::update(float t) {
    if (target_) {
        target_->setVisible(false);
    }
}

RefPtr<Place> Place::create(Vec2 position) {
    RefPtr<Place> action(new Place());
    action->position_ = position;
    return action;
}

void Place::update(float t) {
    if (target_) {
        target_->setPosition(position_);
    }
}

RefPtr<RemoveSelf> RemoveSelf::create(bool cleanup) {
    RefPtr<RemoveSelf> action(new RemoveSelf());
    action->cleanup_ = cleanup;
    return action;
}

void RemoveSelf::update(float t) {
    if (target_) {
        target_->removeFromParent(cleanup_);
    }
}

}  // namespace engine
