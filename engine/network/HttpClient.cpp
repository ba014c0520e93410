/*
 * Sends HTTP requests through one libcurl multi handle driven by a single worker thread. send
 * checks the address and certificate bundle on the caller's thread, queues a Transfer under the
 * mutex and starts or wakes the worker. The worker takes the queue, configures a curl handle for
 * each transfer, drives them together, and passes each finished one through finish and then post,
 * which hands the completion to the poster. A Transfer has one owner at a time, so its fields need
 * no lock; the mutex guards the queue, the poster, the stop flag and the multi handle's lifetime.
 */
#include "engine/network/HttpClient.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <strings.h>

#include <cstring>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {

// An answer larger than this is refused rather than held in memory.
constexpr std::size_t kMaxBodyBytes = 16u << 20;

// Gives the verb for log lines only; configure sets the real method. The return after the switch
// covers a value outside the enum.
const char* methodName(HttpMethod method) {
    switch (method) {
        case HttpMethod::Get:
            return "GET";
        case HttpMethod::Post:
            return "POST";
        case HttpMethod::Put:
            return "PUT";
    }
    return "GET";
}

// An address as curl reads it; null when curl cannot read it.
struct ParsedUrl {
    std::string scheme, host, port, path;
};

// Splits an address with curl's own parser, so the checks in send see the same scheme and host
// that curl will connect to. An address without a scheme is refused, since no flag asks curl to
// guess one. Scheme and host are required, while a missing port leaves its string empty. On
// failure `out` may be partly filled.
bool parseUrl(const std::string& url, ParsedUrl& out) {
    CURLU* handle = curl_url();
    if (!handle) {
        return false;
    }
    bool ok = curl_url_set(handle, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK;
    auto part = [&](CURLUPart which, std::string& into, bool required) {
        char* text = nullptr;
        const CURLUcode code = curl_url_get(handle, which, &text, 0);
        if (code == CURLUE_OK && text) {
            into = text;
        } else if (required) {
            ok = false;
        }
        // curl allocates each part, so it must be freed by curl; a null pointer is accepted.
        curl_free(text);
    };
    if (ok) {
        part(CURLUPART_SCHEME, out.scheme, true);
        part(CURLUPART_HOST, out.host, true);
        part(CURLUPART_PORT, out.port, false);
        part(CURLUPART_PATH, out.path, false);
    }
    curl_url_cleanup(handle);
    return ok;
}

// The address without user name, password, query or fragment, which may carry credentials and tokens.
std::string loggableUrl(const std::string& url) {
    ParsedUrl parsed;
    if (!parseUrl(url, parsed)) {
        return "(unreadable address)";
    }
    return parsed.scheme + "://" + parsed.host + (parsed.port.empty() ? "" : ":" + parsed.port) + parsed.path;
}

// localhost, 127.0.0.0/8 and ::1: addresses whose traffic never leaves the machine.
bool isLoopbackHost(std::string host) {
    if (strcasecmp(host.c_str(), "localhost") == 0) {
        return true;
    }
    in_addr v4{};
    if (inet_pton(AF_INET, host.c_str(), &v4) == 1) {
        return (ntohl(v4.s_addr) >> 24) == 127;
    }
    // The URL parser keeps the brackets of an IPv6 host, but inet_pton wants "::1" rather than
    // "[::1]".
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
        host = host.substr(1, host.size() - 2);
    }
    in6_addr v6{};
    return inet_pton(AF_INET6, host.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

// Groups curl's result codes into the few kinds callers can act on. A body refused by onBody also
// ends in a curl error, but finish handles that case before asking here.
HttpError errorKind(CURLcode code) {
    switch (code) {
        case CURLE_OK:
            return HttpError::None;
        case CURLE_OPERATION_TIMEDOUT:
            return HttpError::Timeout;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_CONNECT:
            return HttpError::Connect;
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_ISSUER_ERROR:
            return HttpError::Certificate;
        default:
            return HttpError::Other;
    }
}

// Global set-up must come before other curl use and run once per process, even when the client is
// reset and created again. The constructor calls it, so it precedes the URL parsing in send.
void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

// Everything one request needs from send until its completion has run. curl keeps raw pointers
// into this object (the error buffer, the request body, the callback argument), so it is held by
// pointer and cannot be copied.
struct HttpClient::Transfer {
    HttpRequest request;
    Completion completion;
    std::string caPath;
    HttpResponse response;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    bool tooLarge = false;
    // Plain http to a loopback address, allowed by setPlainHttpOnLoopback.
    bool plainHttp = false;

    Transfer() = default;
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    // The easy handle goes first because it still refers to the header list. It must already be
    // out of the multi handle, which run sees to before letting a transfer go.
    ~Transfer() {
        if (easy) {
            curl_easy_cleanup(easy);
        }
        curl_slist_free_all(headerList);
    }
};

namespace {

// Called by curl on the worker thread for each piece of the body. Returning fewer bytes than were
// given makes curl abort the transfer with a write error; tooLarge tells finish the real cause.
// The limit is 16 << 20 = 16777216 bytes: a body of exactly that size passes, one byte more is
// refused.
size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto& transfer = *static_cast<HttpClient::Transfer*>(user);
    const size_t bytes = size * count;
    if (transfer.response.body.size() + bytes > kMaxBodyBytes) {
        transfer.tooLarge = true;
        return 0;
    }
    transfer.response.body.append(data, bytes);
    return bytes;
}

// Called by curl once per header line, which is not null-terminated, hence the explicit length. It
// returns the full count even for lines it ignores, such as the blank line ending the block,
// because any other value aborts the transfer.
size_t onHeader(char* data, size_t size, size_t count, void* user) {
    auto& transfer = *static_cast<HttpClient::Transfer*>(user);
    const size_t bytes = size * count;
    std::string line(data, bytes);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) {
        line.pop_back();
    }
    // A status line starts the header block of every answer (an interim "100 Continue" included).
    if (line.rfind("HTTP/", 0) == 0) {
        // Dropping the earlier block leaves just the headers of the final answer.
        transfer.response.headers.clear();
        return bytes;
    }
    // In "X-Count: 5" the colon is at 7 and the value starts at 9, giving "X-Count" and "5". A
    // name with nothing after the colon is kept with an empty value; a line starting with a colon
    // is skipped.
    const size_t colon = line.find(':');
    if (colon != std::string::npos && colon > 0) {
        const size_t start = line.find_first_not_of(" \t", colon + 1);
        transfer.response.headers.emplace_back(line.substr(0, colon),
                                               start == std::string::npos ? "" : line.substr(start));
    }
    return bytes;
}

}  // namespace

