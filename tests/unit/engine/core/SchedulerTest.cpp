/*
 * Drives the scheduler through the director's main loop and checks on which frames per-frame
 * updates, keyed timers and actions run. The fixture opens a fresh scene for each test, and run()
 * advances it by a fixed dt while frame_ counts along, so a callback can record the frame it fired
 * in. The later tests cover the life cycle: pausing, leaving the stage with or without cleanup,
 * destruction, and callbacks that change their own timer or node. Callbacks write to locals
 * through references, so those locals must be alive whenever the callbacks run.
 */
#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scheduler.h"

using namespace engine;

namespace {

class SchedulerTest : public coretest::CoreTest {
  protected:
    void SetUp() override {
        CoreTest::SetUp();
        scene_ = startScene();
    }

    /// Runs `frames` frames of `dt`, counting frames from 1 in `frame_`.
    void run(int frames, float dt) {
        for (int i = 0; i < frames; ++i) {
            // Counted before the loop runs, so a callback in the very first frame sees 1, not 0.
            ++frame_;
            director().mainLoop(dt);
        }
    }

    RefPtr<Scene> scene_;
    int frame_ = 0;
};

/// A node that logs its updates under its name.
class UpdateLogger : public Node {
  public:
    static RefPtr<UpdateLogger> create(std::string name, std::vector<std::string>* log) {
        RefPtr<UpdateLogger> node = createWithInit<UpdateLogger>();
        node->setName(std::move(name));
        node->log_ = log;
        return node;
    }
    void update(float dt) override { log_->push_back(getName()); }

  private:
    // Borrowed, not owned: the vector must be alive whenever the node is updated.
    std::vector<std::string>* log_ = nullptr;
};

TEST_F(SchedulerTest, UpdatesRunByPriorityThenInOrderOfScheduling) {
    std::vector<std::string> log;
    struct Entry {
        const char* name;
        int priority;
    };
    // The number in each name is its priority. Lower runs first, so -3 goes before 0 and 5; within
    // a priority the order of scheduling holds, so b0 (first) precedes d0 (fourth).
    const Entry entries[] = {{"b0", 0}, {"c5", 5}, {"a-3", -3}, {"d0", 0}, {"e-3", -3}};
    for (const Entry& entry : entries) {
        RefPtr<UpdateLogger> node = UpdateLogger::create(entry.name, &log);
        scene_->addChild(node);
        node->scheduleUpdateWithPriority(entry.priority);
    }
    run(1, 1.f / 60.f);
    EXPECT_EQ(log, (std::vector<std::string>{"a-3", "e-3", "b0", "d0", "c5"}));
}

struct TimerCase {
    const char* name;
    float interval;
    // Calls after the first one: 2 gives three calls, 0 gives a single call.
    unsigned repeat;
    float delay;
    float dt;
    int frames;
    std::vector<int> expectedFrames;
};

TEST_F(SchedulerTest, TimersFireOnTheFramesTheirTimesAreReached) {
    // At 1/60 s per frame, 3 s is frame 180, 9 s frame 540 and 15 s frame 900; the next call at 21
    // s would be frame 1260, past the 960 run. In the catch-up case the first 0.35 s frame holds
    // 0.1, 0.2 and 0.3, so three calls; the second ends at 0.7 and holds four more. An interval of
    // 0 fires once per frame.
    const std::vector<TimerCase> cases = {
        // The game's 3 s, 9 s, 15 s rhythm: a delay of 3 then every 6 s.
        {"delay then interval", 6.f, Scheduler::REPEAT_FOREVER, 3.f, 1.f / 60.f, 960, {180, 540, 900}},
        {"once after 0.7 s", 0.f, 0, 0.7f, 1.f / 60.f, 120, {42}},
        {"interval without delay", 0.5f, 2, 0.f, 0.25f, 20, {2, 4, 6}},
        {"every frame, 3 calls", 0.f, 2, 0.f, 0.1f, 10, {1, 2, 3}},
        {"catch-up in a long frame", 0.1f, Scheduler::REPEAT_FOREVER, 0.f, 0.35f, 2, {1, 1, 1, 2, 2, 2, 2}},
        {"delay then every frame", 0.f, 2, 0.2f, 0.1f, 10, {2, 3, 4}},
    };
    for (const TimerCase& c : cases) {
        SCOPED_TRACE(c.name);
        frame_ = 0;
        RefPtr<Node> node = Node::create();
        scene_->addChild(node);
        std::vector<int> fired;
        node->schedule([&](float) { fired.push_back(frame_); }, "timer", c.interval, c.repeat, c.delay);
        run(c.frames, c.dt);
        EXPECT_EQ(fired, c.expectedFrames);
        // Taken off the stage before `fired` goes out of scope, or a forever timer could push into
        // a dead vector during the next case.
        node->removeFromParent();
    }
}

TEST_F(SchedulerTest, SchedulingAKeyAgainReplacesTheTimer) {
    std::vector<std::string> calls;
    scene_->scheduleOnce([&](float) { calls.push_back("first"); }, 0.5f, "LayerDialog::removeSelf");
    // 10 frames are 0.25 s, half of the first timer's delay, so it is still pending when its key
    // is used again.
    run(10, 0.025f);
    scene_->scheduleOnce([&](float) { calls.push_back("second"); }, 0.5f, "LayerDialog::removeSelf");
    EXPECT_TRUE(scene_->isScheduled("LayerDialog::removeSelf"));
    // 0.75 s more: the second timer fires 0.5 s after its own scheduling. Had the first survived,
    // it would have fired after only 10 of these frames. A one-shot also gives up its key once it
    // has fired.
    run(30, 0.025f);
    EXPECT_EQ(calls, (std::vector<std::string>{"second"}));
    EXPECT_FALSE(scene_->isScheduled("LayerDialog::removeSelf"));
    // The same key on another node is a different timer.
    RefPtr<Node> other = Node::create();
    scene_->addChild(other);
    scene_->scheduleOnce([&](float) { calls.push_back("scene"); }, 0.1f, "k");
    other->scheduleOnce([&](float) { calls.push_back("other"); }, 0.1f, "k");
    // 4 frames reach exactly 0.1 s, so both timers come due in the same frame and run in the order
    // they were scheduled.
    run(4, 0.025f);
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "scene", "other"}));
}

