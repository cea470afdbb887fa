#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/log.hpp"
#include "platform/desktop/sound/mixer.hpp"
#include "platform/desktop/sound/sound_device.hpp"

#include "../common/scratch_dir.hpp"

namespace qv::test {
namespace {

namespace fs = std::filesystem;

struct Side {
    double rms = 0;
    double hz = 0;  // of the loud stretches
};

// The tone's rising zero crossings over the loud stretches only, and its loudness.
Side measure(const std::vector<float>& samples, size_t channel) {
    int loud = 0, crossings = 0;
    double sum = 0;
    size_t frames = samples.size() / 2;
    for (size_t f = 1; f < frames; ++f) {
        const float x = samples[f * 2 + channel], before = samples[(f - 1) * 2 + channel];
        sum += static_cast<double>(x) * x;
        if (std::abs(x) < 0.01f && std::abs(before) < 0.01f) continue;
        ++loud;
        if (before < 0 && x >= 0) ++crossings;
    }
    Side s;
    s.rms = frames > 0 ? std::sqrt(sum / static_cast<double>(frames)) : 0;
    s.hz = loud > 0 ? crossings / (static_cast<double>(loud) / kMixRate) : 0;
    return s;
}

// SDL's disk driver writes what the device mixes to a file, as it was opened: 32-bit floats,
// two channels at the mixer's rate. The low-health beep is a 1000 Hz tone.
TEST(DiskDriverOutput, APlayedLoopIsHeardAtItsPitchAndOnItsSide) {
    struct Case {
        const char* what;
        Vec3 position;
        float pitch;
        double hz;
        double rightOverLeft;  // the right side's loudness over the left's; 0: left silent
    };
    const Case cases[] = {
        {"at the listener, half pitch", {0, 0, 0}, 0.5f, 500, 1},
        {"to the listener's right", {3, 0, 0}, 1, 1000, 0},
    };
    const fs::path dir = scratchDir("qv-sound-output");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    for (const Case& c : cases) {
        const fs::path out = dir / "out.raw";
        fs::remove(out);
        setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
        Log log;
        {
            const auto device = openSoundDevice({QV_SOUNDS_DIR, ""}, log);
            ASSERT_TRUE(device->hasOutput()) << (log.lines().empty() ? "" : log.lines().back());
            SoundVoice beep;
            beep.id = 1;
            beep.clip = "low_health_beep";
            beep.playing = true;
            beep.loop = true;
            beep.pitch = c.pitch;
            beep.position = c.position;
            beep.spatialBlend = 1;
            device->update({{beep}, {}, 1.0f});
            // The driver mixes in real time; give it a few beeps' worth.
            std::this_thread::sleep_for(std::chrono::milliseconds(1200));
        }  // closing the device finishes the file

        std::ifstream in(out, std::ios::binary);
        std::vector<float> samples(fs::exists(out) ? fs::file_size(out) / sizeof(float) : 0);
        in.read(reinterpret_cast<char*>(samples.data()),
                static_cast<std::streamsize>(samples.size() * sizeof(float)));
        ASSERT_GT(samples.size(), static_cast<size_t>(kMixRate)) << c.what << ": too short";
        const Side left = measure(samples, 0), right = measure(samples, 1);
        ASSERT_GT(right.rms, 0.01) << c.what << ": the device played silence";
        EXPECT_NEAR(right.hz, c.hz, c.hz * 0.15) << c.what;
        if (c.rightOverLeft == 0)
            EXPECT_LT(left.rms, right.rms * 0.01) << c.what;
        else
            EXPECT_NEAR(right.rms / left.rms, c.rightOverLeft, 0.02) << c.what;
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace qv::test