std::unique_ptr<HttpClient> HttpClient::instance_;

HttpClient& HttpClient::getInstance() {
    if (!instance_) {
        instance_ = std::make_unique<HttpClient>();
    }
    return *instance_;
}

void HttpClient::resetInstance() {
    instance_.reset();
}

// The default poster looks the director up at the moment of delivery and drops the task when there
// is none, so a late answer does not create a new director.
HttpClient::HttpClient()
    : resolver_([](const std::string& name) { return FileUtils::getInstance()->fullPathForFilename(name); }),
      poster_([](std::function<void()> task) {
          if (Director* director = Director::peekInstance()) {
              director->performInMainThread(std::move(task));
          }
      }) {
    initCurlOnce();
}

// The flag is set under the lock and the worker is woken so that it sees the flag at once instead
// of after its poll time-out. The worker frees the multi handle itself, so joining it comes before
// the members are destroyed. Requests still queued are destroyed without a completion.
HttpClient::~HttpClient() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        if (multi_) {
            curl_multi_wakeup(static_cast<CURLM*>(multi_));
        }
    }
    if (worker_.joinable()) {
        worker_.join();
    }
}

void HttpClient::setMainThreadPoster(MainThreadPoster poster) {
    std::lock_guard<std::mutex> lock(mutex_);
    poster_ = std::move(poster);
}

void HttpClient::post(std::unique_ptr<Transfer> transfer) {
    // std::function needs a copyable callable, and a lambda holding a unique_ptr is not one, so
    // ownership moves to a shared_ptr. The response then lives until the task is destroyed.
    std::shared_ptr<Transfer> done(std::move(transfer));
    MainThreadPoster poster;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The poster is copied under the lock but called outside it, so a poster that takes locks
        // of its own or calls back into the client cannot deadlock on this mutex.
        poster = poster_;
    }
    if (poster) {
        poster([done] {
            if (done->completion) {
                done->completion(done->response);
            }
        });
    }
}

