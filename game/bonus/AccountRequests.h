#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/network/HttpRequest.h"

/// Where the account server is and how the game names itself to it. Both are settings of the game (keys
/// kServerAddressKey and kClientCredentialKey); the defaults are those of the local server that
/// scripts/server runs.
struct AccountServerSettings {
    static constexpr const char* kServerAddressKey = "UD_SERVER_ADDRESS";
    static constexpr const char* kClientCredentialKey = "UD_CLIENT_CREDENTIAL";
    static constexpr const char* kDefaultServerAddress = "https://127.0.0.1:8443";
    static constexpr const char* kDefaultClientCredential = "game@brookvane.local:Lh4vQ9pT2wXe";
    /// The certificate-authority bundle the server's certificate must chain to.
    static constexpr const char* kCaBundle = "ssl-bundle.crt";

    /// Scheme and host (and port) of the server, no trailing "/".
    std::string serverAddress = kDefaultServerAddress;
    /// "account:password" identifying the game.
    std::string clientCredential = kDefaultClientCredential;
    /// The bundle's path or resource file name.
    std::string caBundle = kCaBundle;

    /// The settings from the stored-settings store (defaults for missing keys); the bundle is the one in
    /// the player's data folder when there is one there, else the resource file.
    static AccountServerSettings fromStore();
};

/// Standard Base64 (RFC 4648 alphabet, "=" padding).
std::string base64_encode(std::string_view bytes);
/// `text` percent-encoded for an "application/x-www-form-urlencoded" body: letters, digits and "-._~"
/// stay, every other byte becomes "%XX" (a space too, so nothing depends on "+").
std::string formEncode(std::string_view text);

/// The sign-in request: PUT "/app/api/fishing/user" with the game's Basic credential and the form body.
engine::HttpRequest makeSignInRequest(const AccountServerSettings& settings, const std::string& login,
                                      const std::string& password);
/// The bonus request: POST "/app/api/fishing/timed_bonus/1" with the Bearer token and, when not empty,
/// the Idempotency-Key that lets the server replay an answer lost on the way.
engine::HttpRequest makeBonusRequest(const AccountServerSettings& settings, const std::string& token,
                                     const std::string& idempotencyKey);

/// The members of a bonus answer.
struct BonusReply {
    std::int64_t serialNumber = 0;
    bool available = false;
    std::int64_t waitingMs = 0;
};
/// The "token" of a sign-in answer body; none when the body is not a JSON object with a string "token".
std::optional<std::string> parseTokenReply(const std::string& body);
/// The bonus answer of a body; none when one of "serial_number", "available" or "waiting" is missing or
/// the two numbers are not integers. "available" is true only for the JSON literal true (1 or "true" count
/// as not available).
std::optional<BonusReply> parseBonusReply(const std::string& body);
