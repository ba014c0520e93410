// The HTTP client against a real HTTPS server on the loopback interface with its own certificate authority.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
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

    // Sends through the real director and runs frames until the completion has run (or 10 s passed).
    HttpResponse exchange(HttpRequest request) {
        std::optional<HttpResponse> got;
        HttpClient::getInstance().send(std::move(request), [&](const HttpResponse& r) { got = r; });
        const auto until = std::chrono::steady_clock::now() + 10s;
        while (!got && std::chrono::steady_clock::now() < until) {
            Director::getInstance()->mainLoop(1.0f / 60.0f);
            std::this_thread::sleep_for(2ms);
        }
        EXPECT_TRUE(got.has_value()) << "no completion within 10 s";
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

}  // namespace
