#pragma once

#include <atomic>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

typedef struct ssl_ctx_st SSL_CTX;

namespace testsupport {

/// A small HTTPS server on the loopback interface for the network tests. It makes its own certificate
/// authority and a server certificate for "localhost" and 127.0.0.1 in a folder when it starts, listens
/// on an ephemeral port and answers each connection on its own thread:
///   /echo          200 with the request's body, the method in header "X-Method"
///   /status/N      status N with body "status N"
///   /slow          answers 200 only after 10 s (or when the server stops)
///   anything else  404
/// Every request is recorded. The server stops (and joins its threads) when destroyed.
class HttpsTestServer {
  public:
    struct Request {
        std::string method;
        std::string path;
        std::vector<std::pair<std::string, std::string>> headers;
        std::string body;

        /// The value of the first header of that name (case-insensitive), or empty.
        std::string header(const std::string& name) const;
    };

    /// Writes "ca.pem" (the authority that signed the server), "other-ca.pem" (an unrelated authority)
    /// into `folder` and starts listening. Throws std::runtime_error when OpenSSL or the socket fails.
    explicit HttpsTestServer(const std::filesystem::path& folder);
    ~HttpsTestServer();
    HttpsTestServer(const HttpsTestServer&) = delete;
    HttpsTestServer& operator=(const HttpsTestServer&) = delete;

    int port() const { return port_; }
    /// "https://localhost:PORT" followed by `path`.
    std::string url(const std::string& path) const;
    std::string caBundlePath() const { return (folder_ / "ca.pem").string(); }
    std::string otherCaBundlePath() const { return (folder_ / "other-ca.pem").string(); }
    /// The requests received so far, in arrival order.
    std::vector<Request> requests() const;

  private:
    void acceptLoop();
    void serve(int socket);

    std::filesystem::path folder_;
    SSL_CTX* context_ = nullptr;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread acceptor_;
    mutable std::mutex mutex_;
    std::vector<std::thread> handlers_;
    std::vector<Request> requests_;
};

}  // namespace testsupport
