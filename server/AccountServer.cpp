/*
 * Serves the account API over HTTPS: a sign-in that trades e-mail and password for a token, and a
 * timed bonus claimed with that token. httplib runs the handlers on a thread pool; route turns
 * each request into an ApiRequest, calls the member handler and maps a StoreError to a 503 reply.
 * The handlers share the store, the rate limiters, the token cache and a limit on concurrent
 * password hashes. The store and the cache are given only the hash of a token, so bonus hashes the
 * presented token before looking it up. start binds the port and launches the listener thread, and
 * stop ends both.
 */
#include "server/AccountServer.h"

#include <httplib.h>
#include <rapidjson/document.h>
#include <sodium.h>

#include <chrono>
#include <cstdio>

#include "server/RequestParsing.h"

namespace accounts {

namespace {

constexpr std::size_t kMaxBodyBytes = 16 * 1024;
// The limit is also spelled out in the error text of signIn, so change both together.
constexpr std::size_t kMaxPasswordBytes = 1024;
constexpr std::size_t kTokenBytes = 32;

// The message goes into the JSON unescaped, so it must be fixed text without quotes, backslashes
// or control characters.
ApiReply jsonError(int status, const char* message) {
    return {status, "application/json", std::string("{\"error\":\"") + message + "\"}"};
}

std::string toHex(const unsigned char* data, std::size_t size) {
    // sodium_bin2hex also writes a terminating zero, which needs the extra byte and is then
    // popped: 32 bytes of data give a buffer of 65 and a result of 64 characters.
    std::string hex(size * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), data, size);
    hex.pop_back();
    return hex;
}

// Tokens carry 256 random bits, so a fast hash is enough to keep the stored value useless to a thief.
std::string tokenHash(const std::string& token) {
    unsigned char digest[crypto_generichash_BYTES];
    // No key or salt goes in, so the same token gives the same hash each time and can be used for
    // lookup.
    crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(token.data()),
                       token.size(), nullptr, 0);
    return toHex(digest, sizeof digest);
}

// Compares without an early exit, so the answer time tells nothing about how much matched.
bool sameSecret(const std::string& a, const std::string& b) {
    // sodium_memcmp needs two buffers of equal size; hashing first gives that for strings of any
    // length.
    unsigned char da[crypto_generichash_BYTES];
    unsigned char db[crypto_generichash_BYTES];
    crypto_generichash(da, sizeof da, reinterpret_cast<const unsigned char*>(a.data()), a.size(), nullptr, 0);
    crypto_generichash(db, sizeof db, reinterpret_cast<const unsigned char*>(b.data()), b.size(), nullptr, 0);
    return sodium_memcmp(da, db, sizeof da) == 0;
}

// The media type of a Content-Type value, lower case, without parameters.
std::string mediaType(const std::string& value) {
    // Without a semicolon find returns npos and substr keeps the whole value. "Application/JSON ;
    // charset=utf-8" is cut to "application/json " and the loop drops the blank left at the end.
    std::string type = toLower(value.substr(0, value.find(';')));
    while (!type.empty() && (type.back() == ' ' || type.back() == '\t')) {
        type.pop_back();
    }
    return type;
}

void initSodium() {
    // The static runs the start-up once, even when several servers are constructed at the same
    // time. sodium_init returns 1 when the library was already started, so only a negative result
    // is a failure.
    static const bool ready = sodium_init() >= 0;
    if (!ready) {
        std::fprintf(stderr, "account server: libsodium cannot start\n");
        std::abort();
    }
}

}  // namespace

// Milliseconds since the Unix epoch. Unlike steady_clock, this value keeps its meaning across
// restarts, which stored times depend on.
std::int64_t systemClockMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// A given hash maps to the same shard on each call, so find and put for one token take the same
// mutex. Lock shard.mutex before touching the owners of the returned shard.
TokenCache::Shard& TokenCache::shardOf(const std::string& tokenHash) {
    return shards_[std::hash<std::string>{}(tokenHash) % kShards];
}

