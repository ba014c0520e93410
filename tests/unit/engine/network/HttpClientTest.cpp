// The HTTP client against a real HTTPS server on the loopback interface with its own certificate authority.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/network/HttpClient.h"
#include "engine/scene/Director.h"
#include "tests/support/https/HttpsTestServer.h"
#include "tests/support/https/SilentPort.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using engine::Director;
using engine::HttpClient;
using engine::HttpError;
using engine::HttpMethod;
using engine::HttpRequest;
using engine::HttpResponse;

namespace {

// A plain-http server on 127.0.0.1 that answers every request with 200 "plain" and counts connections.
class PlainHttpServer {
  public:
    PlainHttpServer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
            ::listen(listener_, 8) != 0) {
            throw std::runtime_error("plain http server: no loopback socket");
        }
        port_ = ntohs(address.sin_port);
        acceptor_ = std::thread([this] {
            for (;;) {
                const int client = ::accept(listener_, nullptr, nullptr);
                if (client < 0 || stopping_) {
                    if (client >= 0) {
                        ::close(client);
                    }
                    return;
                }
                ++connections_;
                std::string request;
                char buffer[1024];
                ssize_t got = 0;
                while (request.find("\r\n\r\n") == std::string::npos &&
                       (got = ::recv(client, buffer, sizeof buffer, 0)) > 0) {
                    request.append(buffer, size_t(got));
                }
                const std::string answer =
                    "HTTP/1.1 200 OK\r\nContent-Length: 5\r\nConnection: close\r\n\r\nplain";
                (void)!::send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
                ::close(client);
            }
        });
    }
    ~PlainHttpServer() {
        stopping_ = true;
        ::shutdown(listener_, SHUT_RDWR);
        ::close(listener_);
        acceptor_.join();
    }
    int port() const { return port_; }
    int connections() const { return connections_; }

  private:
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> connections_{0};
    std::thread acceptor_;
};

class HttpClientTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // A proxy of the machine running the tests must not sit between the client and the loopback server.
        for (const char* name : {"http_proxy", "https_proxy", "HTTPS_PROXY", "ALL_PROXY", "all_proxy"}) {
            ::unsetenv(name);
        }
        folder_ = fs::temp_directory_path() / ("brookvane-https-" + std::to_string(::getpid()));
        server_ = std::make_unique<testsupport::HttpsTestServer>(folder_);
    }
    static void TearDownTestSuite() {
        server_.reset();
        fs::remove_all(folder_);
    }
    void SetUp() override {
        engine::setLogHook([this](const std::string& line) { logged_.push_back(line); });
    }
    void TearDown() override {
        HttpClient::resetInstance();
        Director::resetInstance();
        engine::setLogHook({});
    }

    // Sends through the real director and runs frames until the completion has run. The wait outlasts the
    // request's own time-outs, so a slow machine shows what the client answered instead of a wait that ran
    // out at the same moment as the client's connection time-out.
    HttpResponse exchange(HttpRequest request) {
        std::optional<HttpResponse> got;
        const auto limit = std::max(request.connectTimeout, request.totalTimeout) + 5s;
        // Completions reach the main thread through the director's queue, so it must exist before sending.
        Director::getInstance();
        HttpClient::getInstance().send(std::move(request), [&](const HttpResponse& r) { got = r; });
        const auto until = std::chrono::steady_clock::now() + limit;
        while (!got && std::chrono::steady_clock::now() < until) {
            Director::getInstance()->mainLoop(1.0f / 60.0f);
            std::this_thread::sleep_for(2ms);
        }
        EXPECT_TRUE(got.has_value()) << "no completion within "
                                     << std::chrono::duration_cast<std::chrono::seconds>(limit).count()
                                     << " s";
        return got.value_or(HttpResponse{});
    }

    HttpRequest request(const std::string& path, HttpMethod method = HttpMethod::Get) {
        HttpRequest r;
        r.method = method;
        r.url = server_->url(path);
        r.caBundle = server_->caBundlePath();
        return r;
    }

    static inline fs::path folder_;
    static inline std::unique_ptr<testsupport::HttpsTestServer> server_;
    std::vector<std::string> logged_;
};

