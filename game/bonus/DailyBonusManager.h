#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/Ref.h"
#include "engine/network/HttpResponse.h"
#include "game/bonus/AccountRequests.h"

class BonusScreen;
class DailyBonusDialog;

/// The one client of the account server: signs the player in, asks for the timed bonus, credits it as
/// silver or gold and drives the bonus and login dialogs. Reached from the right menu's bonus button
/// (ShowBonus), the login dialog (SetLoginAndPassword) and the scene's start state (IsTimeForBonusOver).
///
/// The e-mail address, the bonus number, availability and deadline live in the stored-settings store; the
/// token and the remembered password only in the platform's protected store (host::SecretStore), where
/// values an earlier installation left in the plain store are moved on first use. Without a protected
/// store the token lives for the run and no password is remembered. Passwords, tokens and the
/// Authorization header are never logged.
///
/// A process-wide singleton created on first use; main thread only. Answers that arrive after
/// resetInstance are dropped.
class DailyBonusManager {
  public:
    static constexpr const char* kLoginKey = "UD_LOGIN";
    static constexpr const char* kPasswordKey = "UD_PASSWORD";
    static constexpr const char* kTokenKey = "UD_AUTHTOKEN";
    static constexpr const char* kBonusNumberKey = "UD_BONUS_NUMBER";
    static constexpr const char* kBonusActiveKey = "UD_BONUS_ACTIVE";
    static constexpr const char* kBonusWaitingKey = "UD_BONUS_WAITING";
    /// Sign-ins in a row with the remembered credentials that the server may reject before the game stops
    /// retrying, forgets the password and asks the player.
    static constexpr int kRememberedRejectionsLimit = 3;

    static DailyBonusManager* getInstance();
    /// Drops the instance (tests); the next getInstance() reads the stores again.
    static void resetInstance();

    /// The scene seam (borrowed; the scene clears it with null before it goes away).
    void setScreen(BonusScreen* screen) { screen_ = screen; }

    /// The bonus button: fetches the bonus with the stored token, or signs in with the remembered
    /// credentials, or opens the login dialog.
    void ShowBonus();
    /// The login dialog's confirm: opens the bonus dialog and signs in; `remember` keeps the credentials
    /// (only where a protected store exists).
    void SetLoginAndPassword(const std::string& login, const std::string& password, bool remember);
    /// Sends the sign-in request.
    void Login(const std::string& login, const std::string& password);
    /// Sends the bonus request with the stored token (nothing without one). A request whose answer never
    /// came is sent again with the same Idempotency-Key, so the server replays a bonus it already credited.
    void retrieve_bonus();
    /// The answers' handlers (public so the HTTP completions and tests reach them).
    void GetTokenResponceCallback(const engine::HttpResponse& response);
    void GetBonusResponceCallback(const engine::HttpResponse& response);

    /// False without a stored token; else true once the deadline has passed.
    bool IsTimeForBonusOver();
    /// The stored bonus number and availability of the last answer.
    int GetBonusNumber() const;
    bool GetBonusActive() const;
    /// Credits the reward of bonus number `number` (0..19; anything else credits 0 silver).
    void GiveBonus(int number);
    /// The last reward: in gold or silver, and how much.
    bool isGrantedGold() const { return grantedGold_; }
    int getGrantedAmount() const { return grantedAmount_; }
    /// The next bonus's deadline on the monotonic clock, in nanoseconds.
    std::int64_t getDeadline() const { return deadline_; }
    /// True when credentials can be remembered (a protected store is reachable).
    bool canRemember() const;

    /// Opens the bonus dialog unless it is open; false without a scene or when it cannot be made.
    bool CreateDialogIfNotExist();
    /// Opens the dialog if needed and shows its error text.
    void SetErrorMessage();
    /// Closes the open dialog and forgets it.
    void CloseDialog();
    /// Called by the dialog when it closes itself.
    void DialogClosed();
    /// The open bonus dialog, or null (borrowed).
    DailyBonusDialog* getDialog() const { return dialogOpen_ ? dialog_.get() : nullptr; }

    std::string GetTokenFromStore() const { return token_; }
    std::string GetLoginFromStore() const;
    std::string GetPasswdFromStore() const { return password_; }
    void SetTokenInStore(const std::string& token);
    void SetLoginInStore(const std::string& login);
    void SetPasswdInStore(const std::string& password);

    /// The reward of a bonus number: amount and whether it is gold.
    struct Reward {
        int amount;
        bool gold;
    };
    static Reward rewardFor(int number);

  private:
    DailyBonusManager();
    void moveSecret(const char* key, std::string& into);
    void keepSecret(const char* key, std::string& field, const std::string& value);
    void signInRemembered();
    static std::int64_t nowNanoseconds();

    BonusScreen* screen_ = nullptr;
    AccountServerSettings settings_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);

    std::string requestLogin_;
    std::string requestPassword_;
    bool remember_ = false;
    bool fromRemembered_ = false;
    int rememberedRejections_ = 0;
    std::string pendingKey_;

    engine::RefPtr<DailyBonusDialog> dialog_;
    bool dialogOpen_ = false;

    int bonusNumber_ = 0;
    bool bonusAvailable_ = false;
    std::int64_t deadline_ = 0;
    bool grantedGold_ = false;
    int grantedAmount_ = 0;

    // Secrets as last read from or written to the protected store (or kept for the run without one).
    std::string token_;
    std::string password_;

    static std::unique_ptr<DailyBonusManager> instance_;
};