TEST_F(SchedulerTest, ATimerMayUnscheduleOrReplaceItselfFromItsCallback) {
    int ticks = 0;
    // A countdown that cancels itself on its third tick, like a label refresher reaching zero.
    scene_->schedule(
        [&](float) {
            if (++ticks == 3) {
                scene_->unschedule("LabelWaitRefresher");
            }
        },
        "LabelWaitRefresher", 1.f);
    // Six ticks would fit in this run, so a count of 3 shows that the unscheduling took hold at
    // once.
    run(6, 1.f);
    EXPECT_EQ(ticks, 3);
    int replaced = 0;
    // The outer callback replaces its own key while it is still running. It fires in frame 1, and
    // the new 1 s timer counts from there: at 0.5 s per frame it fires in frame 3 and would next
    // fire in frame 5, so four frames give one call.
    scene_->schedule([&](float) { scene_->schedule([&](float) { ++replaced; }, "self", 1.f); }, "self", 0.f);
    run(4, 0.5f);
    EXPECT_EQ(replaced, 1);
}

TEST_F(SchedulerTest, TimersUpdatesAndActionsPauseWithTheNodeAndResumeWhereTheyStood) {
    std::vector<std::string> log;
    RefPtr<UpdateLogger> node = UpdateLogger::create("n", &log);
    scene_->addChild(node);
    node->scheduleUpdate();
    int fired = 0;
    node->scheduleOnce([&](float) { ++fired; }, 1.f, "once");
    node->runAction(MoveBy::create(1.f, Vec2(100.f, 0.f)));
    run(30, 1.f / 60.f);            // half way
    // Passing false keeps the timer, the update and the action attached to the node instead of
    // dropping them.
    node->removeFromParent(false);  // leaves the stage: everything pauses
    EXPECT_FALSE(node->isRunning());
    // Two seconds pass, far more than the half second left on the timer and the move, so anything
    // not paused would finish here.
    run(120, 1.f / 60.f);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(log.size(), 30u);
    EXPECT_NEAR(node->getPosition().x, 50.f, 1e-3);
    scene_->addChild(node);  // back on the stage: everything resumes
    // 30 + 29 frames make 59, one short of the full second; the next frame completes the timer and
    // the move. The time spent off stage must not count.
    run(29, 1.f / 60.f);
    EXPECT_EQ(fired, 0);
    run(1, 1.f / 60.f);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(node->getPosition().x, 100.f);
    EXPECT_EQ(log.size(), 60u);
}

TEST_F(SchedulerTest, PauseAndResumeOnTheNodeAndOnTheDirector) {
    int ticks = 0;
    scene_->schedule([&](float) { ++ticks; }, "tick", 0.f);
    scene_->pause();
    run(3, 0.1f);
    EXPECT_EQ(ticks, 0);
    scene_->resume();
    run(3, 0.1f);
    EXPECT_EQ(ticks, 3);
    director().pause();
    // Frames are still counted while the director is paused; only the timers stand still.
    const int drawnBefore = director().getTotalFrames();
    run(3, 0.1f);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(static_cast<int>(director().getTotalFrames()), drawnBefore + 3);
    director().resume();
    // One frame gives one tick: the paused frames are not made up for.
    run(1, 0.1f);
    EXPECT_EQ(ticks, 4);
}

TEST_F(SchedulerTest, RemovalWithCleanupUnschedulesForGood) {
    RefPtr<Node> node = Node::create();
    scene_->addChild(node);
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, "t", 0.f);
    node->scheduleUpdate();
    node->removeFromParent(true);
    EXPECT_FALSE(node->isScheduled("t"));
    EXPECT_FALSE(node->isUpdateScheduled());
    // Putting the node back must not revive anything, unlike after a removal without cleanup.
    scene_->addChild(node);
    run(3, 0.1f);
    EXPECT_EQ(ticks, 0);
}

TEST_F(SchedulerTest, ADestroyedNodeLeavesNoTimerBehind) {
    int ticks = 0;
    {
        RefPtr<Node> node = Node::create();
        scene_->addChild(node);
        node->schedule([&](float) { ++ticks; }, "t", 0.f);
        // The timer is only paused here, so its entry goes away only if the node's destruction at
        // the closing brace removes it.
        node->removeFromParent(false);
    }
    EXPECT_EQ(director().getScheduler().getTimerCount(), 0u);
    run(3, 0.1f);
    EXPECT_EQ(ticks, 0);
}

TEST_F(SchedulerTest, ATimerMayRemoveItsOwnNode) {
    RefPtr<Node> node = Node::create();
    scene_->addChild(node);
    Node* raw = node.get();
    // Drops the test's own reference, so the removal inside the callback can release the node
    // while its timer is still being run.
    node = nullptr;
    bool done = false;
    raw->scheduleOnce(
        [&, raw](float) {
            raw->removeFromParent();
            // Written after the removal through a captured reference, so the callback object has
            // to outlive the node's removal.
            done = true;
        },
        0.1f, "removeSelf");
    run(5, 0.05f);
    EXPECT_TRUE(done);
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
}

}  // namespace