TEST_F(HttpClientTest, PostAndPutDeliverBodyAndHeadersInOrder) {
    for (HttpMethod method : {HttpMethod::Post, HttpMethod::Put}) {
        const std::string methodName = method == HttpMethod::Post ? "POST" : "PUT";
        SCOPED_TRACE(methodName);
        HttpRequest r = request("/echo", method);
        r.headers = {"Authorization: Basic c2VjcmV0OnNlY3JldA==",
                     "Content-Type: application/x-www-form-urlencoded"};
        r.body = "email=a%40b.c&psw=p%26ss";
        const size_t before = server_->requests().size();

        const HttpResponse response = exchange(r);
        EXPECT_TRUE(response.succeeded) << response.errorText;
        EXPECT_EQ(response.error, HttpError::None);
        EXPECT_EQ(response.code, 200);
        EXPECT_EQ(response.body, r.body);
        EXPECT_EQ(response.header("x-method"), methodName);

        const auto requests = server_->requests();
        ASSERT_EQ(requests.size(), before + 1);
        const auto& seen = requests.back();
        EXPECT_EQ(seen.method, methodName);
        EXPECT_EQ(seen.path, "/echo");
        EXPECT_EQ(seen.body, r.body);
        EXPECT_EQ(seen.header("Authorization"), "Basic c2VjcmV0OnNlY3JldA==");
        EXPECT_EQ(seen.header("Content-Type"), "application/x-www-form-urlencoded");
        std::vector<std::string> order;
        for (const auto& [name, value] : seen.headers) {
            if (name == "Authorization" || name == "Content-Type") {
                order.push_back(name);
            }
        }
        EXPECT_EQ(order, (std::vector<std::string>{"Authorization", "Content-Type"}));
    }
    for (const std::string& line : logged_) {
        EXPECT_EQ(line.find("c2VjcmV0"), std::string::npos) << "a credential reached the log: " << line;
        EXPECT_EQ(line.find("psw"), std::string::npos) << "a body reached the log: " << line;
    }
}

TEST_F(HttpClientTest, GetAndPostWithoutBodyAndStatusCodesArriveAsAnswers) {
    struct Case {
        HttpMethod method;
        std::string path;
        long code;
    };
    for (const Case& c :
         {Case{HttpMethod::Get, "/status/200", 200}, Case{HttpMethod::Post, "/status/401", 401},
          Case{HttpMethod::Get, "/status/500", 500}, Case{HttpMethod::Get, "/nowhere", 404}}) {
        SCOPED_TRACE(c.path);
        const HttpResponse response = exchange(request(c.path, c.method));
        EXPECT_TRUE(response.succeeded) << "any status is an answer: " << response.errorText;
        EXPECT_EQ(response.code, c.code);
        EXPECT_TRUE(response.errorText.empty());
    }
    EXPECT_EQ(server_->requests().back().method, "GET");
}

TEST_F(HttpClientTest, TheServerMustChainToTheBundle) {
    struct Case {
        const char* name;
        std::string requestBundle;  // empty = the client's
        std::string clientBundle;
        HttpError error;
    };
    const Case cases[] = {
        {"the request's bundle", server_->caBundlePath(), "", HttpError::None},
        {"the client's bundle", "", server_->caBundlePath(), HttpError::None},
        {"no bundle: the system's store does not know the server", "", "", HttpError::Certificate},
        {"an unrelated authority", server_->otherCaBundlePath(), "", HttpError::Certificate},
        {"a bundle that is not there", (folder_ / "missing.crt").string(), "", HttpError::Certificate},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HttpClient::getInstance().setSSLVerification(c.clientBundle);
        HttpRequest r = request("/status/200");
        r.caBundle = c.requestBundle;
        const HttpResponse response = exchange(r);
        EXPECT_EQ(response.error, c.error) << response.errorText;
        EXPECT_EQ(response.succeeded, c.error == HttpError::None);
        EXPECT_EQ(response.code, c.error == HttpError::None ? 200 : 0);
        EXPECT_EQ(response.errorText.empty(), c.error == HttpError::None);
    }
}

