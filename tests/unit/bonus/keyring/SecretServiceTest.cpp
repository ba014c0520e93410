// The protected store on a real Secret Service (gnome-keyring in a private D-Bus session, see
// run-with-keyring): secrets kept and moved there, never written to the game's files or logs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "host/desktop/SecretServiceStore.h"
#include "tests/unit/bonus/BonusTestEnvironment.h"

using namespace bonustest;

namespace {

const std::string kToken = "feedfacecafebeef0123456789abcdef0123456789abcdeffeedfacecafebeef";
const std::string kPassword = "Tr0ut&Pike secret";

class SecretServiceTest : public BonusTest {
  protected:
    // A failed ASSERT here also skips the test body, so no test runs against a missing keyring.
    // The raw pointer is taken before the move; moving the unique_ptr hands over ownership but
    // leaves the object where it is, so secrets_ stays valid as long as the installed store does.
    void SetUp() override {
        BonusTest::SetUp();
        auto store = std::make_unique<host::SecretServiceStore>();
        secrets_ = store.get();
        ASSERT_TRUE(secrets_->isAvailable()) << "run under run-with-keyring";
        // The keyring outlives a single test, so entries left by an earlier one are removed first.
        for (const char* key : {"UD_AUTHTOKEN", "UD_PASSWORD"}) {
            secrets_->erase(key);
        }
        host::SecretStore::install(std::move(store));
    }
    // Every file under the data folder and every logged line, as one text.
    std::string everythingWritten() const {
        std::string all;
        for (const auto& entry : fs::recursive_directory_iterator(writable_)) {
            if (entry.is_regular_file()) {
                std::ifstream in(entry.path(), std::ios::binary);
                // The empty braces make the end-of-stream iterator, so the file is read whole,
                // byte for byte.
                all += std::string(std::istreambuf_iterator<char>(in), {});
            }
        }
        for (const std::string& line : logs_) {
            all += line + "\n";
        }
        return all;
    }
    // Not owned: the object belongs to host::SecretStore once SetUp has installed it.
    host::SecretServiceStore* secrets_ = nullptr;
};

TEST_F(SecretServiceTest, KeepsReadsAndErasesSecrets) {
    EXPECT_TRUE(secrets_->save("UD_AUTHTOKEN", "one"));
    // Saving under a key already in use replaces the old secret and does not add a second one.
    EXPECT_TRUE(secrets_->save("UD_AUTHTOKEN", "two"));
    EXPECT_EQ(secrets_->load("UD_AUTHTOKEN").value_or(""), "two");
    EXPECT_TRUE(secrets_->erase("UD_AUTHTOKEN"));
    // An erased secret loads as no value, which differs from a secret that is an empty string.
    EXPECT_FALSE(secrets_->load("UD_AUTHTOKEN").has_value());
    // A second store (a later start of the game) sees what the first kept.
    EXPECT_TRUE(secrets_->save("UD_PASSWORD", kPassword));
    EXPECT_EQ(host::SecretServiceStore().load("UD_PASSWORD").value_or(""), kPassword);
}

TEST_F(SecretServiceTest, PlainSecretsOfAnEarlierInstallationMoveIntoTheKeyring) {
    settings().setStringForKey("UD_LOGIN", "old@example.com");
    settings().setStringForKey("UD_PASSWORD", kPassword);
    settings().setStringForKey("UD_AUTHTOKEN", kToken);
    // Asking for the token moves it: the value is returned, saved in the keyring and removed from
    // the settings.
    EXPECT_EQ(manager()->GetTokenFromStore(), kToken);
    EXPECT_EQ(manager()->GetPasswdFromStore(), kPassword);
    EXPECT_EQ(secrets_->load("UD_AUTHTOKEN").value_or(""), kToken);
    EXPECT_EQ(secrets_->load("UD_PASSWORD").value_or(""), kPassword);
    EXPECT_FALSE(settings().hasKey("UD_PASSWORD"));
    EXPECT_FALSE(settings().hasKey("UD_AUTHTOKEN"));
    // The login name is not treated as a secret and stays in the settings.
    EXPECT_EQ(settings().getStringForKey("UD_LOGIN"), "old@example.com");
    const std::string written = everythingWritten();
    EXPECT_EQ(written.find(kToken), std::string::npos);
    EXPECT_EQ(written.find(kPassword), std::string::npos);
    // The next start reads them from the keyring alone.
    DailyBonusManager::resetInstance();
    // The plain entries are gone by now, so a token that is still found can come only from the
    // keyring.
    EXPECT_EQ(manager()->GetTokenFromStore(), kToken);
}

// The login name goes to the settings while the password and token go to the keyring. The files
// and logs are searched after both requests, so a secret written during the sign-in or the bonus
// call would be found.
TEST_F(SecretServiceTest, RememberedSignInLeavesNoSecretInFilesOrLogs) {
    server.queueSignIn(200, "{\"token\":\"" + kToken + "\"}");
    server.queueBonus(200, "{\"serial_number\":0,\"available\":true,\"waiting\":1000}");
    manager()->SetLoginAndPassword("angler@example.com", kPassword, true);
    ASSERT_TRUE(pumpRequests(2));
    EXPECT_EQ(secrets_->load("UD_PASSWORD").value_or(""), kPassword);
    EXPECT_EQ(secrets_->load("UD_AUTHTOKEN").value_or(""), kToken);
    EXPECT_EQ(settings().getStringForKey("UD_LOGIN"), "angler@example.com");
    const std::string written = everythingWritten();
    EXPECT_EQ(written.find(kToken), std::string::npos);
    EXPECT_EQ(written.find(kPassword), std::string::npos);
    EXPECT_EQ(written.find("Authorization"), std::string::npos);
    EXPECT_EQ(written.find("Bearer"), std::string::npos);
}

TEST_F(SecretServiceTest, ThreeRejectionsOfTheRememberedPasswordForgetItAndAskThePlayer) {
    settings().setStringForKey("UD_LOGIN", "angler@example.com");
    // There is a password but no token, so ShowBonus starts with a sign-in and not with a bonus
    // request.
    secrets_->save("UD_PASSWORD", kPassword);
    server.queueSignIn(401, "{}");
    // The 401 is given again for every later sign-in, so the attempts end because the manager
    // stops and not because the answers run out.
    server.repeatLast();
    manager()->ShowBonus();
    ASSERT_TRUE(pumpRequests(DailyBonusManager::kRememberedRejectionsLimit));
    // The extra half second lets the login dialog appear and gives a surplus attempt time to show
    // up in the exact count below.
    run(0.5f);
    EXPECT_EQ(server.count("PUT"), DailyBonusManager::kRememberedRejectionsLimit);
    EXPECT_FALSE(secrets_->load("UD_PASSWORD").has_value());
    EXPECT_NE(loginDialog(), nullptr);
    // The login dialog may remember, as the keyring is there.
    EXPECT_TRUE(loginDialog()->getRemember());
    EXPECT_EQ(loginDialog()->getNoKeyringLabel(), nullptr);
}

// One ShowBonus runs the whole recovery: the stale token gets a 401, the remembered password buys
// a new token, and the bonus is asked for again. The player is paid once, 200 silver for number 1.
TEST_F(SecretServiceTest, RejectedTokenSignsInAgainWithTheRememberedPassword) {
    settings().setStringForKey("UD_LOGIN", "angler@example.com");
    secrets_->save("UD_PASSWORD", kPassword);
    secrets_->save("UD_AUTHTOKEN", "stale");
    server.queueBonus(401, "{}");
    server.queueSignIn(200, "{\"token\":\"" + kToken + "\"}");
    server.queueBonus(200, "{\"serial_number\":1,\"available\":true,\"waiting\":1000}");
    const int silverBefore = silver();
    manager()->ShowBonus();
    ASSERT_TRUE(pumpRequests(3));
    EXPECT_EQ(silver() - silverBefore, 200);
    EXPECT_EQ(secrets_->load("UD_AUTHTOKEN").value_or(""), kToken);
    EXPECT_EQ(secrets_->load("UD_PASSWORD").value_or(""), kPassword) << "kept: it was remembered";
}

// A plain TEST is used because the fixture's SetUp insists on a working keyring.
TEST(SecretServiceStoreWithoutBus, IsUnavailableAndKeepsNothing) {
    // Both values are copied into strings before the environment changes, since the pointers from
    // getenv may not survive that. Two variables matter because a D-Bus client without an address
    // can still look for the bus under XDG_RUNTIME_DIR.
    const std::string bus =
        std::getenv("DBUS_SESSION_BUS_ADDRESS") ? std::getenv("DBUS_SESSION_BUS_ADDRESS") : "";
    const std::string runtime = std::getenv("XDG_RUNTIME_DIR") ? std::getenv("XDG_RUNTIME_DIR") : "";
    ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    ::setenv("XDG_RUNTIME_DIR", "/nonexistent", 1);
    // The store is created after the environment has changed, so it finds no bus; saving must then
    // report false.
    host::SecretServiceStore store;
    EXPECT_FALSE(store.isAvailable());
    EXPECT_FALSE(store.save("UD_PASSWORD", "x"));
    ::setenv("DBUS_SESSION_BUS_ADDRESS", bus.c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
}

}  // namespace