std::optional<TokenOwner> TokenCache::find(const std::string& tokenHash, std::int64_t nowMs) {
    Shard& shard = shardOf(tokenHash);
    std::lock_guard<std::mutex> lock(shard.mutex);
    auto it = shard.owners.find(tokenHash);
    if (it == shard.owners.end()) {
        return std::nullopt;
    }
    // A token is already expired at its expiry time: with expiresMs 5000 it is found at 4999 and
    // dropped at 5000. Expired entries leave only when looked up or when their shard is cleared.
    if (it->second.expiresMs <= nowMs) {
        shard.owners.erase(it);
        return std::nullopt;
    }
    return it->second;
}

void TokenCache::put(const std::string& tokenHash, const TokenOwner& owner) {
    Shard& shard = shardOf(tokenHash);
    std::lock_guard<std::mutex> lock(shard.mutex);
    // A full shard is emptied whole instead of tracking which entry is oldest. Nothing is lost,
    // because bonus reads a token missing here from the store again.
    if (shard.owners.size() >= kShardCapacity) {
        shard.owners.clear();
    }
    shard.owners[tokenHash] = owner;
}

// The name must be given in lower case, as toApiRequest stores it. The pointer refers into this
// request and is valid only as long as the request is.
const std::string* ApiRequest::header(const std::string& lowerName) const {
    auto it = headers.find(lowerName);
    return it == headers.end() ? nullptr : &it->second;
}

AccountServer::AccountServer(ServerSettings settings, AccountStore& store, ServerClock clock)
    : settings_(std::move(settings)),
      store_(store),
      clock_(std::move(clock)),
      perAccount_(settings_.signInsPerAccount, settings_.rateWindowMs),
      perAddress_(settings_.signInsPerAddress, settings_.rateWindowMs) {
    initSodium();
}

// Joins the listener thread, since destroying a std::thread that is still joinable ends the
// process.
AccountServer::~AccountServer() {
    stop();
}

// Limits how many hashes run at once, as each takes hashMemory bytes. The mutex guards only the
// counter and is released while hashing; held throughout, it would let just one hash run at a
// time.
std::string AccountServer::hashPassword(const std::string& password) {
    std::unique_lock<std::mutex> lock(hashMutex_);
    hashFree_.wait(lock, [this] { return hashesRunning_ < settings_.concurrentHashes; });
    ++hashesRunning_;
    lock.unlock();
    char hash[crypto_pwhash_STRBYTES];
    const int rc =
        crypto_pwhash_str(hash, password.data(), password.size(), settings_.hashOps, settings_.hashMemory);
    lock.lock();
    --hashesRunning_;
    hashFree_.notify_one();
    // Checked only after the slot is given back; throwing earlier would lose the slot for good and
    // in the end block all hashing.
    if (rc != 0) {
        throw StoreError("out of memory for the password hash");
    }
    return hash;
}

// Shares the slots of hashPassword. The cost settings and the salt are read from the stored hash,
// so accounts made under older settings still verify.
bool AccountServer::verifyPassword(const std::string& hash, const std::string& password) {
    std::unique_lock<std::mutex> lock(hashMutex_);
    hashFree_.wait(lock, [this] { return hashesRunning_ < settings_.concurrentHashes; });
    ++hashesRunning_;
    lock.unlock();
    const bool ok = crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
    lock.lock();
    --hashesRunning_;
    hashFree_.notify_one();
    return ok;
}

