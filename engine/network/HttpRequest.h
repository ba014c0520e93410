#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace engine {

/// The HTTP methods the game sends.
enum class HttpMethod { Get, Post, Put };

/// One request for HttpClient::send: a plain value, copied into the client when sent.
struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    /// The full address, "https://[user:password@]host[:port]/path[?query]". Only https is sent; the log
    /// shows the address without its user, password, query and fragment.
    std::string url;
    /// Header lines in the order they are sent, each "Name: value". Their values are never logged.
    std::vector<std::string> headers;
    /// The body of a POST or PUT (may be empty). Never logged.
    std::string body;
    /// The certificate-authority bundle the server's certificate must chain to: a file name looked up like
    /// every resource file (for example "ssl-bundle.crt"). Empty = the client's bundle
    /// (HttpClient::setSSLVerification), or the system's store when that is empty too. The peer and its
    /// host name are always verified.
    std::string caBundle;
    /// Longest wait for the connection (TCP and TLS handshake).
    std::chrono::milliseconds connectTimeout{10000};
    /// Longest time for the whole exchange, connection included.
    std::chrono::milliseconds totalTimeout{30000};
};

}  // namespace engine
