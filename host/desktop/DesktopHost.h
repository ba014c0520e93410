#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/Host.h"
#include "host/desktop/AnalyticsLog.h"
#include "host/desktop/GamepadRumble.h"
#include "host/desktop/LocalGameServices.h"
#include "host/desktop/ProgressBackup.h"
#include "host/desktop/UrlOpener.h"

namespace host::desktop {

/// The host of the desktop game. Everything is real and local:
/// - backup and restore of the progress database (at NativeCallbacks::getPath) in the backup folder; the
///   backup requests of one frame are made as one backup on the next frame (and at once by halt() and the
///   destructor); a restore is answered by NativeCallbacks::restored / failedToRestore on a later frame;
/// - analytics events appended to a JSON-lines file;
/// - game services in a local database: sign-in always succeeds (answered a frame later), achievements
///   and scores are kept and "shown" as a text page (logged, and opened with the page opener), gift and
///   wish requests are logged and kept;
/// - vibration through a gamepad's rumble;
/// - rewarded videos only from the demo provider, switched on with the stored setting kDemoAdsKey;
/// - the privacy page in the browser: the address in the stored setting kPrivacyUrlKey, else the desktop
///   game's own privacy statement, written as a page into the data folder.
/// Calls come on the main thread; answers are queued with the configured poster.
class DesktopHost : public Host {
  public:
    /// Engine settings key (bool, default false) that switches the demo advertising provider on: rewarded
    /// videos are then ready, "play" at once and earn one reward each.
    static constexpr const char* kDemoAdsKey = "UD_DESKTOP_DEMO_ADS";
    /// Engine settings key (string) of the privacy page's address (http, https or file).
    static constexpr const char* kPrivacyUrlKey = "UD_DESKTOP_PRIVACY_URL";
    /// The built-in privacy statement, written into the data folder when no address is set.
    static constexpr const char* kPrivacyPageFile = "privacy.html";
    /// File names inside the data folder.
    static constexpr const char* kAnalyticsFile = "analytics.jsonl";
    static constexpr const char* kServicesFile = "game_services.sqlite";
    static constexpr const char* kServicesPageFile = "game_services.txt";

    struct Config {
        /// The writable data folder (analytics, game services).
        std::string dataFolder;
        /// Backup folder and file names.
        ProgressBackup::Naming backup;
        /// Runs a task on the main thread on a later frame; default: the engine director's queue.
        std::function<void(std::function<void()>)> post;
        /// The launcher of web pages and text pages; empty = open nothing (headless runs).
        std::vector<std::string> openCommand = {"xdg-open"};
        /// Wall clock for backup names; default: the system's.
        ProgressBackup::Clock clock;
    };

    explicit DesktopHost(Config config);
    /// Makes a backup still pending.
    ~DesktopHost() override;
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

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
    /// The game is ending or gave up waiting for a restore: a pending restore is dropped (no answer comes)
    /// and a pending backup is made now.
    void halt() override;

    /// The local game services (to list what was recorded).
    const LocalGameServices& getGameServices() const { return services_; }
    /// The backups (to list them).
    const ProgressBackup& getBackup() const { return backup_; }

  private:
    void post(std::function<void()> task);
    void runPendingBackup();
    void showPage(const std::string& page);
    std::string privacyUrl() const;
    static bool demoAdsEnabled();

    Config config_;
    ProgressBackup backup_;
    AnalyticsLog analytics_;
    LocalGameServices services_;
    GamepadRumble rumble_;
    UrlOpener opener_;

    // Progress path captured at the request, so a late backup never has to call into the game.
    std::string pendingBackupPath_;
    bool backupPending_ = false;
    int restoreGeneration_ = 0;
    int rewardsEarned_ = 0;
    // Queued tasks hold this weakly: a task that runs after the host is gone does nothing.
    std::shared_ptr<DesktopHost*> self_;
};

}  // namespace host::desktop
