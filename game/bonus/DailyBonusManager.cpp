/*
 * Takes the player from a sign-in to a credited reward and a running countdown. ShowBonus picks
 * the path from what is stored: a token leads straight to the bonus request, a remembered login
 * and password sign in first, and otherwise the player is asked. Each request ends in its own
 * callback; a good sign-in goes on to the bonus request, and a 401 drops the token and leads back
 * to signing in. A good bonus answer is stored, then credited, then shown, in that order. The
 * screen may be absent or the dialog closed at any point, so the dialog is checked or recreated
 * before use.
 */
#include "game/bonus/DailyBonusManager.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "engine/base/Log.h"
#include "engine/network/HttpClient.h"
#include "engine/platform/SettingsStore.h"
#include "game/bonus/BonusScreen.h"
#include "game/bonus/DailyBonusDialog.h"
#include "game/bonus/DialogServerLogin.h"
#include "game/data/DataModel.h"
#include "game/fishing/LayerIndicators.h"
#include "game/services/Analytics.h"
#include "game/shell/GameClock.h"
#include "host/SecretStore.h"

namespace {

// The four cycles of five steps; the fifth step of each pays gold.
constexpr DailyBonusManager::Reward kRewards[20] = {
    {100, false}, {200, false},  {300, false}, {500, false},  {100, true},   {200, false}, {400, false},
    {600, false}, {1000, false}, {300, true},  {300, false},  {600, false},  {900, false}, {1500, false},
    {600, true},  {500, false},  {900, false}, {1500, false}, {2500, false}, {1000, true},
};

engine::SettingsStore& settings() {
    return *engine::SettingsStore::getInstance();
}

// 128 random bits as hex: a name for one bonus request and its retries. Not from the game's random
// generator, whose draws stay in their documented order.
std::string newIdempotencyKey() {
    std::random_device device;
    // Four groups of eight hex digits and the closing zero: 4 * 8 + 1 = 33.
    char key[33];
    for (int i = 0; i < 4; ++i) {
        // The size 9 counts eight digits plus a terminator. The next group starts on that
        // terminator and overwrites it, so only the one at index 32 remains. Zero padding keeps
        // the key at 32 characters even for small draws.
        std::snprintf(key + i * 8, 9, "%08x", static_cast<unsigned>(device()));
    }
    return key;
}

// A transfer that failed matches no code, so in both callbacks it passes the 401 and 200 checks
// and ends as an error.
bool answered(const engine::HttpResponse& response, long code) {
    return response.succeeded && response.code == code;
}

}  // namespace

std::unique_ptr<DailyBonusManager> DailyBonusManager::instance_;

DailyBonusManager* DailyBonusManager::getInstance() {
    if (!instance_) {
        instance_.reset(new DailyBonusManager());
    }
    return instance_.get();
}

// Pointers from getInstance are invalid after this. The next getInstance builds a new manager,
// which reads the stored state again.
void DailyBonusManager::resetInstance() {
    instance_.reset();
}

DailyBonusManager::DailyBonusManager() : settings_(AccountServerSettings::fromStore()) {
    // Stored as a 64-bit number: milliseconds since boot pass 2^31 after 25 days of uptime.
    const std::string waiting = settings().getStringForKey(kBonusWaitingKey, "0");
    // Milliseconds in the store, nanoseconds in memory: "5000" becomes 5,000,000,000. With nothing
    // stored the deadline is 0, which counts as already past.
    deadline_ = std::strtoll(waiting.c_str(), nullptr, 10) * 1'000'000;
    moveSecret(kTokenKey, token_);
    moveSecret(kPasswordKey, password_);
}

// Reads a secret: from the protected store, or once from the plain store an earlier installation wrote,
// moving it into the protected store. The plain copy is erased either way, so no secret stays on disk.
void DailyBonusManager::moveSecret(const char* key, std::string& into) {
    host::SecretStore& secrets = host::SecretStore::get();
    if (secrets.isAvailable()) {
        into = secrets.load(key).value_or("");
    }
    if (!settings().hasKey(key)) {
        return;
    }
    const std::string plain = settings().getStringForKey(key);
    // The protected store wins: a plain copy is used only when nothing came from there.
    if (!plain.empty() && into.empty()) {
        into = plain;
        if (secrets.isAvailable() && !secrets.save(key, plain)) {
            engine::log("DailyBonusManager: could not move %s into the protected store; kept for this run",
                        key);
        }
    }
    // Also reached when the save above failed; the secret then lives only in memory and is gone at
    // the next start.
    settings().deleteValueForKey(key);
}

