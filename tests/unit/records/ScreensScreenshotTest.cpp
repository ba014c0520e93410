// The side-menu screens over the real fishing scene at two phone sizes, drawn offscreen into
// build/screenshots/ for a person to look at: options, who bites here, a running and a finished quest,
// records with caught and uncaught species, collections with a full and a partial collection.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "engine/gfx/GLRenderer.h"
#include "engine/gfx/RenderTexture.h"
#include "engine/scene/Director.h"
#include "game/records/LayerVCollections.h"
#include "game/records/LayerVRecords.h"
#include "game/ui/DialogOptions.h"
#include "game/ui/LayerQuest.h"
#include "game/ui/LevelInfoDialog.h"
#include "tests/unit/engine/gfx/GLTestSupport.h"
#include "tests/unit/scene/SceneTestEnvironment.h"

namespace {

class ScreensScreenshots : public SceneTest, public ::testing::WithParamInterface<std::pair<int, int>> {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        view_ = engine::test::sharedView();
        ASSERT_NE(view_, nullptr) << "no GL context: run under scripts/lib/display-env";
        const auto [w, h] = GetParam();
        size_ = std::to_string(w) + "x" + std::to_string(h);
        engine::Director* director = engine::Director::getInstance();
        director->setFrameSize(engine::Size(float(w), float(h)));
        director->setDesignSize(engine::Size(float(w), float(h)));
        director->setRenderer(std::make_unique<engine::GLRenderer>());
        ASSERT_NE(startScene(), nullptr);
        ASSERT_TRUE(runUntil(ST_START, 5.0f));
        shots_ = std::filesystem::path(BROOKVANE_BINARY_DIR) / "screenshots";
        std::filesystem::create_directories(shots_);
    }

    /// Draws the scene into `screens-<name>-<size>.png` and checks the picture's size.
    void shoot(const std::string& name) {
        const auto [w, h] = GetParam();
        engine::RefPtr<engine::RenderTexture> target = engine::RenderTexture::create(w, h);
        ASSERT_TRUE(target);
        ASSERT_TRUE(target->beginWithClear(engine::Color4F(0, 0, 0, 1)));
        target->end();
        ASSERT_TRUE(target->render(scene_));
        const std::filesystem::path file = shots_ / ("screens-" + name + "-" + size_ + ".png");
        ASSERT_TRUE(target->saveToFile(file.string())) << file;
        const engine::Image image = target->newImage();
        EXPECT_EQ(image.getWidth(), w);
        EXPECT_EQ(image.getHeight(), h);
    }
    /// Back, then idle again.
    void closeToIdle() {
        back();
        EXPECT_TRUE(runUntil(ST_START, 3.0f));
        step(60);
    }

    engine::GLView* view_ = nullptr;
    std::string size_;
    std::filesystem::path shots_;
};

}  // namespace

TEST_P(ScreensScreenshots, SideMenuScreens) {
    OptionsSetup options;
    options.tutorialAgain = [this](bool again) { scene_->setStartTutorialAgain(again); };
    ASSERT_TRUE(DialogOptions::showOptions(*scene_, options));
    step(40);
    shoot("options");
    closeToIdle();

    ASSERT_TRUE(LevelInfoDialog::showLevelInfo(*scene_));
    step(40);
    shoot("level-info");
    closeToIdle();

    ASSERT_TRUE(LayerQuest::showQuest(*scene_));
    data_->getDatabase().execDML("update db2.FISHER_QUEST set COUNT_FISH = 1;");
    closeToIdle();
    ASSERT_TRUE(LayerQuest::showQuest(*scene_));
    step(40);
    shoot("quest-running");
    closeToIdle();
    data_->getDatabase().execDML("update db2.FISHER_QUEST set COUNT_FISH = 0;");
    ASSERT_TRUE(LayerQuest::showQuest(*scene_));
    step(40);
    shoot("quest-finished");
    closeToIdle();

    // Three species caught, the rest never: a light catch in grams, a heavy one in kilograms.
    data_->addLogFish(1, 180, 12, 1);
    data_->addLogFish(2, 420, 31, 1);
    data_->addLogFish(3, 1350, 42, 1);
    ASSERT_TRUE(LayerRecords::showRecords(RECORDS_BEST_FISH));
    step(40);
    shoot("records");
    // Further down: the species never caught, dark.
    auto* records = dynamic_cast<LayerVRecords*>(LayerRecords::getInstance());
    ASSERT_NE(records, nullptr);
    engine::TableView* table = records->getTable();
    const float row = records->tableCellSizeForIndex(table, 0).height;
    table->setContentOffset(engine::Vec2(0.0f, table->minContainerOffset().y + 2.5f * row));
    step(2);
    shoot("records-uncaught");
    LayerRecords::closeRecords();
    step(10);

    // The first collection complete, the second with two items, one of them three times.
    const ListCollections collections = data_->getListCollections();
    ASSERT_GE(collections.size(), 2u);
    for (const auto& collection : collections) {
        if (collection->idCollection == 1) {
            for (const CollectionItemRecord& item : collection->items) {
                data_->addLogCollectionItem(item.idFish, 1);
            }
        } else if (collection->idCollection == 2) {
            data_->addLogCollectionItem(collection->items[0].idFish, 3);
            data_->addLogCollectionItem(collection->items[1].idFish, 1);
        }
    }
    ASSERT_TRUE(LayerVCollections::showCollections());
    step(40);
    shoot("collections");
    LayerVCollections::closeCollections();
    step(10);

    // The two messages of other screens whose texts must fit at these sizes.
    for (const auto& [state, name] : {std::pair{ST_ABOUT, "about"}, std::pair{ST_ECHO_DIALOG, "echo"}}) {
        scene_->setState(state);
        step(40);
        shoot(name);
        back();
        step(60);
    }
}

INSTANTIATE_TEST_SUITE_P(PhoneSizes, ScreensScreenshots,
                         ::testing::Values(std::pair{720, 1280}, std::pair{1080, 1920}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" +
                                    std::to_string(info.param.second);
                         });
