#include <gtest/gtest.h>

#include <string>

#include "JavaVmEnvironment.h"
#include "host/jni/JniHost.h"

namespace {

using brookvane::testing::javaEnv;
using brookvane::testing::takeJavaCalls;

// This VM has only the main host class: every call on the extension classes (and OpenURL) finds no class
// and is skipped, answering false / 0, while the main class's calls still go through.
TEST(JniHostWithoutExtensionsTest, CallsOnMissingClassesAreSkipped) {
    takeJavaCalls();
    host::jni::JniHost host;
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(host.isAdAvaible());
    EXPECT_FALSE(host.isAdAvaible());
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(log, "isAdAvaible:jni:isAdAvaible failed =(\n");
    EXPECT_FALSE(host.isRewardedReady());
    host.showRewarded();
    EXPECT_EQ(host.getRewardCountIfAvailable(), 0);
    host.openPrivacyPolicy();
    host.tryToRestore();
    host.tryToBackup();
    host.halt();
    EXPECT_FALSE(javaEnv()->ExceptionCheck());
    host.vibrate(30);
    EXPECT_TRUE(host.canVibrate());
    EXPECT_EQ(takeJavaCalls(), "vibrate 30\ncanVibrate");
}

}  // namespace
