// Every dialog over the real fishing scene at the frame sizes of the phones and of the desktop windows
// (a 1280x720 window shows a 540x720 frame, a 1000x1000 one a 750x1000 frame), drawn offscreen with the
// art folder the game picks for each size into build/screenshots/ for a person to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "engine/gfx/GLRenderer.h"
#include "tests/unit/engine/gfx/GLTestSupport.h"
#include "tests/unit/scene/SceneTestEnvironment.h"
#include "tests/unit/ui/DialogGallery.h"

namespace {

class DialogsScreenshots : public SceneTest, public ::testing::WithParamInterface<std::pair<int, int>> {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        ASSERT_NE(engine::test::sharedView(), nullptr) << "no GL context: run under scripts/lib/display-env";
        const auto [w, h] = GetParam();
        size_ = std::to_string(w) + "x" + std::to_string(h);
        dialog_gallery::useFrame(w, h);
        engine::Director::getInstance()->setRenderer(std::make_unique<engine::GLRenderer>());
        openData();
        data_->selectEcho(1);
        ASSERT_NE(startScene(), nullptr);
        ASSERT_TRUE(runUntil(ST_START, 5.0f));
        shots_ = std::filesystem::path(BROOKVANE_BINARY_DIR) / "screenshots";
        std::filesystem::create_directories(shots_);
    }

    /// Draws the scene into `dialog-<name>-<size>.png` and checks the picture's size.
    void shoot(const std::string& name) {
        const auto [w, h] = GetParam();
        shootScene(shots_ / ("dialog-" + name + "-" + size_ + ".png"), w, h);
    }

    std::string size_;
    std::filesystem::path shots_;
};

}  // namespace

TEST_P(DialogsScreenshots, EveryDialog) {
    for (const std::string& name : dialog_gallery::names()) {
        SCOPED_TRACE(name);
        for (int frame = 0; frame < 180 && scene_->getState() != ST_START && scene_->getState() != ST_TARGET;
             ++frame) {
            step();
        }
        step(30);
        ASSERT_TRUE(dialog_gallery::open(name, *scene_, *data_));
        // The slide-in and the picture's elastic grow are over.
        runFor(2.5f);
        ASSERT_NE(dialog_gallery::topDialog(*scene_), nullptr);
        shoot(name);
        back();
        runFor(1.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(FrameSizes, DialogsScreenshots,
                         ::testing::Values(std::pair{240, 320}, std::pair{360, 640}, std::pair{540, 720},
                                           std::pair{750, 1000}, std::pair{720, 1280}, std::pair{1080, 1920}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" +
                                    std::to_string(info.param.second);
                         });
