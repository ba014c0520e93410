/*
 * Loads sheets in the background, answers the requests that wait for them and drops sheets left
 * idle. `use` queues a request, gives its first missing sheet to the texture cache and the others
 * to threads started here. Each result reaches `addFrames` on the main thread, and
 * `runReadyRequests` then calls back the requests whose sheets are all in. `loadNow` does the
 * loading within the call. A repeated check finds idle sheets by their reference counts.
 * `generation_` grows at `reset`, so that results still on their way from before it are ignored.
 */
#include "game/shell/ScreenSheets.h"

#include <SDL.h>

#include <thread>
#include <utility>

#include "engine/base/Log.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/ResourceFiles.h"
#include "engine/gfx/SpriteFrame.h"
#include "engine/gfx/SpriteFrameCache.h"
#include "engine/gfx/TextureCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

namespace {

constexpr const char* kCheckKey = "ScreenSheets::check";

// Cuts at the last dot: "shop/store_list.plist" gives "shop/store_list.webp".
std::string textureOf(const std::string& plist) {
    const std::size_t dot = plist.rfind('.');
    return (dot == std::string::npos ? plist : plist.substr(0, dot)) + ".webp";
}

// The scheduler needs a target; the sheets outlive every scene, so an object of their own, never freed.
struct CheckTarget : engine::Ref {};

engine::Ref& checkTarget() {
    static engine::RefPtr<CheckTarget> target(new CheckTarget);
    return *target;
}

// The picture names a frame list holds (the keys ending in ".png").
std::vector<std::string> frameNames(const std::string& plist) {
    const std::string xml = engine::FileUtils::getInstance()->getStringFromFile(plist);
    std::vector<std::string> names;
    for (std::size_t at = xml.find("<key>"); at != std::string::npos; at = xml.find("<key>", at + 5)) {
        const std::size_t end = xml.find("</key>", at);
        if (end == std::string::npos) {
            break;
        }
        // Five is the length of the opening tag: with that tag at 0 and the closing one at 12, the
        // key is the 7 characters from 5.
        const std::string key = xml.substr(at + 5, end - at - 5);
        if (key.size() > 4 && key.compare(key.size() - 4, 4, ".png") == 0) {
            names.push_back(key);
        }
    }
    return names;
}

}  // namespace

// Hands a decoded picture from its thread to the main one. The thread writes `image` and `ok`, and
// the main thread reads them only after the join, so no lock is needed.
struct ScreenSheets::Decode {
    std::thread thread;
    engine::Image image;
    bool ok = false;
};

ScreenSheets::~ScreenSheets() {
    // Destroying a std::thread that is still joinable would terminate the process.
    for (auto& [plist, decode] : decodes_) {
        decode->thread.join();
    }
}

ScreenSheets& ScreenSheets::get() {
    static ScreenSheets sheets;
    return sheets;
}

bool ScreenSheets::isLoaded(const std::string& plist) const {
    const auto it = sheets_.find(plist);
    // The frames may have been dropped behind this object's back (the caches emptied): then it is out.
    return it != sheets_.end() && it->second.loaded &&
           engine::SpriteFrameCache::getInstance()->isSpriteFramesWithFileLoaded(plist);
}

std::string ScreenSheets::boatSheet(const std::string& picture) {
    const std::size_t dot = picture.rfind('.');
    return "boats/" + (dot == std::string::npos ? picture : picture.substr(0, dot)) + ".plist";
}

bool ScreenSheets::areLoaded(const std::vector<std::string>& plists) const {
    for (const std::string& plist : plists) {
        if (!isLoaded(plist)) {
            return false;
        }
    }
    return true;
}

bool ScreenSheets::loadNow(const std::string& plist) {
    if (isLoaded(plist)) {
        sheets_[plist].unusedFor = 0.0f;
        return true;
    }
    startChecks();
    // A decode on the way is waited for instead of reading the texture a second time.
    if (decodes_.count(plist) > 0) {
        finishDecode(plist);
        scheduleReadyRun();
        return isLoaded(plist);
    }
    engine::RefPtr<engine::Texture2D> texture =
        engine::TextureCache::getInstance()->addImage(textureOf(plist));
    addFrames(plist, texture.get());
    // Requests waiting for this sheet are answered on the next frame, never inside this call.
    scheduleReadyRun();
    return texture != nullptr;
}

