#pragma once

#include <jni.h>

#include <initializer_list>
#include <string>

#include "host/Host.h"

namespace host::jni {

/// The Android host: every call is a static method of the Java host, looked up by class path, name and
/// signature at the moment of the call. A class or method that cannot be found, or a Java exception,
/// skips the call (false / 0 for the questions). Local references are released before returning.
class JniHost : public Host {
  public:
    /// The host's main class ("B").
    static constexpr const char* kBrookvaneClass = "com/tarvo/brookvane/Brookvane";
    static constexpr const char* kAdMobClass = "com/tarvo/extentions/AdMobXBridge";
    static constexpr const char* kUnityAdsClass = "com/tarvo/extentions/UnityAdsJNIBridge";
    static constexpr const char* kBackupClass = "com/tarvo/extentions/backup/BackupJNI";
    static constexpr const char* kOpenUrlClass = "com/tarvo/brookvane/OpenURL";

    /// The Android start-up of the host side, run once when the Java host loads the library (JNI_OnLoad):
    /// makes a JniHost the process's host and routes the host's calls into the game through the
    /// director's main-thread queue, so they run at the start of the game's next frame on its main thread.
    static void install();

    void gameServicesSignIn() override;
    void gameServicesSignOut() override;
    void showAchievements() override;
    void showAllLeaderboards() override;
    void showInbox() override;
    void showLeaderboard(int leaderboard) override;
    void unlockAchievement(int achievement) override;
    void updateLeaderboard(int leaderboard, int score) override;
    void updateAchievement(int achievement, int steps) override;
    void makeRequestGift(int table, int id, const std::string& message) override;
    void makeRequestWish(int table, int id, const std::string& message) override;
    bool isAdAvaible() override;
    void vibrate(int milliseconds) override;
    bool canVibrate() override;
    void openPrivacyPolicy() override;
    bool isRewardedReady() override;
    void showRewarded() override;
    int getRewardCountIfAvailable() override;
    void reportAnalitics(const std::string& category, const std::string& action, const std::string& label,
                         const std::string& screen, int value) override;
    void tryToRestore() override;
    void tryToBackup() override;
    void halt() override;

  private:
    enum class Result { Void, Boolean, Int };
    struct Method {
        const char* classPath;
        const char* name;
        const char* signature;
    };
    /// One argument: an int or a text (turned into a Java string for the call).
    struct Argument {
        Argument(int number) : number(number) {}
        Argument(const std::string& text) : text(&text) {}
        int number = 0;
        const std::string* text = nullptr;
    };

    // Calls the static method and returns its result widened to int (0 when the call was skipped).
    static int call(const Method& method, Result result, std::initializer_list<Argument> arguments = {});
};

}  // namespace host::jni
