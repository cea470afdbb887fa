// The desktop mixer without a device: what comes out for the voices put in.
#include "platform/desktop/sound/mixer.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace qv::test {
namespace {

// A mono voice in the middle comes out as loud on each side as through OpenAL Soft; one hard
// to a side at the same power, all on that side.
constexpr float kMiddle = 0.5957f;
// This is kMiddle times the square root of 2: one side alone then carries the power that the
// middle splits over two, as 0.8424 squared and twice 0.5957 squared are both about 0.7097.
constexpr float kSide = 0.842444f;

// A spatial blend of 1 makes the voice's position count in full; left at 0, the voice would be
// heard at the listener wherever it is.
SoundVoice placed(Vec3 position, float volume = 1, float minDistance = 1, float maxDistance = 500) {
    SoundVoice v;
    v.position = position;
    v.spatialBlend = 1;
    v.volume = volume;
    v.minDistance = minDistance;
    v.maxDistance = maxDistance;
    return v;
}

TEST(MixerGain, FallsOffAsOpenAlsInverseDistanceClamped) {
    struct Case {
        const char* what;
        float distance, minDistance, maxDistance, expected;
    };
    // The gain is the full-volume distance over the actual one, with the actual one first held
    // between the two limits: 10 / 30 is a third, and 1000 held to 50 gives 1 / 50. In the last
    // case 0.0005 at distance 2 means that the 0 was raised to 0.001.
    const Case cases[] = {
        {"inside the full-volume distance", 0.5f, 1, 500, 1},
        {"at the full-volume distance", 1, 1, 500, 1},
        {"twice as far", 2, 1, 500, 0.5f},
        {"a larger full-volume distance", 30, 10, 500, 1.0f / 3},
        {"beyond the farthest: no quieter than there", 1000, 1, 50, 1.0f / 50},
        {"farthest nearer than full volume counts as full volume", 8, 4, 2, 1},
        {"a full-volume distance of 0 is kept off 0", 2, 0, 500, 0.0005f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(distanceGain(c.distance, c.minDistance, c.maxDistance), c.expected, 1e-6)
            << c.what;
}

TEST(MixerGain, PlacesMonoVoicesWithConstantPowerAndLeavesStereoOnesUnplaced) {
    const SoundListener listener;  // at the origin, facing +z
    // Given as position, forward and up. Facing +x with +y up, the listener has -z on its right,
    // which one of the cases below relies on.
    const SoundListener facingRight{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    SoundVoice atHead;
    atHead.position = {7, 0, 3};  // spatial blend 0: heard at the listener
    struct Case {
        const char* what;
        SoundVoice voice;
        SoundListener listener;
        float global;
        int channels;
        StereoGain expected;
    };
    // The order of the clamps shows in the numbers. Volume 4 at distance 2 is 4 x 0.5 = 2, held to
    // 1, so the voice is at full gain; holding the volume first would give 0.5. The global volume
    // comes after that clamp, so 0.5 x 3 stays 1.5.
    const Case cases[] = {
        {"at the listener's head: the middle", atHead, listener, 1, 1, {kMiddle, kMiddle}},
        {"hard right, within full volume", placed({1, 0, 0}), listener, 1, 1, {0, kSide}},
        {"hard left, twice as far", placed({-2, 0, 0}), listener, 1, 1, {0.5f * kSide, 0}},
        {"ahead: the middle, fallen off", placed({0, 0, 4}), listener, 1, 1,
         {0.25f * kMiddle, 0.25f * kMiddle}},
        {"behind: the middle too", placed({0, 0, -1}), listener, 1, 1, {kMiddle, kMiddle}},
        {"right of a turned listener", placed({0, 0, -1}), facingRight, 1, 1, {0, kSide}},
        {"volume and fall-off held to 1 before the global volume", placed({2, 0, 0}, 4), listener,
         1, 1, {0, kSide}},
        {"the global volume is not held to 1", placed({2, 0, 0}), listener, 3, 1,
         {0, 1.5f * kSide}},
        {"negative volumes are silence", placed({1, 0, 0}, -1), listener, 1, 1, {0, 0}},
        {"no global volume is silence", atHead, listener, -2, 1, {0, 0}},
        {"stereo: not placed, no fall-off", placed({-40, 0, 0}, 0.5f), listener, 1, 2,
         {0.5f, 0.5f}},
        {"stereo: volume held to 1", placed({3, 0, 0}, 2), listener, 0.5f, 2, {0.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        const StereoGain g = voiceGain(c.voice, c.listener, c.global, c.channels);
        EXPECT_NEAR(g.left, c.expected.left, 1e-5) << c.what;
        EXPECT_NEAR(g.right, c.expected.right, 1e-5) << c.what;
    }
    // Going round the listener at the full-volume distance, the power stays that of the middle.
    for (int degrees = 0; degrees < 360; degrees += 15) {
        const float a = static_cast<float>(degrees) * 3.14159265f / 180;
        // Sine on x and cosine on z make 0 degrees straight ahead and 90 hard right, always at
        // distance 1, so fall-off plays no part and only the split between the sides changes.
        const StereoGain g = voiceGain(placed({std::sin(a), 0, std::cos(a)}), listener, 1, 1);
        EXPECT_NEAR(g.left * g.left + g.right * g.right, 2 * kMiddle * kMiddle, 1e-4)
            << degrees << " degrees";
    }
}

// The mixer at 1000 frames a second: its gain ramps take 4 frames.
class MixerOutput : public ::testing::Test {
protected:
    // At this rate a frame is a millisecond, so clip positions in seconds are easy to read off
    // from frame counts.
    static constexpr int kRate = 1000;

    static WavData clip(std::vector<int16_t> samples, int channels = 1, int rate = kRate) {
        WavData w;
        w.sampleRate = rate;
        w.channels = channels;
        w.samples = std::move(samples);
        return w;
    }
    // A steady level: what comes out is the voice's gain times half of full scale.
    static WavData steady(size_t frames) { return clip(std::vector<int16_t>(frames, 16384)); }

    // start tells one playing of a voice from the next: the same id with another start is a
    // restart. The voice holds only a pointer to its samples, so the clip must stay alive for as
    // long as the mixer may play it.
    static MixVoice voice(uint32_t id, const WavData* samples, float gain = 1, bool loop = false) {
        MixVoice v;
        v.id = id;
        v.start = 1;
        v.clip = samples;
        v.loop = loop;
        v.gain = {gain, gain};
        return v;
    }

    std::vector<float> render(size_t frames) {
        // Two floats a frame, left then right, which is also why left() takes every other value.
        std::vector<float> out(frames * 2, 123.0f);  // rubbish the mixer must overwrite
        mixer.render(out);
        return out;
    }
    static std::vector<float> left(const std::vector<float>& out) {
        std::vector<float> l;
        for (size_t i = 0; i < out.size(); i += 2) l.push_back(out[i]);
        return l;
    }
    static void expectNear(const std::vector<float>& got, const std::vector<float>& want,
                           const char* what) {
        ASSERT_EQ(got.size(), want.size()) << what;
        for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-4) << what << " at " << i;
    }
    const MixStatus& statusOf(uint32_t id) {
        for (const MixStatus& s : mixer.status())
            if (s.id == id) return s;
        // A missing id fails the test but still has to return a reference, so the caller gets a
        // default status that outlives the call.
        ADD_FAILURE() << "no status for voice " << id;
        static const MixStatus none;
        return none;
    }

    // GoogleTest builds a new fixture for each test, so no voice or ramp carries over from one
    // test to another.
    Mixer mixer{kRate};
};

TEST_F(MixerOutput, ResamplesByPitchAndClipRateWithLinearInterpolation) {
    const WavData ramp = clip({0, 8192, 16384, 24576});
    const WavData slowClip = clip({0, 8192, 16384, 24576}, 1, kRate / 2);
    struct Case {
        const char* what;
        const WavData* samples;
        float pitch;
        bool loop;
        size_t skip;                  // frames mixed before the ones looked at
        std::vector<float> expected;  // the left channel, at gain 1
    };
    // A frame moves the position on by pitch times clip rate over output rate. At half pitch frame
    // 7 is at 3.5, half way from the last sample, 0.75, to the silence after it: 0.375. The
    // looping clip gives the same 0.375 there because its first sample is 0. The first frames also
    // show that a new voice starts at its full gain, without a ramp.
    const Case cases[] = {
        {"at its own rate", &ramp, 1, false, 0, {0, 0.25f, 0.5f, 0.75f, 0, 0}},
        {"half pitch: in between samples", &ramp, 0.5f, false, 0,
         {0, 0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.375f, 0}},
        {"a clip at half the output's rate", &slowClip, 1, false, 0,
         {0, 0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.375f, 0}},
        {"double pitch: every other sample", &ramp, 2, false, 0, {0, 0.5f, 0, 0}},
        {"a loop comes round to its first sample", &ramp, 1, true, 0,
         {0, 0.25f, 0.5f, 0.75f, 0, 0.25f, 0.5f, 0.75f, 0}},
        {"a loop at half pitch leads back into its start", &ramp, 0.5f, true, 4,
         {0.5f, 0.625f, 0.75f, 0.375f, 0, 0.125f}},
    };
    for (const Case& c : cases) {
        // Each case needs its own mixer, since a voice left from the case before would fade out
        // under this one.
        Mixer m(kRate);
        MixVoice v = voice(1, c.samples, 1, c.loop);
        v.pitch = c.pitch;
        m.set({&v, 1});
        // With nothing to skip this is an empty buffer, which render must accept without moving
        // the voice on.
        std::vector<float> skipped(c.skip * 2), out(c.expected.size() * 2);
        m.render(skipped);
        m.render(out);
        expectNear(left(out), c.expected, c.what);
    }
}

TEST_F(MixerOutput, AOneShotEndsAndCountsClipSecondsOnTheWay) {
    const WavData w = steady(10);  // 10 ms at 1000 frames a second
    MixVoice v = voice(1, &w);
    v.pitch = 0.5f;
    mixer.set({&v, 1});
    render(8);
    EXPECT_FALSE(statusOf(1).ended);
    EXPECT_NEAR(statusOf(1).seconds, 0.004, 1e-9) << "8 frames at half pitch are 4 of the clip's";
    // The clip is at frame 4 by now, so out[i] is taken at 4 + i / 2: out[10] at 9, the last
    // sample, out[11] at 9.5 and out[12] at 10, past the end.
    const auto out = left(render(20));
    EXPECT_TRUE(statusOf(1).ended);
    // An ended voice reports 0 seconds, not the clip's length, so ended is what tells it from one
    // that has just begun.
    EXPECT_EQ(statusOf(1).seconds, 0);
    EXPECT_NEAR(out[10], 0.5f, 1e-4) << "the clip's last frame";
    EXPECT_NEAR(out[11], 0.25f, 1e-4) << "half way from there into the silence past the end";
    for (size_t i = 12; i < out.size(); ++i) EXPECT_EQ(out[i], 0) << i;
    // Handed over again as it was, an ended one-shot stays ended.
    mixer.set({&v, 1});
    EXPECT_TRUE(statusOf(1).ended);
    for (float x : render(5)) EXPECT_EQ(x, 0);
}

TEST_F(MixerOutput, ALoopKeepsGoingAndReportsWhereItIsInItsClip) {
    const WavData w = steady(10);
    MixVoice v = voice(1, &w, 1, true);
    mixer.set({&v, 1});
    // Blocks of 7 do not divide the clip's 10 frames, so the loop's seam falls inside a block as
    // well as between blocks.
    for (int i = 0; i < 5; ++i) render(7);  // 35 frames: three times round and 5 in
    EXPECT_FALSE(statusOf(1).ended);
    EXPECT_NEAR(statusOf(1).seconds, 0.005, 1e-9);
    for (float x : render(30)) EXPECT_NEAR(x, 0.5f, 1e-4);
}

TEST_F(MixerOutput, GainChangesAndStopsAreRampedNotJumped) {
    const WavData w = steady(1000);
    MixVoice a = voice(1, &w, 1, true), b = voice(2, &w, 1, true);
    MixVoice both[] = {a, b};
    mixer.set(both);
    // Each voice gives 0.5, half of full scale at gain 1.
    expectNear(left(render(2)), {1, 1}, "two voices add up");

    // Voice 1 drops to 0.2, voice 2 is left out: 1 ramps down to 0.1, 2 fades to nothing.
    a.gain = {0.2f, 0.2f};
    mixer.set({&a, 1});
    const auto out = left(render(8));
    // From 0.5 each, voice 1 loses 0.1 a frame and voice 2 loses 0.125, so the sum falls by 0.225
    // a time. The first frame after the change still has the old gains; the fifth is the first at
    // the new ones.
    expectNear(out, {1, 0.775f, 0.55f, 0.325f, 0.1f, 0.1f, 0.1f, 0.1f},
               "both ramps take 4 frames, in even steps");
    // A voice left out must be able to fade in the mixer without being listed here.
    ASSERT_EQ(mixer.status().size(), 1u) << "a voice left out is no longer reported";
}

TEST_F(MixerOutput, ARestartPlaysFromTheStartAtOnceWhileTheOldPlayingFades) {
    const WavData up = clip({0, 3277, 6554, 9830, 13107, 16384});  // 0, 0.1 ... 0.5
    MixVoice r = voice(1, &up);
    mixer.set({&r, 1});
    render(2);
    // The new start number is the only thing that asks for a restart; id, clip and gain are as
    // before.
    r.start = 2;
    mixer.set({&r, 1});
    // The status follows the new playing as soon as it is set, before anything is rendered, and
    // does not show the old one that is still to fade.
    EXPECT_NEAR(statusOf(1).seconds, 0, 1e-9);
    EXPECT_FALSE(statusOf(1).ended);
    // The old playing carries on from frame 2 at a falling gain, under the new one from 0.
    expectNear(left(render(6)), {0.2f, 0.1f + 0.225f, 0.2f + 0.2f, 0.3f + 0.125f, 0.4f, 0.5f},
               "the old playing fades out under the new one");
}

TEST_F(MixerOutput, StereoClipsKeepTheirSidesAndMonoOnesFollowTheirGains) {
    const WavData stereo = clip({16384, -8192, 16384, -8192}, 2);
    const WavData mono = steady(2);
    MixVoice s = voice(1, &stereo);
    s.gain = {1, 0.5f};
    MixVoice m = voice(2, &mono);
    m.gain = {0, 0.5f};
    MixVoice voices[] = {s, m};
    mixer.set(voices);
    // On the right the stereo clip gives -0.25 x 0.5 = -0.125 and the mono one 0.5 x 0.5 = 0.25.
    // On the left the mono voice has no gain, which leaves the stereo clip's 0.5.
    const auto out = render(2);
    expectNear(out, {0.5f, -0.125f + 0.25f, 0.5f, -0.125f + 0.25f}, "left, right, left, right");
}

TEST_F(MixerOutput, LoudSumsAreLeftWholeForTheLimiterAndVoicesWithoutSamplesAreSilent) {
    const WavData loud = clip({32767, -32768});
    const WavData empty = clip({});
    MixVoice voices[] = {voice(1, &loud, 3, true), voice(2, nullptr), voice(3, &empty)};
    mixer.set(voices);
    // Positive full scale is 32767 / 32768 and negative is exactly -1, hence the uneven pair. The
    // sums go beyond 1 because holding them down is left to the limiter.
    expectNear(render(2), {3 * 32767.0f / 32768, 3 * 32767.0f / 32768, -3, -3}, "not clipped");
    EXPECT_FALSE(statusOf(1).ended);
    // A voice with no clip, or with an empty one, counts as ended even though it was never heard,
    // so whoever waits for its end is not left waiting.
    EXPECT_TRUE(statusOf(2).ended);
    EXPECT_TRUE(statusOf(3).ended);
}

TEST_F(MixerOutput, TakesNoMoreThanTheVoicePool) {
    const WavData w = steady(10);
    std::vector<MixVoice> voices;
    for (int i = 0; i < kMaxSoundVoices + 5; ++i)
        voices.push_back(voice(static_cast<uint32_t>(i + 1), &w, 0.001f, true));
    mixer.set(voices);
    ASSERT_EQ(mixer.status().size(), static_cast<size_t>(kMaxSoundVoices));
    EXPECT_EQ(mixer.status().back().id, static_cast<uint32_t>(kMaxSoundVoices))
        << "the voices handed over first are the ones kept";
    // Each voice adds 0.001 x 0.5 = 0.0005, so the level counts the voices: one too many would be
    // off by far more than the tolerance.
    EXPECT_NEAR(left(render(1))[0], kMaxSoundVoices * 0.0005f, 1e-5);
}

// What the limiter lets through of a steady level (both channels), frame by frame.
std::vector<float> limited(const std::vector<float>& levels, int rate) {
    OutputLimiter limiter(rate);
    std::vector<float> stereo;
    for (float x : levels) stereo.insert(stereo.end(), {x, x});
    // Works in place on left and right pairs, so stereo holds the output from here on.
    limiter.process(stereo);
    std::vector<float> out;
    for (size_t i = 0; i < stereo.size(); i += 2) {
        // Equal inputs must stay equal, as one gain for both sides keeps a sound from wandering
        // when it is limited.
        EXPECT_EQ(stereo[i], stereo[i + 1]) << "frame " << i / 2;
        out.push_back(stereo[i]);
    }
    return out;
}

TEST(OutputLimiter, PassesWhatIsWithinFullScaleUnchangedButLate) {
    constexpr int kRate = 44100;
    std::vector<float> levels;
    for (int i = 0; i < 3000; ++i) levels.push_back(0.97f * std::sin(static_cast<float>(i) * 0.05f));
    const auto out = limited(levels, kRate);
    constexpr size_t late = OutputLimiter::kLookahead;
    // The comparison is exact, so the gain must be 1 and not merely close to it. The first
    // kLookahead frames are silence, and the last kLookahead levels put in are still held back at
    // the end.
    for (size_t i = 0; i < out.size(); ++i)
        ASSERT_EQ(out[i], i < late ? 0 : levels[i - late]) << "frame " << i;
}

TEST(OutputLimiter, BringsALoudStretchUnderTheCeilingSmoothlyAndRecovers) {
    constexpr int kRate = 44100;
    constexpr size_t kLoudFrom = 2000, kLoudTo = 4000;
    constexpr float kQuiet = 0.5f, kLoud = 2.0f;
    std::vector<float> levels(kRate, kQuiet);
    std::fill(levels.begin() + kLoudFrom, levels.begin() + kLoudTo, kLoud);
    const auto out = limited(levels, kRate);
    constexpr size_t late = OutputLimiter::kLookahead;
    // The gain that brings the loud level exactly to the ceiling, and so the lowest the limiter
    // needs here.
    const float floorGain = OutputLimiter::kCeiling / kLoud;
    // The gain on each frame that comes out: what it is over what went in.
    std::vector<float> gain;
    // gain is indexed by the input frame, while out is kLookahead frames later; the checks below
    // add or leave out late accordingly.
    for (size_t i = late; i < out.size(); ++i) gain.push_back(out[i] / levels[i - late]);

    for (size_t i = 0; i < gain.size(); ++i) {
        ASSERT_LE(out[i + late], OutputLimiter::kCeiling + 1e-6f) << "frame " << i;
        if (i > 0) {
            // The whole fall from 1 to floorGain may be spread over the lookahead, so no step
            // should be larger than an even share of it. The small extra allows for rounding in
            // the division.
            ASSERT_LE(std::abs(gain[i] - gain[i - 1]), (1 - floorGain) / late + 1e-5f)
                << "the gain jumps at frame " << i;
        }
    }
    // This input frame comes out at kLoudFrom - 1, one frame before the first loud one goes in, so
    // the limiter cannot know of it yet.
    EXPECT_EQ(gain[kLoudFrom - late - 1], 1) << "untouched until just before the loud stretch";
    EXPECT_NEAR(gain[kLoudFrom + 100], floorGain, 1e-4) << "held at the ceiling";
    // Ten quiet frames after the loud stretch the gain must still be near its lowest, as letting
    // go is much slower than pulling down.
    EXPECT_NEAR(out[kLoudTo + late + 10], kQuiet * floorGain, 0.01f)
        << "no jump back up when it ends";
    // The input lasts one second, so this index stays inside gain only while five release times
    // fit in what is left after kLoudTo; a longer release needs more input.
    EXPECT_GT(gain[kLoudTo + static_cast<size_t>(kRate * 5 * OutputLimiter::kReleaseSeconds)],
              0.99f)
        << "back to full gain";
}

}  // namespace
}  // namespace qv::test
