#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"

namespace engine {

/// Asynchronous HTTP(S) client on libcurl. Requests are sent by one worker thread that runs all transfers
/// at once; every completion runs later on the main thread (through the director's queue, drained at the
/// start of a frame), never inside send. Only https addresses are sent (see setPlainHttpOnLoopback). Headers
/// and bodies are never logged, nor the user name, password, query or fragment of an address: they carry
/// credentials.
/// Call send and the setters on the main thread.
class HttpClient {
  public:
    /// Receives the outcome of a request on the main thread. The response is valid during the call.
    using Completion = std::function<void(const HttpResponse& response)>;
    /// Runs a task on the main thread later; called from the worker thread.
    using MainThreadPoster = std::function<void(std::function<void()> task)>;
    /// Maps a resource file name (the certificate bundle) to a path; empty when the file is unknown.
    using PathResolver = std::function<std::string(const std::string& fileName)>;

    /// The process's client, created on first use.
    static HttpClient& getInstance();
    /// Destroys the client: transfers still under way are cancelled and their completions never run.
    /// Reset the client before the director.
    static void resetInstance();

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// The certificate-authority bundle used by requests that name none (a resource file name such as
    /// "ssl-bundle.crt"); empty = the system's store.
    void setSSLVerification(const std::string& caBundle) { caBundle_ = caBundle; }
    const std::string& getSSLVerification() const { return caBundle_; }
    /// Replaces how completions reach the main thread (the director's queue by default).
    void setMainThreadPoster(MainThreadPoster poster);
    /// Lets plain "http://" reach loopback addresses (localhost, 127.0.0.0/8, ::1) for a local test server.
    /// Off by default: then, and for every other address, only "https://" is sent.
    void setPlainHttpOnLoopback(bool allowed) { plainHttpOnLoopback_ = allowed; }
    /// Replaces how bundle names become paths (the file utilities' full path by default).
    void setPathResolver(PathResolver resolver) { resolver_ = std::move(resolver); }

    /// Sends `request`; `completion` runs on the main thread once it has an answer, failed or timed out.
    void send(HttpRequest request, Completion completion);

    /// One request under way; internal to the client.
    struct Transfer;

  private:
    void post(std::unique_ptr<Transfer> transfer);
    void run();
    void finish(Transfer& transfer, int curlCode);

    std::string caBundle_;
    bool plainHttpOnLoopback_ = false;
    PathResolver resolver_;

    std::mutex mutex_;
    MainThreadPoster poster_;
    std::vector<std::unique_ptr<Transfer>> incoming_;
    bool stopping_ = false;
    void* multi_ = nullptr;
    std::thread worker_;

    static std::unique_ptr<HttpClient> instance_;
};

}  // namespace engine
