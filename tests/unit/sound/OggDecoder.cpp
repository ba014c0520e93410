/*
 * Opens an Ogg Vorbis file with libvorbisfile and pulls it block by block into one growing float
 * vector per channel, until the library reports the end or an error.
 */
#include "tests/unit/sound/OggDecoder.h"

#include <vorbis/vorbisfile.h>

std::optional<DecodedSound> decodeOgg(const std::string& path, std::string& error) {
    OggVorbis_File file;
    int opened = ov_fopen(path.c_str(), &file);
    if (opened != 0) {
        error = "ov_fopen failed with " + std::to_string(opened);
        return std::nullopt;
    }
    vorbis_info* info = ov_info(&file, -1);
    DecodedSound sound;
    sound.channels = info->channels;
    sound.rate = static_cast<int>(info->rate);
    sound.channelSamples.resize(static_cast<size_t>(sound.channels));
    for (;;) {
        float** pcm = nullptr;
        int section = 0;
        // Counts frames per channel and may be well under the 4096 asked for, so only 0 marks the
        // end.
        long got = ov_read_float(&file, &pcm, 4096, &section);
        if (got == 0) {
            break;
        }
        // The samples gathered so far are dropped too, so a caller gets the whole sound or none.
        if (got < 0) {
            ov_clear(&file);
            error = "ov_read_float failed with " + std::to_string(got);
            return std::nullopt;
        }
        for (int c = 0; c < sound.channels; ++c) {
            sound.channelSamples[static_cast<size_t>(c)].insert(
                sound.channelSamples[static_cast<size_t>(c)].end(), pcm[c], pcm[c] + got);
        }
    }
    ov_clear(&file);
    return sound;
}
