// The account server over real TLS on 127.0.0.1, on SQLite and (when the test script started one) on
// PostgreSQL: racing claims, replayed answers, the sign-in limits and refused input.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "server/BonusSeries.h"
#include "tests/server/ServerFixture.h"

using namespace servertest;

namespace {

// Runs each test once per store kind. A test calls startServer first, then talks to the server
// through port_ while it reads the store and moves the clock directly through running_.
class AccountServerTest : public ::testing::TestWithParam<StoreKind> {
  protected:
    // Takes the settings by value so that a test can tighten limits or lifetimes before the start.
    // A skip or failure raised here returns from this helper alone, which is why the tests look at
    // IsSkipped() right after the call.
    void startServer(accounts::ServerSettings settings = testSettings()) {
        if (!running_.start(GetParam(), settings)) {
            // With no connection string, start returns before it opens a store, so a null store on
            // PostgreSQL means there is nothing to test against. Other failed starts count as test
            // failures.
            if (GetParam() == StoreKind::Postgres && running_.store == nullptr) {
                GTEST_SKIP() << "BROOKVANE_TEST_POSTGRES is not set (scripts/test starts a cluster)";
            }
            FAIL() << "the server did not start";
        }
        // The server is started on port 0, which lets the system choose a free one, so the real
        // number has to be asked for afterwards.
        port_ = running_.server->port();
    }
    // value() throws when the address has no account, so a missing account ends the test instead
    // of yielding a made-up id.
    std::int64_t accountId(const std::string& email) { return running_.store->findAccount(email).value().id; }

