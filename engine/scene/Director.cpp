/*
 * Owns the scene on stage and the services around it, and advances them one frame per mainLoop()
 * call. Scene changes are only queued by replaceScene() and take effect in setNextScene(), after
 * the scheduler has run and before drawing. Other threads hand work over through
 * performInMainThread(), whose mutex-guarded queue is emptied at the start of a frame.
 */
#include "engine/scene/Director.h"

#include <atomic>

#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/TransitionScene.h"

namespace engine {

namespace {
// Workers may reach the director (performInMainThread) before the main thread has asked for it.
std::atomic<Director*> gDirector{nullptr};
std::mutex gDirectorMutex;
}  // namespace

Director* Director::getInstance() {
    // The fast path takes no lock. The acquire load pairs with the release store below, so a
    // thread that sees the pointer also sees a fully built director. The second check under the
    // lock stops two threads from both creating one.
    Director* director = gDirector.load(std::memory_order_acquire);
    if (!director) {
        std::lock_guard<std::mutex> lock(gDirectorMutex);
        director = gDirector.load(std::memory_order_relaxed);
        if (!director) {
            director = new Director();
            gDirector.store(director, std::memory_order_release);
        }
    }
    return director;
}

// Unlike getInstance(), creates nothing: null before first use and after teardown.
Director* Director::peekInstance() {
    return gDirector.load(std::memory_order_acquire);
}

void Director::resetInstance() {
    // Not under the lock: destructors of the scenes' nodes still reach the director while it is torn down.
    delete gDirector.load(std::memory_order_acquire);
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      eventDispatcher_(std::make_unique<EventDispatcher>()),
      renderer_(std::make_unique<NullRenderer>()) {
    // Actions advance as a scheduler callback, so they stop whenever mainLoop() skips the
    // scheduler. The raw pointer stays valid because the destructor unschedules everything before
    // the members go.
    ActionManager* actions = actionManager_.get();
    scheduler_->scheduleUpdate(nullptr, Scheduler::PRIORITY_SYSTEM, false,
                               [actions](float dt) { actions->update(dt); });
}

Director::~Director() {
    // Scenes leave the stage while the scheduler, actions and dispatcher still exist: their nodes
    // unschedule themselves on the way out.
    purge();
    nextScene_ = nullptr;
    eventDispatcher_->removeAllEventListeners();
    actionManager_->removeAllActions();
    scheduler_->unscheduleAll();
    // From here on nodes released by the members below no longer look for this director.
    if (gDirector.load(std::memory_order_relaxed) == this) {
        gDirector.store(nullptr, std::memory_order_release);
    }
}

void Director::setFrameSize(Size pixels) {
    frameSize_ = pixels;
}

Size Director::getRenderPixels() const {
    return (renderPixels_.width > 0.f && renderPixels_.height > 0.f) ? renderPixels_ : frameSize_;
}

void Director::setDesignSize(Size points) {
    designSize_ = points;
}

Size Director::getDesignSize() const {
    return (designSize_.width > 0.f && designSize_.height > 0.f) ? designSize_ : frameSize_;
}

// Scales from window pixels to design points and flips y, as pixel rows count down from the top.
// With a 1600x1200 frame and an 800x600 design, pixel (400, 300) becomes (200, 450).
Vec2 Director::convertToGL(Vec2 pixel) const {
    Size design = getDesignSize();
    float sx = frameSize_.width > 0.f ? design.width / frameSize_.width : 1.f;
    float sy = frameSize_.height > 0.f ? design.height / frameSize_.height : 1.f;
    return Vec2(pixel.x * sx, (frameSize_.height - pixel.y) * sy);
}

void Director::runWithScene(RefPtr<Scene> scene) {
    replaceScene(std::move(scene));
}

void Director::replaceScene(RefPtr<Scene> scene) {
    if (!scene) {
        log("Director::replaceScene: the scene is null");
        return;
    }
    // A second call before the switch replaces the scene queued by the first.
    nextScene_ = std::move(scene);
}

bool Director::isInTransition() const {
    return dynamic_cast<TransitionScene*>(runningScene_.get()) != nullptr;
}

void Director::performInMainThread(std::function<void()> task) {
    if (!task) {
        return;
    }
    std::lock_guard<std::mutex> lock(tasksMutex_);
    tasks_.push_back(std::move(task));
}

void Director::runQueuedTasks() {
    std::vector<std::function<void()>> tasks;
    {
        // The lock covers only the swap. Tasks run without it, so a task may queue another without
        // deadlock; that one waits for the next call.
        std::lock_guard<std::mutex> lock(tasksMutex_);
        tasks.swap(tasks_);
    }
    for (std::function<void()>& task : tasks) {
        task();
    }
}

void Director::setNextScene() {
    if (auto* transition = dynamic_cast<TransitionScene*>(runningScene_.get())) {
        // An unfinished transition blocks any switch; a queued scene stays in nextScene_ until it
        // is done.
        if (!transition->finished_) {
            return;
        }
        // Holds the transition alive after runningScene_ stops referring to it, since its exit
        // calls are still to come.
        RefPtr<Scene> keep = runningScene_;
        RefPtr<Scene> in = transition->inScene_;
        transition->handedOver_ = true;
        runningScene_ = in;
        transition->onExit();
        transition->cleanup();
        if (in) {
            // The incoming scene gets no onEnter() here, only the notice that the transition is
            // over. Control then falls through, so a queued scene can replace it in the same call.
            in->onEnterTransitionDidFinish();
        }
    }
    if (!nextScene_) {
        return;
    }
    RefPtr<Scene> next = std::move(nextScene_);
    if (next == runningScene_) {
        return;
    }
    RefPtr<Scene> old = runningScene_;
    if (auto* transition = dynamic_cast<TransitionScene*>(next.get())) {
        // The old scene is handed to the transition and gets no exit or cleanup calls here.
        transition->setOutScene(old);
        runningScene_ = next;
        next->onEnter();
        next->onEnterTransitionDidFinish();
        return;
    }
    // The old scene exits and is cleaned up before the new one enters. The local reference keeps
    // it alive throughout; it is null for the first scene.
    if (old && old->isRunning()) {
        old->onExitTransitionDidStart();
        old->onExit();
    }
    if (old) {
        old->cleanup();
    }
    runningScene_ = next;
    next->onEnter();
    next->onEnterTransitionDidFinish();
}

void Director::purge() {
    if (RefPtr<Scene> scene = std::move(runningScene_)) {
        if (scene->isRunning()) {
            scene->onExitTransitionDidStart();
            scene->onExit();
        }
        scene->cleanup();
    }
    // Cleared last, so a scene queued by the exit callbacks above is dropped too.
    nextScene_ = nullptr;
}

void Director::mainLoop(float dt) {
    if (ended_) {
        return;
    }
    // Tasks still queued run once after the scene has gone, so they may find no running scene.
    // Later calls return at the top.
    if (endRequested_) {
        purge();
        runQueuedTasks();
        ended_ = true;
        return;
    }
    deltaTime_ = dt;
    runQueuedTasks();
    // Pausing stops only scheduled updates; tasks, scene switches and drawing go on.
    if (!paused_) {
        scheduler_->update(dt);
    }
    setNextScene();
    if (drawing_) {
        renderer_->beginFrame(getRenderPixels(), getDesignSize(), clearColor_);
        if (runningScene_) {
            runningScene_->visit(*renderer_, AffineTransform::identity());
        }
        renderer_->endFrame();
    }
    ++totalFrames_;
}

void Director::setRenderer(std::unique_ptr<Renderer> renderer) {
    // Null selects the counting renderer, so mainLoop() can use renderer_ without a check.
    renderer_ = renderer ? std::move(renderer) : std::make_unique<NullRenderer>();
}

}  // namespace engine
