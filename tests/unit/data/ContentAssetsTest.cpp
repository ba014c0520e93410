/*
 * Opens the databases made by the build through the ordinary first-start path and checks what a
 * new player gets from them. The base fixture still builds its small temporary databases first;
 * the resource root is then moved to the build's folder, so startFresh opens those files while the
 * progress file goes to the temporary writable folder. The test is skipped when either database is
 * absent.
 */
#include <filesystem>

#include "engine/platform/FileUtils.h"
#include "tests/unit/data/DataTestEnvironment.h"

namespace {

// The databases the build makes, opened as on a first start: the real template and content assets.
class ContentAssetsTest : public DataTest {
  protected:
    void SetUp() override {
        DataTest::SetUp();
        const std::string resources = std::string(BROOKVANE_RESOURCES_DIR) + "/";
        if (!std::filesystem::exists(resources + gszFileSecondIn) ||
            !std::filesystem::exists(resources + gszFileFirstInEN)) {
            GTEST_SKIP() << "the content databases have not been built under " << resources;
        }
        // Must follow DataTest::SetUp, which resets FileUtils and points it at the temporary
        // resources, and must come before the first start opens the files.
        engine::FileUtils::getInstance()->setResourceRoot(resources);
    }
};

TEST_F(ContentAssetsTest, FirstStartWithTheShippedDatabases) {
    startFresh();
    const FisherRecord& f = *data_->getCurrentFisher();
    EXPECT_EQ(f.gold, 2500);
    EXPECT_EQ(f.silver, 25000);
    EXPECT_EQ(f.idFisherLevel, 1);
    EXPECT_FALSE(data_->isProfileWritePending());
    EXPECT_EQ(data_->getConfigSystemRecord().version, "1.1.1");
    EXPECT_EQ(data_->getIntForKey("keyMusic"), 50);
    EXPECT_EQ(data_->getIntForKey("keySound"), 50);
    EXPECT_EQ(data_->getIntForKey("keyGooglePlayServices"), 0);

    RodRecord rod;
    ReelRecord reel;
    LineRecord line;
    FloatRecord flt;
    HookRecord hook;
    BaitRecord bait;
    BoatRecord boat;
    LocationRecord location;
    EXPECT_GE(data_->getCurrentRod(rod), 1);
    EXPECT_GE(data_->getCurrentReel(reel), 1);
    EXPECT_GE(data_->getCurrentLine(line), 1);
    EXPECT_GE(data_->getCurrentFloat(flt), 1);
    EXPECT_EQ(data_->getCurrentHook(hook), 5);
    EXPECT_EQ(data_->getCurrentBait(bait), 10);
    EXPECT_GE(data_->getCurrentBoat(boat), 1);
    EXPECT_GE(data_->getCurrentLocation(location), 1);
    EXPECT_FALSE(location.imgDir.empty());
    // Log lines are kept from set-up on, so this covers the opening and the reads of current
    // tackle; the same check at the end adds the lists and the quest.
    EXPECT_FALSE(logged("ERROR!"));

    EXPECT_GT(data_->getListBestFish().size(), 0u);
    EXPECT_GT(data_->getListCollections().size(), 0u);
    data_->createQuest(1);
    QuestRecord quest;
    data_->readQuest(&quest);
    EXPECT_EQ(quest.questId, 1);
    EXPECT_GT(quest.count, 0);
    EXPECT_FALSE(logged("ERROR!"));
}

}  // namespace
