#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/gfx/Image.h"

namespace engine {
namespace {

// A way a picture may be laid out in memory before it is written.
struct Source {
    const char* name;
    uint32_t format;
};

// A 4 x 2 picture laid out as `source`: the left half opaque orange, the right half blue with zero alpha
// (where the layout keeps alpha). Written as PNG into `folder`; returns its path, "" on failure.
std::string writePng(const Source& source, const std::string& folder) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 32, source.format);
    if (!surface) {
        return {};
    }
    if (surface->format->palette) {
        const SDL_Color colours[2] = {{200, 40, 10, 255}, {10, 90, 250, 0}};
        SDL_SetPaletteColors(surface->format->palette, colours, 0, 2);
    }
    SDL_LockSurface(surface);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x) {
            uint8_t* row = static_cast<uint8_t*>(surface->pixels) + y * surface->pitch;
            bool left = x < 2;
            if (surface->format->palette) {
                row[x] = left ? 0 : 1;
                continue;
            }
            uint32_t pixel = left ? SDL_MapRGBA(surface->format, 200, 40, 10, 255)
                                  : SDL_MapRGBA(surface->format, 10, 90, 250, 0);
            std::memcpy(row + x * surface->format->BytesPerPixel, &pixel, surface->format->BytesPerPixel);
        }
    }
    SDL_UnlockSurface(surface);
    std::string path = folder + "/" + source.name + ".png";
    int result = IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    return result == 0 ? path : std::string();
}

// Every stored layout decodes to the same straight RGBA, whether it is converted in place or through a
// converted surface (paletted pictures).
TEST(ImageDecode, StoredLayoutsDecodeToTheSameRgba) {
    const Source sources[] = {
        {"rgba", SDL_PIXELFORMAT_RGBA32},
        {"rgb", SDL_PIXELFORMAT_RGB24},
        {"argb", SDL_PIXELFORMAT_ARGB8888},
        {"paletted", SDL_PIXELFORMAT_INDEX8},
    };
    char pattern[] = "/tmp/brookvane-image-XXXXXX";
    const std::string folder = mkdtemp(pattern);
    for (const Source& source : sources) {
        SCOPED_TRACE(source.name);
        const std::string path = writePng(source, folder);
        ASSERT_FALSE(path.empty()) << SDL_GetError();
        Image image;
        ASSERT_TRUE(image.loadFromFile(path));
        ASSERT_EQ(image.getWidth(), 4);
        ASSERT_EQ(image.getHeight(), 2);
        ASSERT_EQ(image.getPixels().size(), 4u * 2u * 4u);
        const bool hasAlpha = source.format != SDL_PIXELFORMAT_RGB24;
        for (int y = 0; y < 2; ++y) {
            EXPECT_EQ(image.getPixel(0, y), 0xC8280AFFu);
            EXPECT_EQ(image.getPixel(1, y), 0xC8280AFFu);
            EXPECT_EQ(image.getPixel(3, y), hasAlpha ? 0x0A5AFA00u : 0x0A5AFAFFu);
        }
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace engine