// Sets the field first, so the running game has the new value even when the protected store is
// absent or refuses it. An empty value erases the entry instead of saving an empty string.
void DailyBonusManager::keepSecret(const char* key, std::string& field, const std::string& value) {
    field = value;
    host::SecretStore& secrets = host::SecretStore::get();
    if (!secrets.isAvailable()) {
        return;
    }
    const bool kept = value.empty() ? secrets.erase(key) : secrets.save(key, value);
    if (!kept) {
        engine::log("DailyBonusManager: the protected store did not take %s; kept for this run", key);
    }
}

bool DailyBonusManager::canRemember() const {
    return host::SecretStore::get().isAvailable();
}

std::string DailyBonusManager::GetLoginFromStore() const {
    return settings().getStringForKey(kLoginKey);
}

// Unlike the password, the token is kept for the run even without a protected store, so requests
// go on working until the game ends.
void DailyBonusManager::SetTokenInStore(const std::string& token) {
    keepSecret(kTokenKey, token_, token);
}

void DailyBonusManager::SetLoginInStore(const std::string& login) {
    settings().setStringForKey(kLoginKey, login);
}

void DailyBonusManager::SetPasswdInStore(const std::string& password) {
    // Without a protected store nothing is remembered, not even for the run.
    keepSecret(kPasswordKey, password_, canRemember() ? password : std::string());
}

// Deadlines are set and compared on this one clock; 1.5 seconds gives 1,500,000,000.
std::int64_t DailyBonusManager::nowNanoseconds() {
    return static_cast<std::int64_t>(std::llround(GameClock::get().monotonicSeconds() * 1e9));
}

// Also the way back in after a refused sign-in or token and when the countdown ends, so callers
// first clear whatever must not be used again. With a token or remembered credentials the request
// goes out even if there is no scene for a dialog.
void DailyBonusManager::ShowBonus() {
    const std::string token = GetTokenFromStore();
    const std::string login = GetLoginFromStore();
    const std::string password = GetPasswdFromStore();
    gaLogEvent(GA_DAILY_BONUS, GA_RETRIEVE_BONUS, GA_EMPTY, 0);
    if (!token.empty()) {
        CreateDialogIfNotExist();
        retrieve_bonus();
    } else if (!login.empty() && !password.empty()) {
        CreateDialogIfNotExist();
        signInRemembered();
    } else if (screen_ != nullptr && screen_->getScene() != nullptr) {
        engine::RefPtr<DialogServerLogin> dialog = DialogServerLogin::create(
            [](const std::string& email, const std::string& pass, bool remember) {
                // The callbacks look the manager up when they run instead of capturing it, since
                // the dialog may outlive this instance.
                DailyBonusManager::getInstance()->SetLoginAndPassword(email, pass, remember);
            },
            [] {
                DailyBonusManager* manager = DailyBonusManager::getInstance();
                if (manager->screen_ != nullptr) {
                    manager->screen_->leaveBonusState();
                }
            },
            canRemember());
        if (dialog) {
            dialog->showDialodIn(screen_->getScene(), 0);
            screen_->enterBonusState();
        }
    }
}

// The remembered credentials were the player's choice, so a sign-in with them keeps them.
void DailyBonusManager::signInRemembered() {
    remember_ = true;
    fromRemembered_ = true;
    Login(GetLoginFromStore(), GetPasswdFromStore());
}

void DailyBonusManager::SetLoginAndPassword(const std::string& login, const std::string& password,
                                            bool remember) {
    CreateDialogIfNotExist();
    // Without a protected store this is false whatever the player chose, and a successful sign-in
    // then clears the stored login and password.
    remember_ = remember && canRemember();
    fromRemembered_ = false;
    Login(login, password);
}

// Keeps the credentials aside until the answer arrives, because they are stored only once the
// server has accepted them. The weak pointer expires with the manager, so a late answer does not
// touch a destroyed object.
void DailyBonusManager::Login(const std::string& login, const std::string& password) {
    requestLogin_ = login;
    requestPassword_ = password;
    std::weak_ptr<int> alive = alive_;
    engine::HttpClient::getInstance().send(makeSignInRequest(settings_, login, password),
                                           [this, alive](const engine::HttpResponse& response) {
                                               if (!alive.expired()) {
                                                   GetTokenResponceCallback(response);
                                               }
                                           });
}

