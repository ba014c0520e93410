/*
 * Exercises the bridge between the game's C++ code and the host's Java classes in both directions.
 * Outgoing calls go through JniHost, and the tests compare them with the newline-separated log
 * that takeJavaCalls returns. For incoming calls, recordCallbacks fills host::nativeCallbacks with
 * lambdas that write into seen and threads, a static Java method plays the host's part, and
 * runFrame delivers whatever was queued for the game. The test's own thread acts as the game's
 * main thread, so nothing queued arrives until a test runs a frame. The fixture empties the reward
 * count, the call log and the queue around each test because they outlive it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "JavaVmEnvironment.h"
#include "engine/scene/Director.h"
#include "host/Host.h"
#include "host/jni/JniBridge.h"
#include "host/jni/JniHost.h"

namespace {

using brookvane::testing::callStaticString;
using brookvane::testing::javaEnv;
using brookvane::testing::setStaticBoolean;
using brookvane::testing::setStaticInt;
using brookvane::testing::takeJavaCalls;

constexpr const char* kBrookvane = "com/tarvo/brookvane/Brookvane";

class JniBridgeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Rewards earned by an earlier test are collected so each test starts with none.
        host::jni::JniHost().getRewardCountIfAvailable();
        // Comes after the reward query, so an entry which that query leaves in the log is dropped
        // too.
        takeJavaCalls();
        // The test's thread is the game's main thread: it runs the frames.
        runFrame();
    }
    void TearDown() override {
        // Cleared before the last frame below: the recording lambdas hold a pointer to this
        // fixture, which is about to be destroyed, and reports still queued must find no callback.
        host::nativeCallbacks() = {};
        // Back to what loading the library installed.
        host::jni::JniHost::install();
        runFrame();
        setStaticBoolean(kBrookvane, "failVibratorQuery", false);
        setStaticBoolean(kBrookvane, "vibratorPresent", true);
        // An exception left pending would disturb the JNI calls of the next test, so it is
        // reported here, against the test that caused it.
        ASSERT_FALSE(javaEnv()->ExceptionCheck());
    }

    // Records every callback the host makes, with the thread it ran on.
    void recordCallbacks() {
        auto& callbacks = host::nativeCallbacks();
        // Each callback takes its own copy of this lambda, and all copies append to the same two
        // vectors. There is no lock: recording relies on the callbacks running on the thread that
        // reads the vectors, which expectAllOnThisThread checks.
        auto note = [this](std::string what) {
            seen.push_back(std::move(what));
            threads.push_back(std::this_thread::get_id());
        };
        callbacks.reportSignInState = [note](bool signedIn, bool inProgress) {
            note("signIn " + std::to_string(signedIn) + " " + std::to_string(inProgress));
        };
        callbacks.requestGiftAccepted = [note](int table, int id) {
            note("accepted " + std::to_string(table) + " " + std::to_string(id));
        };
        callbacks.requestGiftSent = [note](int table, int id) {
            note("sent " + std::to_string(table) + " " + std::to_string(id));
        };
        callbacks.requestGiftAvaible = [note](int table, int id, int count) {
            note("available " + std::to_string(table) + " " + std::to_string(id) + " " +
                 std::to_string(count));
            // This answer travels back to Java and shows up as "available=1" in kPathAnswer; with
            // no callback set, the answer is 0.
            return 1;
        };
        callbacks.earnedTapPoints = [note](int amount) { note("earned " + std::to_string(amount)); };
        callbacks.restored = [note] { note("restored"); };
        callbacks.failedToRestore = [note] { note("failedToRestore"); };
        callbacks.getPath = [note] {
            note("getPath");
            return std::string("/data/бруквейн/brookvane_second.sqlite");
        };
    }

    static void runFrame() { engine::Director::getInstance()->mainLoop(0.0f); }

    void expectAllOnThisThread() {
        for (auto id : threads) {
            EXPECT_EQ(id, std::this_thread::get_id());
        }
    }

    std::vector<std::string> seen;
    std::vector<std::thread::id> threads;
};

// The units are UTF-16 units, not bytes: 6 for "/data/", 8 for the Cyrillic folder, 1 for the
// slash and 23 for the file name make 38. In UTF-8 the Cyrillic letters take two bytes each, so a
// byte count would give 46.
const char* const kPathAnswer = "available=1 path=/data/бруквейн/brookvane_second.sqlite (38 units)";

TEST_F(JniBridgeTest, LoadingTheLibraryInstallsTheJniHost) {
    ASSERT_NE(dynamic_cast<host::jni::JniHost*>(&host::getHost()), nullptr);
    host::getHost().vibrate(5);
    EXPECT_EQ(takeJavaCalls(), "vibrate 5");
}

TEST_F(JniBridgeTest, EveryHostCallReachesItsStaticJavaMethod) {
    host::jni::JniHost host;
    host.gameServicesSignIn();
    host.gameServicesSignOut();
    host.showAchievements();
    host.showAllLeaderboards();
    host.showInbox();
    host.showLeaderboard(4);
    host.unlockAchievement(12);
    host.updateLeaderboard(2, 4300);
    host.updateAchievement(7, 3);
    host.makeRequestWish(8, 3, "rod");
    host.vibrate(250);
    host.openPrivacyPolicy();
    host.showRewarded();
    // The fourth argument, "CATCHING", comes first in the Java log, so the expected line below
    // also checks that the texts are not swapped on the way.
    host.reportAnalitics("FISH_LOC", "FISH_CATCH_LOC_2", "14", "CATCHING", 0);
    host.tryToRestore();
    host.tryToBackup();
    host.halt();
    EXPECT_EQ(takeJavaCalls(),
              "gameServicesSignIn\n"
              "gameServicesSignOut\n"
              "showAchievements\n"
              "showAllLeaderboards\n"
              "showInbox\n"
              "showLeaderboard 4\n"
              "unlockAchievement 12\n"
              "updateLeaderboard 2 4300\n"
              "updateAchievement 7 3\n"
              "makeRequestWish 8 3 rod\n"
              "vibrate 250\n"
              "open_privacy_policy\n"
              "showRewarded\n"
              "reportAnalitics CATCHING|FISH_LOC|FISH_CATCH_LOC_2|14|0\n"
              "jniTryToRestore\n"
              "jniTryToBackup\n"
              "jniHalt");
}

TEST_F(JniBridgeTest, AnswersComeBackFromJava) {
    host::jni::JniHost host;
    EXPECT_TRUE(host.canVibrate());
    setStaticBoolean(kBrookvane, "vibratorPresent", false);
    EXPECT_FALSE(host.canVibrate());
    EXPECT_TRUE(host.isAdAvaible());
    setStaticBoolean("com/tarvo/extentions/AdMobXBridge", "adReady", false);
    EXPECT_FALSE(host.isAdAvaible());
    // TearDown restores only the vibrator flags, so the ad flag has to be put back here for later
    // tests.
    setStaticBoolean("com/tarvo/extentions/AdMobXBridge", "adReady", true);
    EXPECT_TRUE(host.isRewardedReady());
    EXPECT_EQ(host.getRewardCountIfAvailable(), 0);
    setStaticInt("com/tarvo/extentions/UnityAdsJNIBridge", "rewardsPerVideo", 3);
    host.showRewarded();
    EXPECT_EQ(host.getRewardCountIfAvailable(), 3);
    // Reading the count also collects it: the same three rewards must not be paid out twice.
    EXPECT_EQ(host.getRewardCountIfAvailable(), 0);
}

TEST_F(JniBridgeTest, TextsArriveAsJavaStringsWhateverTheirCharacters) {
    host::jni::JniHost host;
    // Cyrillic, a character beyond U+FFFF (two UTF-16 units) and an invalid byte.
    host.makeRequestGift(3, 7, "Щука \xF0\x9F\x90\x9F!\xFF");
    // The 9 units are 4 for the Cyrillic word, 1 for the space, 2 for the surrogate pair, 1 for
    // "!" and 1 for U+FFFD, which replaces the invalid byte 0xFF.
    EXPECT_EQ(takeJavaCalls(), "makeRequestGift 3 7 Щука \xF0\x9F\x90\x9F!\xEF\xBF\xBD (9 units)");
}

TEST_F(JniBridgeTest, JavaExceptionSkipsTheCallAndLeavesNothingPending) {
    host::jni::JniHost host;
    setStaticBoolean(kBrookvane, "failVibratorQuery", true);
    // The vibrator is present, so false can come only from the failed query. The next call must
    // still get through, which it would not do reliably with an exception pending.
    EXPECT_FALSE(host.canVibrate());
    EXPECT_FALSE(javaEnv()->ExceptionCheck());
    host.vibrate(40);
    EXPECT_EQ(takeJavaCalls(), "vibrate 40");
}

TEST_F(JniBridgeTest, JavaHostCallsEveryNativeEntry) {
    recordCallbacks();
    EXPECT_EQ(callStaticString(kBrookvane, "playHostCallbacks"), kPathAnswer);
    // Called on the game's own thread, the answering entries run at once and the others on the next frame.
    EXPECT_EQ(seen, (std::vector<std::string>{"available 5 9 1", "getPath"}));
    runFrame();
    EXPECT_EQ(seen, (std::vector<std::string>{"available 5 9 1", "getPath", "signIn 1 0", "accepted 3 7",
                                              "sent 4 2", "earned 25", "restored", "failedToRestore"}));
    expectAllOnThisThread();
}

TEST_F(JniBridgeTest, UnsetCallbacksAreIgnoredAndAnswerZero) {
    EXPECT_EQ(callStaticString(kBrookvane, "playHostCallbacks"), "available=0 path= (0 units)");
    // Delivers the queued reports while no callback is set; an empty std::function called here
    // would throw.
    runFrame();
}

TEST_F(JniBridgeTest, CallsFromAJavaThreadRunOnTheGamesMainThread) {
    recordCallbacks();
    ASSERT_EQ(callStaticString(kBrookvane, "startHostCallbacksOnThread"), "started");
    std::string answer;
    // Frames have to keep running while the test polls, since the host's thread waits for them to
    // get its answers. The limit of 5000 rounds, at least 1 ms each, ends the test after some
    // seconds if no answer comes.
    for (int frame = 0; frame < 5000 && answer.empty(); ++frame) {
        runFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        answer = callStaticString(kBrookvane, "takeHostThreadAnswer");
    }
    // The answering entries waited for a frame and took the game's answers back to the host's thread.
    EXPECT_EQ(answer, kPathAnswer);
    runFrame();
    // From another thread the questions go through frames as well, so here the order is the order
    // of the Java calls and "available" no longer comes first.
    EXPECT_EQ(seen, (std::vector<std::string>{"signIn 1 0", "accepted 3 7", "sent 4 2", "available 5 9 1",
                                              "earned 25", "restored", "failedToRestore", "getPath"}));
    expectAllOnThisThread();
}

TEST_F(JniBridgeTest, AGameThatRunsNoFramesDoesNotHoldUpTheHost) {
    recordCallbacks();
    // The game gave the progress file's path once.
    EXPECT_EQ(callStaticString(kBrookvane, "playHostCallbacks"), kPathAnswer);
    // Delivers the six reports of the first round before seen is cleared; otherwise they would
    // turn up in the list checked after the pause.
    runFrame();
    seen.clear();
    // Paused (no frames while the host's thread runs): the questions are answered without the game, the
    // path as the game last gave it and no gift offered.
    EXPECT_EQ(callStaticString(kBrookvane, "playHostCallbacksOnThread"),
              "available=0 path=/data/бруквейн/brookvane_second.sqlite (38 units)");
    EXPECT_TRUE(seen.empty());
    runFrame();
    // The game still gets the reports; the questions answered without it are not asked late.
    EXPECT_EQ(seen, (std::vector<std::string>{"signIn 1 0", "accepted 3 7", "sent 4 2", "earned 25",
                                              "restored", "failedToRestore"}));
    expectAllOnThisThread();
}

TEST_F(JniBridgeTest, HostCallsWorkFromAThreadTheVmHasNotSeen) {
    host::jni::JniHost host;
    std::thread worker([&] {
        host.updateLeaderboard(1, 900);
        EXPECT_TRUE(host.isRewardedReady());
    });
    // The worker uses host by reference, and the log is complete only when it has finished, so the
    // join comes before both the check and the end of host's life.
    worker.join();
    EXPECT_EQ(takeJavaCalls(), "updateLeaderboard 1 900\nisRewardedReady");
}

}  // namespace