TEST_F(HttpClientTest, BundleNamesAreResolvedLikeResourceFiles) {
    std::vector<std::string> asked;
    HttpClient::getInstance().setPathResolver([&](const std::string& name) {
        asked.push_back(name);
        return name == "ssl-bundle.crt" ? server_->caBundlePath() : std::string();
    });
    HttpClient::getInstance().setSSLVerification("ssl-bundle.crt");
    HttpRequest r = request("/status/200");
    r.caBundle.clear();
    EXPECT_EQ(exchange(r).code, 200);
    EXPECT_EQ(asked, std::vector<std::string>{"ssl-bundle.crt"});
}

TEST_F(HttpClientTest, TimeOutsAreReported) {
    testsupport::SilentPort silent;
    HttpRequest connect = request("/echo");
    connect.url = "https://localhost:" + std::to_string(silent.port()) + "/echo";
    connect.connectTimeout = 300ms;
    connect.totalTimeout = 20s;

    HttpRequest total = request("/slow");
    total.connectTimeout = 5s;
    total.totalTimeout = 400ms;

    for (const HttpRequest& r : {connect, total}) {
        SCOPED_TRACE(r.url);
        const auto start = std::chrono::steady_clock::now();
        const HttpResponse response = exchange(r);
        const auto took = std::chrono::steady_clock::now() - start;
        EXPECT_FALSE(response.succeeded);
        EXPECT_EQ(response.error, HttpError::Timeout) << response.errorText;
        EXPECT_EQ(response.code, 0);
        EXPECT_FALSE(response.errorText.empty());
        EXPECT_LT(took, 4s) << "the shorter time-out ends the request";
    }
}

TEST_F(HttpClientTest, UnreachableServersAreConnectionFailures) {
    // A port bound but not listening refuses connections, and no other test can take it meanwhile.
    const int bound = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(bound, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::getsockname(bound, reinterpret_cast<sockaddr*>(&address), &length), 0);
    const int port = ntohs(address.sin_port);
    HttpRequest r = request("/echo");
    r.url = "https://127.0.0.1:" + std::to_string(port) + "/echo";
    // The refusal comes at once on an idle machine; on a loaded one the refusal of the first attempt can be
    // lost and only a retried attempt, seconds later, hears it. The client gets longer than its usual 10 s
    // for that, so that only a wrong answer fails here, not a slow machine.
    r.connectTimeout = 25s;
    const HttpResponse response = exchange(r);
    EXPECT_FALSE(response.succeeded);
    EXPECT_EQ(response.error, HttpError::Connect) << response.errorText;
    ::close(bound);

    r.url = "file:///etc/passwd";
    const HttpResponse file = exchange(r);
    EXPECT_FALSE(file.succeeded) << "only http and https are spoken";
    EXPECT_TRUE(file.body.empty());
}

TEST_F(HttpClientTest, CompletionsRunOnTheMainThreadInsideAFrame) {
    const std::thread::id mainThread = std::this_thread::get_id();
    int completed = 0;
    std::thread::id ranOn;
    Director* director = Director::getInstance();
    for (int i = 0; i < 3; ++i) {
        HttpClient::getInstance().send(request("/status/200"), [&](const HttpResponse& r) {
            EXPECT_EQ(r.code, 200);
            ranOn = std::this_thread::get_id();
            ++completed;
        });
    }
    // The answers come in while no frame runs; they must wait for the next frame.
    std::this_thread::sleep_for(500ms);
    EXPECT_EQ(completed, 0);
    const auto until = std::chrono::steady_clock::now() + 10s;
    while (completed < 3 && std::chrono::steady_clock::now() < until) {
        director->mainLoop(1.0f / 60.0f);
        std::this_thread::sleep_for(2ms);
    }
    EXPECT_EQ(completed, 3);
    EXPECT_EQ(ranOn, mainThread);
}

TEST_F(HttpClientTest, ResettingTheClientCancelsRequestsUnderWay) {
    bool completed = false;
    HttpClient::getInstance().send(request("/slow"), [&](const HttpResponse&) { completed = true; });
    std::this_thread::sleep_for(200ms);
    const auto start = std::chrono::steady_clock::now();
    HttpClient::resetInstance();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
    Director::getInstance()->mainLoop(1.0f / 60.0f);
    EXPECT_FALSE(completed);
}