void DailyBonusManager::retrieve_bonus() {
    const std::string token = GetTokenFromStore();
    if (token.empty()) {
        return;
    }
    // A key left from an unanswered request is used again; a new one is made only after a readable
    // bonus answer or a 401 has cleared it.
    if (pendingKey_.empty()) {
        pendingKey_ = newIdempotencyKey();
    }
    std::weak_ptr<int> alive = alive_;
    engine::HttpClient::getInstance().send(makeBonusRequest(settings_, token, pendingKey_),
                                           [this, alive](const engine::HttpResponse& response) {
                                               if (!alive.expired()) {
                                                   GetBonusResponceCallback(response);
                                               }
                                           });
}

void DailyBonusManager::GetTokenResponceCallback(const engine::HttpResponse& response) {
    if (answered(response, 401)) {
        engine::log("DailyBonusManager: the server refused the sign-in");
        CloseDialog();
        // Must come before ShowBonus, which would otherwise take the token path again.
        SetTokenInStore("");
        const bool wasRemembered = fromRemembered_;
        requestPassword_.clear();
        // Only refusals of remembered credentials are counted. Below the limit the code signs in
        // with them again; the refusal that reaches it falls into this branch. A successful
        // sign-in sets the count back to zero.
        if (wasRemembered && ++rememberedRejections_ >= kRememberedRejectionsLimit) {
            // The remembered password no longer works: forget it and ask the player.
            engine::log("DailyBonusManager: the remembered sign-in failed %d times; asking the player",
                        rememberedRejections_);
            rememberedRejections_ = 0;
            // With the token and now the password empty, ShowBonus can only reach the sign-in
            // dialog. The login stays stored.
            SetPasswdInStore("");
            fromRemembered_ = false;
            ShowBonus();
            return;
        }
        if (!GetLoginFromStore().empty() && !GetPasswdFromStore().empty()) {
            signInRemembered();
        } else {
            ShowBonus();
        }
        return;
    }
    if (!answered(response, 200)) {
        engine::log("DailyBonusManager: sign-in failed (status %ld%s%s)", response.code,
                    response.errorText.empty() ? "" : ", ", response.errorText.c_str());
        SetErrorMessage();
        return;
    }
    const std::optional<std::string> token = parseTokenReply(response.body);
    if (!token || token->empty()) {
        engine::log("DailyBonusManager: the sign-in answer has no token");
        SetErrorMessage();
        return;
    }
    SetTokenInStore(*token);
    rememberedRejections_ = 0;
    // Without consent, credentials remembered earlier are erased too, not just left unsaved.
    if (remember_) {
        SetLoginInStore(requestLogin_);
        SetPasswdInStore(requestPassword_);
    } else {
        SetLoginInStore("");
        SetPasswdInStore("");
    }
    requestPassword_.clear();
    retrieve_bonus();
}

void DailyBonusManager::GetBonusResponceCallback(const engine::HttpResponse& response) {
    if (answered(response, 401)) {
        engine::log("DailyBonusManager: the server refused the token");
        pendingKey_.clear();
        SetTokenInStore("");
        if (!GetLoginFromStore().empty() && !GetPasswdFromStore().empty()) {
            // An open dialog stays up here while the sign-in runs; the other branch closes it to
            // make room for the sign-in dialog.
            signInRemembered();
        } else {
            CloseDialog();
            ShowBonus();
        }
        return;
    }
    if (!answered(response, 200)) {
        // The answer may have been lost after the server credited the bonus: the next request repeats the
        // key and gets that answer again.
        engine::log("DailyBonusManager: bonus request failed (status %ld%s%s)", response.code,
                    response.errorText.empty() ? "" : ", ", response.errorText.c_str());
        SetErrorMessage();
        return;
    }
    // An unreadable answer keeps the pending key, so the next request asks for the same bonus.
    const std::optional<BonusReply> reply = parseBonusReply(response.body);
    if (!reply) {
        engine::log("DailyBonusManager: the bonus answer lacks a member");
        SetErrorMessage();
        return;
    }
    pendingKey_.clear();
    // The series repeats after 20 bonuses: serial number 23 gives 3, which pays 500 silver and is
    // step 4 in the dialog.
    bonusNumber_ = static_cast<int>(reply->serialNumber % 20);
    bonusAvailable_ = reply->available;
    gaLogEvent(GA_DAILY_BONUS, bonusAvailable_ ? GA_GOT_BONUS : GA_EMPTY_BONUS, GA_EMPTY, bonusNumber_);
    // One clock reading serves both deadlines. With now at 5,000,000,000 and a wait of 60000 ms,
    // 65000 is stored and deadline_ becomes 65,000,000,000.
    const std::int64_t now = nowNanoseconds();
    settings().setIntegerForKey(kBonusNumberKey, bonusNumber_);
    settings().setBoolForKey(kBonusActiveKey, bonusAvailable_);
    settings().setStringForKey(kBonusWaitingKey, std::to_string(reply->waitingMs + now / 1'000'000));
    deadline_ = now + reply->waitingMs * 1'000'000;
    if (bonusAvailable_) {
        // Credits the reward even if the dialog has been closed meanwhile, and before BonusLoaded,
        // which shows the stored number and the grant.
        GiveBonus(bonusNumber_);
    }
    if (screen_ != nullptr && screen_->isInBonusState() && dialogOpen_ && dialog_) {
        dialog_->BonusLoaded(deadline_);
    }
}

