#pragma once

#include <string>
#include <string_view>

#include "engine/base/Ref.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

/// A new sprite of the picture `name`: the sheet frame of exactly that name when one is loaded, else the
/// file of that name through the resource search paths (logged as not packed). Never null: a picture that
/// cannot be loaded gives a sprite without a texture. The other two arguments are not used.
engine::RefPtr<engine::Sprite> createSprite(const char* name, bool unused = false,
                                            const char* unusedName = nullptr);

/// Runs on `node`, for ever, the blinking selection mark: the frames "indicator_0.png" to
/// "indicator_2.png" at 0.1 s each, then the same backwards. Only sprites show it; nothing runs when the
/// frames are not loaded (logged).
void applyBobberSelectionAction(engine::Node* node);

/// The UTF-8 text of the zero-terminated wide string `text` (32-bit code units). A high surrogate followed
/// by a low one is joined into one code point; every other unit is written as it stands.
std::string UTF16to8(const wchar_t* text);

/// True when the whole of `text` is an e-mail address as the login dialog accepts it: word characters with
/// at most one dot or underscore, an at sign, a domain word and one or more dot-separated words.
bool is_email_valid(std::string_view text);
