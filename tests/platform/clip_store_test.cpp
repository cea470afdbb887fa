#include "platform/desktop/sound/clip_store.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "../common/scratch_dir.hpp"
#include "assets/sounds/clip_manifest.hpp"
#include "platform/desktop/sound/ogg.hpp"
#include "platform/desktop/sound/wav.hpp"

namespace qv::test {
namespace {

namespace fs = std::filesystem;

ClipManifest manifestOf(const char* text) {
    std::string error;
    auto manifest = parseClipManifest(text, error);
    EXPECT_TRUE(manifest) << error;
    return manifest ? *manifest : ClipManifest{};
}

std::vector<uint8_t> bytesOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

WavData tone(size_t frames, int16_t level) {
    WavData wav{kClipSampleRate, 1, {}};
    for (size_t i = 0; i < frames; ++i)
        wav.samples.push_back(
            static_cast<int16_t>(level * std::sin(0.05 * static_cast<double>(i))));
    return wav;
}

class ClipFolder : public ::testing::Test {
protected:
    void SetUp() override { dir = scratchDir("qv-clip-store"); }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

// The spoken lines ship as Ogg; a WAV of the same name is only a fall-back, and a broken file
// is reported by its path rather than played as noise.
TEST_F(ClipFolder, ReadsOggBeforeWavAndNamesTheFileThatFails) {
    std::string error;
    ASSERT_TRUE(saveWav((dir / "plain.wav").string(), tone(500, 8000), error)) << error;
    ASSERT_TRUE(saveWav((dir / "both.wav").string(), tone(700, 8000), error)) << error;
    writeBytes(dir / "both.ogg", {'O', 'g', 'g', 'S', 0, 2, 0, 0, 0, 0});
    writeBytes(dir / "broken.wav", {'R', 'I', 'F', 'F', 1, 2, 3});
    ClipStore store(dir.string(), manifestOf("voice_x 1.0 once voice \"x\"\n"));

    const auto plain = store.take("plain", error);
    ASSERT_TRUE(plain) << error;
    EXPECT_EQ(plain->samples, tone(500, 8000).samples);

    struct Case {
        const char* clip;
        const char* error;
    };
    for (const Case& c :
         {Case{"both", "both.ogg: not a readable Ogg Vorbis stream"}, Case{"broken", "broken.wav"},
          Case{"missing", "missing.ogg or .wav"}, Case{"voice_x", "voice_x.ogg or .wav"}}) {
        error.clear();
        EXPECT_FALSE(store.take(c.clip, error)) << c.clip;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.clip << " gave: " << error;
    }
}

TEST(OggDecoding, RefusesWhatIsNotAWholeVorbisStream) {
    const std::vector<std::vector<uint8_t>> refused{
        {}, {'O', 'g', 'g'}, {'R', 'I', 'F', 'F', 0, 0, 0, 0}, {'O', 'g', 'g', 'S', 0, 2, 0, 0}};
    for (const auto& bytes : refused) {
        std::string error;
        EXPECT_FALSE(decodeOgg(bytes, error)) << bytes.size() << " bytes";
        EXPECT_FALSE(error.empty());
    }
}

// The shipped Ogg of a spoken line decodes to the fitted speech the build made it from: the
// same length, rate and channels, and the same waveform to within the codec's loss.
TEST(OggDecoding, AShippedVoiceLineIsTheSpeechItWasMadeFrom) {
    const fs::path ogg = fs::path(QV_SOUNDS_DIR) / "voice_get_ready.ogg";
    const fs::path fitted = fs::path(QV_SPOKEN_DIR) / "voice_get_ready.fitted.wav";
    if (!fs::exists(ogg) || !fs::exists(fitted)) GTEST_SKIP() << "no Ogg voice lines were built";
    std::string error;
    const auto decoded = decodeOgg(bytesOf(ogg), error);
    const auto original = loadWav(fitted.string(), error);
    ASSERT_TRUE(decoded && original) << error;
    EXPECT_EQ(decoded->sampleRate, original->sampleRate);
    EXPECT_EQ(decoded->channels, 1);
    ASSERT_EQ(decoded->samples.size(), original->samples.size());
    double signal = 0, noise = 0;
    for (size_t i = 0; i < original->samples.size(); ++i) {
        const double a = original->samples[i], b = decoded->samples[i];
        signal += a * a;
        noise += (a - b) * (a - b);
    }
    EXPECT_GT(10 * std::log10(signal / noise), 10.0) << "decoded speech is far from the original";
    EXPECT_LT(fs::file_size(ogg) * 4, fs::file_size(fitted));
}

// Made a slice at a time: each call makes one clip, in the list's order, and a clip taken
// before its turn is not made a second time.
TEST(ClipSlices, MakeOneClipPerCallAndSkipWhatWasTaken) {
    ClipStore store(
        "/nonexistent",
        manifestOf("hit 0.5 once synth\nwheel_tick 0.04 once synth\ncrash 1.5 once synth\n"));
    std::string error;
    ASSERT_TRUE(store.take("wheel_tick", error)) << error;
    EXPECT_TRUE(store.makeNext());
    EXPECT_EQ(store.readyCount(), 1u);
    EXPECT_TRUE(store.makeNext());
    EXPECT_EQ(store.readyCount(), 2u);
    EXPECT_FALSE(store.makeNext());
    const auto crash = store.take("crash", error);
    ASSERT_TRUE(crash) << error;
    EXPECT_EQ(crash->frames(), manifestOf("crash 1.5 once synth\n").clips[0].sampleCount());
    EXPECT_EQ(store.readyCount(), 1u);
}

// Only the synthesised clips are made ahead; a spoken line stays on disk until it is asked
// for, and is read then.
TEST_F(ClipFolder, SpokenLinesAreReadWhenAskedForNotAhead) {
    std::string error;
    ClipStore store(dir.string(),
                    manifestOf("voice_a 1.0 once voice \"a\"\nhit 0.5 once synth\n"
                               "voice_b 1.0 once voice \"b\"\n"));
    EXPECT_TRUE(store.makeNext());
    EXPECT_FALSE(store.makeNext());
    EXPECT_EQ(store.readyCount(), 1u);
    // Written after the worker's turn: a line read ahead would have found nothing.
    ASSERT_TRUE(saveWav((dir / "voice_b.wav").string(), tone(600, 8000), error)) << error;
    const auto line = store.take("voice_b", error);
    ASSERT_TRUE(line) << error;
    EXPECT_EQ(line->frames(), 600u);
    EXPECT_EQ(line->samples.back(), tone(600, 8000).samples.back());
    EXPECT_TRUE(store.take("hit", error)) << error;
    EXPECT_EQ(store.readyCount(), 0u);
}

}  // namespace
}  // namespace qv::test