void ScreenSheets::scheduleReadyRun() {
    const int generation = generation_;
    engine::Director::getInstance()->getScheduler().scheduleOnce(
        [this, generation](float) {
            if (generation == generation_) {
                runReadyRequests();
            }
        },
        &checkTarget(), "ScreenSheets::ready", 0.0f, false);
}

void ScreenSheets::use(const std::vector<std::string>& plists, Ready ready) {
    startChecks();
    requests_.push_back({plists, std::move(ready)});
    // Stays true for an empty list too, which is then answered on the next frame.
    bool allIn = true;
    bool backgroundLoadStarted = false;
    for (const std::string& plist : plists) {
        if (isLoaded(plist)) {
            sheets_[plist].unusedFor = 0.0f;
            continue;
        }
        Sheet& sheet = sheets_[plist];
        // The entry may still say loaded after its frames were dropped elsewhere; clearing it
        // keeps `addFrames` from taking the new load for one already in.
        sheet.loaded = false;
        sheet.texture = nullptr;
        sheet.unusedFor = 0.0f;
        allIn = false;
        // A sheet already on its way, from an earlier request or named twice in this one, is not
        // loaded again; its arrival serves all who wait.
        const bool requested = sheet.loading;
        sheet.loading = true;
        if (requested) {
            continue;
        }
        if (backgroundLoadStarted) {
            // Decoded at the same time as the first, which the texture cache's worker takes.
            startDecode(plist);
            continue;
        }
        backgroundLoadStarted = true;
        const int generation = generation_;
        engine::TextureCache::getInstance()->addImageAsync(
            textureOf(plist), [this, plist, generation](engine::Texture2D* texture) {
                if (generation == generation_) {
                    loaded(plist, texture);
                }
            });
    }
    if (allIn) {
        // Never inside the request: the screen is built at the start of the next frame as for a load.
        scheduleReadyRun();
    }
}

void ScreenSheets::startDecode(const std::string& plist) {
    auto decode = std::make_shared<Decode>();
    // Lets the posted function recognise this very decode without keeping it alive: `loadNow` may
    // have finished it meanwhile, and a later request may have started another for the same sheet.
    const std::weak_ptr<Decode> weak = decode;
    const int generation = generation_;
    const std::string path = textureOf(plist);
    // `job` can be a bare pointer because the decode is let go only after its thread is joined.
    decode->thread = std::thread([this, weak, plist, path, generation, job = decode.get()] {
        std::vector<uint8_t> bytes;
        job->ok = engine::readResourceFile(path, bytes) &&
                  job->image.loadFromMemory(bytes.data(), bytes.size(), path);
        if (engine::Director* director = engine::Director::peekInstance()) {
            director->performInMainThread([this, weak, plist, generation] {
                const auto found = decodes_.find(plist);
                if (generation == generation_ && found != decodes_.end() && found->second == weak.lock()) {
                    finishDecode(plist);
                    runReadyRequests();
                }
            });
        }
        // SDL keeps per-thread error text; this thread is not SDL's, so free it here.
        SDL_TLSCleanup();
    });
    // Stored after the thread starts, yet before the posted function can look for it, as that runs
    // on this same main thread.
    decodes_[plist] = std::move(decode);
}

void ScreenSheets::finishDecode(const std::string& plist) {
    const auto found = decodes_.find(plist);
    if (found == decodes_.end()) {
        return;
    }
    // This copy keeps the decode alive once its entry is gone. With the entry erased, the function
    // posted by the thread finds nothing and does not finish it twice.
    const std::shared_ptr<Decode> decode = found->second;
    decodes_.erase(found);
    decode->thread.join();
    const std::string texture = textureOf(plist);
    engine::RefPtr<engine::Texture2D> loadedTexture =
        engine::TextureCache::getInstance()->getTextureForKey(texture);
    if (!loadedTexture && decode->ok) {
        loadedTexture = engine::TextureCache::getInstance()->addImage(std::move(decode->image),
                                                                      engine::resolveResourcePath(texture));
    }
    addFrames(plist, loadedTexture.get());
}

void ScreenSheets::finishDecodes() {
    while (!decodes_.empty()) {
        // A copy: finishing takes the entry out of the table.
        const std::string plist = decodes_.begin()->first;
        finishDecode(plist);
    }
}

void ScreenSheets::loaded(const std::string& plist, engine::Texture2D* texture) {
    addFrames(plist, texture);
    // The sheets decoded beside this one are done now (they were given the lighter share), so the request
    // completes in this frame whatever the threads' timing.
    finishDecodes();
    runReadyRequests();
}

