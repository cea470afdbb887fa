#pragma once
// 16-bit PCM WAV files: what the sound generator writes and the sound devices load.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace qv {

struct WavData {
    int sampleRate = 22050;
    int channels = 1;
    std::vector<int16_t> samples;  // interleaved when there is more than one channel

    size_t frames() const { return channels > 0 ? samples.size() / channels : 0; }
    double seconds() const;
};

std::vector<uint8_t> encodeWav(const WavData& wav);

// Reads 8- or 16-bit PCM, mono or stereo (8-bit is widened to 16). Other encodings, cut files
// and missing chunks leave `error` saying which.
std::optional<WavData> decodeWav(std::span<const uint8_t> bytes, std::string& error);

bool saveWav(const std::string& path, const WavData& wav, std::string& error);
std::optional<WavData> loadWav(const std::string& path, std::string& error);

}  // namespace qv