// Checks run from cheap to costly: the request's form, the client credential, the rate limits,
// then the store and the password hash. A request refused before the limits does not count as an
// attempt. An unknown address is not an error but creates the account with the given password.
ApiReply AccountServer::signIn(const ApiRequest& request) {
    const std::string* authorization = request.header("authorization");
    const std::string* contentType = request.header("content-type");
    if (authorization == nullptr || authorization->rfind("Basic ", 0) != 0) {
        return jsonError(400, "the game's Basic credential is missing");
    }
    if (contentType == nullptr || mediaType(*contentType) != "application/x-www-form-urlencoded") {
        return jsonError(400, "the body must be a form");
    }
    const std::optional<std::string> credential = decodeBase64(authorization->substr(6));
    if (!credential) {
        return jsonError(400, "the Basic credential is not Base64");
    }
    const auto form = parseForm(request.body);
    // Two entries with both names present leave no room for a third field.
    if (!form || form->size() != 2 || form->count("email") == 0 || form->count("psw") == 0) {
        return jsonError(400, "the form must hold exactly email and psw");
    }
    const std::string email = toLower(form->at("email"));
    const std::string& password = form->at("psw");
    if (!isValidEmail(email)) {
        return jsonError(400, "not an e-mail address");
    }
    if (password.empty() || password.size() > kMaxPasswordBytes) {
        return jsonError(400, "the password must have 1 to 1024 bytes");
    }
    if (!sameSecret(*credential, settings_.clientCredential)) {
        return jsonError(401, "unknown client");
    }
    const std::int64_t now = clock_();
    // Both windows count the attempt, so one address cannot try many accounts nor many addresses one.
    const bool addressOk = perAddress_.allow(request.remoteAddress, now);
    // Kept as a separate call: joined to the one above with &&, it would be skipped whenever the
    // address is refused.
    const bool accountOk = perAccount_.allow(email, now);
    if (!addressOk || !accountOk) {
        ApiReply reply = jsonError(429, "too many sign-in attempts, try again later");
        return reply;
    }

    std::optional<Account> account = store_.findAccount(email);
    if (!account) {
        store_.createAccount(email, hashPassword(password), now);
        // Found again either way: when another request registered the address first, that one's
        // password decides.
        account = store_.findAccount(email);
        if (!account) {
            throw StoreError("account vanished");
        }
    }
    // A freshly created account passes through here too, so a first sign-in costs two password
    // hashes.
    if (!verifyPassword(account->passwordHash, password)) {
        return jsonError(401, "wrong e-mail or password");
    }
    unsigned char raw[kTokenBytes];
    randombytes_buf(raw, sizeof raw);
    const std::string token = toHex(raw, sizeof raw);
    // The client gets the token itself and the store only its hash. The cache is not filled here;
    // the first bonus request does that.
    store_.addToken(tokenHash(token), account->id, now, now + settings_.tokenLifetimeMs);
    return {200, "application/json", "{\"token\":\"" + token + "\"}"};
}

ApiReply AccountServer::bonus(const ApiRequest& request) {
    const std::string* authorization = request.header("authorization");
    if (authorization == nullptr || authorization->rfind("Bearer ", 0) != 0) {
        return jsonError(400, "the Bearer token is missing");
    }
    std::string key;
    if (const std::string* given = request.header("idempotency-key")) {
        if (!isValidIdempotencyKey(*given)) {
            return jsonError(400, "Idempotency-Key must be 1 to 128 of A-Z a-z 0-9 - _ .");
        }
        // Without the header key stays empty and the claim goes ahead; a header that fails the
        // check is refused rather than ignored.
        key = *given;
    }
    if (!request.body.empty()) {
        // The request needs no body; one that comes must be a JSON object.
        const std::string* contentType = request.header("content-type");
        rapidjson::Document document;
        // The order matters: Parse runs only on valid UTF-8 of the right media type, and IsObject
        // is asked only after a parse without errors. The parsed document is then discarded, as
        // its content has no effect on the claim.
        if (contentType == nullptr || mediaType(*contentType) != "application/json" ||
            !isValidUtf8(request.body) ||
            document.Parse(request.body.data(), request.body.size()).HasParseError() ||
            !document.IsObject()) {
            return jsonError(400, "the body must be empty or a JSON object");
        }
    }
    const std::string token = authorization->substr(7);
    const std::int64_t now = clock_();
    const std::string hash = tokenHash(token);
    // Cache first, store second. Only tokens the store accepts are cached, so an unknown one asks
    // the store each time.
    std::optional<TokenOwner> owner = tokens_.find(hash, now);
    if (!owner) {
        owner = store_.accountForToken(hash, now);
        if (!owner) {
            return jsonError(401, "sign in again");
        }
        tokens_.put(hash, *owner);
    }
    const BonusAnswer answer = store_.claimBonus(owner->accountId, now, settings_.bonusPeriodMs, key);
    // The longest answer, with two 20-character numbers and "false", takes 87 characters plus the
    // terminating zero, so 160 bytes hold it.
    char body[160];
    std::snprintf(body, sizeof body, "{\"serial_number\":%lld,\"available\":%s,\"waiting\":%lld}",
                  static_cast<long long>(answer.serialNumber), answer.available ? "true" : "false",
                  static_cast<long long>(answer.waitingMs));
    return {200, "application/json", body};
}

