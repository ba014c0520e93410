#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/math/Vec2.h"
#include "game/data/DataModel.h"
#include "game/fishing/SceneFishing.h"
#include "host/common/NullHost.h"

/// A host that remembers the achievements unlocked and the restore requests.
class RecordingHost : public host::NullHost {
  public:
    void unlockAchievement(int achievement) override { achievements.push_back(achievement); }
    void tryToRestore() override { ++restoreRequests; }
    std::vector<int> achievements;
    int restoreRequests = 0;
};

/// One entry of the trace the scene reports through the game's event hooks.
struct SceneEvent {
    std::string type;  ///< "state", "dialog", "catch", "lost", "warning"
    /// State name; dialog class ("+" shown, "-" closed); warning text; "fish:silver:experience:stars" of a
    /// catch; "fish:what broke" of a loss.
    std::string value;
    int frame = 0;
};

/// Every test runs in a fresh temporary writable folder over the built resources (720x1280, the BIG art),
/// with the English texts, a fixed random seed, the headless director and a recording host. Tests that
/// need the built resources are skipped when they are missing.
class SceneTest : public ::testing::Test {
  protected:
    static constexpr float kDt = 1.0f / 60.0f;

    void SetUp() override;
    void TearDown() override;

    /// Creates and opens the game data (a first start: the host has nothing to restore).
    DataModel* openData();
    /// Creates the fishing scene and runs it (after openData).
    SceneFishing* startScene();
    /// Runs `frames` frames of kDt.
    void step(int frames = 1);
    /// Runs frames until the scene is in `state` (true) or `seconds` have passed (false).
    bool runUntil(stateFishing state, float seconds);
    /// Runs frames for `seconds`.
    void runFor(float seconds);

    // Input as a player gives it (window points, origin lower left).
    void touch(engine::Vec2 point);
    void touchDown(engine::Vec2 point);
    void touchMove(engine::Vec2 point);
    void touchUp(engine::Vec2 point);
    /// The upward flick that casts.
    void flick();
    /// The sharp pull toward the player that strikes: falling samples ending below -0.8 g.
    void jerk();
    /// Back pressed and released.
    void back();

    /// The states entered so far, in order (their ST_ names).
    std::vector<std::string> states() const;
    /// The trace entries of `type`.
    std::vector<SceneEvent> events(const std::string& type) const;
    /// True when a logged line contains `part`.
    bool logged(const std::string& part) const;

    /// Draws the scene offscreen with the current renderer (GL) at `width` x `height` into the PNG `file`
    /// and checks the picture's size.
    void shootScene(const std::filesystem::path& file, int width, int height);

    /// Builds the world again from scratch in the same temporary folder (a second run of the game).
    void restartWorld();

    std::string root_;
    std::string writable_;
    RecordingHost* host_ = nullptr;
    DataModel* data_ = nullptr;
    SceneFishing* scene_ = nullptr;
    int frame_ = 0;
    std::vector<SceneEvent> trace_;
    std::vector<std::string> logs_;

  private:
    void setUpWorld();
    void tearDownWorld();
};
