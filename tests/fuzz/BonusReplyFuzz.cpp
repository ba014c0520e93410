// The account server's JSON answers (sign-in token, timed bonus): whatever the body, reading it never
// fails unsafely, and an answer that reads is read the same again when written back out plainly.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "FuzzCheck.h"
#include "game/bonus/AccountRequests.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string body(reinterpret_cast<const char*>(data), size);
    if (const auto token = parseTokenReply(body)) {
        std::string escaped;
        for (char c : *token) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte < 0x20 || c == '"' || c == '\\') {
                char buffer[8];
                std::snprintf(buffer, sizeof buffer, "\\u%04x", byte);
                escaped += buffer;
            } else {
                escaped += c;
            }
        }
        const auto again = parseTokenReply("{\"token\":\"" + escaped + "\"}");
        FUZZ_CHECK(again && *again == *token);
    }
    if (const auto reply = parseBonusReply(body)) {
        const std::string plain = "{\"serial_number\":" + std::to_string(reply->serialNumber) +
                                  ",\"available\":" + (reply->available ? "true" : "false") +
                                  ",\"waiting\":" + std::to_string(reply->waitingMs) + "}";
        const auto again = parseBonusReply(plain);
        FUZZ_CHECK(again && again->serialNumber == reply->serialNumber && again->available == reply->available &&
                   again->waitingMs == reply->waitingMs);
    }
    return 0;
}
