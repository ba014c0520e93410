/*
 * Builds the HTTP requests for signing in to the account server and asking for the timed bonus,
 * and reads their JSON answers. The settings come from the store, the sign-in answer yields a
 * token through parseTokenReply, and makeBonusRequest carries that token. The functions share no
 * state and send nothing themselves; a body that does not fit gives an empty optional.
 */
#include "game/bonus/AccountRequests.h"

#include <rapidjson/document.h>

#include "engine/platform/FileUtils.h"
#include "engine/platform/SettingsStore.h"

AccountServerSettings AccountServerSettings::fromStore() {
    AccountServerSettings settings;
    engine::SettingsStore* store = engine::SettingsStore::getInstance();
    settings.serverAddress = store->getStringForKey(kServerAddressKey, kDefaultServerAddress);
    // The request paths start with "/", so trailing slashes are dropped here to avoid a double
    // one.
    while (!settings.serverAddress.empty() && settings.serverAddress.back() == '/') {
        settings.serverAddress.pop_back();
    }
    settings.clientCredential = store->getStringForKey(kClientCredentialKey, kDefaultClientCredential);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // The file name is appended directly, so the writable path has to end with a separator.
    const std::string local = files->getWritablePath() + kCaBundle;
    settings.caBundle = files->isFileExist(local) ? local : kCaBundle;
    return settings;
}

// Each three bytes become four 6-bit letters, and a short last group is padded: "Ma" gives the
// bits 0x4D6100 and so "TWE=".
std::string base64_encode(std::string_view bytes) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t left = bytes.size() - i;
        // The cast to an unsigned byte keeps values from 0x80 up from sign-extending over the
        // other bits.
        std::uint32_t bits = static_cast<std::uint8_t>(bytes[i]) << 16;
        if (left > 1) {
            bits |= static_cast<std::uint8_t>(bytes[i + 1]) << 8;
        }
        if (left > 2) {
            bits |= static_cast<std::uint8_t>(bytes[i + 2]);
        }
        out.push_back(kAlphabet[(bits >> 18) & 63]);
        out.push_back(kAlphabet[(bits >> 12) & 63]);
        out.push_back(left > 1 ? kAlphabet[(bits >> 6) & 63] : '=');
        out.push_back(left > 2 ? kAlphabet[bits & 63] : '=');
    }
    return out;
}

// The byte is split into two hex digits, so "@" (0x40) becomes "%40" and each byte of a UTF-8
// letter is encoded by itself.
std::string formEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
            byte == '-' || byte == '.' || byte == '_' || byte == '~') {
            out.push_back(c);
        } else {
            out.push_back('%');
            out.push_back(kHex[byte >> 4]);
            out.push_back(kHex[byte & 15]);
        }
    }
    return out;
}

engine::HttpRequest makeSignInRequest(const AccountServerSettings& settings, const std::string& login,
                                      const std::string& password) {
    engine::HttpRequest request;
    request.method = engine::HttpMethod::Put;
    request.url = settings.serverAddress + "/app/api/fishing/user";
    request.headers = {"Authorization: Basic " + base64_encode(settings.clientCredential),
                       "Content-Type: application/x-www-form-urlencoded"};
    // Encoding both values keeps a "&" or "=" typed by the player from splitting the form into
    // other fields.
    request.body = "email=" + formEncode(login) + "&psw=" + formEncode(password);
    request.caBundle = settings.caBundle;
    return request;
}

engine::HttpRequest makeBonusRequest(const AccountServerSettings& settings, const std::string& token,
                                     const std::string& idempotencyKey) {
    engine::HttpRequest request;
    request.method = engine::HttpMethod::Post;
    request.url = settings.serverAddress + "/app/api/fishing/timed_bonus/1";
    request.headers = {"Authorization: Bearer " + token};
    if (!idempotencyKey.empty()) {
        request.headers.push_back("Idempotency-Key: " + idempotencyKey);
    }
    request.caBundle = settings.caBundle;
    return request;
}

std::optional<std::string> parseTokenReply(const std::string& body) {
    rapidjson::Document document;
    document.Parse(body.data(), body.size());
    // The object test has to come before the member lookups, which RapidJSON allows only on
    // objects.
    if (document.HasParseError() || !document.IsObject() || !document.HasMember("token") ||
        !document["token"].IsString()) {
        return std::nullopt;
    }
    // Passing the length keeps a token with an embedded zero character whole.
    return std::string(document["token"].GetString(), document["token"].GetStringLength());
}

std::optional<BonusReply> parseBonusReply(const std::string& body) {
    rapidjson::Document document;
    document.Parse(body.data(), body.size());
    if (document.HasParseError() || !document.IsObject()) {
        return std::nullopt;
    }
    const auto serial = document.FindMember("serial_number");
    const auto available = document.FindMember("available");
    const auto waiting = document.FindMember("waiting");
    // The end checks come first because a missing member's iterator must not be dereferenced. A
    // number written as 5.0 is parsed as a double and refused.
    if (serial == document.MemberEnd() || available == document.MemberEnd() ||
        waiting == document.MemberEnd() || !serial->value.IsInt64() || !waiting->value.IsInt64()) {
        return std::nullopt;
    }
    return BonusReply{serial->value.GetInt64(), available->value.IsTrue(), waiting->value.GetInt64()};
}
