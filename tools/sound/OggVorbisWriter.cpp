/*
 * Encodes interleaved float samples to an Ogg Vorbis file and can decode one again to measure its
 * peak. Writing passes samples to the Vorbis encoder, its packets to an Ogg stream and the
 * finished pages to a temporary file that is renamed last. A failed page write clears one flag,
 * which stops further output while the cleanup still runs.
 */
#include "tools/sound/OggVorbisWriter.h"

#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace soundsynth {

namespace {

// Both parts must be written in full; a short write, as on a full disk, counts as failure.
bool writePage(std::FILE* file, const ogg_page& page) {
    return std::fwrite(page.header, 1, static_cast<size_t>(page.header_len), file) ==
               static_cast<size_t>(page.header_len) &&
           std::fwrite(page.body, 1, static_cast<size_t>(page.body_len), file) ==
               static_cast<size_t>(page.body_len);
}

}  // namespace

// Sets the error text on each failing path but does not clear it on success, so error() is
// meaningful only after a false result.
bool OggVorbisWriter::write(const std::string& path, const RenderedSound& sound, double quality,
                            const std::vector<std::pair<std::string, std::string>>& tags) {
    std::string temp = path + ".part";
    std::FILE* file = std::fopen(temp.c_str(), "wb");
    if (!file) {
        error_ = "cannot create " + temp + ": " + std::strerror(errno);
        return false;
    }
    vorbis_info info;
    vorbis_info_init(&info);
    // Refuses unsupported combinations of channels, rate and quality. Only the info structure and
    // the file exist at this point, so only they are released.
    if (vorbis_encode_init_vbr(&info, sound.channels, sound.rate, static_cast<float>(quality)) != 0) {
        vorbis_info_clear(&info);
        std::fclose(file);
        std::remove(temp.c_str());
        error_ = "the Vorbis encoder does not take " + std::to_string(sound.channels) + " channels at " +
                 std::to_string(sound.rate) + " Hz, quality " + std::to_string(quality);
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    for (const auto& [key, value] : tags) {
        vorbis_comment_add_tag(&comment, key.c_str(), value.c_str());
    }
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 0x42726B76);

    bool ok = true;
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    // Vorbis requires these three header packets in this order ahead of any audio.
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    ogg_page page;
    // Flushing forces the headers out now, so that audio begins on a fresh page as the format
    // demands.
    while (ok && ogg_stream_flush(&stream, &page) != 0) {
        ok = writePage(file, page);
    }

    const int64_t frames = sound.frames();
    const int64_t chunk = 1024;
    ogg_packet packet;
    // Moves everything the encoder has ready into the Ogg stream. It must run after each
    // vorbis_analysis_wrote; after a write failure it still empties the encoder but writes no more
    // pages.
    auto drain = [&] {
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
                ogg_stream_packetin(&stream, &packet);
                while (ok && ogg_stream_pageout(&stream, &page) != 0) {
                    ok = writePage(file, page);
                }
            }
        }
    };
    for (int64_t at = 0; ok && at < frames; at += chunk) {
        // The last chunk may be shorter: 2500 frames go in as 1024, 1024 and 452.
        int64_t count = std::min(chunk, frames - at);
        float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
        for (int64_t i = 0; i < count; ++i) {
            for (int c = 0; c < sound.channels; ++c) {
                // Turns interleaved samples into one array per channel; in stereo, the right
                // sample of frame 3 is at index 7.
                buffer[c][i] = sound.samples[static_cast<size_t>((at + i) * sound.channels + c)];
            }
        }
        vorbis_analysis_wrote(&dsp, static_cast<int>(count));
        drain();
    }
    // An empty write marks the end of the stream; its last page carries the exact length.
    vorbis_analysis_wrote(&dsp, 0);
    drain();
    // Pushes out a last page that is not yet full, which pageout would hold back.
    while (ok && ogg_stream_flush(&stream, &page) != 0) {
        ok = writePage(file, page);
    }
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    // The info structure goes last because the encoder state refers to it.
    vorbis_info_clear(&info);
    // fclose comes first in the condition so the file is closed even after an earlier failure; it
    // can itself report a failed flush.
    ok = std::fclose(file) == 0 && ok;
    if (!ok) {
        std::remove(temp.c_str());
        error_ = "cannot write " + temp + ": " + std::strerror(errno);
        return false;
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        error_ = "cannot rename " + temp + " to " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

std::optional<float> OggVorbisWriter::decodedPeak(const std::string& path) {
    OggVorbis_File file;
    if (ov_fopen(path.c_str(), &file) != 0) {
        return std::nullopt;
    }
    int channels = ov_info(&file, -1)->channels;
    float peak = 0.0f;
    for (;;) {
        float** pcm = nullptr;
        int section = 0;
        // The count returned is per channel; 0 means the end and a negative value a decoding
        // error.
        long got = ov_read_float(&file, &pcm, 4096, &section);
        if (got == 0) {
            break;
        }
        if (got < 0) {
            ov_clear(&file);
            // A damaged stretch discards the whole measurement, since the peak so far could be too
            // low.
            return std::nullopt;
        }
        for (int c = 0; c < channels; ++c) {
            for (long i = 0; i < got; ++i) {
                peak = std::max(peak, std::abs(pcm[c][i]));
            }
        }
    }
    ov_clear(&file);
    return peak;
}

}  // namespace soundsynth