// Without a token the answer is false even when the deadline has passed. The deadline itself does
// not yet count as over.
bool DailyBonusManager::IsTimeForBonusOver() {
    if (GetTokenFromStore().empty()) {
        return false;
    }
    return deadline_ < nowNanoseconds();
}

int DailyBonusManager::GetBonusNumber() const {
    return settings().getIntegerForKey(kBonusNumberKey, 0);
}

bool DailyBonusManager::GetBonusActive() const {
    return settings().getBoolForKey(kBonusActiveKey, false);
}

// A number outside 0..19 pays nothing instead of reading past the table. For example, 4 gives 100
// gold and 5 gives 200 silver.
DailyBonusManager::Reward DailyBonusManager::rewardFor(int number) {
    if (number < 0 || number >= 20) {
        return {0, false};
    }
    return kRewards[number];
}

void DailyBonusManager::GiveBonus(int number) {
    grantedGold_ = false;
    grantedAmount_ = 0;
    const Reward reward = rewardFor(number);
    if (DataModel* data = DataModel::getDataModel()) {
        if (reward.gold) {
            data->addGold(reward.amount);
        } else {
            data->addSilver(reward.amount);
        }
    }
    grantedAmount_ = reward.amount;
    grantedGold_ = reward.gold;
    // Refreshed after the balance has changed, so that the indicators pick up the new amount.
    if (LayerIndicators::indicators != nullptr) {
        LayerIndicators::indicators->refresh();
    }
}

// True means a dialog is open on return, whether new or already there; false means there is no
// scene or the dialog could not be made, and dialog_ must not be used.
bool DailyBonusManager::CreateDialogIfNotExist() {
    engine::Scene* scene = screen_ != nullptr ? screen_->getScene() : nullptr;
    if (scene == nullptr) {
        return false;
    }
    if (dialogOpen_) {
        return true;
    }
    engine::RefPtr<DailyBonusDialog> dialog = DailyBonusDialog::create(
        [] {
            DailyBonusManager* manager = DailyBonusManager::getInstance();
            manager->DialogClosed();
            if (manager->screen_ != nullptr) {
                manager->screen_->leaveBonusState();
            }
        },
        [] {
            // The countdown reached zero while the dialog is still open: fetch the new bonus.
            DailyBonusManager* manager = DailyBonusManager::getInstance();
            // The countdown's timer outlives the dialog, so it may fire after closing; then
            // nothing is requested.
            if (manager->dialogOpen_) {
                manager->ShowBonus();
            }
        });
    if (!dialog) {
        return false;
    }
    dialog_ = dialog;
    dialogOpen_ = true;
    dialog_->showDialodIn(scene, 0);
    screen_->enterBonusState();
    return true;
}

// Opens a dialog for the error if none is open. Without a scene the failure appears only in the
// log.
void DailyBonusManager::SetErrorMessage() {
    if (CreateDialogIfNotExist()) {
        dialog_->SetErrorMessage();
    }
}

void DailyBonusManager::CloseDialog() {
    if (dialogOpen_ && dialog_) {
        // The closed callback clears dialog_, so this second reference keeps the dialog alive
        // until closeDialog has returned.
        engine::RefPtr<DailyBonusDialog> dialog = dialog_;
        dialog->closeDialog();
    }
    DialogClosed();
}

void DailyBonusManager::DialogClosed() {
    dialogOpen_ = false;
    dialog_ = nullptr;
}
