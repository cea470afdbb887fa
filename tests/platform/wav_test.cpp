/*
 * Builds WAV files in memory and checks which of them decodeWav accepts, how it converts their
 * samples and how it explains a refusal; encodeWav, saveWav and loadWav are covered by round
 * trips. riff() wraps chunks in a file header and fmtBody() fills a format chunk, so a case can
 * vary one field, size or chunk order at a time. Refusals are matched by a fragment of the error
 * string, not its full wording.
 */
#include "platform/desktop/sound/wav.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "../common/scratch_dir.hpp"

namespace qv::test {
namespace {

// A hand-made file: RIFF header, then the given chunks (each tag, size and body).
struct Chunk {
    std::string tag;
    std::vector<uint8_t> body;
    // riff() takes this value as "not set", so a chunk cannot declare exactly this size.
    uint32_t declaredSize = 0xFFFFFFFF;  // the body's own size unless set
};

void put32(std::vector<uint8_t>& out, uint32_t v) {
    // Low byte first, as RIFF requires: 22050 is 0x5622 and becomes 22 56 00 00 in hex.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

std::vector<uint8_t> riff(const std::vector<Chunk>& chunks) {
    // The RIFF size in bytes 4 to 7 stays zero, so the accepted files also show that decodeWav
    // does not depend on it.
    std::vector<uint8_t> out{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
    for (const Chunk& c : chunks) {
        out.insert(out.end(), c.tag.begin(), c.tag.end());
        put32(out,
              c.declaredSize == 0xFFFFFFFF ? static_cast<uint32_t>(c.body.size()) : c.declaredSize);
        out.insert(out.end(), c.body.begin(), c.body.end());
        // Chunks start at even offsets. The pad byte follows the real body length and is not
        // counted in the declared size.
        if (c.body.size() % 2) out.push_back(0);
    }
    return out;
}

std::vector<uint8_t> fmtBody(uint16_t encoding, uint16_t channels, uint32_t rate, uint16_t bits) {
    std::vector<uint8_t> b;
    auto put16 = [&](uint16_t v) {
        b.push_back(static_cast<uint8_t>(v));
        b.push_back(static_cast<uint8_t>(v >> 8));
    };
    put16(encoding);
    put16(channels);
    put32(b, rate);
    // Bytes per second, then bytes per frame: 22050 Hz mono at 16 bits gives 44100 and 2.
    put32(b, rate * channels * bits / 8);
    put16(static_cast<uint16_t>(channels * bits / 8));
    put16(bits);
    return b;
}

TEST(Wav, WhatIsWrittenReadsBackUnchanged) {
    // The samples include both 16-bit extremes. The last case has none, and must still decode
    // successfully.
    const std::vector<WavData> cases{
        {22050, 1, {0, 1, -1, 32767, -32768, 1234, -4321}},
        {44100, 2, {100, -100, 32767, -32768, 7, 8}},
        {22050, 1, {}},
    };
    for (const WavData& wav : cases) {
        std::string error;
        const auto back = decodeWav(encodeWav(wav), error);
        ASSERT_TRUE(back) << error;
        EXPECT_EQ(back->sampleRate, wav.sampleRate);
        EXPECT_EQ(back->channels, wav.channels);
        EXPECT_EQ(back->samples, wav.samples);
    }
    const ScratchFolder scratch("qv-wav");
    const auto path = (scratch.path / "roundtrip.wav").string();
    std::string error;
    ASSERT_TRUE(saveWav(path, cases[0], error)) << error;
    const auto loaded = loadWav(path, error);
    ASSERT_TRUE(loaded) << error;
    EXPECT_EQ(loaded->samples, cases[0].samples);
    EXPECT_DOUBLE_EQ(loaded->seconds(), 7.0 / 22050);
}

TEST(Wav, ReadsTheVariantsOtherWritersMake) {
    std::vector<uint8_t> extensible = fmtBody(0xFFFE, 1, 22050, 16);
    // The closing 1, 0 lands at offset 24 of the chunk, where the real encoding stands when the
    // main tag is 0xFFFE.
    extensible.insert(extensible.end(), {22, 0, 16, 0, 4, 0, 0, 0, 1, 0});  // sub-format PCM
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
        std::vector<int16_t> samples;
    };
    // 8-bit samples are unsigned around 128, so 255 becomes (255 - 128) * 256 = 32512. Those three
    // data bytes are also followed by a pad byte, which must not turn into a fourth sample.
    const std::vector<Case> cases{
        {"8-bit samples are widened",
         riff({{"fmt ", fmtBody(1, 1, 8000, 8)}, {"data", {0, 128, 255}}}),
         {-32768, 0, 32512}},
        {"an odd-sized chunk before fmt is skipped with its pad byte",
         riff(
             {{"LIST", {1, 2, 3}}, {"fmt ", fmtBody(1, 1, 22050, 16)}, {"data", {1, 0, 255, 255}}}),
         {1, -1}},
        {"the extensible header names PCM", riff({{"fmt ", extensible}, {"data", {2, 0}}}), {2}},
        {"a streamed file's placeholder size reads to the end",
         riff({{"fmt ", fmtBody(1, 1, 22050, 16)}, {"data", {3, 0, 4, 0}, 0x7FFFF000}}),
         {3, 4}},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto wav = decodeWav(c.file, error);
        ASSERT_TRUE(wav) << c.what << ": " << error;
        EXPECT_EQ(wav->samples, c.samples) << c.what;
    }
}

TEST(Wav, RefusesWhatItCannotPlayAndSaysWhy) {
    const std::vector<uint8_t> pcm = fmtBody(1, 1, 22050, 16);
    const std::vector<uint8_t> good = riff({{"fmt ", pcm}, {"data", {0, 0}}});
    struct Case {
        std::vector<uint8_t> file;
        const char* error;
    };
    // The last file is cut at 30 bytes: 12 of file header and 8 of chunk header leave only 10 of
    // the 16 format bytes.
    const std::vector<Case> cases{
        {{'R', 'I', 'F', 'F'}, "not a RIFF WAVE"},
        {riff({{"fmt ", fmtBody(3, 1, 22050, 32)}, {"data", {0, 0, 0, 0}}}), "not PCM"},
        {riff({{"fmt ", fmtBody(1, 1, 22050, 24)}, {"data", {0, 0, 0}}}), "24-bit"},
        {riff({{"fmt ", fmtBody(1, 6, 22050, 16)}, {"data", {}}}), "6 channels"},
        {riff({{"data", {0, 0}}, {"fmt ", pcm}}), "data before fmt"},
        {riff({{"fmt ", pcm}}), "no data chunk"},
        {riff({{"fmt ", {1, 0, 1, 0}}}), "fmt chunk too short"},
        {std::vector<uint8_t>(good.begin(), good.begin() + 30), "fmt chunk too short"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(decodeWav(c.file, error)) << c.error;
        EXPECT_NE(error.find(c.error), std::string::npos) << "got: " << error;
    }
    std::string error;
    EXPECT_FALSE(loadWav("/nonexistent/clip.wav", error));
    // The message has to name the path, so that a failed load can be traced to its file.
    EXPECT_NE(error.find("/nonexistent/clip.wav"), std::string::npos);
}

}  // namespace
}  // namespace qv::test
