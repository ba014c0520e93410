/*
 * Sends touches, keys and accelerometer samples through the director's dispatcher and checks which
 * layers receive them. The test layer registers all three listeners in init and records what
 * arrives in public fields; two flags let a test decide whether it claims a touch or stops a key.
 * Layers are added to a running scene, with a z-order where it matters who is asked first. Touch
 * listeners start switched off and must be enabled, while keys and acceleration are delivered from
 * the start.
 */
#include <gtest/gtest.h>

#include "engine/events/EventAcceleration.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/EventTouch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "game/input/AccelerationInterface.h"
#include "game/input/KeyboardInterface.h"
#include "game/input/TouchInterfaceOneByOne.h"

namespace {

// A layer that takes its input through the three adapters, as the game's layers do.
class InputLayer : public engine::Layer,
                   public TouchInterfaceOneByOne,
                   public KeyboardInterface,
                   public AccelerationInterface {
  public:
    static engine::RefPtr<InputLayer> create() { return engine::createWithInit<InputLayer>(); }
    // The callbacks capture `this`, so they must leave the dispatcher before the layer's memory
    // goes. A listener may already have been removed by hand, so each removal has to cope with
    // finding none.
    ~InputLayer() override {
        removeTouchFromEventDispatcher(this);
        removeKeyboardFromEventDispatcher(this);
        removeAccelerationFromEventDispatcher(this);
    }
    bool init() override {
        if (!engine::Layer::init()) {
            return false;
        }
        // The return value decides who owns the touch: a layer that returns false gets neither the
        // moves nor the end of that touch.
        setTouchBegan([this](engine::Touch*, engine::Event*) {
            ++began;
            return claim;
        });
        setTouchMoved([this](engine::Touch*, engine::Event*) { ++moved; });
        setTouchEnded([this](engine::Touch*, engine::Event*) { ++ended; });
        // Listens to releases only, which is why the tests dispatch keys with `false` for pressed.
        setKeyReleased([this](engine::EventKeyboard::KeyCode code, engine::Event* event) {
            lastKey = static_cast<int>(code);
            if (stopKeys) {
                event->stopPropagation();
            }
        });
        // The acceleration listener must be created before it is added; adding without one does
        // nothing.
        createAccelerationListener([this](engine::Acceleration* a, engine::Event*) { lastY = a->y; });
        addTouchToEventDispatcher(this);
        addKeyboardToEventDispatcher(this);
        addAccelerationToEventDispatcher(this);
        return true;
    }
    bool claim = true;
    bool stopKeys = false;
    int began = 0;
    int moved = 0;
    int ended = 0;
    // -1 means that no key has arrived yet.
    int lastKey = -1;
    double lastY = 0.0;
};

class InputAdaptersTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scene_ = engine::Scene::create();
        director()->runWithScene(scene_);
        // One frame is run so that the scene is in place before a test adds layers to it.
        director()->mainLoop(1.0f / 60.0f);
    }
    // Drops the director together with its dispatcher, so no listeners are left for the next test.
    void TearDown() override { engine::Director::resetInstance(); }
    static engine::Director* director() { return engine::Director::getInstance(); }
    static engine::EventDispatcher& events() { return director()->getEventDispatcher(); }
    // One complete touch with id 1, so a listening layer that claims it counts exactly one began,
    // one moved and one ended.
    static void tap() {
        events().dispatchTouch(engine::EventTouch::EventCode::BEGAN, 1, engine::Vec2(10, 10));
        events().dispatchTouch(engine::EventTouch::EventCode::MOVED, 1, engine::Vec2(12, 10));
        events().dispatchTouch(engine::EventTouch::EventCode::ENDED, 1, engine::Vec2(12, 10));
    }
    engine::RefPtr<engine::Scene> scene_;
};

TEST_F(InputAdaptersTest, AnAttachedTouchListenerDeliversNothingUntilEnabled) {
    engine::RefPtr<InputLayer> layer = InputLayer::create();
    scene_->addChild(layer);
    tap();
    EXPECT_EQ(layer->began, 0);
    EXPECT_FALSE(layer->isTouchListenerEnabled());
    layer->setTouchListenerEnabled(true);
    tap();
    EXPECT_EQ(layer->began, 1);
    EXPECT_EQ(layer->moved, 1);
    EXPECT_EQ(layer->ended, 1);
    // Switching off keeps the listener attached but silent, so the count stays at 1 after the next
    // tap.
    layer->setTouchListenerEnabled(false);
    tap();
    EXPECT_EQ(layer->began, 1);
}

