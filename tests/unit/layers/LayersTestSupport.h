#pragma once

#include <string>

#include "engine/scene/Scene.h"
#include "tests/unit/data/DataTestEnvironment.h"

/// A layer test: a fresh game profile (DataTest), a fresh director with the null renderer and a window of
/// `windowSize()`, a running scene to add layers to, and sheet frames of known sizes for every picture the
/// layers load (so sizes and scales are exact without the built art).
class LayersTest : public DataTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    /// Sets the window (frame and design size) that layers created afterwards lay themselves out for; the
    /// fixture starts at 720 x 1280.
    static void setWindow(float w, float h);
    /// Owns and equips boat / location `id` in the profile (the rows must exist in the content fixture).
    void ownAndEquipBoat(int id);
    void ownAndEquipLocation(int id);

    /// Adds a blank frame `name` of w x h pixels to the sprite-frame cache.
    static void addFrame(const std::string& name, int w, int h);
    /// Runs `frames` frames of `dt` seconds through the director (timers, per-frame updates, actions).
    static void step(float dt, int frames = 1);
    /// Sends a touch phase at scene point (x, y) through the event dispatcher.
    static void touch(int phase, float x, float y, int id = 1);

    engine::RefPtr<engine::Scene> scene_;
};