namespace {

ApiRequest toApiRequest(const httplib::Request& in) {
    ApiRequest out;
    for (const auto& [name, value] : in.headers) {
        out.headers.emplace(toLower(name), value);
    }
    out.body = in.body;
    out.remoteAddress = in.remote_addr;
    return out;
}

// The handler keeps a reference to the server, so the server must outlive the http_ object holding
// it. Only StoreError is caught here; other exceptions go on to httplib.
httplib::Server::Handler route(AccountServer& server, ApiReply (AccountServer::*handler)(const ApiRequest&)) {
    return [&server, handler](const httplib::Request& in, httplib::Response& out) {
        ApiReply reply;
        try {
            reply = (server.*handler)(toApiRequest(in));
        } catch (const StoreError& error) {
            std::fprintf(stderr, "account server: store failed: %s\n", error.what());
            reply = jsonError(503, "the account store is unavailable");
        }
        out.status = reply.status;
        if (reply.status == 429) {
            out.set_header("Retry-After", "60");
        }
        out.set_content(reply.body, reply.contentType.c_str());
    };
}

}  // namespace

// Certificate, options and routes are set before the port is bound, and binding happens on the
// calling thread so that a failure can be returned. Each failure resets http_, which leaves
// nothing for stop to do.
bool AccountServer::start(const std::string& host, int port, const std::string& certFile,
                          const std::string& keyFile) {
    http_ = std::make_unique<httplib::SSLServer>(certFile.c_str(), keyFile.c_str());
    if (!http_->is_valid()) {
        std::fprintf(stderr, "account server: cannot use the certificate %s or key %s\n", certFile.c_str(),
                     keyFile.c_str());
        http_.reset();
        return false;
    }
    const int threads = settings_.threads;
    // httplib takes ownership of the pool and deletes it.
    http_->new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
    http_->set_payload_max_length(kMaxBodyBytes);
    // Answers are small: without this each one waits for the client's delayed acknowledgement.
    http_->set_tcp_nodelay(true);
    http_->set_keep_alive_max_count(10000);
    // Seconds; closing an idle connection frees the pool thread that serves it.
    http_->set_keep_alive_timeout(30);
    http_->Put("/app/api/fishing/user", route(*this, &AccountServer::signIn));
    http_->Post("/app/api/fishing/timed_bonus/1", route(*this, &AccountServer::bonus));
    http_->Get("/health", [](const httplib::Request&, httplib::Response& out) {
        out.set_content("{\"status\":\"ok\"}", "application/json");
    });
    // Writes only method, path and status, which keeps form fields and tokens out of the log, and
    // leaves out health probes.
    http_->set_logger([](const httplib::Request& in, const httplib::Response& out) {
        if (in.path != "/health") {
            std::fprintf(stderr, "account server: %s %s %d\n", in.method.c_str(), in.path.c_str(),
                         out.status);
        }
    });
    // Port 0 lets the system choose a free port, which bind_to_any_port returns. The other branch
    // yields the given port or -1, so one test covers both.
    if (port == 0) {
        port_ = http_->bind_to_any_port(host.c_str());
    } else {
        port_ = http_->bind_to_port(host.c_str(), port) ? port : -1;
    }
    if (port_ <= 0) {
        std::fprintf(stderr, "account server: cannot listen on %s:%d\n", host.c_str(), port);
        http_.reset();
        return false;
    }
    // listen_after_bind blocks while the server runs, hence its own thread.
    listener_ = std::thread([this] { http_->listen_after_bind(); });
    return true;
}

// The listener uses http_ until it returns, so the join must come before the reset. A second call,
// or one without a start, finds nothing to do.
void AccountServer::stop() {
    if (http_) {
        http_->stop();
    }
    if (listener_.joinable()) {
        listener_.join();
    }
    http_.reset();
}

}  // namespace accounts
