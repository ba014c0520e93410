/*
 * Runs a small HTTPS server inside the test process, with certificates made afresh for each
 * instance. The constructor writes the authority files that clients trust, opens a loopback socket
 * and starts a thread that accepts connections. Each connection gets its own thread, which reads
 * one request, records it, answers according to the path and closes. The list of requests and the
 * list of threads are shared under one mutex. A stop flag, set by the destructor, ends the accept
 * loop and cuts slow answers short before the threads are joined.
 */
#include "tests/support/https/HttpsTestServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <strings.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <memory>
#include <stdexcept>

namespace testsupport {

namespace {

struct KeyFree {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct CertFree {
    void operator()(X509* c) const { X509_free(c); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Cert = std::unique_ptr<X509, CertFree>;

// Reports the oldest entry in the calling thread's OpenSSL error queue, so call it on the thread
// where the OpenSSL call failed.
[[noreturn]] void fail(const std::string& what) {
    char reason[256] = {};
    ERR_error_string_n(ERR_get_error(), reason, sizeof reason);
    throw std::runtime_error("HttpsTestServer: " + what + ": " + reason);
}

Key makeKey() {
    Key key(EVP_EC_gen("P-256"));
    if (!key) {
        fail("key generation");
    }
    return key;
}

// The context names both the issuer and the certificate because values such as "hash" and "keyid"
// are computed from their keys. X509_add_ext stores a copy, so the extension made here is freed
// afterwards.
void addExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext || !X509_add_ext(cert, ext, -1)) {
        fail("certificate extension");
    }
    X509_EXTENSION_free(ext);
}

// A certificate for `key` named `commonName`, signed by the issuer (self-signed when issuer is null).
Cert makeCertificate(EVP_PKEY* key, const char* commonName, X509* issuer, EVP_PKEY* issuerKey) {
    Cert cert(X509_new());
    X509* c = cert.get();
    // The version field counts from zero: 2 means X.509 version 3, the one that allows extensions.
    X509_set_version(c, 2);
    unsigned char serial[8];
    RAND_bytes(serial, sizeof serial);
    // Clears the top bit so that the number fits in eight bytes as a positive integer: 0xff
    // becomes 0x7f. Otherwise its encoding would need a leading zero byte.
    serial[0] &= 0x7f;
    BIGNUM* bn = BN_bin2bn(serial, sizeof serial, nullptr);
    BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(c));
    BN_free(bn);
    // Valid from an hour ago until a day from now, which leaves room for a small clock difference.
    X509_gmtime_adj(X509_getm_notBefore(c), -3600);
    X509_gmtime_adj(X509_getm_notAfter(c), 24 * 3600);
    X509_set_pubkey(c, key);
    X509_NAME* name = X509_get_subject_name(c);
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("Brookvane tests"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName),
                               -1, -1, 0);
    // A self-signed certificate is its own issuer, so its subject name and public key must be set
    // before this point.
    X509* signer = issuer ? issuer : c;
    X509_set_issuer_name(c, X509_get_subject_name(signer));
    addExtension(c, signer, NID_subject_key_identifier, "hash");
    if (!issuer) {
        addExtension(c, signer, NID_basic_constraints, "critical,CA:TRUE");
        addExtension(c, signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        // Taken from the issuer's subject key identifier, so the authority must already carry that
        // extension.
        addExtension(c, signer, NID_authority_key_identifier, "keyid");
        addExtension(c, signer, NID_basic_constraints, "CA:FALSE");
        addExtension(c, signer, NID_key_usage, "critical,digitalSignature");
        addExtension(c, signer, NID_ext_key_usage, "serverAuth");
        // Clients compare the host they connect to with these names; url() uses localhost.
        addExtension(c, signer, NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1");
    }
    // Comes last because the signature covers all the fields and extensions set above.
    if (!X509_sign(c, issuerKey ? issuerKey : key, EVP_sha256())) {
        fail("signing");
    }
    return cert;
}

void writePem(const std::filesystem::path& path, X509* cert) {
    FILE* file = std::fopen(path.c_str(), "w");
    if (!file || !PEM_write_X509(file, cert)) {
        if (file) {
            std::fclose(file);
        }
        throw std::runtime_error("HttpsTestServer: cannot write " + path.string());
    }
    std::fclose(file);
}

// Without partial writes enabled, OpenSSL reports success only when the whole buffer is written;
// the length comparison states that explicitly.
bool writeAll(SSL* ssl, const std::string& data) {
    size_t written = 0;
    return SSL_write_ex(ssl, data.data(), data.size(), &written) == 1 && written == data.size();
}

}  // namespace

// Header names are compared without regard to case and the first match wins. A missing header and
// one with an empty value both give an empty string.
std::string HttpsTestServer::Request::header(const std::string& name) const {
    for (const auto& [key, value] : headers) {
        if (strcasecmp(key.c_str(), name.c_str()) == 0) {
            return value;
        }
    }
    return {};
}

// When this returns, the socket is already listening, so a client can connect at once. The accept
// thread starts last because it uses the context and the listener set up before it.
HttpsTestServer::HttpsTestServer(const std::filesystem::path& folder) : folder_(folder) {
    // OpenSSL writes with write(2): an answer to a client that hung up (a cancelled request) must fail
    // with EPIPE, not end the test process.
    std::signal(SIGPIPE, SIG_IGN);
    std::filesystem::create_directories(folder_);
    Key caKey = makeKey();
    Cert ca = makeCertificate(caKey.get(), "Brookvane test authority", nullptr, nullptr);
    // Signs nothing the server uses, so a client that trusts only this authority must reject the
    // connection.
    Key otherKey = makeKey();
    Cert other = makeCertificate(otherKey.get(), "Unrelated authority", nullptr, nullptr);
    Key serverKey = makeKey();
    Cert server = makeCertificate(serverKey.get(), "localhost", ca.get(), caKey.get());
    writePem(folder_ / "ca.pem", ca.get());
    writePem(folder_ / "other-ca.pem", other.get());

    context_ = SSL_CTX_new(TLS_server_method());
    // The context takes its own references to the certificate and key, so the local owners can
    // release theirs when the constructor ends.
    if (!context_ || SSL_CTX_use_certificate(context_, server.get()) != 1 ||
        SSL_CTX_use_PrivateKey(context_, serverKey.get()) != 1) {
        fail("TLS context");
    }

    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The port stays zero, which makes the system pick a free one; getsockname then reads back the
    // number chosen.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 16) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        throw std::runtime_error("HttpsTestServer: cannot listen on the loopback interface");
    }
    port_ = ntohs(address.sin_port);
    acceptor_ = std::thread([this] { acceptLoop(); });
}

// The accept thread is joined first, so no handler can be added after the list is taken. The TLS
// context goes last because the handlers use it until they end.
HttpsTestServer::~HttpsTestServer() {
    stopping_ = true;
    if (acceptor_.joinable()) {
        acceptor_.join();
    }
    std::vector<std::thread> handlers;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Moved out so that the joins run without the mutex: a handler still needs it to record
        // its request, and joining under the lock would deadlock.
        handlers.swap(handlers_);
    }
    for (std::thread& t : handlers) {
        t.join();
    }
    if (listener_ >= 0) {
        ::close(listener_);
    }
    SSL_CTX_free(context_);
}

