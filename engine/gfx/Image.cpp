/*
 * Decodes PNG, JPEG and WebP data into one vector of RGBA bytes, edits single pixels, flips rows
 * and writes PNG. Loading from a file reads its bytes and hands them to the memory path, which
 * empties the image, decodes through SDL2_image and converts the result. Width, height and the
 * vector change together, so that pixel (x, y) starts at byte (y * width + x) * 4; a failed load
 * leaves the image empty.
 */
#include "engine/gfx/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <mutex>

#include "engine/base/Log.h"
#include "engine/gfx/LargeAllocations.h"

namespace engine {

namespace {

// Decoding and saving both call this before they use SDL2_image; std::call_once makes threads that
// arrive together wait until the codecs are loaded.
void initImageLibrary() {
    keepLargeAllocationsSeparate();
    static std::once_flag once;
    // Loading the codecs once up front keeps worker threads from racing on SDL2_image's lazy start-up.
    std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG | IMG_INIT_WEBP); });
}

}  // namespace

Image::Image(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height * 4, 0) {}

bool Image::loadFromMemory(const void* data, size_t size, const std::string& name) {
    // Emptied first, so that a failed decode leaves no pixels of the previous picture.
    clear();
    initImageLibrary();
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    // The 1 makes IMG_Load_RW close the stream, on failure too, so `rw` needs no release here. The
    // stream reads the caller's bytes in place, so they must stay valid until this returns.
    SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!loaded) {
        log("Image: cannot decode '%s': %s", name.c_str(), IMG_GetError());
        return false;
    }
    width_ = loaded->w;
    height_ = loaded->h;
    pixels_.resize(static_cast<size_t>(width_) * height_ * 4);
    // Converting straight into the vector keeps one decoded copy besides the codec's own; big sheets
    // would otherwise pass through a third, converted surface on the way.
    // A colour key (transparency of a PNG without alpha) is applied by surface conversion only.
    bool converted = false;
    if (!SDL_HasColorKey(loaded)) {
        SDL_LockSurface(loaded);
        converted = SDL_ConvertPixels(width_, height_, loaded->format->format, loaded->pixels, loaded->pitch,
                                      SDL_PIXELFORMAT_RGBA32, pixels_.data(), width_ * 4) == 0;
        SDL_UnlockSurface(loaded);
    }
    if (!converted) {
        // Paletted and colour-keyed pictures go through a converted surface.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        if (!rgba) {
            log("Image: cannot convert '%s': %s", name.c_str(), SDL_GetError());
            SDL_FreeSurface(loaded);
            clear();
            return false;
        }
        SDL_LockSurface(rgba);
        // Copied row by row because the surface's pitch may exceed width * 4, while the vector has
        // no padding between rows.
        for (int y = 0; y < height_; ++y) {
            std::memcpy(pixels_.data() + static_cast<size_t>(y) * width_ * 4,
                        static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                        static_cast<size_t>(width_) * 4);
        }
        SDL_UnlockSurface(rgba);
        SDL_FreeSurface(rgba);
    }
    SDL_FreeSurface(loaded);
    return true;
}

bool Image::loadFromFile(const std::string& path) {
    clear();
    size_t size = 0;
    void* data = SDL_LoadFile(path.c_str(), &size);
    if (!data) {
        log("Image: cannot read '%s': %s", path.c_str(), SDL_GetError());
        return false;
    }
    bool ok = loadFromMemory(data, size, path);
    SDL_free(data);
    return ok;
}

bool Image::savePng(const std::string& path) const {
    if (isEmpty()) {
        log("Image: nothing to save to '%s'", path.c_str());
        return false;
    }
    initImageLibrary();
    // The surface borrows the vector's memory instead of copying it, so freeing it below leaves
    // the pixels in place.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(pixels_.data()), width_, height_, 32, width_ * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        log("Image: cannot wrap pixels for '%s': %s", path.c_str(), SDL_GetError());
        return false;
    }
    int result = IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    if (result != 0) {
        log("Image: cannot write '%s': %s", path.c_str(), IMG_GetError());
        return false;
    }
    return true;
}

uint32_t Image::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return 0;
    }
    // At width 10, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92; the bytes 12 34 56 78 come
    // back as 0x12345678.
    const uint8_t* p = pixels_.data() + (static_cast<size_t>(y) * width_ + x) * 4;
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

void Image::setPixel(int x, int y, uint32_t rgba) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    uint8_t* p = pixels_.data() + (static_cast<size_t>(y) * width_ + x) * 4;
    p[0] = uint8_t(rgba >> 24);
    p[1] = uint8_t(rgba >> 16);
    p[2] = uint8_t(rgba >> 8);
    p[3] = uint8_t(rgba);
}

void Image::flipVertically() {
    size_t row = static_cast<size_t>(width_) * 4;
    std::vector<uint8_t> tmp(row);
    // Swapping stops at the middle: with 5 rows, 0 trades with 4 and 1 with 3, and row 2 stays.
    for (int y = 0; y < height_ / 2; ++y) {
        uint8_t* a = pixels_.data() + y * row;
        uint8_t* b = pixels_.data() + (height_ - 1 - y) * row;
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
}

void Image::clear() {
    width_ = height_ = 0;
    pixels_.clear();
    // Clearing a vector keeps its capacity; this asks for the memory back as well.
    pixels_.shrink_to_fit();
}

}  // namespace engine
