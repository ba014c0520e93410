#include <memory>

#include "tests/unit/scene/SceneTestEnvironment.h"

namespace {

using ScenePenaltyTest = SceneTest;

// Tackle for the table: hook 5 (from 200 g), line 5 (from 300 g), float 4 (800 .. 35000 g), boat 1 (up to
// 10000 g), as the content database has them.
TEST_F(ScenePenaltyTest, UnsuitableTackleDelaysTheBiteAndTooLightTackleTiresTheFish) {
    openData();
    for (bool ok : {data_->buyHook(5, true), data_->buyLine(5, true), data_->buyFloat(4, true),
                    data_->buyBoat(1, true)}) {
        ASSERT_TRUE(ok);
    }
    data_->selectHook(5);
    data_->selectLine(5);
    data_->selectFloat(4);
    data_->selectBoat(1);
    HookRecord hook;
    LineRecord line;
    FloatRecord flt;
    BoatRecord boat;
    ASSERT_GT(data_->getCurrentHook(hook), 0);
    ASSERT_GT(data_->getCurrentLine(line), 0);
    ASSERT_GT(data_->getCurrentFloat(flt), 0);
    ASSERT_GT(data_->getCurrentBoat(boat), 0);
    ASSERT_EQ(hook.weightMin, 200);
    ASSERT_EQ(line.weightMin, 300);
    ASSERT_EQ(flt.weightMin, 800);
    ASSERT_EQ(flt.weightMax, 35000);
    ASSERT_EQ(boat.weightMax, 10000);
    startScene();

    struct Case {
        int weight;
        bool shore;
        float penalty;
        int weightAfter;
        int sizeAfter;
    };
    // Species minimum 100 g and 10; the size starts at weight / 100.
    const Case cases[] = {
        {50, false, 15.0f, 50, 0},          // below hook, line and float
        {250, false, 10.0f, 250, 2},        // below line and float
        {500, false, 5.0f, 500, 5},         // below the float only
        {5000, false, 0.0f, 5000, 50},      // suits everything
        {20000, false, 5.0f, 10050, 105},   // too heavy for the boat: halfway down
        {40000, false, 10.0f, 16060, 166},  // too heavy for float (20 % down), then for the boat
        {20000, true, 0.0f, 20000, 200},    // on the shore nothing is too heavy for a boat
        {40000, true, 5.0f, 32020, 322},    // on the shore only the float counts
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("weight " + std::to_string(c.weight) + (c.shore ? " shore" : " boat"));
        data_->getCurrentFisher()->idBoat = c.shore ? -1 : 1;
        data_->updateFisher();
        auto fish = std::make_unique<FishRecord>();
        fish->idFish = 1;
        fish->weightMin = 100;
        fish->weightMax = 60000;
        fish->sizeMin = 10;
        fish->sizeMax = 600;
        fish->weight = c.weight;
        fish->size = c.weight / 100;
        scene_->getCast().setFish(std::move(fish));
        EXPECT_FLOAT_EQ(scene_->getCast().calculatePenaltyTime(), c.penalty);
        EXPECT_EQ(scene_->getCast().getFish()->weight, c.weightAfter);
        EXPECT_EQ(scene_->getCast().getFish()->size, c.sizeAfter);
    }
}

TEST_F(ScenePenaltyTest, AnInvalidShareIsLoggedAndAppliedAnyway) {
    startScene();
    auto fish = std::make_unique<FishRecord>();
    fish->weightMin = 100;
    fish->sizeMin = 10;
    fish->weight = 1100;
    fish->size = 110;
    scene_->getCast().setFish(std::move(fish));
    scene_->getCast().penaltyWeight(1.5f);
    EXPECT_TRUE(logged("Error. Invalid value penalty!"));
    EXPECT_EQ(scene_->getCast().getFish()->weight, -400);
    EXPECT_EQ(scene_->getCast().getFish()->size, -40);
    scene_->getCast().setFish(nullptr);
    EXPECT_FLOAT_EQ(scene_->getCast().calculatePenaltyTime(), 0.0f);
}

}  // namespace
