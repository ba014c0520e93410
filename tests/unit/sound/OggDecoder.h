#pragma once

#include <optional>
#include <string>
#include <vector>

// A whole Ogg Vorbis file decoded to floats, for checking what the game will hear.
struct DecodedSound {
    int channels = 0;
    int rate = 0;
    std::vector<std::vector<float>> channelSamples;  // one vector per channel
    size_t frames() const { return channelSamples.empty() ? 0 : channelSamples[0].size(); }
};

// Decodes the file with libvorbisfile; nullopt (and `error`) when it cannot.
std::optional<DecodedSound> decodeOgg(const std::string& path, std::string& error);
