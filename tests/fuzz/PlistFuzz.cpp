// Sheet frame lists: the property-list reader, its "{x,y}" forms and the frame cache that reads the frames.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Plist.h"
#include "engine/gfx/SpriteFrameCache.h"
#include "engine/gfx/Texture2D.h"

namespace {

// Reads every value of the tree the way the frame cache does.
void visit(const engine::PlistValue& value, int depth) {
    // The root is visited at depth 0, so a tree of up to 65 nested levels passes, and the same
    // bound keeps this recursion from growing with the input.
    FUZZ_CHECK(depth <= 64);
    (void)value.asNumber();
    (void)value.asBool();
    const std::string text = value.asString();
    (void)engine::plistRect(text);
    (void)engine::plistPoint(text);
    (void)engine::plistSize(text);
    for (const auto& [key, member] : value.dict) {
        // Each key met by iteration must also be found by lookup, odd ones such as an empty key
        // included.
        FUZZ_CHECK(value.find(key) != nullptr);
        visit(member, depth + 1);
    }
    for (const engine::PlistValue& item : value.array) {
        visit(item, depth + 1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string xml(reinterpret_cast<const char*>(data), size);
    engine::PlistValue root;
    std::string error;
    if (engine::parsePlist(xml, root, error)) {
        visit(root, 0);
    } else {
        FUZZ_CHECK(!error.empty());
    }

    // Made on the first input and kept for the later ones, so that only the frame data varies
    // between runs.
    static engine::RefPtr<engine::Texture2D> texture =
        engine::Texture2D::createWithImage(engine::Image(16, 16));
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    if (cache->addSpriteFramesWithData(xml, "fuzz.plist", texture.get())) {
        FUZZ_CHECK(cache->isSpriteFramesWithFileLoaded("fuzz.plist"));
        cache->removeSpriteFramesFromFile("fuzz.plist");
    }
    // The cache is one instance for the whole process, so frames left over from a removal or from
    // a refused load would leak into the next input.
    FUZZ_CHECK(cache->getSpriteFrameCount() == 0);
    return 0;
}
