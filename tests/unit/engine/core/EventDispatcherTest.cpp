/*
 * Feeds the event dispatcher made-up touches, keys, acceleration samples and custom events, and
 * checks which listeners hear them and in what order. In most tests the handlers append short
 * strings to a shared log that is compared as a whole, so a missing, extra or misplaced call fails
 * the test. A listener tied to a node takes its turn from where that node is drawn, while a
 * fixed-priority listener takes it from its number. The phases of one touch share an id, and what
 * a handler returns when the touch begins decides whether it hears the later ones.
 */
#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerAcceleration.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/Layer.h"

using namespace engine;
using Code = EventTouch::EventCode;
using Key = EventKeyboard::KeyCode;

namespace {

// The handlers made here capture `this` to reach the log, so they may fire only while the fixture
// is alive.
class EventDispatcherTest : public coretest::CoreTest {
  protected:
    // The scene has to be running before a test adds layers to it, because listeners of nodes that
    // are not on the stage get no events.
    void SetUp() override {
        CoreTest::SetUp();
        scene_ = startScene();
    }

    EventDispatcher& dispatcher() { return director().getEventDispatcher(); }

    /// A layer at `z` in `parent` whose touch listener logs "<name> <phase>" and claims when `claims`.
    RefPtr<EventListenerTouchOneByOne> addTouchLayer(Node* parent, const std::string& name, int z,
                                                     bool claims, bool swallows) {
        RefPtr<Layer> layer = Layer::create();
        parent->addChild(layer, z, name);
        RefPtr<EventListenerTouchOneByOne> listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallows);
        // The return value is the claim. With true the listener goes on to hear moved and ended;
        // with false "began" is its last entry for that touch. `name` and `claims` are captured by
        // value because the handler outlives this call.
        listener->onTouchBegan = [this, name, claims](Touch*, Event*) {
            log_.push_back(name + " began");
            return claims;
        };
        listener->onTouchMoved = [this, name](Touch*, Event*) { log_.push_back(name + " moved"); };
        listener->onTouchEnded = [this, name](Touch*, Event*) { log_.push_back(name + " ended"); };
        listener->onTouchCancelled = [this, name](Touch*, Event*) { log_.push_back(name + " cancelled"); };
        // The layer's place in the tree becomes the listener's priority. The local reference to
        // the layer ends with this method, so from then on the parent keeps it alive.
        dispatcher().addEventListenerWithSceneGraphPriority(listener, layer.get());
        return listener;
    }

    // Plays one whole touch under id 0. It finishes with ENDED, so the id is free again and a test
    // can tap as often as it likes.
    void tap(Vec2 at = Vec2(10.f, 10.f)) {
        dispatcher().dispatchTouch(Code::BEGAN, 0, at);
        dispatcher().dispatchTouch(Code::MOVED, 0, at + Vec2(1.f, 1.f));
        dispatcher().dispatchTouch(Code::ENDED, 0, at + Vec2(1.f, 1.f));
    }

    RefPtr<Scene> scene_;
    std::vector<std::string> log_;
};

