// brookvane-server: the game's account server (sign-in and the timed bonus) over HTTPS.
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "server/AccountServer.h"
#include "server/StoreFactory.h"

namespace {

// The defaults in parentheses are plain text. Host, port and store get theirs in main and the
// others come from ServerSettings, so a changed default has to be changed here too.
void usage() {
    std::fprintf(stderr,
                 "usage: brookvane-server --cert FILE --key FILE [options]\n"
                 "  --host ADDRESS                 address to listen on (127.0.0.1)\n"
                 "  --port N                       port (8443; 0 = any free port, printed)\n"
                 "  --store CONNECTION             sqlite:PATH (accounts.sqlite) or a PostgreSQL connection\n"
                 "                                 string; also from BROOKVANE_SERVER_STORE\n"
                 "  --client-credential-file FILE  the game's credential \"account:password\" (first line)\n"
                 "  --bonus-period-seconds N       time between two bonuses (86400)\n"
                 "  --token-lifetime-days N        how long a sign-in stays valid (30)\n"
                 "  --signins-per-account N        sign-in attempts per account per window (10)\n"
                 "  --signins-per-address N        sign-in attempts per address per window (60)\n"
                 "  --rate-window-seconds N        the window of both limits (900)\n"
                 "  --threads N                    request threads (16)\n");
}

// Accepts text only if strtoll consumed all of it: "60s" stops at the "s", an empty value consumes
// nothing, and "-1" fails the sign test. Each of these ends the process with status 2.
long long number(const char* text, const char* option) {
    char* end = nullptr;
    const long long value = std::strtoll(text, &end, 10);
    if (end == text || *end != '\0' || value < 0) {
        std::fprintf(stderr, "brookvane-server: %s needs a whole number\n", option);
        std::exit(2);
    }
    return value;
}

}  // namespace

int main(int argc, char** argv) {
    accounts::ServerSettings settings;
    std::string host = "127.0.0.1";
    int port = 8443;
    std::string cert;
    std::string key;
    const char* fromEnvironment = std::getenv("BROOKVANE_SERVER_STORE");
    // Read before the options, so --store overrides the environment.
    std::string store = fromEnvironment ? fromEnvironment : "sqlite:accounts.sqlite";
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--help" || option == "-h") {
            usage();
            return 0;
        }
        // Apart from help, each option takes a value, so a last word standing alone is a usage
        // error.
        if (i + 1 >= argc) {
            usage();
            return 2;
        }
        const char* value = argv[++i];
        if (option == "--host") {
            host = value;
        } else if (option == "--port") {
            port = static_cast<int>(number(value, "--port"));
        } else if (option == "--cert") {
            cert = value;
        } else if (option == "--key") {
            key = value;
        } else if (option == "--store") {
            store = value;
        } else if (option == "--client-credential-file") {
            std::ifstream file(value);
            // Only the first line is read. An unreadable or empty file fails in getline, and a
            // line without ":" fails the second test.
            if (!std::getline(file, settings.clientCredential) ||
                settings.clientCredential.find(':') == std::string::npos) {
                std::fprintf(stderr, "brookvane-server: %s holds no \"account:password\" line\n", value);
                return 2;
            }
        } else if (option == "--bonus-period-seconds") {
            settings.bonusPeriodMs = number(value, "--bonus-period-seconds") * 1000;
        } else if (option == "--token-lifetime-days") {
            // The product is computed in long long, as number returns it: 30 days are
            // 2,592,000,000 ms, too many for 32 bits.
            settings.tokenLifetimeMs = number(value, "--token-lifetime-days") * 24 * 3600 * 1000;
        } else if (option == "--signins-per-account") {
            settings.signInsPerAccount = static_cast<int>(number(value, "--signins-per-account"));
        } else if (option == "--signins-per-address") {
            settings.signInsPerAddress = static_cast<int>(number(value, "--signins-per-address"));
        } else if (option == "--rate-window-seconds") {
            settings.rateWindowMs = number(value, "--rate-window-seconds") * 1000;
        } else if (option == "--threads") {
            // 0 is raised to 1. The same figure is passed to openStore below as the size of the
            // connection pool.
            settings.threads = std::max(1, static_cast<int>(number(value, "--threads")));
        } else {
            usage();
            return 2;
        }
    }
    if (cert.empty() || key.empty()) {
        usage();
        return 2;
    }

    // Signals are taken by sigwait below, so every thread started after this ignores them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // A new thread inherits the signal mask of its creator, so this has to come before the store
    // and the server are created. A stop signal arriving during start-up stays pending until
    // sigwait takes it.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // Without this, writing to a connection the peer has closed could end the whole process; now
    // the write just fails with an error.
    signal(SIGPIPE, SIG_IGN);

    // Declared before the server, so it is destroyed after it, on the early returns too.
    std::unique_ptr<accounts::AccountStore> accountStore;
    try {
        accountStore = accounts::openStore(store, settings.threads);
    } catch (const accounts::StoreError& error) {
        std::fprintf(stderr, "brookvane-server: %s\n", error.what());
        return 1;
    }
    accounts::AccountServer server(settings, *accountStore);
    if (!server.start(host, port, cert, key)) {
        return 1;
    }
    // Asks the server for the port, since with --port 0 the number is known only after the start.
    std::printf("brookvane-server: listening on https://%s:%d\n", host.c_str(), server.port());
    // Output to a pipe or file is buffered, and main now sleeps in sigwait; without the flush a
    // reader waiting for the port would not see it.
    std::fflush(stdout);
    int received = 0;
    // Blocks until SIGINT or SIGTERM arrives. The shutdown then runs as ordinary code on this
    // thread, free of the limits of a signal handler.
    sigwait(&stopSignals, &received);
    std::fprintf(stderr, "brookvane-server: stopping\n");
    server.stop();
    return 0;
}