TEST_F(InputAdaptersTest, AClaimedTouchIsSwallowedAndAnUnclaimedOneGoesOn) {
    engine::RefPtr<InputLayer> below = InputLayer::create();
    engine::RefPtr<InputLayer> above = InputLayer::create();
    scene_->addChild(below, 0);
    scene_->addChild(above, 1);
    below->setTouchListenerEnabled(true);
    above->setTouchListenerEnabled(true);
    tap();
    // The layer with the higher z-order is asked first, and its claim keeps the touch from the one
    // below.
    EXPECT_EQ(above->began, 1);
    EXPECT_EQ(below->began, 0);
    above->claim = false;
    tap();
    // The upper layer is still asked, so `began` rises to 2, but having declined it sees no end
    // and `ended` stays at 1. The lower layer now gets its first touch.
    EXPECT_EQ(above->began, 2);
    EXPECT_EQ(above->ended, 1);
    EXPECT_EQ(below->began, 1);
}

TEST_F(InputAdaptersTest, KeysArriveEnabledAndAHandledKeyStopsThere) {
    engine::RefPtr<InputLayer> below = InputLayer::create();
    engine::RefPtr<InputLayer> above = InputLayer::create();
    scene_->addChild(below, 0);
    scene_->addChild(above, 1);
    EXPECT_TRUE(above->isKeyboardListenerEnabled());
    events().dispatchKey(engine::EventKeyboard::KeyCode::KEY_BACK, false);
    // KEY_BACK has the value 6. Nobody stops the event yet, so both layers see it.
    EXPECT_EQ(above->lastKey, 6);
    EXPECT_EQ(below->lastKey, 6);
    above->stopKeys = true;
    // Put back to -1 so that an unchanged value proves the next key never got here.
    below->lastKey = -1;
    events().dispatchKey(engine::EventKeyboard::KeyCode::KEY_ENTER, false);
    EXPECT_EQ(above->lastKey, static_cast<int>(engine::EventKeyboard::KeyCode::KEY_ENTER));
    EXPECT_EQ(below->lastKey, -1);
    // `stopKeys` is still set on the upper layer, but a disabled listener is passed over and
    // cannot stop the key.
    above->setKeyboardListenerEnabled(false);
    events().dispatchKey(engine::EventKeyboard::KeyCode::KEY_BACK, false);
    EXPECT_EQ(below->lastKey, 6);
}

TEST_F(InputAdaptersTest, TheAccelerometerListenerMustBeMadeAgainAfterRemoval) {
    engine::RefPtr<InputLayer> layer = InputLayer::create();
    scene_->addChild(layer);
    engine::Acceleration sample;
    sample.y = 1.7;
    events().dispatchAcceleration(sample);
    EXPECT_DOUBLE_EQ(layer->lastY, 1.7);
    // Removal discards the listener itself rather than only detaching it, so neither enabling nor
    // adding brings it back; `lastY` stays at 1.7 through both attempts below.
    layer->removeAccelerationFromEventDispatcher(layer.get());
    EXPECT_FALSE(layer->hasAccelerationListener());
    EXPECT_FALSE(layer->isAccelerationListenerEnabled());
    layer->setAccelerationListenerEnabled(true);  // nothing to switch
    sample.y = -0.9;
    events().dispatchAcceleration(sample);
    EXPECT_DOUBLE_EQ(layer->lastY, 1.7);
    layer->addAccelerationToEventDispatcher(layer.get());  // nothing to attach
    events().dispatchAcceleration(sample);
    EXPECT_DOUBLE_EQ(layer->lastY, 1.7);
    // The new callback doubles the value, so -0.9 arrives as -1.8. The callback from init would
    // have given -0.9, which tells the two apart.
    layer->createAccelerationListener(
        [&](engine::Acceleration* a, engine::Event*) { layer->lastY = 2 * a->y; });
    layer->addAccelerationToEventDispatcher(layer.get());
    events().dispatchAcceleration(sample);
    EXPECT_DOUBLE_EQ(layer->lastY, -1.8);
}

TEST_F(InputAdaptersTest, AdaptersDestroyedWithOrWithoutListenersAreSafe) {
    {
        // This adapter never had a listener: the query must answer false, and its destructor runs
        // at the end of the block with nothing to remove.
        AccelerationInterface never;
        EXPECT_FALSE(never.isAccelerationListenerEnabled());
    }
    // Taken before the layer exists, as the level the count must return to.
    const size_t listenersBefore = events().getListenerCount();
    {
        engine::RefPtr<InputLayer> layer = InputLayer::create();
        scene_->addChild(layer);
        layer->setTouchListenerEnabled(true);
        // Acceleration is removed by hand while the touch and key listeners are left to the
        // destructor, so it meets both cases at once.
        layer->removeAccelerationFromEventDispatcher(layer.get());
        // The scene gives up its reference here and `layer` gives up the last one at the end of
        // the block, which destroys the layer.
        scene_->removeChild(layer.get());
    }
    // The listeners of the destroyed layer are gone: input reaches nobody and nothing breaks.
    tap();
    events().dispatchKey(engine::EventKeyboard::KeyCode::KEY_BACK, false);
    events().dispatchAcceleration(engine::Acceleration{});
    EXPECT_EQ(events().getListenerCount(), listenersBefore);
}

}  // namespace
