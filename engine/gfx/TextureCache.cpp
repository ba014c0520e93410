/*
 * Shares textures by resolved path, loading them either at once or through one worker thread. A
 * background request parks its callback under the key, and the first one for a key queues it; the
 * worker reads and decodes, then posts a task to the director, and that task creates the texture
 * and runs the callbacks on the main thread. The mutex guards the queue and the stop flag, while
 * the texture map and the waiting callbacks are used on the main thread without it. The destructor
 * stops and joins the worker.
 */
#include "engine/gfx/TextureCache.h"

#include <SDL.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/gfx/ResourceFiles.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {
TextureCache* instance = nullptr;
}

// The worker and the requests in flight. Shared with the tasks the worker posts to the main thread, so a
// cache destroyed before they run makes them do nothing.
struct TextureCache::AsyncState {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::string> queue;  // keys (resolved paths) waiting for the worker
    bool stopping = false;
    bool alive = true;
    std::thread worker;
    // Main-thread only: callbacks waiting per key.
    std::unordered_map<std::string, std::vector<LoadCallback>> waiting;
};

TextureCache* TextureCache::getInstance() {
    if (!instance) {
        instance = new TextureCache();
    }
    return instance;
}

void TextureCache::destroyInstance() {
    delete instance;
    instance = nullptr;
}

TextureCache::TextureCache() : async_(std::make_shared<AsyncState>()) {}

TextureCache::~TextureCache() {
    {
        // The flag changes under the mutex so that the worker cannot test it, miss the change and
        // then sleep through the notification.
        std::lock_guard<std::mutex> lock(async_->mutex);
        async_->stopping = true;
        async_->alive = false;
        async_->queue.clear();
    }
    async_->wake.notify_all();
    if (async_->worker.joinable()) {
        // Waits for a picture being decoded to finish; queued ones were dropped above.
        async_->worker.join();
    }
}

std::string TextureCache::keyFor(const std::string& path) const {
    return resolveResourcePath(path);
}

RefPtr<Texture2D> TextureCache::addImage(const std::string& path) {
    std::string key = keyFor(path);
    // Checked before any file access, so a hit costs just the path lookup.
    if (auto it = textures_.find(key); it != textures_.end()) {
        return it->second;
    }
    std::vector<uint8_t> bytes;
    if (!readResourceFile(path, bytes)) {
        log("TextureCache: cannot read picture '%s'", path.c_str());
        return nullptr;
    }
    Image image;
    if (!image.loadFromMemory(bytes.data(), bytes.size(), path)) {
        return nullptr;
    }
    return addImage(std::move(image), key);
}

RefPtr<Texture2D> TextureCache::addImage(Image image, const std::string& key) {
    RefPtr<Texture2D> texture = Texture2D::createWithImage(std::move(image));
    if (!texture) {
        log("TextureCache: empty picture for '%s'", key.c_str());
        return nullptr;
    }
    texture->setKey(key);
    // Replacing an entry drops the cache's reference alone; holders of the old texture keep
    // drawing with it.
    textures_[key] = texture;
    return texture;
}

void TextureCache::addImageAsync(const std::string& path, LoadCallback callback) {
    std::string key = keyFor(path);
    Director* director = Director::getInstance();
    if (textures_.count(key)) {
        std::weak_ptr<AsyncState> weak = async_;
        // Even a hit goes through the director's queue, so the callback never runs inside this
        // call. The texture is looked up again when the task runs, because it may have been
        // removed in between.
        director->performInMainThread([this, weak, key, callback = std::move(callback)] {
            auto state = weak.lock();
            if (!state || !state->alive) {
                return;
            }
            auto it = textures_.find(key);
            if (callback) {
                callback(it == textures_.end() ? nullptr : it->second.get());
            }
        });
        return;
    }
    std::vector<LoadCallback>& callbacks = async_->waiting[key];
    callbacks.push_back(std::move(callback));
    // An earlier request has already queued this key, and its completion will serve this callback
    // too.
    if (callbacks.size() > 1) {
        return;
    }
    std::lock_guard<std::mutex> lock(async_->mutex);
    async_->queue.push_back(key);
    // The thread starts with the first request that needs it and then serves all later ones.
    if (!async_->worker.joinable()) {
        std::shared_ptr<AsyncState> state = async_;
        async_->worker = std::thread([state, this] {
            for (;;) {
                std::string next;
                {
                    // The lock covers just taking a key from the queue. Reading and decoding run
                    // without it, so the main thread can add requests meanwhile.
                    std::unique_lock<std::mutex> lock(state->mutex);
                    state->wake.wait(lock, [&] { return state->stopping || !state->queue.empty(); });
                    if (state->stopping) {
                        // SDL keeps per-thread error text; this thread is not SDL's, so free it here.
                        SDL_TLSCleanup();
                        return;
                    }
                    next = std::move(state->queue.front());
                    state->queue.pop_front();
                }
                std::vector<uint8_t> bytes;
                Image image;
                bool ok =
                    readResourceFile(next, bytes) && image.loadFromMemory(bytes.data(), bytes.size(), next);
                if (!ok) {
                    log("TextureCache: cannot load picture '%s' in the background", next.c_str());
                }
                Director* target = Director::peekInstance();
                if (!target) {
                    continue;
                }
                // A weak pointer keeps a task waiting in the director's queue from prolonging the
                // life of the state after the cache is destroyed.
                std::weak_ptr<AsyncState> weak = state;
                // Holding the image by shared pointer lets the task be copied without copying
                // pixels, and lets its const call operator still move the image out.
                auto shared = std::make_shared<Image>(std::move(image));
                target->performInMainThread([this, weak, next, shared, ok] {
                    auto alive = weak.lock();
                    if (alive && alive->alive) {
                        completeAsync(next, std::move(*shared), ok);
                    }
                });
            }
        });
    }
    async_->wake.notify_one();
}

void TextureCache::completeAsync(const std::string& key, Image image, bool ok) {
    // The callbacks are taken out before any of them runs, so one that requests the same key again
    // starts a new entry instead of changing the list being walked.
    auto node = async_->waiting.extract(key);
    RefPtr<Texture2D> texture;
    if (auto it = textures_.find(key); it != textures_.end()) {
        // A direct load may have cached this key while the worker was decoding. That texture wins
        // and the decoded image is discarded, so both kinds of caller share one texture.
        texture = it->second;
    } else if (ok) {
        texture = addImage(std::move(image), key);
    }
    if (node.empty()) {
        return;
    }
    for (LoadCallback& callback : node.mapped()) {
        if (callback) {
            callback(texture.get());
        }
    }
}

size_t TextureCache::getPendingAsyncCount() const {
    size_t count = 0;
    for (const auto& [key, callbacks] : async_->waiting) {
        // Counts callbacks, not files: three requests waiting for one file add three.
        count += callbacks.size();
    }
    return count;
}

RefPtr<Texture2D> TextureCache::getTextureForKey(const std::string& path) const {
    auto it = textures_.find(keyFor(path));
    return it == textures_.end() ? nullptr : it->second;
}

void TextureCache::removeTextureForKey(const std::string& path) {
    textures_.erase(keyFor(path));
}

void TextureCache::removeTexture(Texture2D* texture) {
    for (auto it = textures_.begin(); it != textures_.end();) {
        it = it->second.get() == texture ? textures_.erase(it) : std::next(it);
    }
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A count of 1 means the cache's own reference is the last one.
        it = it->second->getReferenceCount() == 1 ? textures_.erase(it) : std::next(it);
    }
}

void TextureCache::removeAllTextures() {
    textures_.clear();
}

}  // namespace engine
