/*
 * Checks the scene tree: drawing order, lookup and removal, inherited opacity and colour,
 * transforms, layer placement and the hooks called as nodes enter and leave the stage. A probe
 * node writes its draws and hooks to a log, which makes their order visible, while the geometry
 * and colour tests compare with values that can be worked out by hand. One test visits a bare tree
 * directly; those about frames and stage hooks go through the director and a running scene.
 */
#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "engine/actions/Actions.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Node.h"
#include "engine/scene/TransitionFade.h"

using namespace engine;

namespace {

/// Logs its draws and stage hooks under its name.
class ProbeNode : public Node {
  public:
    // The node keeps the bare log pointer, so the log must outlive each node made here.
    static RefPtr<ProbeNode> create(std::string name, std::vector<std::string>* log) {
        RefPtr<ProbeNode> node = createWithInit<ProbeNode>();
        node->setName(std::move(name));
        node->log_ = log;
        return node;
    }
    void draw(Renderer&, const AffineTransform&) override { log_->push_back(getName()); }
    // Logs before calling the base class, which passes the hook on to the children, so a parent
    // stands before its children in the log. The other two hooks do the same, and without the base
    // call the children would not be told.
    void onEnter() override {
        log_->push_back("enter " + getName());
        Node::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        log_->push_back("entered " + getName());
        Node::onEnterTransitionDidFinish();
    }
    void onExit() override {
        log_->push_back("exit " + getName());
        Node::onExit();
    }

  private:
    // Not owned, and used without a null check, so probes must be made through create().
    std::vector<std::string>* log_ = nullptr;
};

class SceneGraphTest : public coretest::CoreTest {
  protected:
    // Outlives the scenes, which log into it until the director is reset.
    std::vector<std::string> log_;
};

TEST_F(SceneGraphTest, ChildrenDrawByZOrderThenArrivalAroundTheirParent) {
    std::vector<std::string>& log = log_;
    RefPtr<ProbeNode> root = ProbeNode::create("root", &log);
    struct Child {
        const char* name;
        int z;
    };
    // Sorted by z with ties in order of arrival: b-1 and e-1 come before the root, then c0 and f0
    // at z 0, then a1 and d1.
    for (const Child& c : {Child{"a1", 1}, Child{"b-1", -1}, Child{"c0", 0}, Child{"d1", 1}, Child{"e-1", -1},
                           Child{"f0", 0}}) {
        root->addChild(ProbeNode::create(c.name, &log), c.z);
    }
    NullRenderer renderer;
    root->visit(renderer, AffineTransform::identity());
    EXPECT_EQ(log, (std::vector<std::string>{"b-1", "e-1", "root", "c0", "f0", "a1", "d1"}));

    log.clear();
    // Changing the z counts as a new arrival, so c0 goes behind d1 although it was added earlier.
    root->getChildByName("c0")->setLocalZOrder(1);  // now after a1 and d1
    root->getChildByName("a1")->setVisible(false);  // skipped with its subtree
    root->getChildByName("a1")->addChild(ProbeNode::create("a1child", &log));
    root->visit(renderer, AffineTransform::identity());
    EXPECT_EQ(log, (std::vector<std::string>{"b-1", "e-1", "root", "f0", "d1", "c0"}));
}

TEST_F(SceneGraphTest, LookupAndRemovalByTagAndName) {
    RefPtr<Node> root = Node::create();
    RefPtr<Node> a = Node::create(), b = Node::create();
    root->addChild(a, 0, 12451);
    root->addChild(b, 0, "visual_selector");
    EXPECT_EQ(root->getChildByTag(12451), a.get());
    EXPECT_EQ(root->getChildByName("visual_selector"), b.get());
    EXPECT_EQ(root->getChildByTag(5), nullptr);
    EXPECT_EQ(b->getParent(), root.get());
    root->removeChildByTag(12451);
    root->removeChildByName("visual_selector");
    EXPECT_EQ(root->getChildrenCount(), 0u);
    // The local reference keeps the removed node alive, and with its parent cleared it can be
    // added again.
    EXPECT_EQ(a->getParent(), nullptr);
    root->addChild(a);
    root->addChild(a);  // refused: it has a parent
    EXPECT_EQ(root->getChildrenCount(), 1u);
    root->removeAllChildren();
    EXPECT_EQ(root->getChildrenCount(), 0u);
}

TEST_F(SceneGraphTest, CascadedOpacityAndColourMultiplyDownTheTree) {
    RefPtr<Node> parent = Node::create(), child = Node::create(), grandchild = Node::create();
    parent->addChild(child);
    child->addChild(grandchild);
    // A node shows its own opacity times its parent's displayed one, divided by 255, but only if
    // the parent cascades.
    parent->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 255);  // no cascade by default
    parent->setCascadeOpacityEnabled(true);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 255);  // the child does not cascade
    child->setCascadeOpacityEnabled(true);
    child->setOpacity(128);
    // 128 * 128 / 255 is about 64.25, shown as 64. The grandchild's own 255 leaves that 64
    // unchanged.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 64);
    parent->setCascadeColorEnabled(true);
    parent->setColor(Color3B{255, 128, 0});
    child->setColor(Color3B{128, 255, 255});
    // Worked out per channel: 255 * 128 / 255 = 128, 128 * 255 / 255 = 128 and 0 * 255 / 255 = 0.
    // The child's own colour is not touched.
    EXPECT_EQ(child->getDisplayedColor(), (Color3B{128, 128, 0}));
    EXPECT_EQ(child->getColor(), (Color3B{128, 255, 255}));
    // A node added later takes on the parent's opacity at once, and gets its own back when the
    // cascade is switched off.
    RefPtr<Node> late = Node::create();
    parent->addChild(late);
    EXPECT_EQ(late->getDisplayedOpacity(), 128);
    parent->setCascadeOpacityEnabled(false);
    EXPECT_EQ(late->getDisplayedOpacity(), 255);
}

