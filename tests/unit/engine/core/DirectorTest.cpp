/*
 * Checks what the director does within a frame and across scene changes: queued tasks, updates,
 * replacing scenes, fades, ending, and the mapping of window points. Probe scenes write their
 * hooks, updates and draws into a log that belongs to the fixture, and the tests step the main
 * loop by hand and look at that log or at the director's state. A scene change asked for by a test
 * takes effect inside a later or the current main loop call, not at the request, so a frame has to
 * run before its result can be checked.
 */
#include <string>
#include <thread>
#include <vector>

#include "CoreTestSupport.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/TransitionFade.h"

using namespace engine;

namespace {

/// A scene that logs its hooks, updates and draws.
class ProbeScene : public Scene {
  public:
    // The log is set after init, so a scene must not reach the stage by another way than this
    // function: the hooks write through the pointer without checking it.
    static RefPtr<ProbeScene> create(std::string name, std::vector<std::string>* log) {
        RefPtr<ProbeScene> scene = createWithInit<ProbeScene>();
        scene->setName(std::move(name));
        scene->log_ = log;
        return scene;
    }
    // The base hook runs first in all three overrides, so an entry means that the scene has
    // already finished that step.
    void onEnter() override {
        Scene::onEnter();
        log_->push_back("enter " + getName());
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        log_->push_back("entered " + getName());
    }
    void onExit() override {
        Scene::onExit();
        log_->push_back("exit " + getName());
    }
    // Reached only after scheduleUpdate(), so most tests here see no update entries.
    void update(float) override {
        log_->push_back("update " + getName());
        // The hook is optional, and calling an empty std::function would throw.
        if (onUpdate) {
            onUpdate();
        }
    }
    void draw(Renderer&, const AffineTransform&) override { log_->push_back("draw " + getName()); }

    // Lets a test act from the middle of a frame's updates.
    std::function<void()> onUpdate;

  private:
    std::vector<std::string>* log_ = nullptr;
};

class DirectorTest : public coretest::CoreTest {
  protected:
    // Outlives the scenes, which log into it until the director is reset.
    std::vector<std::string> log_;
};

TEST_F(DirectorTest, AFrameRunsTasksThenUpdatesThenTheSceneChangeThenDraws) {
    std::vector<std::string>& log = log_;
    RefPtr<ProbeScene> first = ProbeScene::create("first", &log);
    RefPtr<ProbeScene> second = ProbeScene::create("second", &log);
    director().runWithScene(first);
    director().mainLoop(0.f);
    first->scheduleUpdate();
    // The replacement is asked for during the updates and carried out in the same frame before
    // drawing, so the old scene is updated once more but not drawn.
    first->onUpdate = [&] { director().replaceScene(second); };
    // Drops the entries of the frame that brought the first scene on stage.
    log.clear();
    director().performInMainThread([&] { log.push_back("task"); });
    director().mainLoop(1.f / 60.f);
    EXPECT_EQ(log, (std::vector<std::string>{"task", "update first", "exit first", "enter second",
                                             "entered second", "draw second"}));
    EXPECT_EQ(director().getRunningScene(), second.get());
    EXPECT_FALSE(first->isRunning());
    EXPECT_FALSE(first->isUpdateScheduled());  // cleaned up with the old scene
}

TEST_F(DirectorTest, TasksQueuedFromWorkerThreadsRunOnTheNextFrameInOrder) {
    // One list per worker, as order is promised only among the tasks of one thread. The lists need
    // no lock because the tasks run inside mainLoop() on the test's thread.
    std::vector<int> seen[4];
    std::vector<std::thread> workers;
    for (int w = 0; w < 4; ++w) {
        workers.emplace_back([&, w] {
            for (int i = 0; i < 500; ++i) {
                director().performInMainThread([&, w, i] { seen[w].push_back(i); });
            }
        });
    }
    // All 2000 tasks are queued before the frame starts, so a single frame must run them all.
    for (std::thread& worker : workers) {
        worker.join();
    }
    int nested = 0;
    // A task queued by a running task waits for the next frame. Otherwise a task that queues
    // itself again would keep the frame from ending.
    director().performInMainThread([&] { director().performInMainThread([&] { ++nested; }); });
    director().mainLoop(0.f);
    for (const std::vector<int>& values : seen) {
        ASSERT_EQ(values.size(), 500u);
        for (int i = 0; i < 500; ++i) {
            ASSERT_EQ(values[i], i);
        }
    }
    EXPECT_EQ(nested, 0);
    director().mainLoop(0.f);
    EXPECT_EQ(nested, 1);
}

TEST_F(DirectorTest, FadeTransitionTimingIsExact) {
    auto renderer = std::make_unique<NullRenderer>();
    // The director takes over the renderer, so this pointer is valid only as long as the director
    // keeps it.
    NullRenderer* counts = renderer.get();
    director().setRenderer(std::move(renderer));
    std::vector<std::string>& log = log_;
    RefPtr<ProbeScene> splash = ProbeScene::create("splash", &log);
    RefPtr<ProbeScene> fishing = ProbeScene::create("fishing", &log);
    director().runWithScene(splash);
    director().mainLoop(0.f);

    int touches = 0;
    RefPtr<EventListenerTouchOneByOne> listener = EventListenerTouchOneByOne::create();
    // The count is raised before the comparison, so the listener accepts every touch it gets.
    listener->onTouchBegan = [&](Touch*, Event*) { return ++touches > 0; };
    director().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, fishing.get());