TEST_F(EventDispatcherTest, TouchesGoTopMostFirstAndASwallowingClaimStopsLowerLayers) {
    struct Case {
        const char* name;
        bool middleClaims, middleSwallows;
        std::vector<std::string> expected;
    };
    // The top layer swallows but does not claim, so it logs only its beginning and the touch
    // passes on: swallowing counts only together with a claim. The last row shows the same for the
    // middle layer. In the second row both claiming layers hear each later phase, the upper one
    // first.
    const std::vector<Case> cases = {
        {"claimed and swallowed", true, true, {"top began", "middle began", "middle moved", "middle ended"}},
        {"claimed, not swallowed",
         true,
         false,
         {"top began", "middle began", "bottom began", "middle moved", "bottom moved", "middle ended",
          "bottom ended"}},
        {"not claimed",
         false,
         true,
         {"top began", "middle began", "bottom began", "bottom moved", "bottom ended"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The layers of the previous case must go first, or their listeners would log into this
        // case as well.
        scene_->removeAllChildren();
        log_.clear();
        // Added out of order: z-order, not arrival, decides which layer is on top.
        addTouchLayer(scene_.get(), "middle", 5, c.middleClaims, c.middleSwallows);
        // The bottom layer claims in each case, so its silence in the first row can only come from
        // the middle layer swallowing the touch.
        addTouchLayer(scene_.get(), "bottom", 0, true, false);
        addTouchLayer(scene_.get(), "top", 10, false, true);
        tap();
        EXPECT_EQ(log_, c.expected);
    }
}

// Touches run against the drawing order. The tree draws "under", then the parent, then its child
// at z 0, then "sibling-above", and the log holds the same four backwards. Each handler returns
// false, so no claim cuts the round short.
TEST_F(EventDispatcherTest, DrawOrderInsideTheTreeDecidesPriority) {
    RefPtr<Layer> parent = Layer::create();
    scene_->addChild(parent, 1);
    addTouchLayer(scene_.get(), "sibling-above", 2, false, false);
    // Mind the names: the layer logged as "parent" is a child of the local `parent`, whose own
    // listener logs "parent-own".
    addTouchLayer(parent.get(), "parent", 0, false, false);  // a child layer at z 0 draws above its parent
    addTouchLayer(parent.get(), "under", -1, false, false);  // z below 0 draws below the parent
    RefPtr<EventListenerTouchOneByOne> parentOwn = EventListenerTouchOneByOne::create();
    parentOwn->onTouchBegan = [this](Touch*, Event*) {
        log_.push_back("parent-own began");
        return false;
    };
    dispatcher().addEventListenerWithSceneGraphPriority(parentOwn, parent.get());
    // The two fixed listeners are added last, so only their numbers can explain their places in
    // the log: -5 comes ahead of all the scene-graph listeners and 3 after them.
    RefPtr<EventListenerTouchOneByOne> early = EventListenerTouchOneByOne::create();
    early->onTouchBegan = [this](Touch*, Event*) {
        log_.push_back("fixed -5");
        return false;
    };
    dispatcher().addEventListenerWithFixedPriority(early, -5);
    RefPtr<EventListenerTouchOneByOne> late = EventListenerTouchOneByOne::create();
    late->onTouchBegan = [this](Touch*, Event*) {
        log_.push_back("fixed 3");
        return false;
    };
    dispatcher().addEventListenerWithFixedPriority(late, 3);
    dispatcher().dispatchTouch(Code::BEGAN, 0, Vec2());
    EXPECT_EQ(log_, (std::vector<std::string>{"fixed -5", "sibling-above began", "parent began",
                                              "parent-own began", "under began", "fixed 3"}));
}

// Blocks the listener in one way at a time and lifts each block before the next, so a count that
// stays put has a single cause.
TEST_F(EventDispatcherTest, ListenersOfNodesNotRunningPausedOrDisabledGetNothing) {
    RefPtr<Layer> offStage = Layer::create();
    RefPtr<EventListenerTouchOneByOne> listener = EventListenerTouchOneByOne::create();
    int began = 0;
    // Counts the call and claims the touch in one expression, since the count is above zero after
    // each increment.
    listener->onTouchBegan = [&](Touch*, Event*) { return ++began > 0; };
    // Registering is allowed while the layer has no parent. The listener simply stays silent until
    // the layer enters the running scene.
    dispatcher().addEventListenerWithSceneGraphPriority(listener, offStage.get());
    tap();
    EXPECT_EQ(began, 0);  // not on the stage
    scene_->addChild(offStage);
    tap();
    EXPECT_EQ(began, 1);
    offStage->pause();
    tap();
    EXPECT_EQ(began, 1);
    offStage->resume();
    listener->setEnabled(false);
    tap();
    EXPECT_EQ(began, 1);
    listener->setEnabled(true);
    dispatcher().setEnabled(false);
    tap();
    EXPECT_EQ(began, 1);
    dispatcher().setEnabled(true);
    // The local reference keeps the layer alive, and with false the registration survives the
    // removal: adding the layer back is enough to bring the count to 2.
    offStage->removeFromParent(false);
    tap();
    EXPECT_EQ(began, 1);
    scene_->addChild(offStage);
    tap();
    EXPECT_EQ(began, 2);
}

// The top handler changes the set of listeners while a touch is being handed round: it removes one
// that is still waiting, adds another and takes its own layer off the scene.
TEST_F(EventDispatcherTest, AddingAndRemovingListenersInsideAHandlerIsSafe) {
    RefPtr<EventListenerTouchOneByOne> lower = addTouchLayer(scene_.get(), "lower", 0, false, false);
    RefPtr<Layer> topLayer = Layer::create();
    scene_->addChild(topLayer, 1);
    RefPtr<EventListenerTouchOneByOne> top = EventListenerTouchOneByOne::create();
    // A raw pointer on purpose. `topLayer` is null by the time the handler runs, and a counted
    // copy in the closure would keep the layer alive, which would defeat the test.
    Layer* topRaw = topLayer.get();
    top->onTouchBegan = [&, topRaw](Touch*, Event*) {
        log_.push_back("top began");
        dispatcher().removeEventListener(lower.get());
        addTouchLayer(scene_.get(), "added", 2, false, false);
        // The top layer closes itself from its own handler, like a dialog's button.
        topRaw->removeFromParent();
        return true;
    };
    dispatcher().addEventListenerWithSceneGraphPriority(top, topLayer.get());
    topLayer = nullptr;  // the scene holds the only reference
    // Only "top began" is logged: the lower listener was removed before its turn, and the one
    // added during the round has to wait for the next touch. ENDED then arrives for a touch whose
    // claiming layer has already left the scene.
    dispatcher().dispatchTouch(Code::BEGAN, 0, Vec2());
    dispatcher().dispatchTouch(Code::ENDED, 0, Vec2());
    EXPECT_EQ(log_, (std::vector<std::string>{"top began"}));
    log_.clear();
    // A new id starts a new touch, which finds just the added layer.
    dispatcher().dispatchTouch(Code::BEGAN, 1, Vec2());
    EXPECT_EQ(log_, (std::vector<std::string>{"added began"}));
}

TEST_F(EventDispatcherTest, KeyboardStopPropagationKeepsTheKeyFromLowerListeners) {
    RefPtr<Layer> game = Layer::create(), dialog = Layer::create();
    scene_->addChild(game, 0);
    scene_->addChild(dialog, 10);
    // The local reference to the listener ends with each call, so the dispatcher's registration
    // has to keep it alive. Only the release handler is set.
    auto listen = [&](Node* node, const std::string& name, bool stopsBack) {
        RefPtr<EventListenerKeyboard> listener = EventListenerKeyboard::create();
        listener->onKeyReleased = [this, name, stopsBack](Key key, Event* event) {
            log_.push_back(name + " " + std::to_string(static_cast<int>(key)));
            // Escape has the same number as Back, so the Escape sent below also takes this branch.
            if (stopsBack && key == Key::KEY_BACK) {
                event->stopPropagation();
            }
        };
        dispatcher().addEventListenerWithSceneGraphPriority(listener, node);
    };
    listen(game.get(), "game", false);
    listen(dialog.get(), "dialog", true);
    // The second argument is false for a release. Escape is logged as 6 by the dialog, which stops
    // it there; the centre key, 163, is not stopped and goes on to the game.
    dispatcher().dispatchKey(Key::KEY_ESCAPE, false);
    dispatcher().dispatchKey(Key::KEY_DPAD_CENTER, false);
    dispatcher().dispatchKey(Key::KEY_DPAD_CENTER, true);  // no press handler: nobody logs
    EXPECT_EQ(log_, (std::vector<std::string>{"dialog 6", "dialog 163", "game 163"}));
}

TEST(KeyCodeTest, TheGameReliesOnTheseNumbers) {
    // Back and Escape share the number 6, so a handler cannot tell them apart. Renumbering the
    // enum fails here before it upsets code that stores or compares the plain numbers.
    const std::pair<Key, int> codes[] = {
        {Key::KEY_BACK, 6},         {Key::KEY_ESCAPE, 6},        {Key::KEY_LEFT_ARROW, 26},
        {Key::KEY_RIGHT_ARROW, 27}, {Key::KEY_UP_ARROW, 28},     {Key::KEY_DOWN_ARROW, 29},
        {Key::KEY_DPAD_LEFT, 159},  {Key::KEY_DPAD_RIGHT, 160},  {Key::KEY_DPAD_UP, 161},
        {Key::KEY_DPAD_DOWN, 162},  {Key::KEY_DPAD_CENTER, 163}, {Key::KEY_ENTER, 164},
        {Key::KEY_A, 124},          {Key::KEY_D, 127},           {Key::KEY_S, 142},
        {Key::KEY_W, 146},          {Key::KEY_Z, 149},
    };
    for (const auto& [key, value] : codes) {
        EXPECT_EQ(static_cast<int>(key), value);
    }
}

TEST_F(EventDispatcherTest, AccelerationAndCustomEventsReachTheirListeners) {
    RefPtr<Layer> rod = Layer::create();
    scene_->addChild(rod);
    Acceleration received;
    int samples = 0;
    // This handler and the custom one below write into locals of the test, so no event may reach
    // them after it returns.
    dispatcher().addEventListenerWithSceneGraphPriority(
        EventListenerAcceleration::create([&](Acceleration* a, Event*) {
            received = *a;
            ++samples;
        }),
        rod.get());
    dispatcher().dispatchAcceleration(Acceleration{0.1, -0.55, -0.835, 12.5});
    EXPECT_EQ(samples, 1);
    EXPECT_DOUBLE_EQ(received.y, -0.55);
    EXPECT_DOUBLE_EQ(received.timestamp, 12.5);

    int value = 0;
    // The payload travels as an untyped pointer, so sender and handler must agree on its type,
    // here int.
    dispatcher().addCustomEventListener(
        "purse_changed", [&](EventCustom* e) { value = *static_cast<int*>(e->getUserData()); });
    int payload = 42;
    // Carries the same payload under another name, so a value still at 0 proves that listeners are
    // matched by name.
    dispatcher().dispatchCustomEvent("other", &payload);
    EXPECT_EQ(value, 0);
    dispatcher().dispatchCustomEvent("purse_changed", &payload);
    EXPECT_EQ(value, 42);
    dispatcher().removeCustomEventListeners("purse_changed");
    // With a new payload a listener that was still registered would show up as 7 instead of 42.
    payload = 7;
    dispatcher().dispatchCustomEvent("purse_changed", &payload);
    EXPECT_EQ(value, 42);
}

TEST_F(EventDispatcherTest, ADestroyedNodeTakesItsListenersWithIt) {
    {
        // The inner block ends the last local reference, so the layer and its child are gone
        // before the count is taken again.
        RefPtr<Layer> layer = Layer::create();
        scene_->addChild(layer);
        addTouchLayer(layer.get(), "child", 0, true, true);
        RefPtr<EventListenerKeyboard> keys = EventListenerKeyboard::create();
        keys->onKeyPressed = [](Key, Event*) {};
        dispatcher().addEventListenerWithSceneGraphPriority(keys, layer.get());
        // One is the child layer's touch listener, the other the keyboard listener on the layer
        // itself.
        EXPECT_EQ(dispatcher().getListenerCount(), 2u);
        // The child claims touch 3 and is destroyed while it is still down. The ENDED sent after
        // the block must reach nobody, so "child ended" may not appear.
        dispatcher().dispatchTouch(Code::BEGAN, 3, Vec2());
        layer->removeFromParent();
    }
    EXPECT_EQ(dispatcher().getListenerCount(), 0u);
    dispatcher().dispatchTouch(Code::ENDED, 3, Vec2());
    EXPECT_EQ(log_, (std::vector<std::string>{"child began"}));
}

TEST_F(EventDispatcherTest, TouchesKeepTheirStartAndLastLocation) {
    RefPtr<Layer> layer = Layer::create();
    scene_->addChild(layer);
    RefPtr<EventListenerTouchOneByOne> listener = EventListenerTouchOneByOne::create();
    // Two moves are needed to tell the three values apart. After the first, the previous location
    // would still equal the start, (1, 2); after the second it is (3, 4).
    Vec2 start, previous, location;
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    listener->onTouchMoved = [&](Touch* t, Event*) {
        start = t->getStartLocation();
        previous = t->getPreviousLocation();
        location = t->getLocation();
    };
    dispatcher().addEventListenerWithSceneGraphPriority(listener, layer.get());
    dispatcher().dispatchTouch(Code::BEGAN, 0, Vec2(1.f, 2.f));
    dispatcher().dispatchTouch(Code::MOVED, 0, Vec2(3.f, 4.f));
    dispatcher().dispatchTouch(Code::MOVED, 0, Vec2(6.f, 8.f));
    EXPECT_EQ(start, Vec2(1.f, 2.f));
    EXPECT_EQ(previous, Vec2(3.f, 4.f));
    EXPECT_EQ(location, Vec2(6.f, 8.f));
    // Cancelling ends the touch, so the move that follows has no claiming listener left and
    // `location` keeps its value.
    dispatcher().cancelAllTouches();
    dispatcher().dispatchTouch(Code::MOVED, 0, Vec2(9.f, 9.f));
    EXPECT_EQ(location, Vec2(6.f, 8.f));  // the touch is over
}

}  // namespace
