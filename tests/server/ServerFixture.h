#pragma once

// A real account server on 127.0.0.1 with TLS, a certificate authority made by scripts/server, a clock the
// test moves, and a real store: a fresh SQLite file, or the PostgreSQL cluster the test script started
// (BROOKVANE_TEST_POSTGRES holds its connection string).
#include <httplib.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "server/AccountServer.h"
#include "server/StoreFactory.h"

namespace servertest {

namespace fs = std::filesystem;

/// The client credential and its Basic header value.
inline const std::string kCredential = accounts::kDefaultClientCredential;
inline std::string basicHeader() {
    // Base64 of the default credential, written out so the test does not reuse the server's decoder.
    return "Basic Z2FtZUBicm9va3ZhbmUubG9jYWw6TGg0dlE5cFQyd1hl";
}

/// Makes the authority and server certificate once per process with scripts/server.
inline fs::path certificates() {
    static const fs::path folder = [] {
        fs::path dir = fs::temp_directory_path() / ("brookvane-server-certs-" + std::to_string(::getpid()));
        const std::string command =
            std::string(BROOKVANE_SOURCE_DIR) + "/scripts/server certs '" + dir.string() + "' >/dev/null";
        if (std::system(command.c_str()) != 0) {
            throw std::runtime_error("scripts/server certs failed");
        }
        return dir;
    }();
    return folder;
}

/// The store kinds the tests run on.
enum class StoreKind { Sqlite, Postgres };

inline std::string storeName(StoreKind kind) {
    return kind == StoreKind::Sqlite ? "Sqlite" : "Postgres";
}

/// A unique e-mail address for this process and test, so tests sharing one PostgreSQL database never meet.
inline std::string uniqueEmail(const std::string& name) {
    static std::atomic<int> counter{0};
    return name + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "@example.com";
}

/// One running server; `now` is its clock.
struct RunningServer {
    std::atomic<std::int64_t> now{1'800'000'000'000};
    fs::path folder;
    std::unique_ptr<accounts::AccountStore> store;
    std::unique_ptr<accounts::AccountServer> server;

    /// Starts a server on `kind` (null store when PostgreSQL was not provided).
    bool start(StoreKind kind, accounts::ServerSettings settings) {
        if (kind == StoreKind::Postgres) {
            const char* connection = std::getenv("BROOKVANE_TEST_POSTGRES");
            if (connection == nullptr || *connection == '\0') {
                return false;
            }
            store = accounts::openStore(connection, settings.threads);
        } else {
            static std::atomic<int> serial{0};
            folder = fs::temp_directory_path() /
                     ("brookvane-server-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
            fs::create_directories(folder);
            store = accounts::openStore("sqlite:" + (folder / "accounts.sqlite").string(), settings.threads);
        }
        server = std::make_unique<accounts::AccountServer>(settings, *store, [this] { return now.load(); });
        const fs::path certs = certificates();
        return server->start("127.0.0.1", 0, (certs / "server.pem").string(),
                             (certs / "server.key").string());
    }
    ~RunningServer() {
        server.reset();
        store.reset();
        if (!folder.empty()) {
            std::error_code ignored;
            fs::remove_all(folder, ignored);
        }
    }
};

/// Settings that keep password hashing quick in tests (libsodium's minimum Argon2id cost).
inline accounts::ServerSettings testSettings() {
    accounts::ServerSettings settings;
    settings.hashOps = 1;
    settings.hashMemory = 8192;
    settings.concurrentHashes = 8;
    return settings;
}

struct Reply {
    int status = 0;  ///< 0 when the exchange failed
    std::string body;
};

/// One request over a fresh verified TLS connection to "localhost".
inline Reply call(int port, const std::string& method, const std::string& path,
                  const httplib::Headers& headers, const std::string& body) {
    httplib::SSLClient client("localhost", port);
    client.set_ca_cert_path((certificates() / "ca.pem").string().c_str());
    client.enable_server_certificate_verification(true);
    client.set_read_timeout(20, 0);
    httplib::Request request;
    request.method = method;
    request.path = path;
    request.headers = headers;
    request.body = body;
    httplib::Response response;
    httplib::Error error = httplib::Error::Success;
    if (!client.send(request, response, error)) {
        return {};
    }
    return {response.status, response.body};
}

inline const char* kUserPath = "/app/api/fishing/user";
inline const char* kBonusPath = "/app/api/fishing/timed_bonus/1";

/// PUT of the sign-in form with the game's credential.
inline Reply signIn(int port, const std::string& email, const std::string& password) {
    return call(port, "PUT", kUserPath,
                {{"Authorization", basicHeader()}, {"Content-Type", "application/x-www-form-urlencoded"}},
                "email=" + httplib::detail::encode_query_param(email) +
                    "&psw=" + httplib::detail::encode_query_param(password));
}

/// The token of a 200 sign-in answer, or empty.
inline std::string tokenOf(const Reply& reply) {
    const std::string marker = "\"token\":\"";
    const std::size_t at = reply.body.find(marker);
    if (reply.status != 200 || at == std::string::npos) {
        return {};
    }
    return reply.body.substr(at + marker.size(), 64);
}

inline Reply claim(int port, const std::string& token, const std::string& key = "") {
    httplib::Headers headers{{"Authorization", "Bearer " + token}};
    if (!key.empty()) {
        headers.emplace("Idempotency-Key", key);
    }
    return call(port, "POST", kBonusPath, headers, "");
}

}  // namespace servertest
