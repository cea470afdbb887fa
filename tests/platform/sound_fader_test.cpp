// Volume changes and stops reach the device as short ramps, never as jumps.
#include "platform/frontend/sound_fader.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace qv::frontend {
namespace {

SoundVoice voice(uint32_t id, float volume, uint32_t startCount = 1) {
    SoundVoice v;
    v.id = id;
    v.clip = "menu_music";
    v.playing = true;
    v.loop = true;
    v.startCount = startCount;
    v.volume = volume;
    return v;
}

SoundFrame frameOf(std::initializer_list<SoundVoice> voices, float global = 1) {
    SoundFrame f;
    f.voices = voices;
    f.globalVolume = global;
    return f;
}

std::optional<SoundVoice> find(const SoundFrame& f, uint32_t id) {
    for (const SoundVoice& v : f.voices)
        if (v.id == id) return v;
    return std::nullopt;
}

// Steps until the voice's volume settles and checks no step moves it more than a frame's share
// of a full swing; returns how many frames it took.
int framesToSettle(SoundFader& fader, const SoundFrame& wanted, float dt, float from,
                   float target) {
    float last = from;
    for (int frame = 1; frame < 1000; ++frame) {
        const SoundFrame out = fader.step(wanted, dt);
        const auto v = find(out, 1);
        const float now = v ? v->volume : 0;
        EXPECT_LE(std::abs(now - last), dt / SoundFader::kFadeSeconds + 1e-5f);
        if (std::abs(now - target) < 1e-6f) return frame;
        last = now;
    }
    return -1;
}

TEST(SoundFader, AVolumeChangeRampsOverTheFadeWhateverTheFrameRate) {
    for (const float dt : {1.0f / 60, 1.0f / 30, 1.0f / 144}) {
        SCOPED_TRACE(dt);
        SoundFader fader;
        fader.step(frameOf({voice(1, 1)}), dt);
        const int frames = framesToSettle(fader, frameOf({voice(1, 0)}), dt, 1, 0);
        EXPECT_EQ(frames, static_cast<int>(std::ceil(SoundFader::kFadeSeconds / dt - 1e-4f)));
        EXPECT_GT(frames, 1);  // not a jump
        EXPECT_EQ(framesToSettle(fader, frameOf({voice(1, 0.8f)}), dt, 0, 0.8f),
                  static_cast<int>(std::ceil(0.8f * SoundFader::kFadeSeconds / dt - 1e-4f)));
    }
}

TEST(SoundFader, AVoiceThatStopsOrLosesItsSourcePlaysOnFadingThenIsDropped) {
    struct Case {
        const char* name;
        SoundFrame stopped;
    };
    SoundVoice halted = voice(1, 1);
    halted.playing = false;
    for (const Case& c : {Case{"source gone", frameOf({})}, Case{"stopped", frameOf({halted})}}) {
        SCOPED_TRACE(c.name);
        SoundFader fader;
        const SoundVoice before = voice(1, 0.9f, 4);
        fader.step(frameOf({before}), 1.0f / 60);
        float last = before.volume;
        int falling = 0, silent = 0;
        for (;;) {
            const SoundFrame out = fader.step(c.stopped, 1.0f / 60);
            const auto v = find(out, 1);
            if (!v) break;
            // The same voice carries on: no restart, only a falling volume, then silence.
            EXPECT_TRUE(v->playing);
            EXPECT_EQ(v->startCount, 4u);
            EXPECT_EQ(v->clip, "menu_music");
            EXPECT_EQ(fader.fadingOut(), 1u);
            if (v->volume > 0) {
                EXPECT_LT(v->volume, last);
                EXPECT_EQ(silent, 0);
                ++falling;
            } else {
                ++silent;
            }
            last = v->volume;
        }
        EXPECT_EQ(falling, 2);  // 0.9 falls by a third of a swing each frame: 0.57, 0.23, 0
        EXPECT_EQ(silent, 3);   // then held silent for the hold's 50 ms before it is let go
        EXPECT_EQ(fader.fadingOut(), 0u);
    }
}

TEST(SoundFader, NewAndRestartedVoicesStartAtTheirOwnVolume) {
    SoundFader fader;
    SoundFrame out = fader.step(frameOf({voice(1, 0.7f)}), 1.0f / 60);
    EXPECT_FLOAT_EQ(find(out, 1)->volume, 0.7f);

    fader.step(frameOf({voice(1, 0)}), 1.0f / 60);              // fading down ...
    out = fader.step(frameOf({voice(1, 0.7f, 2)}), 1.0f / 60);  // ... when it is played again
    EXPECT_FLOAT_EQ(find(out, 1)->volume, 0.7f);
    EXPECT_EQ(find(out, 1)->startCount, 2u);
}

TEST(SoundFader, TheGlobalVolumeRampsBothWaysAfterTheFirstFrame) {
    SoundFader fader;
    EXPECT_FLOAT_EQ(fader.step(frameOf({}, 0), 1.0f / 60).globalVolume, 0);
    float last = 0;
    int frames = 0;
    for (; last < 1; ++frames) {
        const float now = fader.step(frameOf({}, 1), 1.0f / 60).globalVolume;
        EXPECT_GT(now, last);
        last = now;
    }
    EXPECT_EQ(frames, 3);
    EXPECT_LT(fader.step(frameOf({}, 0), 1.0f / 60).globalVolume, 1);
    EXPECT_FLOAT_EQ(fader.step(frameOf({}, 0), 1.0f).globalVolume, 0);  // a long frame: all of it
}

}  // namespace
}  // namespace qv::frontend