TEST_F(SceneGraphTest, TransformsRotateClockwiseAroundTheAnchor) {
    RefPtr<Node> parent = Node::create();
    parent->setPosition(100.f, 50.f);
    RefPtr<Node> node = Node::create();
    parent->addChild(node);
    node->setContentSize(Size(20.f, 10.f));
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    node->setPosition(10.f, 10.f);
    // The anchor is the node's middle, (10, 5), and sits at (10, 10) in the parent, so the
    // lower-left corner is at (0, 5).
    EXPECT_EQ(node->getBoundingBox(), Rect(0.f, 5.f, 20.f, 10.f));
    node->setRotation(90.f);  // clockwise: the node's +x now points down
    // (20, 5) lies 10 to the right of the anchor. Turned clockwise it lies 10 below, at (10, 0) in
    // the parent and (110, 50) in the world.
    Vec2 right = node->convertToWorldSpace(Vec2(20.f, 5.f));
    EXPECT_TRUE(right.fuzzyEquals(Vec2(110.f, 50.f), 1e-4f)) << right.x << "," << right.y;
    Rect box = node->getBoundingBox();
    // The quarter turn swaps width and height around the anchor at x 10, so the box starts at 10 -
    // 10 / 2 = 5.
    EXPECT_NEAR(box.origin.x, 5.f, 1e-4);
    EXPECT_NEAR(box.size.width, 10.f, 1e-4);
    EXPECT_NEAR(box.size.height, 20.f, 1e-4);
    node->setRotation(0.f);
    node->setScale(2.f, 3.f);
    Vec2 world(115.f, 62.f);
    Vec2 local = node->convertToNodeSpace(world);
    EXPECT_TRUE(node->convertToWorldSpace(local).fuzzyEquals(world, 1e-4f));
    // The AR variants measure from the anchor, which is at (110, 60) in the world. Below, (1, 1)
    // is scaled to (2, 3) and lands on (112, 63).
    EXPECT_TRUE(node->convertToNodeSpaceAR(Vec2(110.f, 60.f)).fuzzyEquals(Vec2(0.f, 0.f), 1e-4f));
    EXPECT_TRUE(node->convertToWorldSpaceAR(Vec2(1.f, 1.f)).fuzzyEquals(Vec2(112.f, 63.f), 1e-4f));
    // Going to the world and back must cancel out, so any point should return to where it was.
    AffineTransform roundTrip = node->getNodeToWorldTransform().concat(node->getWorldToNodeTransform());
    EXPECT_TRUE(roundTrip.apply(Vec2(3.f, 4.f)).fuzzyEquals(Vec2(3.f, 4.f), 1e-4f));
}

