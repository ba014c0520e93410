#pragma once

#include <functional>
#include <memory>
#include <string>

namespace host {

/// The platform around the game: game services, advertising, analytics, vibration, the privacy page and
/// backup of the progress file. On Android these are static methods of the Java host; on the desktop the
/// DesktopHost. Every call returns at once; answers that a platform gives later (sign-in, restore, gifts)
/// arrive through NativeCallbacks on the main thread on a later frame.
class Host {
public:
    virtual ~Host() = default;

    // Game services.
    virtual void gameServicesSignIn() = 0;
    virtual void gameServicesSignOut() = 0;
    virtual void showAchievements() = 0;
    virtual void showAllLeaderboards() = 0;
    virtual void showInbox() = 0;
    virtual void showLeaderboard(int leaderboard) = 0;
    virtual void unlockAchievement(int achievement) = 0;
    virtual void updateLeaderboard(int leaderboard, int score) = 0;
    virtual void updateAchievement(int achievement, int steps) = 0;
    /// Asks friends for a gift of item `id` of tackle table `table`; `message` is shown to them.
    virtual void makeRequestGift(int table, int id, const std::string& message) = 0;
    virtual void makeRequestWish(int table, int id, const std::string& message) = 0;
    /// True when an advertiser's offer is ready to show.
    virtual bool isAdAvaible() = 0;

    // Vibration.
    /// Vibrates for `milliseconds`; does nothing on a device that cannot.
    virtual void vibrate(int milliseconds) = 0;
    virtual bool canVibrate() = 0;

    /// Opens the privacy policy in the browser.
    virtual void openPrivacyPolicy() = 0;

    // Rewarded video.
    virtual bool isRewardedReady() = 0;
    /// Plays a rewarded video; the reward is collected later with getRewardCountIfAvailable.
    virtual void showRewarded() = 0;
    /// Rewards earned since the last call (0 = none); each reward is reported once.
    virtual int getRewardCountIfAvailable() = 0;

    /// Sends one analytics event.
    virtual void reportAnalitics(const std::string& category, const std::string& action, const std::string& label,
                                 const std::string& screen, int value) = 0;

    // Backup of the progress database.
    /// Asks for the backed-up progress file to be put back; answered by NativeCallbacks::restored or
    /// failedToRestore on a later frame.
    virtual void tryToRestore() = 0;
    /// Asks for a backup of the progress file (at NativeCallbacks::getPath) to be made.
    virtual void tryToBackup() = 0;
    /// Tells the backup service that the game is ending.
    virtual void halt() = 0;
};

/// What the host calls back into the game. The game sets these at start-up; an unset callback ignores the
/// call (and the int results are 0, the path empty). Called on the main thread.
struct NativeCallbacks {
    std::function<void(bool signedIn, bool inProgress)> reportSignInState;
    std::function<void(int table, int id)> requestGiftAccepted;
    std::function<void(int table, int id)> requestGiftSent;
    std::function<int(int table, int id, int count)> requestGiftAvaible;
    std::function<void(int amount)> earnedTapPoints;
    std::function<void()> restored;
    std::function<void()> failedToRestore;
    std::function<std::string()> getPath;
};

/// The process's host. Never null: until setHost is called it is a host that does nothing and answers
/// false / 0 (as a failed method lookup does on Android).
Host& getHost();
/// Installs the host for the run (tests install mocks); the previous one is destroyed.
void setHost(std::unique_ptr<Host> host);
/// The callbacks the host calls into the game.
NativeCallbacks& nativeCallbacks();

}  // namespace host