// Refusals found here also travel through post, so the caller gets them in its completion like
// other failures. No curl transfer is created for a refused request.
void HttpClient::send(HttpRequest request, Completion completion) {
    auto transfer = std::make_unique<Transfer>();
    transfer->request = std::move(request);
    transfer->completion = std::move(completion);

    ParsedUrl parsed;
    const bool readable = parseUrl(transfer->request.url, parsed);
    const bool https = readable && strcasecmp(parsed.scheme.c_str(), "https") == 0;
    transfer->plainHttp = readable && plainHttpOnLoopback_ &&
                          strcasecmp(parsed.scheme.c_str(), "http") == 0 && isLoopbackHost(parsed.host);
    if (!https && !transfer->plainHttp) {
        transfer->response.error = HttpError::Insecure;
        transfer->response.errorText =
            readable ? "only https addresses are allowed" : "the address cannot be read";
        log("HttpClient: %s %s not sent: %s", methodName(transfer->request.method),
            loggableUrl(transfer->request.url).c_str(), transfer->response.errorText.c_str());
        post(std::move(transfer));
        return;
    }

    // The request's own bundle wins over the client's. The reference may point into the transfer,
    // so its text must be used before the transfer is moved away.
    const std::string& bundle = transfer->request.caBundle.empty() ? caBundle_ : transfer->request.caBundle;
    if (!bundle.empty()) {
        // Without a resolver the name is taken as a path. When no bundle is named, caPath stays
        // empty and configure leaves curl's default store in place.
        transfer->caPath = resolver_ ? resolver_(bundle) : bundle;
        if (transfer->caPath.empty()) {
            // Without its bundle the server cannot be trusted; the system's store is not a stand-in.
            log("HttpClient: %s %s not sent: certificate bundle %s not found",
                methodName(transfer->request.method), loggableUrl(transfer->request.url).c_str(),
                bundle.c_str());
            transfer->response.error = HttpError::Certificate;
            transfer->response.errorText = "certificate bundle not found: " + bundle;
            post(std::move(transfer));
            return;
        }
    }

    // The worker starts with the first accepted request. multi_ is set before the thread is
    // created, so run can read it without the lock. Later requests wake the worker, which might
    // otherwise sleep in its poll for up to a second.
    std::lock_guard<std::mutex> lock(mutex_);
    incoming_.push_back(std::move(transfer));
    if (!worker_.joinable()) {
        multi_ = curl_multi_init();
        worker_ = std::thread([this] { run(); });
    } else {
        curl_multi_wakeup(static_cast<CURLM*>(multi_));
    }
}

namespace {

// Configures one transfer's handle; returns false (with the reason in the response) when curl refuses.
bool configure(HttpClient::Transfer& t) {
    CURL* e = t.easy;
    const HttpRequest& r = t.request;
    bool ok = curl_easy_setopt(e, CURLOPT_URL, r.url.c_str()) == CURLE_OK;
    // Limits the handle to the one scheme send approved, so curl itself refuses any other.
    ok = ok && curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, t.plainHttp ? "http" : "https") == CURLE_OK;
    if (t.plainHttp) {
        // Loopback traffic stays on the machine: no proxy of the environment sees it.
        curl_easy_setopt(e, CURLOPT_PROXY, "");
    }
    // Keeps curl from using signals for time-outs, which would be unsuitable in a process with
    // several threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
    // A redirect is not followed: a 302 reaches the caller as an ordinary answer with its Location
    // header, and credentials are not carried to another address.
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 demands that the certificate names the host being contacted.
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!t.caPath.empty()) {
        curl_easy_setopt(e, CURLOPT_CAINFO, t.caPath.c_str());
        // Only the bundle's authorities count, not the system's folder of certificates as well.
        curl_easy_setopt(e, CURLOPT_CAPATH, nullptr);
    }
    // To curl a total time-out of 0 means no limit, and a connect time-out of 0 means its built-in
    // default.
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(r.connectTimeout.count()));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(r.totalTimeout.count()));
    switch (r.method) {
        case HttpMethod::Get:
            curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
            break;
        case HttpMethod::Put:
            // Only the verb is replaced; the body is sent by the same options as a POST, hence the
            // fall-through.
            curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, "PUT");
            [[fallthrough]];
        case HttpMethod::Post:
            curl_easy_setopt(e, CURLOPT_POST, 1L);
            // An explicit size lets the body hold zero bytes. curl does not copy the data, so
            // request.body must stay unchanged until the transfer ends. curl adds a form
            // Content-Type unless the request's headers give one.
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.body.data());
            break;
    }
    for (const std::string& header : r.headers) {
        t.headerList = curl_slist_append(t.headerList, header.c_str());
    }
    // curl would otherwise wait for "100 Continue" before sending a larger body.
    t.headerList = curl_slist_append(t.headerList, "Expect:");
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headerList);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
    return ok;
}

}  // namespace

