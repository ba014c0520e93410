#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace accounts {

/// True when `text` is well-formed UTF-8 (no overlong forms, surrogates or code points past U+10FFFF).
bool isValidUtf8(std::string_view text);

/// The fields of an "application/x-www-form-urlencoded" body; none when the body is malformed: a bad
/// percent escape, a field without "=", an empty or repeated name, or a name or value that is not UTF-8.
std::optional<std::map<std::string, std::string>> parseForm(std::string_view body);

/// True for an e-mail address the server accepts: at most 254 bytes, a local part of 1 to 64 of the
/// characters allowed unquoted, "@", and a domain of two or more labels of letters, digits and inner
/// hyphens. `text` must already be lower case.
bool isValidEmail(std::string_view text);

/// ASCII lower case.
std::string toLower(std::string_view text);

/// The bytes of standard Base64 text with "=" padding; none when it is not exactly that.
std::optional<std::string> decodeBase64(std::string_view text);

/// True for an Idempotency-Key value: 1 to 128 of the characters A-Z a-z 0-9 "-" "_" ".".
bool isValidIdempotencyKey(std::string_view key);

}  // namespace accounts
