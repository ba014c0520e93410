#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/base/Ref.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Texture2D.h"

namespace engine {

/// Textures by file, loaded once and shared. Keys are the names as the game passes them, resolved through
/// the search paths, so "a.png" and its full path are the same texture. Main thread only, except that the
/// asynchronous loads decode on a worker thread of their own.
class TextureCache {
  public:
    /// Called with the loaded texture (null when the file could not be read or decoded), on the main thread.
    using LoadCallback = std::function<void(Texture2D* texture)>;

    /// The process-wide cache, created on first use.
    static TextureCache* getInstance();
    /// Drops every texture and pending load (pending callbacks are never called); for tests and shutdown.
    static void destroyInstance();

    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// The texture of a picture file (PNG, JPEG, WebP), loading it now if it is not cached. Null (logged)
    /// when the file is missing or not a picture. The cache keeps a reference until the texture is removed.
    RefPtr<Texture2D> addImage(const std::string& path);
    /// Caches an already decoded picture under `key` (replacing what was there).
    RefPtr<Texture2D> addImage(Image image, const std::string& key);
    /// Loads a picture without stopping the frame: the file is read and decoded on the worker thread, the
    /// texture is made and `callback` runs on the main thread at the start of a later frame (through the
    /// director's queue). Already cached pictures complete on the next frame too. Several requests for one
    /// file decode it once.
    void addImageAsync(const std::string& path, LoadCallback callback);
    /// The cached texture of `path`, or null.
    RefPtr<Texture2D> getTextureForKey(const std::string& path) const;
    /// Forgets the texture of `path` (sprites still using it keep it alive).
    void removeTextureForKey(const std::string& path);
    /// Forgets `texture`, whatever its key.
    void removeTexture(Texture2D* texture);
    /// Forgets textures nobody else holds.
    void removeUnusedTextures();
    /// Forgets every texture.
    void removeAllTextures();
    /// Number of cached textures.
    size_t getTextureCount() const { return textures_.size(); }
    /// Asynchronous loads requested but not yet completed.
    size_t getPendingAsyncCount() const;

  private:
    struct AsyncState;
    std::string keyFor(const std::string& path) const;
    void completeAsync(const std::string& key, Image image, bool ok);

    std::unordered_map<std::string, RefPtr<Texture2D>> textures_;
    std::shared_ptr<AsyncState> async_;
};

}  // namespace engine
