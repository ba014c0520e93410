/*
 * Checks when a rewarded video is offered and what its reward pays. update() feeds elapsed time
 * into a counter, isRewardedAvailable() combines that counter with the host's readiness, and
 * showOffers() starts the interval again. checkReward() asks the host for a reward count and
 * credits the current player.
 */
#include "game/services/TarvoAdsManager.h"

#include <gtest/gtest.h>

#include "game/shell/GameLifetime.h"
#include "tests/unit/data/DataTestEnvironment.h"

namespace {

using ::testing::Return;

class TarvoAdsManagerTest : public DataTest {
  protected:
    void TearDown() override {
        GameLifetime::resetAll();
        DataTest::TearDown();
    }
    void wait(TarvoAdsManager* ads, float seconds) {
        // Adding 0.5 rounds to the nearest frame, so 59.5 s becomes 3570 updates even if the float
        // product falls slightly short.
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f + 0.5f); ++frame) {
            ads->update(1.0f / 60.0f);
        }
    }
};

TEST_F(TarvoAdsManagerTest, FirstOfferComesOneMinuteAfterStartThenEveryTenMinutes) {
    ON_CALL(*host_, isRewardedReady()).WillByDefault(Return(true));
    TarvoAdsManager* ads = TarvoAdsManager::getInstance();
    wait(ads, 59.5f);
    EXPECT_FALSE(ads->isRewardedAvailable());
    wait(ads, 1.0f);
    EXPECT_TRUE(ads->isRewardedAvailable());
    EXPECT_CALL(*host_, showRewarded());
    ads->showOffers();
    // Counted from showOffers(): 599 s is too early, 600.5 s is enough. The gap around 600 leaves
    // room for rounding in the summed float steps.
    wait(ads, 599.0f);
    EXPECT_FALSE(ads->isRewardedAvailable());
    wait(ads, 1.5f);
    EXPECT_TRUE(ads->isRewardedAvailable());
    // Time alone is not enough: the interval has passed, but the host is asked again and now says
    // no.
    ON_CALL(*host_, isRewardedReady()).WillByDefault(Return(false));
    EXPECT_FALSE(ads->isRewardedAvailable());
}

TEST_F(TarvoAdsManagerTest, OfferWithoutAReadyVideoStillRestartsTheInterval) {
    ON_CALL(*host_, isRewardedReady()).WillByDefault(Return(false));
    EXPECT_CALL(*host_, showRewarded()).Times(0);
    TarvoAdsManager* ads = TarvoAdsManager::getInstance();
    ads->showOffers();
    EXPECT_FLOAT_EQ(ads->getCounter(), 0.0f);
}

TEST_F(TarvoAdsManagerTest, RewardsCreditOneGoldAndTenSilverEach) {
    startFresh();
    const int gold = data_->getCurrentFisher()->gold;
    const int silver = data_->getCurrentFisher()->silver;
    // One answer for each checkReward() below: 3 pays 3 gold and 30 silver, 0 pays nothing.
    EXPECT_CALL(*host_, getRewardCountIfAvailable()).WillOnce(Return(3)).WillOnce(Return(0));
    TarvoAdsManager* ads = TarvoAdsManager::getInstance();
    EXPECT_EQ(ads->checkReward(), std::make_pair(3, 30));
    EXPECT_EQ(data_->getCurrentFisher()->gold, gold + 3);
    EXPECT_EQ(data_->getCurrentFisher()->silver, silver + 30);
    // Reading the table shows that the gold was stored, not just changed in memory.
    EXPECT_EQ(scalar("select GOLD from db2.FISHER where ID_FISHER = " +
                     std::to_string(data_->getCurrentFisher()->idFisher)),
              gold + 3);
    EXPECT_EQ(ads->checkReward(), std::make_pair(0, 0));
    EXPECT_EQ(data_->getCurrentFisher()->gold, gold + 3);
}

}  // namespace
