#pragma once

namespace testsupport {

/// A loopback TCP port that takes connections but never says a word: a client's TLS handshake waits
/// there until its connection time-out.
class SilentPort {
  public:
    /// Listens on 127.0.0.1 at an ephemeral port. Throws std::runtime_error when the socket fails.
    SilentPort();
    ~SilentPort();
    SilentPort(const SilentPort&) = delete;
    SilentPort& operator=(const SilentPort&) = delete;

    int port() const { return port_; }

  private:
    int socket_ = -1;
    int port_ = 0;
};

}  // namespace testsupport
