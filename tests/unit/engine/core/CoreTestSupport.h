#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace coretest {

/// A fresh director, file utilities and settings store for every test, and a private temporary folder
/// that is the writable folder.
class CoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::setLogToStderr(false);
        engine::Director::resetInstance();
        engine::FileUtils::resetInstance();
        engine::SettingsStore::resetInstance();
        std::string pattern = (std::filesystem::temp_directory_path() / "brookvane-core-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern + "/";
        engine::FileUtils::getInstance()->setWritablePath(folder_ + "data/");
    }

    void TearDown() override {
        engine::SettingsStore::resetInstance();
        engine::Director::resetInstance();
        engine::FileUtils::resetInstance();
        std::error_code error;
        std::filesystem::remove_all(folder_, error);
        engine::setLogHook(nullptr);
        engine::setLogToStderr(true);
    }

    engine::Director& director() { return *engine::Director::getInstance(); }

    /// Runs a scene and the frame that puts it on the stage (dt 0, so no time passes).
    engine::RefPtr<engine::Scene> startScene() {
        engine::RefPtr<engine::Scene> scene = engine::Scene::create();
        director().runWithScene(scene);
        director().mainLoop(0.f);
        return scene;
    }

    void runFrames(int frames, float dt) {
        for (int i = 0; i < frames; ++i) {
            director().mainLoop(dt);
        }
    }

    std::string folder_;
};

}  // namespace coretest
