/*
 * Steps the director frame by frame with a time step chosen by the test and checks on which frame
 * actions end, what value they leave and how leftover time passes on. The fixture tests share one
 * running scene with one node: they set its state, run an action on it and call the main loop
 * themselves. An action is expected to end on the first frame whose summed steps reach its
 * duration. End values are mostly compared exactly, because an action must land on its target,
 * while values read midway get a tolerance. The ease curves and the rejection of invalid
 * composites are tested directly, without a director.
 */
#include <functional>
#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Node.h"

using namespace engine;

namespace {

class ActionTimingTest : public coretest::CoreTest {
  protected:
    void SetUp() override {
        CoreTest::SetUp();
        // The scene must be on the stage before the node is added, so that the node runs and its
        // actions advance. That first frame has a step of 0 and uses up no time.
        scene_ = startScene();
        node_ = Node::create();
        scene_->addChild(node_);
    }

    /// Frames until the node has no running action (0 when it never got there within `limit`).
    int framesUntilDone(float dt, int limit = 100000) {
        // A frame runs before the first check, so even an action without duration counts as 1 and
        // the result 0 is left to mean that the limit was hit.
        for (int frame = 1; frame <= limit; ++frame) {
            director().mainLoop(dt);
            if (node_->getNumberOfRunningActions() == 0) {
                return frame;
            }
        }
        return 0;
    }

    RefPtr<Scene> scene_;
    RefPtr<Node> node_;
};

struct MoveCase {
    float duration;
    float dt;
    int expectedFrames;
};

// The rows with whole multiples are the hard ones: 42 float steps of 1/60 may add up to slightly
// less than 0.7, and that must not cost a 43rd frame. 0.25 s in steps of 0.1 ends on the third
// frame, at 0.3 s.
TEST_F(ActionTimingTest, MoveToEndsOnTheFrameItsTimeIsReachedExactlyAtItsEnd) {
    const MoveCase cases[] = {
        {1.f, 1.f / 60.f, 60},   {0.7f, 1.f / 60.f, 42}, {0.3f, 1.f / 30.f, 9}, {0.25f, 0.1f, 3},
        {2.5f, 1.f / 60.f, 150}, {0.f, 1.f / 60.f, 1},   {0.5f, 0.5f, 1},       {1.f / 3.f, 1.f / 60.f, 20},
    };
    // These numbers have no exact float form, so start plus distance could miss the end by a bit.
    // The exact comparison below holds only if the last step lands on the end itself.
    const Vec2 start(0.1f, 0.2f), end(100.3f, -7.1f);
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "duration " << c.duration << " dt " << c.dt);
        // The case before left the node at the end point.
        node_->setPosition(start);
        node_->runAction(MoveTo::create(c.duration, end));
        EXPECT_EQ(framesUntilDone(c.dt), c.expectedFrames);
        EXPECT_EQ(node_->getPosition(), end);
    }
}