// Turns curl's result into the response and must run before post gives the transfer away. Any HTTP
// status counts as success here: a 404 gives succeeded = true and code 404. After a transport
// failure the partial body and headers are cleared, so callers never see half an answer.
void HttpClient::finish(Transfer& t, int curlCode) {
    const auto code = static_cast<CURLcode>(curlCode);
    HttpResponse& response = t.response;
    if (code == CURLE_OK) {
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &response.code);
        response.succeeded = true;
        return;
    }
    response.succeeded = false;
    response.code = 0;
    response.body.clear();
    response.headers.clear();
    response.error = t.tooLarge ? HttpError::Other : errorKind(code);
    response.errorText = t.tooLarge         ? std::string("answer too large")
                         : t.errorBuffer[0] ? std::string(t.errorBuffer)
                                            : std::string(curl_easy_strerror(code));
    log("HttpClient: %s %s failed: %s", methodName(t.request.method), loggableUrl(t.request.url).c_str(),
        response.errorText.c_str());
}

// The worker's loop: take new requests, let curl advance, deliver what has finished, then sleep
// until something happens. `active` belongs to this thread alone, and the lock is held just for
// the swap, so send hardly waits.
void HttpClient::run() {
    auto* multi = static_cast<CURLM*>(multi_);
    std::vector<std::unique_ptr<Transfer>> active;
    for (;;) {
        std::vector<std::unique_ptr<Transfer>> added;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stopping_) {
                break;
            }
            added.swap(incoming_);
        }
        for (auto& t : added) {
            t->easy = curl_easy_init();
            if (!t->easy || !configure(*t)) {
                t->response.error = HttpError::Other;
                t->response.errorText = "the request could not be set up (bad address?)";
                log("HttpClient: %s %s not sent: %s", methodName(t->request.method),
                    loggableUrl(t->request.url).c_str(), t->response.errorText.c_str());
                post(std::move(t));
                continue;
            }
            curl_multi_add_handle(multi, t->easy);
            active.push_back(std::move(t));
        }

        int running = 0;
        // Does what it can without waiting for the network. A transfer can end within this very
        // call, so the messages are read straight afterwards.
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) {
                continue;
            }
            // The message is invalid once its handle is removed, so both values are copied first.
            CURL* easy = message->easy_handle;
            const CURLcode result = message->data.result;
            curl_multi_remove_handle(multi, easy);
            for (auto it = active.begin(); it != active.end(); ++it) {
                if ((*it)->easy == easy) {
                    finish(**it, result);
                    post(std::move(*it));
                    active.erase(it);
                    break;
                }
            }
        }
        // Returns early on socket activity, a curl timer or curl_multi_wakeup. A wake-up sent
        // before the poll begins is remembered, so a request queued in between is not delayed.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // On stopping, unfinished transfers are detached before their handles are freed, and the multi
    // handle goes last. They never reach post, so their completions do not run.
    for (auto& t : active) {
        curl_multi_remove_handle(multi, t->easy);
    }
    active.clear();
    // Cleared under the lock so that no other thread can wake a handle that is being freed.
    std::lock_guard<std::mutex> lock(mutex_);
    curl_multi_cleanup(multi);
    multi_ = nullptr;
}

}  // namespace engine
