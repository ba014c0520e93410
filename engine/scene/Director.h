#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class Renderer;
class Scene;
class Scheduler;

/// Runs the game: the running scene, scene changes (with or without a transition), the frame loop, the
/// scheduler, the action manager, the event dispatcher and the renderer. One per process; tests reset it.
/// Main-thread only, except performInMainThread.
class Director {
  public:
    /// The director, created on first use.
    static Director* getInstance();
    /// Destroys the director with its scenes, scheduler, actions and listeners (for tests and shutdown);
    /// the next getInstance() makes a fresh one.
    static void resetInstance();

    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    /// The window's drawable size in pixels (set by whoever owns the window). Default 720 × 1280.
    void setFrameSize(Size pixels);
    Size getFrameSize() const { return frameSize_; }
    /// The pixels the scene is drawn in when they are fewer than the frame's (a render scale: the window
    /// scales the picture up); 0 × 0 = the frame size. Input and layout keep to the frame size.
    void setRenderPixels(Size pixels) { renderPixels_ = pixels; }
    Size getRenderPixels() const;
    /// The size of the scene's coordinate system in points (the design resolution); 0 × 0 = the frame size.
    void setDesignSize(Size points);
    Size getDesignSize() const;
    /// The window in points (the design size): W × H of the game's layouts.
    Size getWinSize() const { return getDesignSize(); }
    Size getVisibleSize() const { return getDesignSize(); }
    Vec2 getVisibleOrigin() const { return {}; }
    /// A window pixel (origin top left, y down) as a scene point (origin bottom left, y up).
    Vec2 convertToGL(Vec2 pixel) const;
    /// Points per picture pixel chosen by the art folder (1 for the folder drawn at the design size).
    void setContentScaleFactor(float factor) { contentScaleFactor_ = factor; }
    float getContentScaleFactor() const { return contentScaleFactor_; }
    /// Colour the frame is cleared to before the scene is drawn.
    void setClearColor(Color4F color) { clearColor_ = color; }

    /// The scene being run (a transition while one plays), or null; borrowed.
    Scene* getRunningScene() const { return runningScene_.get(); }
    /// Starts the first scene (on the next frame). Same as replaceScene.
    void runWithScene(RefPtr<Scene> scene);
    /// Replaces the running scene at the next safe point of the frame (after the updates). The old scene
    /// leaves the stage and is cleaned up. Pass a TransitionFade to fade. A request made while a transition
    /// plays is carried out when it ends; the latest request wins.
    void replaceScene(RefPtr<Scene> scene);
    /// True while a transition is the running scene.
    bool isInTransition() const;

    /// The fixed frame time in seconds (default 1/60).
    float getAnimationInterval() const { return animationInterval_; }
    void setAnimationInterval(float seconds) { animationInterval_ = seconds; }
    /// While paused the scheduler and actions stand still; input and drawing go on.
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }
    /// Asks the game to stop: the next mainLoop takes the running scene off the stage and releases it,
    /// and isEnded() turns true (the app then leaves its loop).
    void end() { endRequested_ = true; }
    bool isEnded() const { return ended_; }

    /// One frame: run the tasks queued for the main thread, then (unless paused) the scheduler (action
    /// manager, per-node updates, timers), then any pending scene change, then draw the running scene.
    /// `dt` in seconds.
    void mainLoop(float dt);
    /// The dt of the frame being run (or the last one).
    float getDeltaTime() const { return deltaTime_; }
    /// Frames run so far.
    uint64_t getTotalFrames() const { return totalFrames_; }

    /// Queues `task` to run on the main thread at the start of the next frame. Safe from any thread; tasks
    /// run in the order queued; a task queued by a task runs on the frame after.
    void performInMainThread(std::function<void()> task);

    /// Replaces the drawing back end (null = the NullRenderer). The director owns it.
    void setRenderer(std::unique_ptr<Renderer> renderer);
    /// The back end; valid until the next setRenderer.
    Renderer& getRenderer() const { return *renderer_; }
    /// Whether mainLoop draws the scene (default true). A run that only wants a picture now and then draws
    /// just those frames; drawing never changes the game, so nothing else differs.
    void setDrawing(bool drawing) { drawing_ = drawing; }
    bool isDrawing() const { return drawing_; }

    Scheduler& getScheduler() const { return *scheduler_; }
    ActionManager& getActionManager() const { return *actionManager_; }
    EventDispatcher& getEventDispatcher() const { return *eventDispatcher_; }

    /// The director alive now, or null (never creates one).
    static Director* peekInstance();

  private:
    Director();
    ~Director();
    friend class TransitionScene;

    void runQueuedTasks();
    void setNextScene();
    void finishTransition(RefPtr<Scene> inScene);
    void purge();

    Size frameSize_{720.f, 1280.f};
    Size renderPixels_;
    Size designSize_;
    float contentScaleFactor_ = 1.f;
    Color4F clearColor_{0.f, 0.f, 0.f, 1.f};
    float animationInterval_ = 1.f / 60.f;
    float deltaTime_ = 0.f;
    uint64_t totalFrames_ = 0;
    bool paused_ = false;
    bool endRequested_ = false;
    bool ended_ = false;

    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<EventDispatcher> eventDispatcher_;
    std::unique_ptr<Renderer> renderer_;
    bool drawing_ = true;

    RefPtr<Scene> runningScene_;
    RefPtr<Scene> nextScene_;

    std::mutex tasksMutex_;
    std::vector<std::function<void()>> tasks_;
};

}  // namespace engine
