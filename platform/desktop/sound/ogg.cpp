/*
 * Decodes an Ogg Vorbis stream held in memory through stb_vorbis and copies the result into a
 * WavData.
 */
#include "platform/desktop/sound/ogg.hpp"

#include <cstdlib>
#include <limits>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace qv {

std::optional<WavData> decodeOgg(std::span<const uint8_t> bytes, std::string& error) {
    // The size is tested before the four bytes are read, and must fit the int that stb_vorbis
    // takes as a length.
    if (bytes.size() < 4 || bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max()) ||
        bytes[0] != 'O' || bytes[1] != 'g' || bytes[2] != 'g' || bytes[3] != 'S') {
        error = "not an Ogg stream";
        return std::nullopt;
    }
    int channels = 0, rate = 0;
    short* decoded = nullptr;
    const int frames = stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()),
                                                &channels, &rate, &decoded);
    if (frames < 0 || !decoded) {
        std::free(decoded);
        error = "not a readable Ogg Vorbis stream";
        return std::nullopt;
    }
    // frames counts samples per channel, so 1000 stereo frames copy 2000 values; other channel
    // counts copy nothing and are refused once the buffer is freed.
    WavData wav{rate, channels, {}};
    if (channels == 1 || channels == 2)
        wav.samples.assign(decoded, decoded + static_cast<size_t>(frames) * channels);
    std::free(decoded);  // stb_vorbis hands over memory from malloc
    if (channels != 1 && channels != 2) {
        error = std::to_string(channels) + " channels (only mono or stereo are played)";
        return std::nullopt;
    }
    return wav;
}

}  // namespace qv
