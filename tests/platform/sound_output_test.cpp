#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/log.hpp"
#include "platform/desktop/sound/sound_device.hpp"
#include "platform/desktop/sound/wav.hpp"

#include "../common/scratch_dir.hpp"

namespace qv::test {
namespace {

namespace fs = std::filesystem;

// OpenAL Soft's wave-file driver writes what it mixes to a file: what the device played can
// be read back. The low-health beep is a 1000 Hz tone; at pitch 0.5 it must come out at 500.
TEST(WaveDriverOutput, APlayedLoopIsHeardAtItsPitch) {
    const fs::path dir = scratchDir("qv-sound-output");
    const fs::path out = dir / "out.wav", conf = dir / "alsoft.conf";
    fs::remove(out);
    std::ofstream(conf) << "[general]\ndrivers=wave\nsample-type=int16\nchannels=mono\nfrequency=22050\n"
                        << "[wave]\nfile=" << out.string() << "\n";
    setenv("ALSOFT_CONF", conf.c_str(), 1);
    unsetenv("ALSOFT_DRIVERS");

    Log log;
    {
        const auto device = openSoundDevice({QV_SOUNDS_DIR, ""}, log);
        ASSERT_TRUE(device->hasOutput()) << (log.lines().empty() ? "" : log.lines().back());
        SoundVoice beep;
        beep.id = 1;
        beep.clip = "low_health_beep";
        beep.playing = true;
        beep.loop = true;
        beep.pitch = 0.5f;
        device->update({{beep}, {}, 1.0f});
        // The driver mixes in real time; give it a few beeps' worth.
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    }  // closing the device finishes the file

    std::string error;
    const auto wav = loadWav(out.string(), error);
    ASSERT_TRUE(wav) << error;
    ASSERT_EQ(wav->channels, 1);
    ASSERT_GT(wav->seconds(), 0.5);
    // Count the tone's rising zero crossings over the loud stretches only.
    int loud = 0, crossings = 0;
    for (size_t i = 1; i < wav->samples.size(); ++i) {
        if (std::abs(wav->samples[i]) < 300 && std::abs(wav->samples[i - 1]) < 300) continue;
        ++loud;
        if (wav->samples[i - 1] < 0 && wav->samples[i] >= 0) ++crossings;
    }
    ASSERT_GT(loud, wav->sampleRate / 10) << "the device played silence";
    const double hz = crossings / (static_cast<double>(loud) / wav->sampleRate);
    EXPECT_NEAR(hz, 500, 75);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace qv::test