std::string HttpsTestServer::url(const std::string& path) const {
    return "https://localhost:" + std::to_string(port_) + path;
}

// Returns a copy made under the lock, so the caller can read it while handlers go on recording.
std::vector<HttpsTestServer::Request> HttpsTestServer::requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

void HttpsTestServer::acceptLoop() {
    while (!stopping_) {
        pollfd p{listener_, POLLIN, 0};
        // Waits at most 20 ms at a time, so the loop soon notices the stop flag even when nobody
        // connects.
        if (::poll(&p, 1, 20) <= 0) {
            continue;
        }
        const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) {
            continue;
        }
        std::lock_guard<std::mutex> lock(mutex_);
        // The socket number is captured by value because the local variable is gone once this turn
        // ends. Finished threads stay in the list until the destructor joins them.
        handlers_.emplace_back([this, client] { serve(client); });
    }
}

void HttpsTestServer::serve(int socket) {
    // Reads give up after a while so a client that stops talking cannot hold the server's shutdown.
    timeval timeout{2, 0};
    ::setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    SSL* ssl = SSL_new(context_);
    SSL_set_fd(ssl, socket);
    if (SSL_accept(ssl) == 1) {
        std::string data;
        size_t headerEnd = std::string::npos;
        char buffer[4096];
        size_t got = 0;
        // Searches all the data received so far, since the blank line may be split between two
        // reads. If the client closes or times out first, no answer is sent.
        while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos &&
               SSL_read_ex(ssl, buffer, sizeof buffer, &got) == 1) {
            data.append(buffer, got);
        }
        if (headerEnd != std::string::npos) {
            Request request;
            const std::string head = data.substr(0, headerEnd);
            size_t lineEnd = head.find("\r\n");
            const std::string requestLine = head.substr(0, lineEnd);
            const size_t space1 = requestLine.find(' ');
            const size_t space2 = requestLine.find(' ', space1 + 1);
            request.method = requestLine.substr(0, space1);
            // For "GET /echo HTTP/1.1" the spaces are at 3 and 9, so the path is the 5 characters
            // from position 4.
            request.path = requestLine.substr(space1 + 1, space2 - space1 - 1);
            size_t contentLength = 0;
            // Each turn starts at the line break before a header. The last header has no break
            // after it, because the head was cut before the blank line, so the search then ends
            // the loop.
            while (lineEnd != std::string::npos && lineEnd < head.size()) {
                const size_t next = head.find("\r\n", lineEnd + 2);
                const std::string line = head.substr(
                    lineEnd + 2, next == std::string::npos ? std::string::npos : next - lineEnd - 2);
                const size_t colon = line.find(':');
                if (colon != std::string::npos) {
                    const size_t start = line.find_first_not_of(' ', colon + 1);
                    request.headers.emplace_back(line.substr(0, colon),
                                                 start == std::string::npos ? "" : line.substr(start));
                    if (strcasecmp(request.headers.back().first.c_str(), "Content-Length") == 0) {
                        contentLength = std::stoul(request.headers.back().second);
                    }
                }
                lineEnd = next;
            }
            // Skips the four characters of the blank line; part of the body may have arrived
            // together with the headers.
            request.body = data.substr(headerEnd + 4);
            while (request.body.size() < contentLength &&
                   SSL_read_ex(ssl, buffer, sizeof buffer, &got) == 1) {
                request.body.append(buffer, got);
            }
            {
                std::lock_guard<std::mutex> lock(mutex_);
                // Recorded before the answer goes out, so a client that has its reply can already
                // find the request in requests().
                requests_.push_back(request);
            }

            int status = 404;
            std::string body = "not found";
            std::string extra;
            if (request.path == "/echo") {
                status = 200;
                body = request.body;
                extra = "X-Method: " + request.method + "\r\n";
            } else if (request.path.rfind("/status/", 0) == 0) {
                // The prefix is 8 characters long, so "/status/503" is answered with status 503.
                status = std::stoi(request.path.substr(8));
                body = "status " + std::to_string(status);
            } else if (request.path == "/slow") {
                const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
                // Checks the stop flag every 10 ms, so an unfinished slow answer does not hold up
                // the destructor for the full ten seconds.
                while (!stopping_ && std::chrono::steady_clock::now() < until) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                }
                status = 200;
                body = "finally";
            }
            writeAll(ssl, "HTTP/1.1 " + std::to_string(status) + " Test\r\nContent-Type: text/plain\r\n" +
                              extra + "Content-Length: " + std::to_string(body.size()) +
                              "\r\nConnection: close\r\n\r\n" + body);
            SSL_shutdown(ssl);
        }
    }
    // SSL_set_fd leaves the descriptor with the caller, so freeing the session does not close the
    // socket.
    SSL_free(ssl);
    ::close(socket);
}

}  // namespace testsupport
