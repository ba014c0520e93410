#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine {

/// Why a request got no answer from the server.
enum class HttpError {
    None,         ///< the server answered (look at the code)
    Timeout,      ///< the connection or the whole exchange took longer than its time-out
    Connect,      ///< the host could not be resolved or reached
    Certificate,  ///< the server's certificate did not verify against the bundle, or the bundle is unusable
    Insecure,     ///< the address is not https (or unreadable): nothing was sent
    Other,        ///< any other transport failure
};

/// The outcome of one request, handed to its completion on the main thread.
struct HttpResponse {
    /// True when the server answered with any status; false on a transport failure.
    bool succeeded = false;
    /// The HTTP status (200, 401, ...), 0 without an answer.
    long code = 0;
    std::string body;
    /// The answer's header fields in arrival order, names as sent.
    std::vector<std::pair<std::string, std::string>> headers;
    HttpError error = HttpError::None;
    /// A readable reason when the request failed (empty on success); it never quotes headers or bodies.
    std::string errorText;

    /// The first header of that name (case-insensitive), or empty.
    std::string header(const std::string& name) const;
};

}  // namespace engine
