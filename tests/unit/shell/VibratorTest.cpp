/*
 * Checks that a vibration reaches the host only while the stored setting is on, and that the
 * capability question goes to the host each time instead of being answered from an earlier reply.
 */
#include "game/shell/Vibrator.h"

#include <gtest/gtest.h>

#include "tests/unit/data/DataTestEnvironment.h"

namespace {

using ::testing::Return;

class VibratorTest : public DataTest {};

TEST_F(VibratorTest, VibratesOnlyWhenThePlayerSwitchedItOn) {
    startFresh();
    data_->updateVibration(0);
    EXPECT_CALL(*host_, vibrate(::testing::_)).Times(0);
    Vibrator::vibrate(300);
    ::testing::Mock::VerifyAndClearExpectations(host_);

    data_->updateVibration(1);
    EXPECT_CALL(*host_, vibrate(300));
    Vibrator::vibrate(300);
}

TEST_F(VibratorTest, CanVibrateAsksTheHost) {
    EXPECT_CALL(*host_, canVibrate()).WillOnce(Return(true)).WillOnce(Return(false));
    EXPECT_TRUE(Vibrator::canVibrate());
    EXPECT_FALSE(Vibrator::canVibrate());
}

}  // namespace
