/*
 * Moves pictures between Image and WebP files through libwebp. Saving encodes into memory first
 * and opens the file only after the encoder succeeds, so a failed encode leaves an existing file
 * as it was. Loading reads the whole file, takes the size from its header and then decodes into an
 * Image of that size; load() picks the reader by the name's ending.
 */
#include "tools/art/TextureCodec.h"

#include <webp/decode.h>
#include <webp/encode.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

namespace art {

namespace {
// libwebp calls this for each piece of output; custom_ptr carries the target string, and returning
// 0 would abort the encode.
int writeToString(const uint8_t* data, size_t size, const WebPPicture* picture) {
    auto* out = static_cast<std::string*>(picture->custom_ptr);
    out->append(reinterpret_cast<const char*>(data), size);
    return 1;
}
}  // namespace

bool TextureCodec::saveWebp(const Image& image, const std::string& path, int quality, bool exact) {
    WebPConfig config;
    if (!WebPConfigInit(&config))
        return false;
    if (quality >= 100) {
        // Level 2 keeps the whole asset build quick; higher levels save a few per cent at many times the
        // cost.
        WebPConfigLosslessPreset(&config, 2);
        config.exact = exact ? 1 : 0;
    } else {
        config.quality = static_cast<float>(quality);
        config.method = 3;
        config.alpha_quality = 100;
        config.alpha_compression = 1;
        config.use_sharp_yuv = 1;
    }
    WebPPicture picture;
    if (!WebPPictureInit(&picture))
        return false;
    // Set before the import, so the pixels stay ARGB, the form lossless coding works on, and are
    // not turned into YUV there.
    picture.use_argb = 1;
    picture.width = image.width();
    picture.height = image.height();
    if (!WebPPictureImportRGBA(&picture, image.data(), image.width() * 4)) {
        WebPPictureFree(&picture);
        return false;
    }
    std::string bytes;
    picture.writer = writeToString;
    picture.custom_ptr = &bytes;
    bool ok = WebPEncode(&config, &picture);
    int code = picture.error_code;
    WebPPictureFree(&picture);
    if (!ok) {
        std::fprintf(stderr, "WebP encoding of %s failed (code %d)\n", path.c_str(), code);
        return false;
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open is caught here too, as writing to a failed stream leaves it failed.
    if (!file) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

Image TextureCodec::loadWebp(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    int w = 0, h = 0;
    if (bytes.empty() || !WebPGetInfo(bytes.data(), bytes.size(), &w, &h))
        return Image();
    Image out(w, h);
    // Rows are packed without padding at 4 bytes a pixel: 100 x 50 needs a stride of 400 and 20000
    // bytes.
    if (!WebPDecodeRGBAInto(bytes.data(), bytes.size(), out.data(), static_cast<size_t>(w) * h * 4, w * 4))
        return Image();
    return out;
}

Image TextureCodec::load(const std::string& path) {
    auto endsWith = [&](const char* s) {
        std::string e(s);
        return path.size() >= e.size() && path.compare(path.size() - e.size(), e.size(), e) == 0;
    };
    if (endsWith(".webp"))
        return loadWebp(path);
    if (endsWith(".png") || endsWith(".PNG"))
        return Image::loadPng(path);
    return Image();
}

}  // namespace art