    log.clear();
    director().replaceScene(TransitionFade::create(1.f, fishing, Color3B::BLACK));
    director().mainLoop(1.f / 60.f);  // the transition starts at the end of this frame's updates
    EXPECT_TRUE(director().isInTransition());
    EXPECT_TRUE(fishing->isRunning());
    EXPECT_TRUE(director().getEventDispatcher().isInputBlocked());
    director().getEventDispatcher().dispatchTouch(EventTouch::EventCode::BEGAN, 1, Vec2(5.f, 5.f));
    director().getEventDispatcher().dispatchTouch(EventTouch::EventCode::ENDED, 1, Vec2(5.f, 5.f));
    // The fishing scene is already running, but a touch during the fade must not reach it.
    EXPECT_EQ(touches, 0);

    std::vector<std::string> drawnScene;
    std::vector<int> curtainAlpha;
    int finishedOnFrame = 0;
    // Frame 1 is the first that moves the fade on, as the frame above only started it. Two frames
    // past the end show that nothing happens twice.
    for (int frame = 1; frame <= 62; ++frame) {
        log.clear();
        director().mainLoop(1.f / 60.f);
        for (const std::string& entry : log) {
            if (entry.rfind("draw ", 0) == 0) {
                drawnScene.push_back(entry.substr(5));
            }
            if (entry == "entered fishing") {
                EXPECT_EQ(finishedOnFrame, 0) << "entered twice";
                finishedOnFrame = frame;
            }
        }
        // The curtain is drawn over the scene, so the last colour of the frame is its own. -1
        // marks frames without a transition, since 0 would be a valid alpha.
        curtainAlpha.push_back(director().isInTransition() ? counts->getLastColor().a : -1);
    }
    EXPECT_EQ(finishedOnFrame, 60);
    for (int frame = 1; frame <= 62; ++frame) {
        // Each frame draws one scene, so the index is the frame number less one. The swap comes at
        // 0.5 s, on frame 30.
        EXPECT_EQ(drawnScene[frame - 1], frame < 30 ? "splash" : "fishing") << "frame " << frame;
    }
    // Index 14 is frame 15. Half of 255 is 127.5, and the tolerance accepts either rounding.
    EXPECT_NEAR(curtainAlpha[14], 128, 1);  // 0.25 s: half way to black
    EXPECT_EQ(curtainAlpha[29], 255);       // 0.5 s: black, the scenes swap
    EXPECT_NEAR(curtainAlpha[44], 128, 1);  // 0.75 s: half way back
    EXPECT_EQ(curtainAlpha[59], -1);        // 1 s: the fishing scene runs alone
    EXPECT_EQ(director().getRunningScene(), fishing.get());
    EXPECT_FALSE(splash->isRunning());
    EXPECT_FALSE(director().getEventDispatcher().isInputBlocked());
    // The same listener now gets the touch, so it was the block that held back the earlier one.
    director().getEventDispatcher().dispatchTouch(EventTouch::EventCode::BEGAN, 2, Vec2(5.f, 5.f));
    EXPECT_EQ(touches, 1);
}

TEST_F(DirectorTest, AReplaceDuringATransitionWaitsForItsEnd) {
    std::vector<std::string>& log = log_;
    RefPtr<ProbeScene> a = ProbeScene::create("a", &log), b = ProbeScene::create("b", &log),
                       c = ProbeScene::create("c", &log);
    director().runWithScene(a);
    director().mainLoop(0.f);
    director().replaceScene(TransitionFade::create(0.5f, b));
    // This frame starts the fade and its 0.1 s do not count, which is why four more frames make
    // 0.4 s.
    director().mainLoop(0.1f);
    // The request is kept rather than cutting the fade short: b has to finish entering first.
    director().replaceScene(c);
    runFrames(4, 0.1f);
    EXPECT_TRUE(director().isInTransition());  // 0.4 s of 0.5
    EXPECT_TRUE(b->isRunning());
    // The fade ends at 0.5 s and the waiting change follows in the same frame, so b gives way to c
    // at once.
    director().mainLoop(0.1f);
    EXPECT_EQ(director().getRunningScene(), c.get());
    EXPECT_FALSE(b->isRunning());
    EXPECT_FALSE(a->isRunning());
}

TEST_F(DirectorTest, EndTakesTheSceneOffTheStage) {
    std::vector<std::string>& log = log_;
    RefPtr<ProbeScene> scene = ProbeScene::create("s", &log);
    director().runWithScene(scene);
    director().mainLoop(0.f);
    director().end();
    // end() only asks for it. The scene leaves the stage in the next main loop call.
    EXPECT_FALSE(director().isEnded());
    director().mainLoop(0.f);
    EXPECT_TRUE(director().isEnded());
    EXPECT_FALSE(scene->isRunning());
    EXPECT_EQ(director().getRunningScene(), nullptr);
    EXPECT_EQ(log.back(), "exit s");
}

TEST_F(DirectorTest, SizesAndWindowToScenePoints) {
    director().setFrameSize(Size(1080.f, 1920.f));
    // Until a design size is set, the scene is as large as the window.
    EXPECT_EQ(director().getWinSize(), Size(1080.f, 1920.f));
    director().setDesignSize(Size(720.f, 1280.f));
    EXPECT_EQ(director().getWinSize(), Size(720.f, 1280.f));
    // Window points count down from the top left and scene points up from the bottom left, so the
    // window's top is y 1280 in the scene.
    EXPECT_TRUE(director().convertToGL(Vec2(0.f, 0.f)).fuzzyEquals(Vec2(0.f, 1280.f), 1e-3f));
    // The scale is 720 / 1080, or two thirds: 540 becomes 360, and the bottom edge at 1920 becomes
    // 0.
    EXPECT_TRUE(director().convertToGL(Vec2(540.f, 1920.f)).fuzzyEquals(Vec2(360.f, 0.f), 1e-3f));
    EXPECT_FLOAT_EQ(director().getAnimationInterval(), 1.f / 60.f);
}

}  // namespace
