/*
 * Carries out the game's host calls on the local machine, handing them to helpers for backups,
 * analytics, game services, rumble and opening pages. Sign-in answers, rewards, restores and
 * backups are delayed through post, which gives a task to the configured poster and drops it if
 * the host is gone when it runs. Backup requests share one pending flag and path, while a
 * generation number tells a queued restore whether it is still wanted. These members have no lock,
 * so calls and posted tasks must run on the same thread.
 */
#include "host/desktop/DesktopHost.h"

#include <filesystem>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Director.h"

namespace fs = std::filesystem;

namespace host::desktop {

namespace {

std::string inFolder(const std::string& folder, const char* name) {
    return (fs::path(folder) / name).string();
}

// The list repeats the names in kAnalyticsFile and kServicesFile, so a change to either has to be
// made here too.
constexpr const char* kPrivacyStatement =
    "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Brookvane - privacy</title></head><body>\n"
    "<h1>Brookvane on the desktop: privacy</h1>\n"
    "<p>The desktop game sends nothing over the network except the sign-in and daily bonus requests to the "
    "account server you log in to. Everything else stays in your data folder:</p>\n<ul>\n"
    "<li>your progress (brookvane_second.sqlite) and its backups (backup/),</li>\n"
    "<li>your settings (settings.txt),</li>\n"
    "<li>the usage events the game records for its makers (analytics.jsonl), never sent anywhere,</li>\n"
    "<li>achievements, scores and gift requests (game_services.sqlite).</li>\n</ul>\n"
    "<p>Delete the folder to remove all of it.</p>\n</body></html>\n";

}  // namespace

// The helpers read config_, not the parameter, which has already been moved from; this relies on
// config_ being declared before them.
DesktopHost::DesktopHost(Config config)
    : config_(std::move(config)),
      backup_(config_.backup, config_.clock),
      analytics_(inFolder(config_.dataFolder, kAnalyticsFile)),
      services_(inFolder(config_.dataFolder, kServicesFile)),
      opener_(config_.openCommand),
      self_(std::make_shared<DesktopHost*>(this)) {
    if (!config_.post) {
        config_.post = [](std::function<void()> task) {
            engine::Director::getInstance()->performInMainThread(std::move(task));
        };
    }
}

DesktopHost::~DesktopHost() {
    // Dropping the only strong reference turns tasks still queued into no-ops. A backup waiting in
    // that queue would be lost, so it is made directly on the next line.
    self_.reset();
    runPendingBackup();
}

void DesktopHost::post(std::function<void()> task) {
    // The pointer inside self_ is not used; the weak reference only tells whether the host still
    // exists, which is what lets tasks capture this.
    std::weak_ptr<DesktopHost*> weak = self_;
    config_.post([weak, task = std::move(task)] {
        if (weak.lock()) {
            task();
        }
    });
}

void DesktopHost::gameServicesSignIn() {
    engine::log("DesktopHost: signed in to the local game services");
    post([] {
        // The callback is looked up when the task runs, so one set after the request is still
        // called and an unset one is skipped.
        if (auto& callback = nativeCallbacks().reportSignInState) {
            callback(true, false);
        }
    });
}

void DesktopHost::gameServicesSignOut() {
    engine::log("DesktopHost: signed out of the local game services");
    post([] {
        if (auto& callback = nativeCallbacks().reportSignInState) {
            callback(false, false);
        }
    });
}

void DesktopHost::showPage(const std::string& page) {
    // The page is passed as an argument, not as the format, so a percent sign in it prints as it
    // stands. Logging comes first, so the text can be read even when the file cannot be written
    // and nothing opens.
    engine::log("%s", page.c_str());
    const std::string path = inFolder(config_.dataFolder, kServicesPageFile);
    if (engine::FileUtils::getInstance()->writeStringToFile(page, path)) {
        opener_.open("file://" + path);
    }
}

void DesktopHost::showAchievements() {
    showPage(services_.achievementsPage());
}

void DesktopHost::showAllLeaderboards() {
    showPage(services_.scoresPage());
}

void DesktopHost::showLeaderboard(int leaderboard) {
    showPage(services_.scoresPage(leaderboard));
}

void DesktopHost::showInbox() {
    showPage(services_.requestsPage());
}

void DesktopHost::unlockAchievement(int achievement) {
    services_.unlockAchievement(achievement);
}

void DesktopHost::updateAchievement(int achievement, int steps) {
    services_.incrementAchievement(achievement, steps);
}

void DesktopHost::updateLeaderboard(int leaderboard, int score) {
    services_.submitScore(leaderboard, score);
}

void DesktopHost::makeRequestGift(int table, int id, const std::string& message) {
    engine::log("DesktopHost: gift request for item %d of table %d: %s", id, table, message.c_str());
    services_.addRequest("gift", table, id, message);
}

void DesktopHost::makeRequestWish(int table, int id, const std::string& message) {
    engine::log("DesktopHost: wish for item %d of table %d: %s", id, table, message.c_str());
    services_.addRequest("wish", table, id, message);
}

bool DesktopHost::demoAdsEnabled() {
    // Read at each call and not cached here, so readiness follows the stored setting during a run.
    return engine::SettingsStore::getInstance()->getBoolForKey(kDemoAdsKey, false);
}

bool DesktopHost::isAdAvaible() {
    return demoAdsEnabled();
}

bool DesktopHost::isRewardedReady() {
    return demoAdsEnabled();
}

void DesktopHost::showRewarded() {
    if (!demoAdsEnabled()) {
        engine::log("DesktopHost: no rewarded video is ready");
        return;
    }
    engine::log("DesktopHost: the demo provider plays a rewarded video");
    // The reward is counted in a posted task, so a query made right after this call does not
    // include it yet.
    post([this] { ++rewardsEarned_; });
}

int DesktopHost::getRewardCountIfAvailable() {
    // Reading also clears the count, so no reward is paid twice: after two videos the first call
    // gives 2 and the next 0.
    return std::exchange(rewardsEarned_, 0);
}

void DesktopHost::vibrate(int milliseconds) {
    rumble_.rumble(milliseconds);
}

bool DesktopHost::canVibrate() {
    return rumble_.canRumble();
}

// A configured address wins and no page is written then; an empty result means the built-in page
// could not be written, and openPrivacyPolicy opens nothing.
std::string DesktopHost::privacyUrl() const {
    const std::string configured = engine::SettingsStore::getInstance()->getStringForKey(kPrivacyUrlKey);
    if (!configured.empty()) {
        return configured;
    }
    const std::string path = inFolder(config_.dataFolder, kPrivacyPageFile);
    if (!engine::FileUtils::getInstance()->writeStringToFile(kPrivacyStatement, path)) {
        return {};
    }
    return "file://" + path;
}

void DesktopHost::openPrivacyPolicy() {
    const std::string url = privacyUrl();
    if (!url.empty()) {
        opener_.open(url);
    }
}

void DesktopHost::reportAnalitics(const std::string& category, const std::string& action,
                                  const std::string& label, const std::string& screen, int value) {
    // append takes the screen first, unlike this method. All four texts have the same type, so the
    // compiler would not notice a swap.
    analytics_.append(screen, category, action, label, value);
}

void DesktopHost::tryToRestore() {
    // Each request makes earlier ones stale. If two come before the queue runs, they hold 1 and 2,
    // and only the task holding 2 restores and answers.
    const int generation = ++restoreGeneration_;
    post([this, generation] {
        if (generation != restoreGeneration_) {
            return;
        }
        const auto& callbacks = nativeCallbacks();
        const bool restored = backup_.restore(callbacks.getPath ? callbacks.getPath() : std::string());
        const auto& answer = restored ? callbacks.restored : callbacks.failedToRestore;
        if (answer) {
            answer();
        }
    });
}

void DesktopHost::tryToBackup() {
    // The path is refreshed even when a backup is already queued, so the merged backup uses the
    // path of the latest request.
    pendingBackupPath_ = nativeCallbacks().getPath ? nativeCallbacks().getPath() : std::string();
    if (backupPending_) {
        return;
    }
    backupPending_ = true;
    post([this] { runPendingBackup(); });
}

void DesktopHost::runPendingBackup() {
    // halt or the destructor may have made the backup already; the queued task then finds the flag
    // cleared and does not make a second one.
    if (!backupPending_) {
        return;
    }
    backupPending_ = false;
    backup_.backup(pendingBackupPath_);
}

void DesktopHost::halt() {
    // A restore queued with generation 1 now meets 2 and returns before touching the progress file
    // or calling back.
    ++restoreGeneration_;
    runPendingBackup();
}

}  // namespace host::desktop
