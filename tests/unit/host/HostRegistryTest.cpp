/*
 * Checks that the registry owns the installed host and falls back to a quiet default, so getHost
 * gives a usable reference even after setHost(nullptr).
 */
#include <gtest/gtest.h>

#include <memory>

#include "host/Host.h"
#include "host/common/NullHost.h"

namespace {

class CountingHost : public host::NullHost {
  public:
    // The counter belongs to the test and must outlive the host, whose destructor writes to it.
    explicit CountingHost(int* destroyed) : destroyed_(destroyed) {}
    ~CountingHost() override { ++*destroyed_; }
    bool canVibrate() override { return true; }
    int getRewardCountIfAvailable() override { return 2; }

  private:
    int* destroyed_;
};

TEST(HostRegistryTest, WithoutAHostEveryQuestionAnswersNo) {
    host::setHost(nullptr);
    host::Host& host = host::getHost();
    EXPECT_FALSE(host.canVibrate());
    EXPECT_FALSE(host.isAdAvaible());
    EXPECT_FALSE(host.isRewardedReady());
    EXPECT_EQ(host.getRewardCountIfAvailable(), 0);
    // Requests without an answer must simply return when no host is installed.
    host.tryToRestore();
    host.vibrate(100);
}

TEST(HostRegistryTest, InstalledHostServesUntilReplaced) {
    int destroyed = 0;
    host::setHost(std::make_unique<CountingHost>(&destroyed));
    EXPECT_TRUE(host::getHost().canVibrate());
    EXPECT_EQ(host::getHost().getRewardCountIfAvailable(), 2);
    host::setHost(nullptr);
    // The replaced host is destroyed within setHost, so references to it end there.
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(host::getHost().canVibrate());
}

}  // namespace
