/*
 * Free functions for the game's screens: wide text to UTF-8, an e-mail pattern test, a sprite from
 * a picture name and a looping mark. They share no state and need no order among themselves. The
 * two that draw look frames up in the engine's sprite frame cache, so a sheet's frames are found
 * only once it is loaded.
 */
#include "game/shell/Helpers.h"

#include <regex>
#include <string>
#include <vector>

#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/gfx/Animate.h"
#include "engine/gfx/Animation.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteFrameCache.h"

namespace {

// The caller passes at most U+10FFFF. The lead byte tells the length and each following byte
// carries six bits under 0x80: U+20AC becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | ((code >> 18) & 0x07)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

}  // namespace

std::string UTF16to8(const wchar_t* text) {
    std::string out;
    if (text == nullptr) {
        return out;
    }
    char32_t held = 0;
    for (; *text != 0; ++text) {
        const auto unit = static_cast<char32_t>(*text);
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            // The low ten bits stay clear, so the low half can be ORed in: D83D gives 0x1F400, and
            // DE00 after it makes U+1F600.
            held = ((unit - 0xD800) << 10) + 0x10000;
            continue;
        }
        char32_t code = unit;
        if (unit >= 0xDC00 && unit <= 0xDFFF) {
            // A low surrogate without its high half stands for no character; writing its bits alone could
            // even put a zero byte into the text.
            code = held != 0 ? held | (unit - 0xDC00) : 0xFFFD;
        }
        // Units above U+10FFFF cannot be written as UTF-8.
        appendUtf8(out, code > 0x10FFFF ? 0xFFFD : code);
        held = 0;
    }
    return out;
}

bool is_email_valid(std::string_view text) {
    // Static, so the pattern is compiled once. The match must cover the whole text: a hyphen, or a
    // second dot before the at sign, gives false.
    static const std::regex pattern(R"((\w+)(\.|_)?(\w*)@(\w+)(\.(\w+))+)", std::regex::ECMAScript);
    return std::regex_match(text.begin(), text.end(), pattern);
}

engine::RefPtr<engine::Sprite> createSprite(const char* name, bool, const char*) {
    engine::RefPtr<engine::Sprite> sprite = engine::Sprite::create();
    const std::string picture = name != nullptr ? name : "";
    if (engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(picture)) {
        sprite->setSpriteFrame(frame);
        return sprite;
    }
    engine::log("/nWARNING : %s not in a PACK!", picture.c_str());
    // An empty name, which a null one has become, asks for no file.
    if (!picture.empty()) {
        sprite->setTexture(picture);
    }
    return sprite;
}

void applyBobberSelectionAction(engine::Node* node) {
    if (node == nullptr) {
        return;
    }
    const std::vector<std::string> frames = {"indicator_0.png", "indicator_1.png", "indicator_2.png"};
    engine::RefPtr<engine::Animation> animation = engine::Animation::createWithSpriteFrameNames(frames, 0.1f);
    engine::RefPtr<engine::Animate> forward = animation ? engine::Animate::create(animation.get()) : nullptr;
    engine::RefPtr<engine::Action> backward = forward ? forward->reverse() : nullptr;
    // A failed step leaves null and skips the next, so this one test covers them all.
    if (!backward) {
        engine::log("applyBobberSelectionAction: the indicator frames are not loaded");
        return;
    }
    // One round shows 0, 1, 2, 2, 1, 0 in 0.6 s.
    node->runAction(engine::RepeatForever::create(engine::Sequence::create(forward, backward)));
}
