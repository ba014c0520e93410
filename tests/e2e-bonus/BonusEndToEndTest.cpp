// The game's bonus client against the real account server over TLS on 127.0.0.1: signing up and in,
// the day's bonus and the wait for the next, a wrong password, an expired token, a server certificate
// from another authority, and a server killed while a request is under way.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>

#include "server/SqliteAccountStore.h"
#include "tests/server/ServerFixture.h"
#include "tests/unit/bonus/BonusTestEnvironment.h"

namespace {

namespace fs = std::filesystem;
constexpr std::int64_t kDayMs = 86'400'000;
const char* kErrorText = "The bonus server cannot be reached.";

// The client over the dialogs' environment, trusting the authority `trust` names.
class BonusClientTest : public bonustest::BonusTest {
  protected:
    void SetUp() override {
        BonusTest::SetUp();
        trust(servertest::certificates() / "ca.pem");
    }
    // The address is stored before the manager is reset, so the next instance starts with it in
    // place.
    void useServer(int port) {
        settings().setStringForKey("UD_SERVER_ADDRESS", "https://localhost:" + std::to_string(port));
        DailyBonusManager::resetInstance();
    }
    void trust(const fs::path& authority) {
        // Overwriting is needed because SetUp has already put a bundle there, and a test may call
        // trust again.
        fs::copy_file(authority, fs::path(writable_) / "ssl-bundle.crt",
                      fs::copy_options::overwrite_existing);
    }
    // Empty when there is no dialog or it has no text label, so a comparison fails instead of
    // crashing.
    std::string errorShown() {
        DailyBonusDialog* dialog = manager()->getDialog();
        return dialog && dialog->getTextLabel() ? dialog->getTextLabel()->getString() : "";
    }
};

// Each test below runs once per store kind.
class BonusEndToEndTest : public BonusClientTest,
                          public ::testing::WithParamInterface<servertest::StoreKind> {
  protected:
    void startServer(accounts::ServerSettings settings = servertest::testSettings()) {
        if (!real_.start(GetParam(), settings)) {
            // A missing store means there is no database to test with, which skips the test; a
            // store without a running server is a failure.
            if (real_.store == nullptr) {
                // The macro returns from startServer only, so each test has to check IsSkipped()
                // and return by itself.
                GTEST_SKIP() << "BROOKVANE_TEST_POSTGRES is not set (scripts/test starts a cluster)";
            }
            FAIL() << "the account server did not start";
        }
        useServer(real_.server->port());
    }
    servertest::RunningServer real_;
};

TEST_P(BonusEndToEndTest, SignUpGetTheBonusThenWaitForTheNext) {
    startServer();
    if (IsSkipped()) {
        return;
    }
    const std::string email = servertest::uniqueEmail("player");
    const int silverBefore = silver();
    manager()->SetLoginAndPassword(email, "Pike & Perch", false);
    // The counts given to pumpRequests run on through a test: sign-in and bonus make 2, the second
    // asking makes 3, and the later sign-in with its bonus makes 5.
    ASSERT_TRUE(pumpRequests(2));
    EXPECT_EQ(silver() - silverBefore, 100) << "step 1 of the series";
    EXPECT_FALSE(manager()->GetTokenFromStore().empty());
    ASSERT_NE(manager()->getDialog(), nullptr);
    EXPECT_TRUE(manager()->getDialog()->isLoaded());
    manager()->CloseDialog();
    run(1.0f);

    // Asked again an hour later: nothing, and a countdown to the rest of the day.
    real_.now += 3600 * 1000;
    manager()->ShowBonus();
    ASSERT_TRUE(pumpRequests(3));
    EXPECT_EQ(silver() - silverBefore, 100);
    EXPECT_FALSE(manager()->GetBonusActive());
    // One hour of the 24 has passed, so 23 are left.
    EXPECT_EQ(errorShown(), "Next bonus in\n23:00:00");
    EXPECT_FALSE(manager()->IsTimeForBonusOver());
    manager()->CloseDialog();
    run(1.0f);

    // The next day pays step 2; signing in again (a new device) keeps the series.
    real_.now += 23 * 3600 * 1000;
    // Dropping the token makes the client start like a new device, with nothing but the e-mail and
    // password.
    manager()->SetTokenInStore("");
    manager()->SetLoginAndPassword(email, "Pike & Perch", false);
    ASSERT_TRUE(pumpRequests(5));
    // 100 from step 1 plus 200 from step 2.
    EXPECT_EQ(silver() - silverBefore, 300);
    // Bonus numbers count from 0, so the second bonus is number 1.
    EXPECT_EQ(manager()->GetBonusNumber(), 1);
    // Two claims after three askings: the one an hour later was not credited and left no row.
    EXPECT_EQ(real_.store->countClaims(real_.store->findAccount(email)->id), 2);
}

TEST_P(BonusEndToEndTest, WrongPasswordAsksAgain) {
    startServer();
    if (IsSkipped()) {
        return;
    }
    const std::string email = servertest::uniqueEmail("wrong");
    // Signing in with an unknown e-mail creates the account, so this direct call fixes "right" as
    // its password before the client tries another.
    ASSERT_EQ(servertest::signIn(real_.server->port(), email, "right").status, 200);
    manager()->SetLoginAndPassword(email, "wrong", false);
    // One request only: the refused sign-in is not followed by a request for the bonus.
    ASSERT_TRUE(pumpRequests(1));
    run(0.5f);
    EXPECT_TRUE(manager()->GetTokenFromStore().empty());
    EXPECT_NE(loginDialog(), nullptr);
    EXPECT_EQ(manager()->getDialog(), nullptr);
}

TEST_P(BonusEndToEndTest, ExpiredTokenIsDroppedAndTheLoginDialogShown) {
    accounts::ServerSettings settings = servertest::testSettings();
    settings.tokenLifetimeMs = 60'000;
    startServer(settings);
    if (IsSkipped()) {
        return;
    }
    manager()->SetLoginAndPassword(servertest::uniqueEmail("expiry"), "secret", false);
    ASSERT_TRUE(pumpRequests(2));
    manager()->CloseDialog();
    run(1.0f);
    // One second past the 60-second lifetime, moved on the fixture's clock so the test need not
    // wait.
    real_.now += 61'000;
    manager()->ShowBonus();
    // The third request carries the expired token; its refusal must clear the stored token and
    // bring back the login dialog.
    ASSERT_TRUE(pumpRequests(3));
    run(0.5f);
    EXPECT_TRUE(manager()->GetTokenFromStore().empty());
    EXPECT_NE(loginDialog(), nullptr);
}

TEST_P(BonusEndToEndTest, CertificateOfAnotherAuthorityIsRefused) {
    startServer();
    if (IsSkipped()) {
        return;
    }
    trust(bonustest::certificates() / "ca.pem");
    // startServer has already reset the manager, but before the bundle was swapped; the second
    // reset makes a fresh instance meet the new one.
    DailyBonusManager::resetInstance();
    const int silverBefore = silver();
    const std::string email = servertest::uniqueEmail("mitm");
    manager()->SetLoginAndPassword(email, "secret", false);
    ASSERT_TRUE(pumpRequests(1));
    EXPECT_EQ(errorShown(), kErrorText);
    EXPECT_TRUE(manager()->GetTokenFromStore().empty());
    EXPECT_EQ(silver(), silverBefore);
    // A sign-in that got through would have created this account, so its absence shows the client
    // stopped at the handshake.
    EXPECT_FALSE(real_.store->findAccount(email).has_value()) << "nothing reached the server";
}

INSTANTIATE_TEST_SUITE_P(Stores, BonusEndToEndTest,
                         ::testing::Values(servertest::StoreKind::Sqlite, servertest::StoreKind::Postgres),
                         [](const auto& info) { return servertest::storeName(info.param); });

// The server binary as its own process, stopped and killed while the client waits for an answer.
class ServerProcess {
  public:
    ServerProcess(int port, const fs::path& database) : port_(port), database_(database) {}
    ~ServerProcess() { kill(); }
    bool start() {
        const fs::path certs = servertest::certificates();
        pid_ = ::fork();
        // The child becomes the server. execl returns only on failure, and _exit then ends the
        // child without running the exit handlers or flushing the buffers it copied from the test
        // process.
        if (pid_ == 0) {
            const std::string portText = std::to_string(port_);
            const std::string store = "sqlite:" + database_.string();
            const std::string cert = (certs / "server.pem").string();
            const std::string key = (certs / "server.key").string();
            ::execl(BROOKVANE_SERVER_BINARY, BROOKVANE_SERVER_BINARY, "--port", portText.c_str(), "--store",
                    store.c_str(), "--cert", cert.c_str(), "--key", key.c_str(), "--threads", "4",
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // Ready when the port takes connections.
        for (int i = 0; i < 200; ++i) {
            // Up to 200 tries 25 ms apart, so a server that does not come up fails the start after
            // about 5 seconds.
            if (accepts()) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        return false;
    }
    void signal(int number) {
        // The guard matters: kill with pid -1 would signal every process the user may signal, and
        // with 0 the whole process group.
        if (pid_ > 0) {
            ::kill(pid_, number);
        }
    }
    // SIGKILL also ends a process halted by SIGSTOP. waitpid returns once it is gone, so a
    // successor can take over the port and the database file. Setting pid_ to -1 makes a second
    // call, such as the destructor's, do nothing.
    void kill() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
    }

  private:
    // Each try uses a new socket and closes it at once; only whether the connection was made
    // counts.
    bool accepts() const {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port_));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        ::close(fd);
        return ok;
    }
    int port_;
    fs::path database_;
    pid_t pid_ = -1;
};

// Binding with port 0 lets the kernel pick a free port, which getsockname reads back. The socket
// is closed so that the server can bind the port itself. The test needs the number in advance
// because the restarted server must return at the same address.
int freePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

using BonusServerRestartTest = BonusClientTest;

TEST_F(BonusServerRestartTest, ServerKilledMidRequestThenRestartedCreditsOnce) {
    const int port = freePort();
    // Both server processes get this file, so the account and its token outlast the kill.
    const fs::path database = fs::path(writable_) / "server-accounts.sqlite";
    auto server = std::make_unique<ServerProcess>(port, database);
    ASSERT_TRUE(server->start());
    useServer(port);
    const std::string email = servertest::uniqueEmail("restart");
    const int silverBefore = silver();
    ASSERT_EQ(servertest::signIn(port, email, "secret").status, 200);
    // The first sign-in created the account and this one supplies the token. The client itself has
    // sent nothing yet, so its first counted request is the one for the bonus.
    manager()->SetTokenInStore(servertest::tokenOf(servertest::signIn(port, email, "secret")));

    // The server freezes while the request is under way, then dies.
    server->signal(SIGSTOP);
    // A stopped process keeps its listening socket, and the kernel still completes connections on
    // it, so the request goes out and waits for an answer that does not come.
    manager()->ShowBonus();
    run(0.5f);
    // The death of the process closes its sockets, which turns the client's wait into an error.
    server->kill();
    ASSERT_TRUE(pumpRequests(1));
    EXPECT_EQ(errorShown(), kErrorText);
    EXPECT_EQ(silver(), silverBefore);

    server = std::make_unique<ServerProcess>(port, database);
    ASSERT_TRUE(server->start());
    manager()->ShowBonus();
    ASSERT_TRUE(pumpRequests(2));
    // The killed server had credited nothing, so the stored token earns the first bonus now.
    EXPECT_EQ(silver() - silverBefore, 100);
    manager()->ShowBonus();
    ASSERT_TRUE(pumpRequests(3));
    EXPECT_EQ(silver() - silverBefore, 100) << "one bonus per day, however often asked";
    // The server has to be gone before the test opens the file: it holds the database in exclusive
    // locking mode, and the opening below would wait for the lock and then throw.
    server.reset();
    accounts::SqliteAccountStore store(database.string());
    // Counted in the database itself, so a second credit that the client did not show would be
    // noticed too.
    EXPECT_EQ(store.countClaims(store.findAccount(email)->id), 1);
}

}  // namespace