TEST_F(ActionTimingTest, ActionsOfEveryKindLandExactlyOnTheirEndValue) {
    // The action is built by a function when its case runs, and the check reads the node once the
    // action is over.
    struct Case {
        const char* name;
        std::function<RefPtr<Action>()> make;
        std::function<void(Node&)> check;
    };
    // The results follow from the state set in the loop below: ScaleBy 3 takes 0.5 to 1.5,
    // RotateBy 725 takes 30 to 755 without reducing it to one turn, and TintBy -300 takes a red of
    // 200 to 0 instead of wrapping around.
    const std::vector<Case> cases = {
        {"MoveBy", [] { return MoveBy::create(0.9f, Vec2(33.3f, -0.7f)); },
         [](Node& n) { EXPECT_EQ(n.getPosition(), Vec2(10.f, 20.f) + Vec2(33.3f, -0.7f)); }},
        {"ScaleTo", [] { return ScaleTo::create(0.9f, 1.7f, 0.3f); },
         [](Node& n) {
             EXPECT_EQ(n.getScaleX(), 1.7f);
             EXPECT_EQ(n.getScaleY(), 0.3f);
         }},
        {"ScaleBy", [] { return ScaleBy::create(0.9f, 3.f); },
         [](Node& n) { EXPECT_EQ(n.getScaleX(), 1.5f); }},
        {"RotateTo short way", [] { return RotateTo::create(0.9f, -20.f); },
         [](Node& n) { EXPECT_EQ(n.getRotation(), -20.f); }},
        {"RotateBy", [] { return RotateBy::create(0.9f, 725.f); },
         [](Node& n) { EXPECT_EQ(n.getRotation(), 755.f); }},
        {"FadeTo", [] { return FadeTo::create(0.9f, 153); }, [](Node& n) { EXPECT_EQ(n.getOpacity(), 153); }},
        {"FadeOut", [] { return FadeOut::create(0.9f); }, [](Node& n) { EXPECT_EQ(n.getOpacity(), 0); }},
        {"TintTo", [] { return TintTo::create(0.9f, 0, 49, 74); },
         [](Node& n) {
             EXPECT_EQ(n.getColor(), (Color3B{0, 49, 74}));
         }},
        {"TintBy clamps", [] { return TintBy::create(0.9f, -300, 10, 0); },
         [](Node& n) {
             EXPECT_EQ(n.getColor(), (Color3B{0, 210, 100}));
         }},
        {"EaseElasticOut", [] { return EaseElasticOut::create(MoveTo::create(0.9f, Vec2(5.f, 6.f))); },
         [](Node& n) { EXPECT_EQ(n.getPosition(), Vec2(5.f, 6.f)); }},
        {"EaseBackIn", [] { return EaseBackIn::create(ScaleTo::create(0.9f, 2.f)); },
         [](Node& n) { EXPECT_EQ(n.getScaleX(), 2.f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the same state, whatever the one before it left.
        node_->setPosition(10.f, 20.f);
        node_->setScale(0.5f);
        node_->setRotation(30.f);
        node_->setOpacity(100);
        node_->setColor(Color3B{200, 200, 100});
        node_->runAction(c.make());
        // 0.9 s at 60 frames per second, the same for eased actions: easing bends the path, not
        // the duration.
        EXPECT_EQ(framesUntilDone(1.f / 60.f), 54);
        c.check(*node_);
    }
}

TEST_F(ActionTimingTest, RotateToTurnsTheShortWay) {
    node_->setRotation(350.f);
    // From 350 to 10 the short way is 20 degrees forward, not 340 back, so half way the node
    // stands at 360. At the end it reads 10 as asked, not 370.
    node_->runAction(RotateTo::create(1.f, 10.f));
    runFrames(30, 1.f / 60.f);
    EXPECT_NEAR(node_->getRotation(), 360.f, 1e-3);
    runFrames(30, 1.f / 60.f);
    EXPECT_EQ(node_->getRotation(), 10.f);
}

TEST_F(ActionTimingTest, SequenceCarriesTheOvershootIntoTheNextPart) {
    node_->runAction(
        Sequence::create(MoveBy::create(0.25f, Vec2(10.f, 0.f)), MoveBy::create(0.25f, Vec2(0.f, 10.f))));
    runFrames(3, 0.1f);  // 0.3 s: the first move is over, the second 0.05 s in
    EXPECT_FLOAT_EQ(node_->getPosition().x, 10.f);
    // The second move has had 0.05 of its 0.25 s, a fifth of its 10 units.
    EXPECT_NEAR(node_->getPosition().y, 2.f, 1e-4);
    runFrames(2, 0.1f);
    EXPECT_EQ(node_->getPosition(), Vec2(10.f, 10.f));
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTimingTest, CallbacksInASequenceRunInOrderInTheFrameTheirTimeComes) {
    std::vector<std::pair<std::string, uint64_t>> calls;
    // Notes the name together with the frame counter, so both the order and the frame of each call
    // can be compared.
    auto mark = [&](const char* name) {
        return CallFunc::create(
            [&calls, name, this] { calls.emplace_back(name, director().getTotalFrames()); });
    };
    const uint64_t first = director().getTotalFrames();
    node_->runAction(Sequence::create(DelayTime::create(0.1f), mark("a"), DelayTime::create(0.05f), mark("b"),
                                      DelayTime::create(0.5f), mark("c"), mark("d")));
    runFrames(5, 0.2f);
    // With steps of 0.2 s, a (due at 0.1) and b (0.15) both fall into the first frame, and c
    // (0.65) into the fourth, which ends at 0.8 s. Nothing separates d from c, so it runs in the
    // same frame.
    const std::vector<std::pair<std::string, uint64_t>> expected = {
        {"a", first}, {"b", first}, {"c", first + 3}, {"d", first + 3}};
    EXPECT_EQ(calls, expected);
}

TEST_F(ActionTimingTest, DialogStyleDelayThenCallbackFiresAfterExactlyItsFrames) {
    // A removal 0.7 s after a close at 60 frames per second happens on the 42nd frame.
    int calledOnFrame = 0;
    // Declared outside the loop because the callback reads it by reference while the loop counts
    // it up.
    int frame = 0;
    node_->runAction(
        Sequence::create(DelayTime::create(0.7f), CallFunc::create([&] { calledOnFrame = frame; })));
    for (frame = 1; frame <= 60; ++frame) {
        director().mainLoop(1.f / 60.f);
    }
    EXPECT_EQ(calledOnFrame, 42);
}

// Without the carried overshoot every run would need two whole frames of 0.25 s for its 0.3 s, and
// the calls would come on frames 2, 4 and 6.
TEST_F(ActionTimingTest, RepeatOfASequenceCarriesOvershootAcrossRuns) {
    std::vector<int> callFrames;
    int frame = 0;
    node_->runAction(Repeat::create(
        Sequence::create(DelayTime::create(0.3f), CallFunc::create([&] { callFrames.push_back(frame); })),
        3));
    for (frame = 1; frame <= 6; ++frame) {
        director().mainLoop(0.25f);
    }
    // Calls are due at 0.3, 0.6 and 0.9 s: frames at 0.5, 0.75 and 1.0 s.
    EXPECT_EQ(callFrames, (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTimingTest, RepeatForeverDoesNotDriftOverManyFrames) {
    std::vector<int> callFrames;
    int frame = 0;
    node_->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { callFrames.push_back(frame); }))));
    node_->runAction(RepeatForever::create(RotateBy::create(0.75f, 90.f)));
    const int frames = 60 * 600;  // ten minutes
    for (frame = 1; frame <= frames; ++frame) {
        director().mainLoop(1.f / 60.f);
    }
    // One call every 0.5 s for 600 s.
    ASSERT_EQ(callFrames.size(), 1200u);
    for (size_t i = 0; i < callFrames.size(); ++i) {
        // 0.5 s is 30 frames, so the last call is due on frame 36000 exactly. A small error
        // repeated in each run would add up and move the later calls off their frames.
        ASSERT_EQ(callFrames[i], static_cast<int>(30 * (i + 1))) << "call " << i;
    }
    // 600 s is 800 whole turns of 0.75 s: the rotation sits at a whole number of quarter turns.
    EXPECT_NEAR(std::fmod(node_->getRotation(), 90.f), 0.f, 0.05f);
}

TEST_F(ActionTimingTest, SpawnRunsPartsTogetherEachEndingOnItsOwnTime) {
    node_->setOpacity(255);
    node_->runAction(Spawn::create(MoveTo::create(0.5f, Vec2(50.f, 0.f)),
                                   Sequence::create(DelayTime::create(0.2f), FadeOut::create(1.f))));
    runFrames(30, 1.f / 60.f);
    EXPECT_EQ(node_->getPosition(), Vec2(50.f, 0.f));
    // The fade starts at 0.2 s and is only 0.3 s into its 1 s here, so the node is still partly
    // visible.
    EXPECT_GT(node_->getOpacity(), 0);
    // The longest part sets the length: 0.2 + 1 s are 72 frames, of which 30 have run.
    EXPECT_EQ(framesUntilDone(1.f / 60.f), 42);
    EXPECT_EQ(node_->getOpacity(), 0);
}

TEST_F(ActionTimingTest, ReverseUndoesByActionsAndMirrorsEasing) {
    node_->setPosition(5.f, 5.f);
    // Kept in a variable because it is used twice, played as it is and asked for its reverse.
    RefPtr<Action> there =
        Sequence::create(MoveBy::create(0.2f, Vec2(10.f, -4.f)), RotateBy::create(0.2f, 45.f));
    node_->runAction(Sequence::create(there, there->reverse()));
    framesUntilDone(0.05f);
    EXPECT_NEAR(node_->getPosition().x, 5.f, 1e-5);
    EXPECT_NEAR(node_->getPosition().y, 5.f, 1e-5);
    EXPECT_NEAR(node_->getRotation(), 0.f, 1e-5);
    // A MoveTo knows its end but not where it will start from, so there is nothing to turn around.
    EXPECT_EQ(MoveTo::create(1.f, Vec2())->reverse(), nullptr);
    // A curve that starts slowly ends slowly when played backwards, so In must become Out.
    RefPtr<Action> eased = EaseIn::create(MoveBy::create(1.f, Vec2(1.f, 0.f)), 2.f)->reverse();
    ASSERT_NE(eased, nullptr);
    EXPECT_EQ(static_cast<ActionEase*>(eased.get())->getCurve(), EaseCurve::Out);
}

TEST_F(ActionTimingTest, InstantActionsShowHideAndRemoveSelfStopTheRest) {
    int after = 0;
    node_->runAction(Sequence::create(Hide::create(), DelayTime::create(0.1f), Show::create(),
                                      RemoveSelf::create(), CallFunc::create([&] { ++after; })));
    director().mainLoop(0.05f);
    EXPECT_FALSE(node_->isVisible());
    // The delay of 0.1 s ends in this frame, and the instant actions after it run at once: the
    // node is shown and then removed.
    director().mainLoop(0.05f);
    EXPECT_TRUE(node_->isVisible());
    // The fixture's own reference keeps the removed node alive for this check.
    EXPECT_EQ(node_->getParent(), nullptr);
    // Further frames show that the callback behind the removal is dropped, not merely late.
    runFrames(3, 0.05f);
    EXPECT_EQ(after, 0);
}

TEST_F(ActionTimingTest, ACallbackMayRemoveItsOwnNodeAndOthersSafely) {
    RefPtr<Node> other = Node::create();
    scene_->addChild(other);
    other->runAction(MoveBy::create(1.f, Vec2(1.f, 1.f)));
    // Raw pointers on purpose: a reference held by the test or the callback would keep the nodes
    // alive and hide the case under test.
    Node* otherRaw = other.get();
    Node* self = node_.get();
    other = nullptr;  // the scene now holds the only references
    node_ = nullptr;
    bool ran = false;
    self->runAction(Sequence::create(CallFunc::create([&ran, self, otherRaw] {
                                         // The callback removes both its own node, whose sequence
                                         // is being stepped at this moment, and one the manager
                                         // has yet to step.
                                         otherRaw->removeFromParent();
                                         self->removeFromParent();
                                         ran = true;
                                     }),
                                     MoveBy::create(1.f, Vec2(5.f, 5.f))));
    runFrames(3, 1.f / 60.f);
    EXPECT_TRUE(ran);
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
    // Neither the other node's move nor the rest of this sequence may stay behind in the manager.
    EXPECT_EQ(director().getActionManager().getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTimingTest, StopActionByTagAndCleanupStopActions) {
    RefPtr<Action> move = MoveBy::create(1.f, Vec2(100.f, 0.f));
    move->setTag(7);
    node_->runAction(move);
    node_->runAction(RotateBy::create(1.f, 90.f));
    EXPECT_EQ(node_->getActionByTag(7), move.get());
    EXPECT_EQ(node_->getNumberOfRunningActions(), 2u);
    director().mainLoop(0.5f);
    node_->stopActionByTag(7);
    EXPECT_EQ(node_->getActionByTag(7), nullptr);
    director().mainLoop(0.25f);
    // The move was stopped half way and keeps its 50, while the rotation went on to three quarters
    // of 90 degrees.
    EXPECT_FLOAT_EQ(node_->getPosition().x, 50.f);
    EXPECT_FLOAT_EQ(node_->getRotation(), 67.5f);
    // Removal with cleanup also stops the rotation that is still running.
    node_->removeFromParent(true);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTimingTest, AnActionStartedFromACallbackStartsMovingOnTheNextFrame) {
    RefPtr<Node> other = Node::create();
    scene_->addChild(other);
    node_->runAction(CallFunc::create([&] { other->runAction(MoveBy::create(1.f, Vec2(60.f, 0.f))); }));
    // `other` comes after `node_` in the manager's list: the move started on it from this frame's
    // call-back must still wait for the next frame.
    other->runAction(DelayTime::create(10.f));
    director().mainLoop(0.5f);
    // The move was started during this frame and must not receive its 0.5 s.
    EXPECT_EQ(other->getPosition().x, 0.f);
    director().mainLoop(0.5f);
    // The next 0.5 s are its first: half of 60.
    EXPECT_FLOAT_EQ(other->getPosition().x, 30.f);
}

// The parameter is the exponent for In, Out and InOut and the period for ElasticOut. The other
// curves pass 0 here.
struct EaseCase {
    EaseCurve curve;
    float parameter;
    float t;
    float expected;
};

TEST(EaseCurveTest, ValuesAtKnownPoints) {
    // In raises t to the exponent, 0.5 squared being 0.25, and Out takes the root, so 0.25 gives
    // 0.5. The back and elastic curves may leave the range 0 to 1.
    const EaseCase cases[] = {
        {EaseCurve::In, 2.f, 0.5f, 0.25f},
        {EaseCurve::In, 3.f, 0.5f, 0.125f},
        {EaseCurve::Out, 2.f, 0.25f, 0.5f},
        {EaseCurve::InOut, 2.f, 0.25f, 0.125f},
        {EaseCurve::InOut, 2.f, 0.75f, 0.875f},
        {EaseCurve::SineIn, 0.f, 0.5f, 0.29289322f},
        {EaseCurve::SineOut, 0.f, 0.5f, 0.70710678f},
        {EaseCurve::SineInOut, 0.f, 0.25f, 0.14644661f},
        {EaseCurve::ExponentialOut, 0.f, 0.5f, 0.96875f},
        {EaseCurve::ExponentialIn, 0.f, 0.5f, 0.03125f},
        {EaseCurve::BackIn, 0.f, 0.5f, -0.0876975f},
        {EaseCurve::BackOut, 0.f, 0.5f, 1.0876975f},
        {EaseCurve::ElasticOut, 0.3f, 0.5f, 1.015625f},
        {EaseCurve::ElasticOut, 0.3f, 0.25f, 0.91161165f},
        {EaseCurve::BounceOut, 0.f, 0.5f, 0.765625f},
    };
    for (const EaseCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "curve " << static_cast<int>(c.curve) << " t " << c.t);
        EXPECT_NEAR(ActionEase::apply(c.curve, c.parameter, c.t), c.expected, 1e-5);
    }
    // Walks the curves by number and counts on BounceOut being the last; one added after it would
    // not be covered. The ends must be exactly 0 and 1, or an eased action would miss its target.
    for (int curve = 0; curve <= static_cast<int>(EaseCurve::BounceOut); ++curve) {
        EXPECT_EQ(ActionEase::apply(static_cast<EaseCurve>(curve), 2.f, 0.f), 0.f);
        EXPECT_EQ(ActionEase::apply(static_cast<EaseCurve>(curve), 2.f, 1.f), 1.f);
    }
}

TEST_F(ActionTimingTest, EaseInAppliesItsCurveToTheInnerAction) {
    node_->runAction(EaseIn::create(MoveTo::create(1.f, Vec2(100.f, 0.f)), 3.f));
    runFrames(30, 1.f / 60.f);
    // Half the time cubed is 0.125 of the way.
    EXPECT_NEAR(node_->getPosition().x, 12.5f, 1e-3);
}

// An invalid part makes the whole composite null: no parts, a null part, nothing to repeat or to
// ease. An endless action is refused inside a sequence, since the sequence could never finish.
TEST(ActionCreateTest, InvalidCompositesAreNull) {
    EXPECT_EQ(Sequence::create(std::vector<RefPtr<Action>>{}), nullptr);
    EXPECT_EQ(Sequence::create(std::vector<RefPtr<Action>>{nullptr}), nullptr);
    EXPECT_EQ(Sequence::create(RepeatForever::create(DelayTime::create(1.f))), nullptr);
    EXPECT_EQ(Spawn::create(std::vector<RefPtr<Action>>{}), nullptr);
    EXPECT_EQ(Repeat::create(nullptr, 2), nullptr);
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
    EXPECT_EQ(EaseOut::create(nullptr, 2.f), nullptr);
    EXPECT_FLOAT_EQ(Sequence::create(DelayTime::create(0.25f), MoveBy::create(0.5f, Vec2()))->getDuration(),
                    0.75f);
}

}  // namespace