TEST_F(HttpClientTest, OnlyHttpsIsSentUnlessPlainHttpStaysOnLoopback) {
    PlainHttpServer plain;
    const std::string port = std::to_string(plain.port());
    struct Case {
        std::string url;
        bool loopbackAllowed;
        bool sent;
    };
    const Case cases[] = {
        {"http://127.0.0.1:" + port + "/", false, false},
        {"http://localhost:" + port + "/", false, false},
        {"http://127.0.0.1:" + port + "/", true, true},
        {"HTTP://LocalHost:" + port + "/a?b=c", true, true},
        {"http://localhost.example.org:" + port + "/", true, false},
        {"http://127.0.0.1:" + port + "@example.org/", true, false},
        {"http://example.org/", true, false},
        {"ftp://127.0.0.1:" + port + "/", true, false},
        {"file:///etc/passwd", true, false},
        {"127.0.0.1:" + port + "/", true, false},
        {"not an address", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url + (c.loopbackAllowed ? " (loopback http allowed)" : ""));
        HttpClient::getInstance().setPlainHttpOnLoopback(c.loopbackAllowed);
        HttpRequest r;
        r.url = c.url;
        r.connectTimeout = 2s;
        const int before = plain.connections();
        const HttpResponse response = exchange(r);
        EXPECT_EQ(response.succeeded, c.sent) << response.errorText;
        EXPECT_EQ(plain.connections(), before + (c.sent ? 1 : 0));
        if (c.sent) {
            EXPECT_EQ(response.code, 200);
            EXPECT_EQ(response.body, "plain");
        } else {
            EXPECT_EQ(response.error, HttpError::Insecure);
            EXPECT_FALSE(response.errorText.empty());
        }
    }
    // https still works with loopback http allowed.
    EXPECT_EQ(exchange(request("/status/200")).code, 200);
}

TEST_F(HttpClientTest, LoggedAddressesCarryNoCredentialsQueryOrFragment) {
    const int bound = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(bound, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::getsockname(bound, reinterpret_cast<sockaddr*>(&address), &length), 0);
    const std::string refusing = "127.0.0.1:" + std::to_string(ntohs(address.sin_port));

    struct Case {
        const char* why;
        std::string url;
        std::string caBundle;
        std::string logged;  // the address as the log must show it
    };
    const Case cases[] = {
        {"refused for plain http", "http://angler:s3cr3t@example.org/login?psw=t0ken#f1n", "",
         "http://example.org/login"},
        {"connection failure", "https://angler:s3cr3t@" + refusing + "/bonus?psw=t0ken#f1n",
         server_->caBundlePath(), "https://" + refusing + "/bonus"},
        {"user only", "https://s3cr3t@" + refusing + "/a#f1n", server_->caBundlePath(),
         "https://" + refusing + "/a"},
        {"bundle missing", "https://angler:s3cr3t@localhost/x?psw=t0ken", (folder_ / "none.crt").string(),
         "https://localhost/x"},
        {"unreadable address", "https://angler:s3cr3t@local host/?psw=t0ken", "", "(unreadable address)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        logged_.clear();
        HttpRequest r;
        r.url = c.url;
        r.caBundle = c.caBundle;
        const HttpResponse response = exchange(r);
        EXPECT_FALSE(response.succeeded);
        ASSERT_FALSE(logged_.empty());
        bool named = false;
        for (const std::string& line : logged_) {
            named = named || line.find(" " + c.logged + " ") != std::string::npos;
            for (const char* secret : {"angler", "s3cr3t", "t0ken", "psw", "f1n"}) {
                EXPECT_EQ(line.find(secret), std::string::npos) << line;
            }
        }
        EXPECT_TRUE(named) << "the log names " << c.logged << ": " << logged_.front();
        for (const char* secret : {"angler", "s3cr3t", "t0ken", "f1n"}) {
            EXPECT_EQ(response.errorText.find(secret), std::string::npos) << response.errorText;
        }
    }
    ::close(bound);
}

}  // namespace
