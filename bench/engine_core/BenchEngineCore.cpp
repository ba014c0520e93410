// Cost of one headless frame of a busy scene: 10,000 nodes, 1,000 of them moving with actions and 1,000
// more updated every frame, drawn into the NullRenderer.
#include <benchmark/benchmark.h>

#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

/// A node with a small per-frame update, like a bobbing float.
class Bobbing : public Node {
  public:
    static RefPtr<Bobbing> create() { return createWithInit<Bobbing>(); }
    void update(float dt) override {
        phase_ += dt;
        // Subtracting keeps the overshoot instead of restarting at zero: 5.01 becomes 0.01. One
        // subtraction is enough for frame steps below 5 seconds.
        if (phase_ > 5.f) {
            phase_ -= 5.f;
        }
        setPositionY(phase_);
    }

  private:
    float phase_ = 0.f;
};

constexpr int kGroups = 100;
constexpr int kPerGroup = 99;  // plus the group node: 100 × 100 = 10,000 nodes

// Starts from a fresh director on each call, so repetitions do not inherit scenes or running
// actions.
void BM_MainLoop(benchmark::State& state) {
    Director::resetInstance();
    Director* director = Director::getInstance();
    RefPtr<Scene> scene = Scene::create();
    int index = 0;
    int actions = 0, updates = 0;
    for (int g = 0; g < kGroups; ++g) {
        // Every tenth group, 10 of the 100, is a coloured layer; the rest are plain layers.
        RefPtr<Node> group = g % 10 == 0
                                 ? RefPtr<Node>(LayerColor::create(Color4B(0, 49, 74, 153), 10.f, 10.f))
                                 : RefPtr<Node>(Layer::create());
        scene->addChild(group, g % 3);
        for (int i = 0; i < kPerGroup; ++i, ++index) {
            // Index runs to 9899, which offers 1,100 multiples of 9, so the cap is what stops at
            // 1,000, with the last at index 8991. The updated nodes end at 8992 and later nodes
            // are plain.
            if (index % 9 == 0 && actions < 1000) {
                RefPtr<Node> node = Node::create();
                group->addChild(node, i % 5);
                // The two moves cancel out, so a node returns to its start every second and does
                // not drift however long the run lasts.
                node->runAction(RepeatForever::create(
                    Sequence::create(EaseSineInOut::create(MoveBy::create(0.5f, Vec2(10.f, 0.f))),
                                     MoveBy::create(0.5f, Vec2(-10.f, 0.f)))));
                ++actions;
            } else if (index % 9 == 1 && updates < 1000) {
                RefPtr<Bobbing> node = Bobbing::create();
                group->addChild(node, i % 5);
                node->scheduleUpdate();
                ++updates;
            } else {
                group->addChild(Node::create(), i % 5);
            }
        }
    }
    director->runWithScene(scene);
    // A first frame with no elapsed time keeps the scene's start-up out of the timed loop.
    director->mainLoop(0.f);
    for (auto _ : state) {
        director->mainLoop(1.f / 60.f);
    }
    state.counters["nodes"] = kGroups * (kPerGroup + 1);
    state.counters["actions"] = actions;
    state.counters["updates"] = updates;
    // The local reference is dropped first, so it does not keep the scene alive past the
    // director's reset.
    scene = nullptr;
    Director::resetInstance();
}

}  // namespace

BENCHMARK(BM_MainLoop)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
