#pragma once

#include <string>

/// The tackle tables whose items players can give each other, by the numbers the game services use.
enum eTableID {
    TABLE_NONE = 0,
    TABLE_BAIT = 1,
    TABLE_BOAT = 2,
    TABLE_FLOAT = 3,
    TABLE_HOOK = 4,
    TABLE_LINE = 5,
    TABLE_LURE = 6,
    TABLE_REEL = 7,
    TABLE_ROD = 8,
};

/// The platform's game services (sign-in, leaderboards, achievements, gifts) reached through the host. The
/// operations return at once; the host answers later through the native callbacks that installCallbacks
/// connects (sign-in state, gifts received and sent). Main thread only.
class GooglePlayGameServices {
  public:
    /// Sign-in states.
    static constexpr int kSignedOut = 0;
    static constexpr int kSignInInProgress = 1;
    static constexpr int kSignedIn = 2;

    /// Connects the host's sign-in and gift callbacks (host::nativeCallbacks) to this class; called once at
    /// start-up.
    static void installCallbacks();

    static void gameServicesSignIn();
    static void gameServicesSignOut();
    static void showAchievements();
    static void showAllLeaderboards();
    /// The gift inbox.
    static void showInbox();
    static void showLeaderboard(int leaderboard);
    static void unlockAchievement(int achievement);
    static void updateLeaderboard(int leaderboard, int score);
    /// Adds `steps` to an incremental achievement.
    static void updateAchievement(int achievement, int steps);
    /// Asks friends to give item `id` of `table`; `text` is shown to them.
    static void makeRequestGift(eTableID table, int id, const std::string& text);
    /// Tells friends the player wishes item `id` of `table`.
    static void makeRequestWish(eTableID table, int id, const std::string& text);

    /// True when signed in (state 2).
    static bool isSignedIn();
    /// True while a sign-in is under way (state 1).
    static bool isInProgress();
    /// The sign-in state: kSignedOut, kSignInInProgress or kSignedIn.
    static int getSignInState();

    /// True when the host has an advertiser's offer ready.
    static bool isAdAvaible();
    /// Interstitials are not shown by this game; both only log.
    static void showAdInterstitial();
    static void loadAdInterstitial();

    /// The ownership table of a gift table number ("FISHER_BAIT" for 1, ...); empty for any other number.
    static std::string getTableName(int table);
    /// Its key column ("ID_BAIT" for 1, ...); empty for any other number.
    static std::string getFieldName(int table);

    // The host's callbacks (installCallbacks connects them; public for the JNI-free tests of the flow).
    /// Sets the state: in progress wins, then signed in, else signed out.
    static void native_ReportSignInState(bool signedIn, bool inProgress);
    /// A gift of item `id` of `table` was received: the player now holds one more.
    static void native_RequestGiftAccepted(int table, int id);
    /// A gift of item `id` of `table` was sent away: the player holds one fewer.
    static void native_RequestGiftSent(int table, int id);
    /// 1 when the player can give item `id` of `table` (`n` rows needed), else 0; 0 for an unknown table.
    static int native_RequestGiftAvaible(int table, int id, int n);

    /// Back to signed out (between tests).
    static void reset();
};