void ScreenSheets::addFrames(const std::string& plist, engine::Texture2D* texture) {
    Sheet& sheet = sheets_[plist];
    if (sheet.loaded && sheet.texture && sheet.texture.get() == texture) {
        // Loaded at once while its background load was on the way: already in.
        return;
    }
    sheet.loading = false;
    sheet.loaded = true;
    sheet.unusedFor = 0.0f;
    if (texture == nullptr) {
        engine::log("ScreenSheets: %s could not be loaded", plist.c_str());
    } else {
        // Held at rest: once by the texture cache, once here, once by each of the sheet's frames.
        const int before = texture->getReferenceCount();
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plist, texture);
        sheet.texture = engine::RefPtr<engine::Texture2D>(texture);
        // With 10 frames and a count of 2 before, the count is now 13, the member just set
        // included. 2 + 13 - 2 - 1 = 12 stands for the cache, this object and the 10 frames; the
        // caller's passing reference is left out.
        sheet.ownReferences = 2 + texture->getReferenceCount() - before - 1;
        sheet.frames = frameNames(plist);
    }
}

void ScreenSheets::runReadyRequests() {
    // Callbacks are moved out and run after the loop, because one may call `use`, which adds to
    // `requests_` and would invalidate the iterator.
    std::vector<Ready> ready;
    for (auto it = requests_.begin(); it != requests_.end();) {
        bool allIn = true;
        for (const std::string& plist : it->plists) {
            allIn = allIn && isLoaded(plist);
        }
        if (allIn) {
            ready.push_back(std::move(it->ready));
            it = requests_.erase(it);
        } else {
            ++it;
        }
    }
    for (Ready& callback : ready) {
        if (callback) {
            callback();
        }
    }
}

void ScreenSheets::startChecks() {
    engine::Scheduler& scheduler = engine::Director::getInstance()->getScheduler();
    // `reset` takes the check off the scheduler, so each load makes sure that it runs.
    if (!scheduler.isScheduled(kCheckKey, &checkTarget())) {
        scheduler.schedule([this](float dt) { check(dt); }, &checkTarget(), kCheckKey, kCheckInterval,
                           engine::Scheduler::REPEAT_FOREVER, 0.0f, false);
    }
}

void ScreenSheets::check(float dt) {
    for (auto it = sheets_.begin(); it != sheets_.end();) {
        Sheet& sheet = it->second;
        // A sheet still loading has no picture to count yet and must keep its entry, so it passes
        // as in use.
        const bool inUse = !sheet.loaded || isInUse(sheet);
        bool waitedFor = false;
        // A sheet that is in may be waiting for others of its request; releasing it meanwhile
        // would hold that request up.
        for (const Request& request : requests_) {
            for (const std::string& plist : request.plists) {
                waitedFor = waitedFor || plist == it->first;
            }
        }
        if (inUse || waitedFor) {
            sheet.unusedFor = 0.0f;
            ++it;
            continue;
        }
        // With checks 1 s apart, a sheet goes at about the 60th idle check in a row; being in use
        // once starts the count anew.
        sheet.unusedFor += dt;
        if (sheet.unusedFor < kReleaseAfter) {
            ++it;
            continue;
        }
        // The texture is freed only when the frames, the cache and, with the erase, this object
        // have all let go of it.
        engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(it->first);
        engine::TextureCache::getInstance()->removeTextureForKey(textureOf(it->first));
        it = sheets_.erase(it);
    }
}

bool ScreenSheets::isInUse(const Sheet& sheet) {
    if (!sheet.texture) {
        return false;
    }
    if (sheet.texture->getReferenceCount() > sheet.ownReferences) {
        return true;
    }
    // A sprite holds its frame, which the cache holds too.
    for (const std::string& name : sheet.frames) {
        engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
        // The name may now belong to another sheet's frame, so the texture is compared too. A
        // count above 1 means that something besides the cache holds the frame.
        if (frame != nullptr && frame->getTexture() == sheet.texture.get() &&
            frame->getReferenceCount() > 1) {
            return true;
        }
    }
    return false;
}

void ScreenSheets::reset() {
    for (auto& [plist, decode] : decodes_) {
        decode->thread.join();
    }
    decodes_.clear();
    // Texture cache loads and posted functions may still arrive; the new number makes them do
    // nothing.
    ++generation_;
    sheets_.clear();
    requests_.clear();
    // Takes off both the repeating check and a ready run still due.
    engine::Director::getInstance()->getScheduler().unscheduleAllForTarget(&checkTarget());
}
