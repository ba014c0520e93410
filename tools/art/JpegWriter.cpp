/*
 * Compresses a picture to a JPEG file with libjpeg, one row at a time. JPEG has no alpha, so each
 * row is first reduced to RGB, with translucent pixels darkened towards black.
 */
#include "tools/art/JpegWriter.h"

#include <cstdio>
#include <vector>

#include <jpeglib.h>

namespace art {

bool JpegWriter::save(const Image& image, const std::string& path, int quality) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return false;
    }
    jpeg_compress_struct info;
    jpeg_error_mgr err;
    // The error handler must be in place before the compressor is created, because creation can
    // already report errors through it.
    info.err = jpeg_std_error(&err);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = static_cast<JDIMENSION>(image.width());
    info.image_height = static_cast<JDIMENSION>(image.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so that is set first; the quality call then adjusts
    // those defaults.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(static_cast<size_t>(image.width()) * 3);
    // The library advances next_scanline itself as rows are written, so the loop has no counter of
    // its own.
    while (info.next_scanline < info.image_height) {
        const uint8_t* src = image.at(0, static_cast<int>(info.next_scanline));
        for (int x = 0; x < image.width(); ++x) {
            // Flatten any transparency onto black so the file never depends on undefined colours.
            unsigned a = src[x * 4 + 3];
            for (int c = 0; c < 3; ++c)
                row[x * 3 + c] = static_cast<JSAMPLE>(src[x * 4 + c] * a / 255);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // Buffered data may reach the disk only now, so the result of closing counts as part of the
    // write.
    bool ok = std::fclose(file) == 0;
    if (!ok)
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return ok;
}

}  // namespace art