    RunningServer running_;
    int port_ = 0;
};

// Sends many claims for one account while the test clock stands still. Whatever order the server
// takes them in, one must get the bonus and the others must see the state after it.
TEST_P(AccountServerTest, ConcurrentClaimsOfOneAccountCreditOnce) {
    startServer();
    if (IsSkipped()) {
        return;
    }
    const std::string email = uniqueEmail("race");
    const std::string token = tokenOf(signIn(port_, email, "secret"));
    ASSERT_FALSE(token.empty());

    constexpr int kRequests = 200;
    // Sized up front so that each thread writes to its own element: the vector never reallocates
    // under them and needs no lock.
    std::vector<Reply> replies(kRequests);
    std::vector<std::thread> threads;
    for (int i = 0; i < kRequests; ++i) {
        // The index is captured by value because the loop goes on changing it while the threads
        // run.
        threads.emplace_back([&, i] { replies[i] = claim(port_, token); });
    }
    // The replies may be read only after all the threads have finished writing them.
    for (std::thread& t : threads) {
        t.join();
    }
    int credited = 0;
    for (const Reply& reply : replies) {
        ASSERT_EQ(reply.status, 200) << reply.body;
        // The winner reports serial 0, the bonus it received. The other replies report serial 1,
        // the bonus that comes next, as not yet available.
        if (reply.body.find("\"available\":true") != std::string::npos) {
            ++credited;
            EXPECT_NE(reply.body.find("\"serial_number\":0,"), std::string::npos) << reply.body;
        } else {
            EXPECT_NE(reply.body.find("\"serial_number\":1,"), std::string::npos) << reply.body;
        }
    }
    EXPECT_EQ(credited, 1);
    // Looks at the store as well, since a second credit could be recorded there without showing in
    // the replies.
    EXPECT_EQ(running_.store->countClaims(accountId(email)), 1);
}

TEST_P(AccountServerTest, ReplayedIdempotencyKeyGivesTheStoredAnswer) {
    startServer();
    if (IsSkipped()) {
        return;
    }
    const std::string email = uniqueEmail("replay");
    const std::string token = tokenOf(signIn(port_, email, "secret"));
    const Reply first = claim(port_, token, "try-1");
    ASSERT_EQ(first.status, 200);
    EXPECT_NE(first.body.find("\"available\":true"), std::string::npos) << first.body;

    // A day later the same key still gives the first answer, word for word, and credits nothing.
    running_.now += 25LL * 3600 * 1000;
    EXPECT_EQ(claim(port_, token, "try-1").body, first.body);
    EXPECT_EQ(running_.store->countClaims(accountId(email)), 1);

    // A new key is judged as a new claim: 25 hours after the first one is past the 24-hour wait
    // but short of the 48 hours that restart the series, so the serial goes from 0 to 1.
    const Reply next = claim(port_, token, "try-2");
    EXPECT_EQ(next.body, "{\"serial_number\":1,\"available\":true,\"waiting\":86400000}");
    EXPECT_EQ(claim(port_, token, "try-2").body, next.body);
    EXPECT_EQ(running_.store->countClaims(accountId(email)), 2);

    // An answer without a bonus is not kept: its retry a day later gets the bonus then due.
    EXPECT_NE(claim(port_, token, "try-3").body.find("\"available\":false"), std::string::npos);
    running_.now += 25LL * 3600 * 1000;
    EXPECT_EQ(claim(port_, token, "try-3").body,
              "{\"serial_number\":2,\"available\":true,\"waiting\":86400000}");
    // Serial 2 follows because the clock is again 25 hours past the last credited claim; the
    // refused first use of the key added no claim.
    EXPECT_EQ(running_.store->countClaims(accountId(email)), 3);
}

TEST_P(AccountServerTest, SeriesAndDeadlineFollowTheServerClock) {
    startServer();
    if (IsSkipped()) {
        return;
    }
    const std::string token = tokenOf(signIn(port_, uniqueEmail("series"), "secret"));
    // The waiting time is in milliseconds: 24 * 3600 * 1000 = 86400000.
    EXPECT_EQ(claim(port_, token).body, "{\"serial_number\":0,\"available\":true,\"waiting\":86400000}");
    running_.now += 3600 * 1000;
    // One hour has passed, so 23 hours remain: 23 * 3600 * 1000 = 82800000. The refused claim does
    // not move the deadline.
    EXPECT_EQ(claim(port_, token).body, "{\"serial_number\":1,\"available\":false,\"waiting\":82800000}");
    running_.now += 23LL * 3600 * 1000;
    // 1 + 23 hours is exactly one day after the first claim, which shows that the bonus is due at
    // the deadline itself and not a moment later.
    EXPECT_EQ(claim(port_, token).body, "{\"serial_number\":1,\"available\":true,\"waiting\":86400000}");
    // Two whole days without a claim start the series again.
    running_.now += 48LL * 3600 * 1000;
    EXPECT_EQ(claim(port_, token).body, "{\"serial_number\":0,\"available\":true,\"waiting\":86400000}");
}

TEST_P(AccountServerTest, SignInRegistersThenChecksThePasswordAndTokensExpire) {
    accounts::ServerSettings settings = testSettings();
    // One minute, the same amount the clock is moved below, so the last checks fall exactly on the
    // moment of expiry.
    settings.tokenLifetimeMs = 60'000;
    startServer(settings);
    if (IsSkipped()) {
        return;
    }
    const std::string email = uniqueEmail("signin");
    // The space, &, = and % have a meaning in form encoding, so the password matches later only if
    // they survive the trip in both requests.
    const Reply created = signIn(port_, email, "pa ss&=%word");
    const std::string token = tokenOf(created);
    ASSERT_EQ(token.size(), 64u) << created.body;
    // Differs from the right password only in the case of its last letter.
    EXPECT_EQ(signIn(port_, email, "pa ss&=%worD").status, 401);
    const std::string second = tokenOf(signIn(port_, email, "pa ss&=%word"));
    EXPECT_FALSE(second.empty());
    // Signing in again issues another token without ending the first one, which is still accepted
    // for a claim below.
    EXPECT_NE(second, token);
    // Only hashes are stored: the token itself finds nothing when looked up as a hash.
    EXPECT_FALSE(running_.store->accountForToken(token, running_.now).has_value());
    EXPECT_EQ(claim(port_, token).status, 200);
    running_.now += 60'000;
    EXPECT_EQ(claim(port_, token).status, 401);
    // Has the length of a real token but was never issued, so it must be refused by lookup and not
    // by its form.
    EXPECT_EQ(claim(port_, std::string(64, 'a')).status, 401);
}

// Both limits are counted in one run. The three tries on the first account fill its limit, and the
// fourth is refused but still counts for the address. That makes four of five, so the other
// account's sign-in is the fifth and the third account meets the address limit.
TEST_P(AccountServerTest, SignInAttemptsAreLimitedPerAccountAndPerAddress) {
    accounts::ServerSettings settings = testSettings();
    settings.signInsPerAccount = 3;
    settings.signInsPerAddress = 5;
    settings.rateWindowMs = 600'000;
    startServer(settings);
    if (IsSkipped()) {
        return;
    }
    const std::string email = uniqueEmail("limit");
    ASSERT_EQ(signIn(port_, email, "right").status, 200);
    EXPECT_EQ(signIn(port_, email, "wrong").status, 401);
    EXPECT_EQ(signIn(port_, email, "wrong").status, 401);
    // The account's window is used up: even the right password waits.
    EXPECT_EQ(signIn(port_, email, "right").status, 429);
    // The address has one attempt left; another account uses it, then the address is refused too.
    EXPECT_EQ(signIn(port_, uniqueEmail("other"), "x").status, 200);
    EXPECT_EQ(signIn(port_, uniqueEmail("third"), "x").status, 429);
    // Moves the clock by one whole window, after which both the account and the address accept
    // attempts again.
    running_.now += 600'000;
    EXPECT_EQ(signIn(port_, email, "right").status, 200);
}

TEST_P(AccountServerTest, BadInputIsRefusedAndChangesNothing) {
    startServer();
    if (IsSkipped()) {
        return;
    }
    const std::string email = uniqueEmail("bad");
    const std::string token = tokenOf(signIn(port_, email, "secret"));
    ASSERT_FALSE(token.empty());
    const std::string form = "application/x-www-form-urlencoded";
    // This address is used only in requests that must be refused, so finding an account for it
    // afterwards means that one of them had an effect.
    const std::string fresh = uniqueEmail("never");
    const std::string freshForm = "email=" + httplib::detail::encode_query_param(fresh) + "&psw=x";
    // One request and the status it must get; the name is printed when the status differs.
    struct Case {
        const char* name;
        const char* method;
        const char* path;
        httplib::Headers headers;
        std::string body;
        int status;
    };
    // Correct headers for a sign-in, so that the cases using them can be refused only for their
    // body.
    const httplib::Headers basic{{"Authorization", basicHeader()}, {"Content-Type", form}};
    const std::vector<Case> cases = {
        {"no Authorization", "PUT", kUserPath, {{"Content-Type", form}}, freshForm, 400},
        {"Bearer on sign-in",
         "PUT",
         kUserPath,
         {{"Authorization", "Bearer x"}, {"Content-Type", form}},
         freshForm,
         400},
        {"Basic not Base64",
         "PUT",
         kUserPath,
         {{"Authorization", "Basic ***"}, {"Content-Type", form}},
         freshForm,
         400},
        {"wrong client credential",
         "PUT",
         kUserPath,
         {{"Authorization", "Basic Z2FtZTp3cm9uZw=="}, {"Content-Type", form}},
         freshForm,
         401},
        {"no Content-Type", "PUT", kUserPath, {{"Authorization", basicHeader()}}, freshForm, 400},
        {"JSON instead of a form",
         "PUT",
         kUserPath,
         {{"Authorization", basicHeader()}, {"Content-Type", "application/json"}},
         "{\"email\":\"" + fresh + "\",\"psw\":\"x\"}",
         400},
        {"no password", "PUT", kUserPath, basic, "email=" + fresh, 400},
        {"empty password", "PUT", kUserPath, basic, "email=" + fresh + "&psw=", 400},
        {"repeated field", "PUT", kUserPath, basic, freshForm + "&psw=y", 400},
        {"extra field", "PUT", kUserPath, basic, freshForm + "&admin=1", 400},
        {"bad escape", "PUT", kUserPath, basic, freshForm + "%zz", 400},
        {"field without =", "PUT", kUserPath, basic, freshForm + "&psw", 400},
        {"invalid UTF-8 password", "PUT", kUserPath, basic, "email=" + fresh + "&psw=%C3%28", 400},
        {"overlong UTF-8", "PUT", kUserPath, basic, "email=" + fresh + "&psw=%C0%AF", 400},
        {"not an e-mail", "PUT", kUserPath, basic, "email=fish&psw=x", 400},
        {"two at signs", "PUT", kUserPath, basic, "email=a%40b%40example.com&psw=x", 400},
        {"no domain dot", "PUT", kUserPath, basic, "email=a%40localhost&psw=x", 400},
        {"body over 16 KiB", "PUT", kUserPath, basic, freshForm + std::string(17 * 1024, 'x'), 413},
        {"no token", "POST", kBonusPath, {}, "", 400},
        {"Basic on bonus", "POST", kBonusPath, {{"Authorization", basicHeader()}}, "", 400},
        {"bad Idempotency-Key",
         "POST",
         kBonusPath,
         {{"Authorization", "Bearer " + token}, {"Idempotency-Key", "a b"}},
         "",
         400},
        {"malformed JSON body",
         "POST",
         kBonusPath,
         {{"Authorization", "Bearer " + token}, {"Content-Type", "application/json"}},
         "{\"a\":",
         400},
        {"JSON array body",
         "POST",
         kBonusPath,
         {{"Authorization", "Bearer " + token}, {"Content-Type", "application/json"}},
         "[1]",
         400},
        {"form body on bonus",
         "POST",
         kBonusPath,
         {{"Authorization", "Bearer " + token}, {"Content-Type", form}},
         "a=1",
         400},
        {"body over 16 KiB on bonus",
         "POST",
         kBonusPath,
         {{"Authorization", "Bearer " + token}, {"Content-Type", "application/json"}},
         "{\"a\":\"" + std::string(17 * 1024, 'x') + "\"}",
         413},
    };
    // The cases share one server and one store, and the checks after the loop cover what all of
    // them together left behind.
    for (const Case& c : cases) {
        EXPECT_EQ(call(port_, c.method, c.path, c.headers, c.body).status, c.status) << c.name;
    }
    EXPECT_FALSE(running_.store->findAccount(fresh).has_value());
    EXPECT_FALSE(running_.store->findAccount("fish").has_value());
    EXPECT_EQ(running_.store->countClaims(accountId(email)), 0);
    // The refused requests used up no sign-in attempts and the account still works.
    EXPECT_EQ(claim(port_, token).status, 200);
    EXPECT_EQ(running_.store->countClaims(accountId(email)), 1);
}

// The name function ends each test's name in Sqlite or Postgres instead of a bare index, so one
// store can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(Stores, AccountServerTest, ::testing::Values(StoreKind::Sqlite, StoreKind::Postgres),
                         [](const auto& info) { return storeName(info.param); });

// Checks the rule without a server or store, which lets it step to the exact millisecond on either
// side of each limit.
TEST(BonusSeries, DecisionTable) {
    constexpr std::int64_t day = 86'400'000;
    struct Case {
        accounts::BonusState state;
        std::int64_t now;
        accounts::BonusAnswer answer;
    };
    // Serial -1 stands for no claim yet and gives serial 0 at once. After serial 4 claimed at
    // 1000, one millisecond short of a day leaves a wait of 1. From a full day up to one
    // millisecond short of two days serial 5 is due, and at two days the series restarts at 0. The
    // last row shows that serials go on past 19.
    const Case cases[] = {
        {{-1, 0}, 5, {0, true, day}},
        {{4, 1000}, 1000 + day - 1, {5, false, 1}},
        {{4, 1000}, 1000 + day, {5, true, day}},
        {{4, 1000}, 1000 + 2 * day - 1, {5, true, day}},
        {{4, 1000}, 1000 + 2 * day, {0, true, day}},
        {{19, 0}, day, {20, true, day}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(accounts::decideBonus(c.state, c.now, day).answer, c.answer)
            << c.state.lastSerial << " " << c.now;
    }
}

}  // namespace
