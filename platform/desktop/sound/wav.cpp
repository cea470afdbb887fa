/*
 * Converts between WavData and the bytes of a RIFF WAVE file, in memory or on disk. encodeWav()
 * writes one fixed layout of 16-bit PCM, while decodeWav() walks the chunks, lets readFormat() vet
 * the fmt chunk and only then has readSamples() turn the data into 16-bit values. saveWav() and
 * loadWav() add the file access. The get helpers do not check bounds, so their callers test the
 * length first.
 */
#include "platform/desktop/sound/wav.hpp"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace qv {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;

void put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}

// Low half first, as RIFF numbers are little-endian: 44100 (0xAC44) becomes 44 AC 00 00.
void put32(std::vector<uint8_t>& out, uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

void putTag(std::vector<uint8_t>& out, const char (&tag)[5]) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

uint32_t get16(std::span<const uint8_t> b, size_t at) {
    return static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8;
}

uint32_t get32(std::span<const uint8_t> b, size_t at) { return get16(b, at) | get16(b, at + 2) << 16; }

// The array of 5 counts the literal's closing zero, which is not compared. Too few bytes give
// false, not a read past the end.
bool tagIs(std::span<const uint8_t> b, size_t at, const char (&tag)[5]) {
    return b.size() >= at + 4 && std::equal(tag, tag + 4, b.begin() + static_cast<long>(at));
}

struct Format {
    uint16_t encoding = 0;
    int channels = 0;
    int sampleRate = 0;
    int bits = 0;
};

// `error` must come in empty: after the checks it alone tells whether the chunk was accepted.
std::optional<Format> readFormat(std::span<const uint8_t> chunk, std::string& error) {
    if (chunk.size() < 16) {
        error = "fmt chunk too short";
        return std::nullopt;
    }
    Format f{static_cast<uint16_t>(get16(chunk, 0)), static_cast<int>(get16(chunk, 2)),
             static_cast<int>(get32(chunk, 4)), static_cast<int>(get16(chunk, 14))};
    // WAVE_FORMAT_EXTENSIBLE keeps the real encoding in the first two bytes of its sub-format.
    if (f.encoding == kFormatExtensible && chunk.size() >= 26) f.encoding = get16(chunk, 24);
    // An extensible chunk under 26 bytes still has 0xFFFE here and is refused. A rate above the
    // int range has turned negative and fails the last test.
    if (f.encoding != kFormatPcm)
        error = "not PCM (format " + std::to_string(f.encoding) + ")";
    else if (f.bits != 8 && f.bits != 16)
        error = std::to_string(f.bits) + "-bit samples";
    else if (f.channels < 1 || f.channels > 2)
        error = std::to_string(f.channels) + " channels";
    else if (f.sampleRate <= 0)
        error = "no sample rate";
    if (!error.empty()) return std::nullopt;
    return f;
}

std::vector<int16_t> readSamples(std::span<const uint8_t> data, const Format& f) {
    std::vector<int16_t> samples;
    const size_t width = static_cast<size_t>(f.bits / 8);
    const size_t frameBytes = width * static_cast<size_t>(f.channels);
    // Only whole frames count: 10 bytes of 16-bit stereo are 2 frames of 4 bytes, so 4 samples,
    // and the last 2 bytes are dropped. readFormat() has ruled out a frame of 0 bytes.
    const size_t count = data.size() / frameBytes * static_cast<size_t>(f.channels);
    samples.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        // 8-bit samples are unsigned with rest at 128: 0 becomes -32768, 128 becomes 0 and 255
        // becomes 32512.
        if (width == 1)
            samples.push_back(static_cast<int16_t>((data[i] - 128) * 256));
        else
            samples.push_back(static_cast<int16_t>(get16(data, i * 2)));
    }
    return samples;
}

}  // namespace

double WavData::seconds() const {
    return sampleRate > 0 ? static_cast<double>(frames()) / sampleRate : 0.0;
}

std::vector<uint8_t> encodeWav(const WavData& wav) {
    const auto dataBytes = static_cast<uint32_t>(wav.samples.size() * 2);
    const auto channels = static_cast<uint32_t>(wav.channels);
    const auto rate = static_cast<uint32_t>(wav.sampleRate);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // Counts what follows this field: the 44-byte header less its first 8, plus the samples.
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, kFormatPcm);
    put16(out, channels);
    put32(out, rate);
    // Bytes per second, then bytes per frame: 176400 and 4 for 44100 Hz stereo.
    put32(out, rate * channels * 2);
    put16(out, channels * 2);
    put16(out, 16);
    putTag(out, "data");
    put32(out, dataBytes);
    for (const int16_t s : wav.samples) put16(out, static_cast<uint16_t>(s));
    return out;
}

std::optional<WavData> decodeWav(std::span<const uint8_t> bytes, std::string& error) {
    if (!tagIs(bytes, 0, "RIFF") || !tagIs(bytes, 8, "WAVE")) {
        error = "not a RIFF WAVE file";
        return std::nullopt;
    }
    std::optional<Format> format;
    size_t at = 12;
    // With 8 bytes left the tag and size can be read, and body cannot pass the end, so the
    // subtraction below does not wrap.
    while (at + 8 <= bytes.size()) {
        const size_t declared = get32(bytes, at + 4);
        const size_t body = at + 8;
        // Streaming writers leave a placeholder size: the data then runs to the end of the file.
        const size_t size = std::min(declared, bytes.size() - body);
        const auto chunk = bytes.subspan(body, size);
        if (tagIs(bytes, at, "fmt ")) {
            format = readFormat(chunk, error);
            if (!format) return std::nullopt;
        } else if (tagIs(bytes, at, "data")) {
            if (!format) {
                error = "data before fmt chunk";
                return std::nullopt;
            }
            return WavData{format->sampleRate, format->channels, readSamples(chunk, *format)};
        }
        // Chunks are padded to an even length: after one of 3 bytes the next begins 4 past body.
        at = body + size + (size & 1);
    }
    error = format ? "no data chunk" : "no fmt chunk";
    return std::nullopt;
}

bool saveWav(const std::string& path, const WavData& wav, std::string& error) {
    const std::vector<uint8_t> bytes = encodeWav(wav);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Flushing brings out write errors now; a failed open shows here as well, since the stream
    // then stays failed.
    if (!out.flush()) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

std::optional<WavData> loadWav(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return std::nullopt;
    }
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                     std::istreambuf_iterator<char>()};
    auto wav = decodeWav(bytes, error);
    if (!wav) error = path + ": " + error;
    return wav;
}

}  // namespace qv
