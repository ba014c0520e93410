/*
 * Gives UI tests a running scene and simulated touches. Each test starts from a reset director,
 * drives it frame by frame with a time step of its own choosing, and feeds touches straight into
 * the event dispatcher. A derived fixture has to call this SetUp before its own work, because the
 * scene does not exist until then.
 */
#pragma once

#include <gtest/gtest.h>

#include "engine/events/EventDispatcher.h"
#include "engine/gfx/LabelTTF.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace engine::test {

inline constexpr const char* kUiFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

/// A running scene on a fresh director (null renderer), with touch helpers.
class UiTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Director::resetInstance();
        Director::getInstance()->setFrameSize(Size(720.f, 1280.f));
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        frame();
    }
    void TearDown() override {
        // The fixture drops its own reference to the scene before the director is reset, and the
        // label caches go last.
        scene = nullptr;
        Director::resetInstance();
        LabelTTF::purgeCaches();
    }
    void frame(float dt = 1.f / 60.f) { Director::getInstance()->mainLoop(dt); }
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            frame();
        }
    }
    EventDispatcher& events() { return Director::getInstance()->getEventDispatcher(); }
    void touchDown(Vec2 p, int id = 1) { events().dispatchTouch(EventTouch::EventCode::BEGAN, id, p); }
    void touchMove(Vec2 p, int id = 1) { events().dispatchTouch(EventTouch::EventCode::MOVED, id, p); }
    void touchUp(Vec2 p, int id = 1) { events().dispatchTouch(EventTouch::EventCode::ENDED, id, p); }
    void tap(Vec2 p) {
        touchDown(p);
        touchUp(p);
    }
    /// A drag in `steps` moves, one frame apart.
    void drag(Vec2 from, Vec2 to, int steps = 5) {
        touchDown(from);
        for (int i = 1; i <= steps; ++i) {
            // With five steps from y 200 to 300 the moves are at 220, 240, 260, 280 and 300, so
            // the last one already reaches the end point.
            touchMove(from + (to - from) * (float(i) / float(steps)));
            frame();
        }
        touchUp(to);
    }

    RefPtr<Scene> scene;
};

}  // namespace engine::test
