/*
 * Holds the leaving and entering scenes by reference, not as children, so it passes enter, exit
 * and drawing calls to them by hand. One of the two is drawn first and the transition's own
 * children go on top. finish() only raises a flag; no scene is exited or swapped at that moment.
 */
#include "engine/scene/TransitionScene.h"

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"

namespace engine {

bool TransitionScene::init(float duration, RefPtr<Scene> inScene) {
    if (!inScene) {
        log("TransitionScene: the scene to enter is null");
        return false;
    }
    if (!Scene::init()) {
        return false;
    }
    duration_ = duration > 0.f ? duration : 0.f;
    inScene_ = std::move(inScene);
    return true;
}

// Covers a transition destroyed without onExit, which would leave input blocked. peekInstance may
// return null, in which case there is nothing to unblock.
TransitionScene::~TransitionScene() {
    if (blockedInput_) {
        if (Director* director = Director::peekInstance()) {
            director->getEventDispatcher().setInputBlocked(false);
        }
    }
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    getEventDispatcher().setInputBlocked(true);
    blockedInput_ = true;
    if (outScene_ && outScene_->isRunning()) {
        outScene_->onExitTransitionDidStart();
    }
    if (!inScene_->isRunning()) {
        inScene_->onEnter();
    }
    startTransition();
}

void TransitionScene::onExit() {
    Scene::onExit();
    // The local takes over the reference, so the leaving scene stays alive through onExit and
    // cleanup and is released when this block ends.
    if (RefPtr<Scene> out = std::move(outScene_)) {
        if (out->isRunning()) {
            out->onExit();
        }
        out->cleanup();
    }
    // Taken off the stage before it ended (the game stopped): the entering scene leaves with it.
    if (!handedOver_ && inScene_ && inScene_->isRunning()) {
        inScene_->onExit();
        inScene_->cleanup();
    }
    if (blockedInput_) {
        getEventDispatcher().setInputBlocked(false);
        blockedInput_ = false;
    }
}

void TransitionScene::cleanup() {
    Scene::cleanup();
}

void TransitionScene::finish() {
    finished_ = true;
}

void TransitionScene::visit(Renderer& renderer, const AffineTransform& parentWorld) {
    Scene* shown = showInScene_ ? inScene_.get() : outScene_.get();
    if (shown) {
        shown->visit(renderer, parentWorld);
    }
    Scene::visit(renderer, parentWorld);
}

}  // namespace engine
