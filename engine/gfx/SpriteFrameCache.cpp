/*
 * Loads sheet frame lists and keeps their frames by name for sprites to look up. The file
 * overloads find the list's texture and text, and parseFrames() turns the entries into frames
 * according to the list's format number. Two maps must stay in step: frames_ holds the frames by
 * name, while framesByFile_ holds the names each list added, under the list's resolved path. The
 * second one decides whether a list counts as loaded and which names are looked at when it is
 * removed.
 */
#include "engine/gfx/SpriteFrameCache.h"

#include <cfloat>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/gfx/Plist.h"
#include "engine/gfx/ResourceFiles.h"
#include "engine/gfx/TextureCache.h"

namespace engine {

namespace {

SpriteFrameCache* instance = nullptr;

// `ok` tells a failed read from an empty file, since both give an empty string.
std::string readText(const std::string& path, bool& ok) {
    std::vector<uint8_t> bytes;
    ok = readResourceFile(path, bytes);
    return std::string(bytes.begin(), bytes.end());
}

std::string textureNameFromMetadata(const PlistValue& root) {
    if (const PlistValue* metadata = root.find("metadata")) {
        // The keys are tried in this order, and an empty name counts as missing.
        for (const char* key : {"textureFileName", "realTextureFileName"}) {
            if (const PlistValue* name = metadata->find(key); name && !name->asString().empty()) {
                return name->asString();
            }
        }
    }
    return {};
}

std::string stringOf(const PlistValue& dict, const char* key) {
    const PlistValue* v = dict.find(key);
    return v ? v->asString() : std::string();
}

// A number of the list as a float; not finite (NaN) when it is not a number a float can hold.
float numberOf(const PlistValue& dict, const char* key) {
    const PlistValue* v = dict.find(key);
    // A missing key counts as 0, so leaving out an offset does not get the frame skipped.
    if (!v) {
        return 0.f;
    }
    const double n = v->asNumber();
    // The range is checked before the cast, because converting a double too large for a float is
    // undefined. 1e39 becomes NaN, which makes parseFrames() skip the frame.
    return std::isfinite(n) && std::fabs(n) <= double(FLT_MAX) ? float(n) : NAN;
}

bool finite(const Rect& r) {
    return std::isfinite(r.origin.x) && std::isfinite(r.origin.y) && std::isfinite(r.size.width) &&
           std::isfinite(r.size.height);
}

bool flagOf(const PlistValue& dict, const char* key) {
    const PlistValue* v = dict.find(key);
    return v && v->asBool();
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    if (!instance) {
        instance = new SpriteFrameCache();
    }
    return instance;
}

void SpriteFrameCache::destroyInstance() {
    delete instance;
    // Cleared so that the next getInstance() makes a new, empty cache.
    instance = nullptr;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    if (isSpriteFramesWithFileLoaded(plist)) {
        return true;
    }
    bool ok = false;
    std::string xml = readText(plist, ok);
    if (!ok) {
        log("SpriteFrameCache: cannot read frame list '%s'", plist.c_str());
        return false;
    }
    PlistValue root;
    std::string error;
    if (!parsePlist(xml, root, error)) {
        log("SpriteFrameCache: '%s' is not a property list: %s", plist.c_str(), error.c_str());
        return false;
    }
    // This first parse serves only to find the texture's name; the overload called at the end has
    // the list read and parsed again for its frames.
    std::string textureFile = textureNameFromMetadata(root);
    if (textureFile.empty()) {
        size_t dot = plist.rfind('.');
        // Without a name in the metadata, the texture is taken to lie beside the list:
        // "ui/icons.plist" gives "ui/icons.png".
        textureFile = (dot == std::string::npos ? plist : plist.substr(0, dot)) + ".png";
    } else {
        // A name from the metadata is relative to the list's folder: "icons.png" named in
        // "ui/a.plist" becomes "ui/icons.png".
        textureFile = directoryOf(plist) + textureFile;
    }
    return addSpriteFramesWithFile(plist, textureFile);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    RefPtr<Texture2D> texture = TextureCache::getInstance()->addImage(textureFile);
    if (!texture) {
        log("SpriteFrameCache: no texture '%s' for frame list '%s'", textureFile.c_str(), plist.c_str());
        return false;
    }
    // The local reference keeps the texture alive during the call; each frame made from it then
    // holds its own.
    return addSpriteFramesWithFile(plist, texture.get());
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture) {
    if (isSpriteFramesWithFileLoaded(plist)) {
        return true;
    }
    bool ok = false;
    std::string xml = readText(plist, ok);
    if (!ok) {
        log("SpriteFrameCache: cannot read frame list '%s'", plist.c_str());
        return false;
    }
    return addSpriteFramesWithData(xml, plist, texture);
}

bool SpriteFrameCache::addSpriteFramesWithData(const std::string& xml, const std::string& name,
                                               Texture2D* texture) {
    if (!texture) {
        log("SpriteFrameCache: frame list '%s' has no texture", name.c_str());
        return false;
    }
    return parseFrames(xml, name, texture);
}

bool SpriteFrameCache::parseFrames(const std::string& xml, const std::string& name, Texture2D* texture) {
    PlistValue root;
    std::string error;
    if (!parsePlist(xml, root, error)) {
        log("SpriteFrameCache: '%s' is not a property list: %s", name.c_str(), error.c_str());
        return false;
    }
    const PlistValue* frames = root.find("frames");
    if (!frames || frames->kind != PlistValue::Kind::Dict) {
        log("SpriteFrameCache: '%s' has no frames", name.c_str());
        return false;
    }
    // A list that states no format is read as format 0.
    int format = 0;
    if (const PlistValue* metadata = root.find("metadata"); metadata && metadata->find("format")) {
        const double number = metadata->find("format")->asNumber();
        // Written as a negated range so that NaN, which fails every comparison, is refused too;
        // 2.5 fails the whole-number test.
        if (!(number >= 0.0 && number <= 3.0 && number == std::floor(number))) {
            log("SpriteFrameCache: '%s' has frame format %s, which is not supported", name.c_str(),
                metadata->find("format")->asString().c_str());
            return false;
        }
        format = int(number);
    }

    // Looking the entry up creates it, which marks the list as loaded even if it adds no frames.
    // This comes after the checks that can refuse the list, so a refused one can be tried again.
    std::vector<std::string>& added = framesByFile_[resolveResourcePath(name)];
    for (const auto& [frameName, entry] : frames->dict) {
        Rect rect;
        bool rotated = false;
        Vec2 offset;
        Size original;
        std::vector<std::string> aliases;
        if (format == 0) {
            rect = Rect(numberOf(entry, "x"), numberOf(entry, "y"), numberOf(entry, "width"),
                        numberOf(entry, "height"));
            offset = Vec2(numberOf(entry, "offsetX"), numberOf(entry, "offsetY"));
            // A negative original size is made positive; NaN stays NaN and is still caught below.
            original =
                Size(std::abs(numberOf(entry, "originalWidth")), std::abs(numberOf(entry, "originalHeight")));
        } else if (format == 1 || format == 2) {
            rect = plistRect(stringOf(entry, "frame"));
            // In format 1 a "rotated" entry is ignored.
            rotated = format == 2 && flagOf(entry, "rotated");
            offset = plistPoint(stringOf(entry, "offset"));
            original = plistSize(stringOf(entry, "sourceSize"));
        } else {
            Size spriteSize = plistSize(stringOf(entry, "spriteSize"));
            rect = plistRect(stringOf(entry, "textureRect"));
            // A given sprite size replaces the one in the texture rectangle; only the origin is
            // then taken from there.
            rect.size = spriteSize.width > 0 ? spriteSize : rect.size;
            rotated = flagOf(entry, "textureRotated");
            offset = plistPoint(stringOf(entry, "spriteOffset"));
            original = plistSize(stringOf(entry, "spriteSourceSize"));
            if (const PlistValue* list = entry.find("aliases")) {
                for (const PlistValue& alias : list->array) {
                    aliases.push_back(alias.asString());
                }
            }
        }
        if (!finite(rect) || !std::isfinite(offset.x) || !std::isfinite(offset.y) ||
            !std::isfinite(original.width) || !std::isfinite(original.height)) {
            log("SpriteFrameCache: '%s': frame '%s' has a number out of range; skipped", name.c_str(),
                frameName.c_str());
            // Only this frame is left out; the rest of the list still loads.
            continue;
        }
        // Without a usable original size the frame's own is taken: a 32 x 16 frame listed with 0 x
        // 0 gets 32 x 16.
        if (original.width <= 0 || original.height <= 0) {
            original = rect.size;
        }
        RefPtr<SpriteFrame> frame = SpriteFrame::create(texture, rect, rotated, offset, original);
        // A frame already stored under this name is replaced; sprites showing the old one keep it
        // through their own references.
        frames_[frameName] = frame;
        added.push_back(frameName);
        for (const std::string& alias : aliases) {
            // An alias is another name for the same frame object, recorded in the list so that it
            // is considered on removal too.
            frames_[alias] = frame;
            added.push_back(alias);
        }
    }
    return true;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    // Comparing resolved paths makes two names for the same path count as one list.
    return framesByFile_.count(resolveResourcePath(plist)) != 0;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame) {
        // The name is not recorded under any list, so this does not make a list count as loaded.
        frames_[name] = RefPtr<SpriteFrame>(frame);
    }
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    // The pointer is borrowed: a caller that keeps it past a removal or replacement needs its own
    // reference.
    return it == frames_.end() ? nullptr : it->second.get();
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    // The list is taken out of the map first, so that the search below meets only the names of the
    // other lists.
    auto node = framesByFile_.extract(resolveResourcePath(plist));
    if (node.empty()) {
        return;
    }
    // Only frames that still come from this list go: a later list may have replaced some.
    for (const std::string& name : node.mapped()) {
        auto it = frames_.find(name);
        // The name may be gone already, removed singly or met earlier in this same list.
        if (it == frames_.end()) {
            continue;
        }
        bool replaced = false;
        for (const auto& [file, names] : framesByFile_) {
            for (const std::string& other : names) {
                replaced = replaced || other == name;
            }
        }
        if (!replaced) {
            frames_.erase(it);
        }
    }
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    // The list it came from still counts as loaded, so adding that list again does not bring the
    // frame back unless the list is removed first.
    frames_.erase(name);
}

void SpriteFrameCache::removeSpriteFrames() {
    frames_.clear();
    // Cleared together with the frames, or the lists would still count as loaded and could not be
    // added again from their files.
    framesByFile_.clear();
}

}  // namespace engine