TEST_F(SceneGraphTest, LayersArePlacedByTheirLowerLeftCorner) {
    // Must come before the layer is created, since the layer takes its size from the design size.
    director().setDesignSize(Size(720.f, 1280.f));
    RefPtr<Layer> layer = Layer::create();
    EXPECT_EQ(layer->getContentSize(), Size(720.f, 1280.f));
    layer->setPosition(10.f, 20.f);
    EXPECT_TRUE(layer->convertToWorldSpace(Vec2()).fuzzyEquals(Vec2(10.f, 20.f), 1e-4f));
    EXPECT_EQ(layer->getBoundingBox(), Rect(10.f, 20.f, 720.f, 1280.f));
    // At half scale the layer measures 360 by 640, so its corner moves in by 180 and 320: (10 +
    // 180, 20 + 320) = (190, 340).
    layer->setScale(0.5f);  // around the centre
    EXPECT_TRUE(layer->convertToWorldSpace(Vec2()).fuzzyEquals(Vec2(190.f, 340.f), 1e-3f));
}

TEST_F(SceneGraphTest, LayerColorFillsItsRectWithTheDisplayedColour) {
    auto renderer = std::make_unique<NullRenderer>();
    // Ownership moves to the director on the next line, so this pointer is good only while the
    // director keeps that renderer.
    NullRenderer* counts = renderer.get();
    director().setRenderer(std::move(renderer));
    RefPtr<Scene> scene = startScene();
    RefPtr<LayerColor> shade = LayerColor::create(Color4B(0, 49, 74, 0));
    scene->addChild(shade, 0, -858993460);
    director().mainLoop(0.f);
    EXPECT_EQ(counts->getDrawCallCount(), 0);  // transparent: nothing to draw
    shade->runAction(FadeTo::create(0.3f, 153));
    // 18 frames of 1/60 second add up to 0.3 seconds, the full length of the fade.
    runFrames(18, 1.f / 60.f);
    EXPECT_EQ(shade->getOpacity(), 153);
    // The shade was drawn in earlier frames of the fade too, so a count of 1 covers the last frame
    // only. Its rectangle takes two triangles.
    EXPECT_EQ(counts->getDrawCallCount(), 1);
    EXPECT_EQ(counts->getTriangleCount(), 2);
    EXPECT_EQ(counts->getLastColor(), Color4B(0, 49, 74, 153));
}

TEST_F(SceneGraphTest, StageHooksFollowTheRunningScene) {
    std::vector<std::string>& log = log_;
    RefPtr<Scene> scene = Scene::create();
    RefPtr<ProbeNode> parent = ProbeNode::create("p", &log);
    parent->addChild(ProbeNode::create("c", &log));
    scene->addChild(parent);
    EXPECT_FALSE(parent->isRunning());
    director().runWithScene(scene);
    director().mainLoop(0.f);
    // Cuts the log to the four hook entries. If fewer were logged, this pads it with empty strings
    // and the comparison still fails.
    log.resize(4);  // the frame's draws follow
    EXPECT_TRUE(parent->isRunning());
    EXPECT_EQ(log, (std::vector<std::string>{"enter p", "enter c", "entered p", "entered c"}));
    log.clear();
    RefPtr<ProbeNode> late = ProbeNode::create("late", &log);
    // The scene is already running, so both hooks fire inside addChild, without waiting for a
    // frame.
    scene->addChild(late);
    EXPECT_EQ(log, (std::vector<std::string>{"enter late", "entered late"}));
    log.clear();
    // `parent` is still held here and keeps its child, so both can be asked about their state
    // after leaving the stage.
    parent->removeFromParent();
    EXPECT_EQ(log, (std::vector<std::string>{"exit p", "exit c"}));
    EXPECT_FALSE(parent->getChildByName("c")->isRunning());
}

TEST_F(SceneGraphTest, CreateYieldsNullWhenInitFails) {
    // Only init() differs from a plain node, so the null result can come from nothing else.
    struct Failing : Node {
        bool init() override { return false; }
    };
    EXPECT_EQ(createWithInit<Failing>(), nullptr);
    EXPECT_NE(Node::create(), nullptr);
    // A fade without a scene to lead to is refused with null.
    EXPECT_EQ(TransitionFade::create(1.f, nullptr), nullptr);
    // The alpha of the given colour becomes the layer's opacity.
    EXPECT_EQ(LayerColor::create(Color4B(1, 2, 3, 4))->getOpacity(), 4);
}

}  // namespace
