#pragma once

#include "host/Host.h"

namespace host {

/// The host in place until a real one is installed: every call does nothing and every question answers
/// false / 0, just as a Java method that cannot be found is skipped. Restore requests are not answered,
/// so the loading scene's forced end of the restore opens the databases.
class NullHost : public Host {
  public:
    void gameServicesSignIn() override {}
    void gameServicesSignOut() override {}
    void showAchievements() override {}
    void showAllLeaderboards() override {}
    void showInbox() override {}
    void showLeaderboard(int) override {}
    void unlockAchievement(int) override {}
    void updateLeaderboard(int, int) override {}
    void updateAchievement(int, int) override {}
    void makeRequestGift(int, int, const std::string&) override {}
    void makeRequestWish(int, int, const std::string&) override {}
    bool isAdAvaible() override { return false; }
    void vibrate(int) override {}
    bool canVibrate() override { return false; }
    void openPrivacyPolicy() override {}
    bool isRewardedReady() override { return false; }
    void showRewarded() override {}
    int getRewardCountIfAvailable() override { return 0; }
    void reportAnalitics(const std::string&, const std::string&, const std::string&, const std::string&,
                         int) override {}
    void tryToRestore() override {}
    void tryToBackup() override {}
    void halt() override {}
};

}  // namespace host
