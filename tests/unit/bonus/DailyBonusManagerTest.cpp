// The bonus client's answers, rewards, deadline and credentials against a scripted HTTPS server.
#include <gtest/gtest.h>

#include "engine/network/HttpResponse.h"
#include "game/bonus/AccountRequests.h"
#include "tests/unit/bonus/BonusTestEnvironment.h"

using namespace bonustest;

namespace {

// The value is 64 characters long and unlike any other text in these tests, so finding it in a
// settings file or a log line can only mean the token was written there.
const std::string kToken = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";

// `available` goes into the body as raw JSON, not as a C++ bool, so a caller can send a wrong
// type: bonusBody(3, "1", 5) gives {"serial_number":3,"available":1,"waiting":5}. `waiting` is in
// milliseconds.
std::string bonusBody(long long serial, const std::string& available, long long waiting) {
    return "{\"serial_number\":" + std::to_string(serial) + ",\"available\":" + available +
           ",\"waiting\":" + std::to_string(waiting) + "}";
}

TEST(AccountRequests, EncodingsAndRequestShape) {
    EXPECT_EQ(base64_encode(""), "");
    // One, two and three input bytes cover the three padding cases: two, one and no "=" signs.
    EXPECT_EQ(base64_encode("f"), "Zg==");
    EXPECT_EQ(base64_encode("fo"), "Zm8=");
    EXPECT_EQ(base64_encode("foo"), "Zm9v");
    // Bytes above 0x7F must be taken as unsigned. 0xFF 0xFE splits into the six-bit groups 63, 63
    // and 56, which are "/", "/" and "4", and one "=" fills the block.
    EXPECT_EQ(base64_encode("\xff\xfe"), "//4=");
    EXPECT_EQ(formEncode("A.b-c_d~9"), "A.b-c_d~9");
    // A space becomes %20 and not "+", hex digits are upper case, and a character outside ASCII is
    // encoded byte by byte, so the two bytes of the last letter give %C3%A9.
    EXPECT_EQ(formEncode("a b&c=d+e%f@\xc3\xa9"), "a%20b%26c%3Dd%2Be%25f%40%C3%A9");

    AccountServerSettings settings;
    settings.serverAddress = "https://example.test:1";
    settings.clientCredential = "game@x.y:abcdefghijkl";
    const engine::HttpRequest signIn = makeSignInRequest(settings, "a@b.cd", "p&w d");
    EXPECT_EQ(signIn.method, engine::HttpMethod::Put);
    EXPECT_EQ(signIn.url, "https://example.test:1/app/api/fishing/user");
    ASSERT_EQ(signIn.headers.size(), 2u);
    // The Authorization header carries the game's own client credential; the player's e-mail and
    // password travel in the form body.
    EXPECT_EQ(signIn.headers[0], "Authorization: Basic " + base64_encode("game@x.y:abcdefghijkl"));
    EXPECT_EQ(signIn.headers[1], "Content-Type: application/x-www-form-urlencoded");
    EXPECT_EQ(signIn.body, "email=a%40b.cd&psw=p%26w%20d");
    EXPECT_EQ(signIn.caBundle, "ssl-bundle.crt");
    const engine::HttpRequest bonus = makeBonusRequest(settings, "tok", "key-1");
    EXPECT_EQ(bonus.method, engine::HttpMethod::Post);
    EXPECT_EQ(bonus.url, "https://example.test:1/app/api/fishing/timed_bonus/1");
    // The whole list is compared, so an extra header, such as a content type for the empty body,
    // would fail here as well.
    EXPECT_EQ(bonus.headers,
              (std::vector<std::string>{"Authorization: Bearer tok", "Idempotency-Key: key-1"}));
    EXPECT_TRUE(bonus.body.empty());
}

// All three fields must be present and the serial number must be a JSON number, or there is no
// reply at all. `available` is looser: it has to exist, but a value other than the JSON literal
// true, such as 1 or "true" in quotes, reads as not available.
TEST(AccountRequests, AnswerParsing) {
    struct Case {
        std::string body;
        bool parsed;
        bool available;
    };
    const Case cases[] = {
        {bonusBody(3, "true", 5), true, true},
        {bonusBody(3, "false", 5), true, false},
        {bonusBody(3, "1", 5), true, false},
        {bonusBody(3, "\"true\"", 5), true, false},
        {"{\"serial_number\":3,\"waiting\":5}", false, false},
        {"{\"available\":true,\"waiting\":5}", false, false},
        {"{\"serial_number\":3,\"available\":true}", false, false},
        {"{\"serial_number\":\"3\",\"available\":true,\"waiting\":5}", false, false},
        {"[1,2]", false, false},
        {"not json", false, false},
    };
    for (const Case& c : cases) {
        const auto reply = parseBonusReply(c.body);
        EXPECT_EQ(reply.has_value(), c.parsed) << c.body;
        // A failed parse holds no value, so availability is compared only for bodies that parsed.
        if (reply) {
            EXPECT_EQ(reply->available, c.available) << c.body;
        }
    }
    EXPECT_EQ(parseTokenReply("{\"token\":\"abc\"}").value_or(""), "abc");
    EXPECT_FALSE(parseTokenReply("{\"token\":5}").has_value());
    EXPECT_FALSE(parseTokenReply("{}").has_value());
}

using DailyBonusManagerTest = BonusTest;

// With neither a token nor a password to sign in with, ShowBonus must open the login dialog in
// place of the bonus dialog and stay off the network, while the screen still counts as being in
// the bonus.
TEST_F(DailyBonusManagerTest, WithoutTokenOrCredentialsShowsLoginAndSendsNothing) {
    manager()->ShowBonus();
    run(0.5f);
    EXPECT_NE(loginDialog(), nullptr);
    EXPECT_TRUE(screen_->inBonus);
    EXPECT_EQ(manager()->getDialog(), nullptr);
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(DailyBonusManagerTest, WithTokenOpensBonusDialogAndSendsOnlyTheBonusRequest) {
    manager()->SetTokenInStore(kToken);
    server.queueBonus(200, bonusBody(47, "true", 3'600'000));
    manager()->ShowBonus();
    ASSERT_TRUE(pumpRequests(1));
    ASSERT_EQ(server.requests().size(), 1u);
    // The recorded request is copied, so the checks below don't depend on the server's own list.
    const ScriptedServer::Recorded sent = server.requests()[0];
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.header("Authorization"), "Bearer " + kToken);
    // The key differs from request to request, so only its length can be checked here.
    EXPECT_EQ(sent.header("Idempotency-Key").size(), 32u);
    ASSERT_NE(manager()->getDialog(), nullptr);
    EXPECT_TRUE(manager()->getDialog()->isLoaded());
    EXPECT_EQ(loginDialog(), nullptr);
}

// The serial number is reduced before it picks a reward: 47 becomes 7 and 39 becomes 19, as a
// remainder by 20 gives, while -3 keeps its sign and pays nothing. The numbers 4 and 19, which end
// a run of five, pay gold, and 7 pays silver. An answer that is not available pays nothing but
// still stores its number.
TEST_F(DailyBonusManagerTest, SerialNumbersAndAvailabilityDecideTheReward) {
    struct Case {
        long long serial;
        std::string available;
        int number;
        int silver;
        int gold;
        const char* event;
    };
    const Case cases[] = {
        {47, "true", 7, 600, 0, "GOT_BONUS"}, {39, "true", 19, 0, 1000, "GOT_BONUS"},
        {-3, "true", -3, 0, 0, "GOT_BONUS"},  {4, "true", 4, 0, 100, "GOT_BONUS"},
        {8, "1", 8, 0, 0, "EMPTY_BONUS"},     {8, "\"true\"", 8, 0, 0, "EMPTY_BONUS"},
        {8, "false", 8, 0, 0, "EMPTY_BONUS"},
    };
    manager()->SetTokenInStore(kToken);
    int sent = 0;
    for (const Case& c : cases) {
        // Rewards add up over the rounds, so each round is judged by the change in the balance and
        // not by its total.
        const int silverBefore = silver();
        const int goldBefore = gold();
        server.queueBonus(200, bonusBody(c.serial, c.available, 1000));
        ::testing::Mock::VerifyAndClearExpectations(host_);
        // With no count given, Google Mock wants exactly one such call. The expectations of the
        // round before have just been verified and cleared, so its calls cannot stand in for
        // these.
        EXPECT_CALL(*host_, reportAnalitics("DAILY_BONUS", c.event, "empty", ::testing::_, c.number));
        EXPECT_CALL(*host_, reportAnalitics("DAILY_BONUS", "RETRIEVE_BONUS", "empty", ::testing::_, 0));
        manager()->ShowBonus();
        // pumpRequests takes the total since the test began, not the number of new requests, hence
        // the running counter.
        ASSERT_TRUE(pumpRequests(++sent)) << c.serial;
        EXPECT_EQ(manager()->GetBonusNumber(), c.number) << c.serial;
        EXPECT_EQ(silver() - silverBefore, c.silver) << c.serial << " " << c.available;
        EXPECT_EQ(gold() - goldBefore, c.gold) << c.serial << " " << c.available;
        // The dialog is closed and given a second of frames to leave the scene, so the next round
        // opens a new one.
        manager()->CloseDialog();
        run(1.0f);
    }
}

// Repeating a request under the same key lets the server recognise it as the same claim. The key
// must therefore survive every failed attempt and change only after a complete answer: here
// requests 0, 1 and 2 share one key and request 3 has another.
TEST_F(DailyBonusManagerTest, FailedAnswersShowTheErrorAndKeepTheIdempotencyKey) {
    manager()->SetTokenInStore(kToken);
    server.queueBonus(503, "{}");
    // Status 200 alone is not success: without "waiting" the body does not parse, and the player
    // sees the same error as for the 503.
    server.queueBonus(200, "{\"serial_number\":1,\"available\":true}");
    server.queueBonus(200, bonusBody(2, "true", 1000));
    const int silverBefore = silver();
    for (int i = 1; i <= 2; ++i) {
        // The error dialog of the first attempt is still open on the second pass; calling
        // ShowBonus again must send a new request all the same.
        manager()->ShowBonus();
        ASSERT_TRUE(pumpRequests(i));
        ASSERT_NE(manager()->getDialog(), nullptr);
        EXPECT_EQ(manager()->getDialog()->getTextLabel()->getString(), "The bonus server cannot be reached.");
        EXPECT_EQ(silver(), silverBefore);
    }
    manager()->ShowBonus();
    ASSERT_TRUE(pumpRequests(3));
    // Three attempts pay once: 300 silver for number 2.
    EXPECT_EQ(silver() - silverBefore, 300);
    const auto sent = server.requests();
    EXPECT_EQ(sent[0].header("Idempotency-Key"), sent[1].header("Idempotency-Key"));
    EXPECT_EQ(sent[1].header("Idempotency-Key"), sent[2].header("Idempotency-Key"));
    // The next bonus is a new request with a new key.
    server.queueBonus(200, bonusBody(3, "false", 1000));
    manager()->ShowBonus();
    ASSERT_TRUE(pumpRequests(4));
    EXPECT_NE(server.requests()[3].header("Idempotency-Key"), sent[2].header("Idempotency-Key"));
}

TEST_F(DailyBonusManagerTest, DeadlineAndIsTimeForBonusOver) {
    EXPECT_FALSE(manager()->IsTimeForBonusOver());
    // A stored deadline of 0 is long past, yet the answer stays false until a token is set below:
    // both a token and a passed deadline are needed.
    settings().setStringForKey("UD_BONUS_WAITING", "0");
    DailyBonusManager::resetInstance();
    EXPECT_FALSE(manager()->IsTimeForBonusOver());
    manager()->SetTokenInStore(kToken);
    EXPECT_TRUE(manager()->IsTimeForBonusOver());

    server.queueBonus(200, bonusBody(1, "false", 90'000));
    manager()->ShowBonus();
    ASSERT_TRUE(pumpRequests(1));
    // The same moment is kept in two units: nanoseconds in the manager and milliseconds, as text,
    // in the settings. With the clock at 100 s and a wait of 90,000 ms, the deadline is 190e9 and
    // the setting "190000".
    EXPECT_EQ(manager()->getDeadline(), static_cast<std::int64_t>((clock_->seconds + 90) * 1e9));
    EXPECT_EQ(settings().getStringForKey("UD_BONUS_WAITING"),
              std::to_string(static_cast<std::int64_t>(clock_->seconds * 1000) + 90'000));
    EXPECT_FALSE(manager()->IsTimeForBonusOver());
    clock_->seconds += 91;
    EXPECT_TRUE(manager()->IsTimeForBonusOver());
    // A restart reads the deadline back from the settings.
    clock_->seconds -= 2;
    // The clock now stands 91 - 2 = 89 seconds after the answer, one second before the deadline,
    // so the bonus must not be due yet.
    DailyBonusManager::resetInstance();
    EXPECT_FALSE(manager()->IsTimeForBonusOver());
}

TEST_F(DailyBonusManagerTest, SignInWithoutRememberErasesRememberedCredentials) {
    // No protected store is installed, so the token from the sign-in can be held for this run
    // only.
    host::SecretStore::install(nullptr);
    settings().setStringForKey("UD_LOGIN", "old@example.com");
    server.queueSignIn(200, "{\"token\":\"" + kToken + "\"}");
    server.queueBonus(200, bonusBody(0, "true", 1000));
    // A successful sign-in goes on to ask for the bonus by itself, which is why two requests are
    // awaited without a call to ShowBonus.
    manager()->SetLoginAndPassword("new@example.com", "pw", false);
    ASSERT_TRUE(pumpRequests(2));
    // The fallback differs from the expected text, so a key that is absent fails the check.
    EXPECT_EQ(settings().getStringForKey("UD_LOGIN", "missing"), "");
    EXPECT_EQ(manager()->GetPasswdFromStore(), "");
    EXPECT_EQ(manager()->GetTokenFromStore(), kToken);
    const auto sent = server.requests();
    EXPECT_EQ(sent[0].body, "email=new%40example.com&psw=pw");
    EXPECT_EQ(sent[1].header("Authorization"), "Bearer " + kToken);
}

TEST_F(DailyBonusManagerTest, WithoutKeyringSecretsLiveForTheRunOnly) {
    // An earlier installation's plain token is read once and erased; nothing secret is written again.
    settings().setStringForKey("UD_AUTHTOKEN", "plain-token");
    settings().setStringForKey("UD_PASSWORD", "plain-password");
    EXPECT_FALSE(manager()->canRemember());
    EXPECT_EQ(manager()->GetTokenFromStore(), "plain-token");
    EXPECT_FALSE(settings().hasKey("UD_AUTHTOKEN"));
    // The password has not been asked for yet: reading the token is enough to clear both plain
    // entries.
    EXPECT_FALSE(settings().hasKey("UD_PASSWORD"));
    server.queueBonus(401, "{}");
    server.queueSignIn(200, "{\"token\":\"" + kToken + "\"}");
    server.queueBonus(200, bonusBody(0, "true", 1000));
    manager()->ShowBonus();
    ASSERT_TRUE(pumpRequests(1));
    run(0.5f);
    ASSERT_NE(loginDialog(), nullptr) << "no remembered password: the player is asked";
    manager()->SetLoginAndPassword("angler@example.com", "Hidden pass", true);
    // The three requests are the rejected bonus call, the sign-in, and the bonus call repeated
    // with the new token.
    ASSERT_TRUE(pumpRequests(3));
    EXPECT_EQ(manager()->GetTokenFromStore(), kToken);
    EXPECT_EQ(manager()->GetPasswdFromStore(), "") << "nothing is remembered without a keyring";
    std::string written = readFile(settings().getFilePath());
    for (const std::string& line : logs_) {
        written += line + "\n";
    }
    // The two header words are searched for as well, so a logged request header is caught even if
    // the token in it were cut short.
    for (const char* secret : {"plain-token", "plain-password", "Hidden pass", "Bearer", "Authorization"}) {
        EXPECT_EQ(written.find(secret), std::string::npos) << secret;
    }
    EXPECT_EQ(written.find(kToken), std::string::npos);
    DailyBonusManager::resetInstance();
    EXPECT_EQ(manager()->GetTokenFromStore(), "") << "the token lived for that run only";
}

TEST_F(DailyBonusManagerTest, AnswerAfterTheDialogClosedStillCreditsAndStoresTheDeadline) {
    manager()->SetTokenInStore(kToken);
    server.queueBonus(200, bonusBody(2, "true", 60'000));
    const int silverBefore = silver();
    manager()->ShowBonus();
    DailyBonusDialog* dialog = manager()->getDialog();
    ASSERT_NE(dialog, nullptr);
    // The extra reference keeps the closed dialog alive, so it can still be examined after the
    // answer arrives.
    engine::RefPtr<DailyBonusDialog> keep(dialog);
    manager()->CloseDialog();
    EXPECT_FALSE(screen_->inBonus);
    ASSERT_TRUE(pumpRequests(1));
    // Crediting and storing the deadline belong to the manager, so they must not depend on an open
    // dialog; the closed one is left unloaded.
    EXPECT_EQ(silver() - silverBefore, 300);
    EXPECT_EQ(manager()->getDeadline(), static_cast<std::int64_t>((clock_->seconds + 60) * 1e9));
    EXPECT_FALSE(keep->isLoaded());
    EXPECT_EQ(manager()->getDialog(), nullptr);
}

TEST_F(DailyBonusManagerTest, TokenRejectedWithoutRememberedCredentialsAsksThePlayer) {
    // Remembered credentials need a protected store; without one the login dialog comes instead.
    manager()->SetTokenInStore(kToken);
    server.queueBonus(401, "{}");
    manager()->ShowBonus();
    ASSERT_TRUE(pumpRequests(1));
    EXPECT_EQ(manager()->GetTokenFromStore(), "");
    EXPECT_NE(loginDialog(), nullptr);
    EXPECT_EQ(server.count("PUT"), 0);
}

TEST_F(DailyBonusManagerTest, TransportFailureShowsTheError) {
    // The setting replaces the scripted server's address with a local port where no server is
    // expected to listen, so the connection itself fails.
    settings().setStringForKey("UD_SERVER_ADDRESS", "https://localhost:1");
    manager()->SetTokenInStore(kToken);
    manager()->ShowBonus();
    // No request reaches the scripted server, so there is nothing to count and the test polls for
    // the message. The dialog and its label may not exist yet on early passes, hence the null
    // checks.
    ASSERT_TRUE(pumpUntil([&] {
        DailyBonusDialog* d = manager()->getDialog();
        return d && d->getTextLabel() &&
               d->getTextLabel()->getString() == "The bonus server cannot be reached.";
    }));
}

}  // namespace
