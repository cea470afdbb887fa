/*
 * Checks listenerSpacePosition as plain arithmetic, then runs a real SoundDevice against SDL's
 * dummy driver. The fixture selects the driver and opens a fresh device and log for each test; the
 * tests pass SoundFrames to update() and read back isSounding(), playbackSeconds() and the log
 * lines. Playback moves on in real time between updates, so some tests poll or sleep. The same
 * frame is often handed over again on purpose, since an unchanged voice must carry on and not
 * restart.
 */
#include "platform/desktop/sound/sound_device.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "engine/log.hpp"

namespace qv::test {
namespace {

TEST(ListenerSpace, PlacesVoicesAroundTheListenerByTheirBlend) {
    const SoundListener atOrigin;  // facing +z, up +y
    const SoundListener facingRight{{10, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    struct Case {
        const char* what;
        SoundListener listener;
        Vec3 position;
        float blend;
        Vec3 expected;  // OpenAL's listener axes: +x right, +y up, -z ahead
    };
    // Right is up cross forward: for a listener facing +x that is -z, so a voice 2 units along +z
    // lands at x = -2. The last two listeners give no usable right axis, their forward being zero
    // or parallel to up, and are expected to behave as if facing +z.
    const Case cases[] = {
        {"to the right", atOrigin, {4, 0, 0}, 1, {4, 0, 0}},
        {"ahead", atOrigin, {0, 0, 5}, 1, {0, 0, -5}},
        {"above", atOrigin, {0, 3, 0}, 1, {0, 3, 0}},
        {"not spatial: at the listener", atOrigin, {4, 2, 9}, 0, {0, 0, 0}},
        {"half blended", atOrigin, {4, 0, 0}, 0.5f, {2, 0, 0}},
        {"blend above 1 counts as 1", atOrigin, {4, 0, 0}, 3, {4, 0, 0}},
        {"ahead of a turned listener", facingRight, {15, 0, 0}, 1, {0, 0, -5}},
        {"left of a turned listener", facingRight, {10, 0, 2}, 1, {-2, 0, 0}},
        {"a listener with no forward", {{0, 0, 0}, {0, 0, 0}, {0, 1, 0}}, {1, 0, 0}, 1, {1, 0, 0}},
        {"forward along up", {{0, 0, 0}, {0, 1, 0}, {0, 1, 0}}, {0, 0, 2}, 1, {0, 0, -2}},
    };
    for (const Case& c : cases) {
        SoundVoice voice;
        voice.position = c.position;
        voice.spatialBlend = c.blend;
        const Vec3 p = listenerSpacePosition(voice, c.listener);
        EXPECT_NEAR(p.x, c.expected.x, 1e-4) << c.what;
        EXPECT_NEAR(p.y, c.expected.y, 1e-4) << c.what;
        EXPECT_NEAR(p.z, c.expected.z, 1e-4) << c.what;
    }
}

// SDL's dummy audio driver: a real device whose mixer runs in time but outputs nothing, so
// these run on machines without sound hardware.
class DummyDriverDevice : public ::testing::Test {
protected:
    // Runs once before the first SetUp, because SDL reads the variable when its audio starts. The
    // final 1 replaces a value already set in the environment.
    static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 1); }

    void SetUp() override {
        device = openSoundDevice({QV_SOUNDS_DIR, ""}, log);
        // A fatal failure here makes gtest skip the test body, so no test runs on a device without
        // output.
        ASSERT_TRUE(device->hasOutput()) << (log.lines().empty() ? "" : log.lines().back());
    }

    // The start count keeps its default, so building a voice again with the same id does not ask
    // for a restart.
    static SoundVoice voice(uint32_t id, std::string clip, bool loop = false) {
        SoundVoice v;
        v.id = id;
        v.clip = std::move(clip);
        v.playing = true;
        v.loop = loop;
        return v;
    }

    // Waits, in real time, until the condition holds or `seconds` have passed.
    template <typename F>
    static bool within(double seconds, F condition) {
        // A steady clock keeps the deadline unaffected by changes to the system time. The
        // condition is tested before the deadline, so it is tried at least once.
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    // Declared before device so that it is destroyed after it: the device writes to this log
    // during update().
    Log log;
    std::unique_ptr<SoundDevice> device;
};

TEST_F(DummyDriverDevice, AOneShotPlaysToItsEndAndALoopKeepsGoing) {
    SoundFrame frame;
    frame.voices = {voice(1, "button_click"), voice(2, "coin_count_loop", true)};
    device->update(frame);
    EXPECT_TRUE(device->isSounding(1));
    EXPECT_TRUE(device->isSounding(2));
    // The click lasts 0.06 s; the loop 0.25 s but it wraps round.
    EXPECT_TRUE(within(3.0, [&] { return !device->isSounding(1); }));
    // Longer than the loop's 0.25 s, so a loop still sounding afterwards must have wrapped.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // The frame still says voice 1 is playing, with the same start count; the device has to
    // remember that this play has ended.
    device->update(frame);
    EXPECT_TRUE(device->isSounding(2));
    EXPECT_FALSE(device->isSounding(1)) << "a finished one-shot must not start again by itself";
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(DummyDriverDevice, ANewStartCountPlaysTheClipAgainFromItsStart) {
    SoundFrame frame;
    frame.voices = {voice(7, "menu_music", true)};
    device->update(frame);
    // Playback must first pass 0.3 s, so that a position below it later can only mean a restart.
    ASSERT_TRUE(within(3.0, [&] { return device->playbackSeconds(7) > 0.3; }));
    device->update(frame);  // same start count: carries on
    EXPECT_GT(device->playbackSeconds(7), 0.3);
    frame.voices[0].startCount = 1;
    device->update(frame);
    EXPECT_LT(device->playbackSeconds(7), 0.3);
}

TEST_F(DummyDriverDevice, StoppedOrDroppedVoicesFallSilentAndChangesApplyWhilePlaying) {
    SoundFrame frame;
    frame.voices = {voice(1, "engine_loop", true), voice(2, "skid_loop", true)};
    device->update(frame);
    frame.voices[0].pitch = 1.8f;
    frame.voices[0].volume = 0.3f;
    frame.voices[0].position = {5, 0, 0};
    frame.voices[0].spatialBlend = 1;
    frame.globalVolume = 0.5f;
    device->update(frame);
    EXPECT_TRUE(device->isSounding(1)) << "changing pitch or volume must not stop a loop";
    frame.voices[1].playing = false;
    device->update(frame);
    EXPECT_FALSE(device->isSounding(2));
    // The start count has not changed: going from stopped to playing is enough to start the voice
    // again.
    frame.voices[1].playing = true;
    device->update(frame);
    EXPECT_TRUE(device->isSounding(2)) << "playing again after a stop restarts";
    // Leaving the frame silences a voice just as playing = false does. Voice 2 moves to index 0
    // here and must go on, so voices are matched by id, not by index.
    frame.voices.erase(frame.voices.begin());
    device->update(frame);
    EXPECT_FALSE(device->isSounding(1));
    EXPECT_TRUE(device->isSounding(2));
}

TEST_F(DummyDriverDevice, AMissingClipIsToldOnceAndSilencesOnlyItsVoice) {
    SoundFrame frame;
    frame.voices = {voice(1, "no_such_clip"), voice(2, "engine_loop", true), voice(3, "")};
    // Repeated so that a message written on each update would show up as several lines.
    for (int i = 0; i < 5; ++i) device->update(frame);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("no_such_clip"));
    EXPECT_FALSE(device->isSounding(1));
    EXPECT_TRUE(device->isSounding(2));
    // Preloading a clip already reported as missing fails again but adds no second line.
    EXPECT_FALSE(device->preload("no_such_clip"));
    EXPECT_TRUE(device->preload("crash"));
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(DummyDriverDevice, VoicesBeyondThePoolStaySilentUntilOthersMakeRoom) {
    constexpr int kExtra = 3;
    SoundFrame frame;
    // Loops never finish by themselves, so no place comes free until the frame changes.
    for (int i = 0; i < kMaxSoundVoices + kExtra; ++i)
        frame.voices.push_back(voice(static_cast<uint32_t>(100 + i), "engine_loop", true));
    // Reads frame by reference, so after the erase below it counts only the voices still in it.
    const auto sounding = [&] {
        int n = 0;
        for (const SoundVoice& v : frame.voices) n += device->isSounding(v.id) ? 1 : 0;
        return n;
    };
    for (int i = 0; i < 3; ++i) device->update(frame);
    EXPECT_EQ(sounding(), kMaxSoundVoices);
    for (int i = 0; i < kExtra; ++i)
        EXPECT_FALSE(device->isSounding(frame.voices[kMaxSoundVoices + i].id))
            << "the voices handed over first keep theirs";
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("out of voices"));

    // Voices that stop free their places for the ones waiting.
    frame.voices.erase(frame.voices.begin(), frame.voices.begin() + kExtra);
    // Exactly kMaxSoundVoices remain, so one update must both free the dropped voices' places and
    // fill them with the waiting ones.
    device->update(frame);
    EXPECT_EQ(sounding(), kMaxSoundVoices);
    EXPECT_TRUE(device->isSounding(frame.voices.back().id));
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(DummyDriverDevice, ANamedDeviceThatIsNotThereGivesSilenceAndOneLogLine) {
    // A log of its own, since the fixture's device already uses the other one.
    Log quiet;
    const auto silent = openSoundDevice({QV_SOUNDS_DIR, "qv-no-such-device"}, quiet);
    ASSERT_EQ(quiet.lines().size(), 1u);
    EXPECT_TRUE(quiet.contains("playing silently"));
    EXPECT_FALSE(silent->hasOutput());
    SoundFrame frame;
    frame.voices = {voice(1, "engine_loop", true)};
    // A device without output still accepts frames, and says nothing more about it.
    silent->update(frame);
    EXPECT_FALSE(silent->isSounding(1));
    EXPECT_EQ(quiet.lines().size(), 1u);
}

}  // namespace
}  // namespace qv::test
