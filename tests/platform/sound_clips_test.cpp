/*
 * Follows sounds from the manifest text to finished samples. parseClipManifest turns the text into
 * a list of clips, soundgen makes samples from a recipe or fits recorded speech, and ClipStore
 * hands the result out through take(). Most tests walk the built-in manifest, so a clip added
 * there is checked without touching them; the parser, the seam check and the voice fitting also
 * get small inputs made by hand. Two helpers measure loudness and how well a loop joins up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>

#include "assets/sounds/clip_manifest.hpp"
#include "platform/desktop/sound/clip_store.hpp"
#include "platform/desktop/sound/wav.hpp"
#include "tools/soundgen/recipes.hpp"
#include "tools/soundgen/render.hpp"

namespace qv::test {
namespace {

// Uses EXPECT because ASSERT returns without a value and cannot be used in a function that returns
// one. On a parse error the failure is recorded with the parser's message and the caller gets an
// empty manifest to go on with.
ClipManifest builtInManifest() {
    std::string error;
    auto manifest = parseClipManifest(builtInClipManifestText(), error);
    EXPECT_TRUE(manifest) << error;
    return manifest ? *manifest : ClipManifest{};
}

// Loudness as a share of full scale, 0 for an empty clip. Samples that swing between 16384 and
// -16384 give 0.5. The sum is kept in double because a single square can reach 2^30, and a few of
// those would overflow an int.
double rms(const std::vector<int16_t>& s) {
    const double sum = std::accumulate(s.begin(), s.end(), 0.0,
                                       [](double a, int16_t x) { return a + double(x) * x; });
    return s.empty() ? 0 : std::sqrt(sum / static_cast<double>(s.size())) / 32768.0;
}

// A loop's seam is smooth when the jump from its last sample to its first, and the change of
// slope there, are no bigger than what nearly every step inside the clip shows.
bool seamIsSmooth(const std::vector<int16_t>& s, std::string& why) {
    // Needs at least three samples: with fewer there are no bends, and percentile99 would index an
    // empty vector.
    const size_t n = s.size();
    std::vector<double> steps, bends;
    for (size_t i = 0; i + 1 < n; ++i) steps.push_back(std::abs(double(s[i + 1]) - s[i]));
    // The bend is the second difference, 0 on a straight line: 10, 20, 30 gives 0, while 10, 20,
    // 10 gives 20. It finds a corner where the values meet but the slope does not.
    for (size_t i = 0; i + 2 < n; ++i)
        bends.push_back(std::abs(double(s[i + 2]) - 2.0 * s[i + 1] + s[i]));
    // Takes the vector by value because nth_element reorders it. The 99th percentile is used and
    // not the maximum, so one click inside a clip cannot raise the limit and hide a bad seam. For
    // 22049 steps it reads index 21828.
    auto percentile99 = [](std::vector<double> v) {
        std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() * 99 / 100), v.end());
        return v[v.size() * 99 / 100];
    };
    const double step = std::abs(double(s[0]) - s[n - 1]);
    // The same second difference taken across the seam: the last two samples and then the first.
    const double bend = std::abs(double(s[0]) - 2.0 * s[n - 1] + s[n - 2]);
    // The added 2 keeps a clip whose steps are mostly 0 from failing over a seam that is off by a
    // rounding error.
    const double stepLimit = percentile99(steps) + 2, bendLimit = percentile99(bends) + 2;
    // Filled in on success too, so that callers can print the figures whichever way they expected
    // the answer.
    why = "seam step " + std::to_string(step) + " (limit " + std::to_string(stepLimit) +
          "), bend " + std::to_string(bend) + " (limit " + std::to_string(bendLimit) + ")";
    return step <= stepLimit && bend <= bendLimit;
}

TEST(ClipManifest, ListsEverySoundTheGamePlays) {
    const ClipManifest manifest = builtInManifest();
    const std::vector<std::string> needed{"engine_loop",
                                          "truck_engine_loop",
                                          "engine_rev",
                                          "gear_change",
                                          "boost_start",
                                          "slow_start",
                                          "pickup_cash",
                                          "pickup_fuel",
                                          "pickup_health",
                                          "pickup_gift",
                                          "pickup_boost",
                                          "pickup_slow",
                                          "pickup_revive",
                                          "pickup_star",
                                          "pickup_checkpoint",
                                          "hit",
                                          "crash",
                                          "crash_skid",
                                          "skid_loop",
                                          "skid_loop_2",
                                          "low_health_warning",
                                          "low_health_beep",
                                          "countdown_beep",
                                          "coin_count_loop",
                                          "level_complete",
                                          "fireworks",
                                          "level_failed",
                                          "button_click",
                                          "wheel_tick",
                                          "menu_music",
                                          "voice_get_ready",
                                          "voice_lets_start",
                                          "voice_lap_completed",
                                          "voice_final_lap",
                                          "voice_no_boost",
                                          "voice_no_slow",
                                          "voice_tut_change_lane",
                                          "voice_tut_boost",
                                          "voice_tut_slow",
                                          "voice_enjoy_race"};
    // EXPECT goes on after a miss, so one run names all the missing clips. The next loop uses
    // ASSERT because it follows the pointer find() returns.
    for (const std::string& name : needed) EXPECT_TRUE(manifest.find(name)) << name;
    // The game restarts or stops these itself; a loop flag lost here would be heard at once.
    for (const char* name :
         {"engine_loop", "truck_engine_loop", "skid_loop", "skid_loop_2", "menu_music",
          "low_health_beep", "low_health_warning", "coin_count_loop"}) {
        ASSERT_TRUE(manifest.find(name)) << name;
        EXPECT_TRUE(manifest.find(name)->loop) << name;
    }
    EXPECT_EQ(manifest.find("voice_get_ready")->text, "Get ready");
    EXPECT_EQ(manifest.find("voice_lets_start")->text, "Let's start");
}

// Checked both ways: a synth clip without a recipe could not be made, and a recipe without a synth
// clip would never be asked for.
TEST(ClipManifest, EverySynthClipHasARecipeAndEveryRecipeAClip) {
    const ClipManifest manifest = builtInManifest();
    for (const ClipInfo& clip : manifest.clips) {
        if (clip.source == ClipSource::Synth) {
            EXPECT_TRUE(soundgen::findRecipe(clip.name)) << clip.name;
        }
    }
    for (const soundgen::Recipe& recipe : soundgen::recipes()) {
        const ClipInfo* clip = manifest.find(recipe.name);
        // A missing clip is null, so the pointer is tested before its source is read.
        EXPECT_TRUE(clip && clip->source == ClipSource::Synth) << recipe.name;
    }
}

TEST(ClipManifest, MalformedLinesNameTheLineAndTheProblem) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"# comment\n\nEngine 1.0 loop synth\n", "line 3: clip name 'Engine'"},
        {"hit abc once synth\n", "line 1: length of hit"},
        {"hit 0 once synth\n", "length of hit"},
        {"hit 0.5 twice synth\n", "play of hit must be loop or once"},
        {"hit 0.5 once sampled\n", "source of hit"},
        {"hit 0.5 once synth extra\n", "source of hit"},
        {"hi 1 once voice Hello\n", "voice hi needs its text in double quotes"},
        {"hi 1 once voice \"Hello\" more\n", "voice hi needs its text"},
        {"hit 0.5 once synth\nhit 0.4 once synth\n", "line 2: hit is listed twice"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(parseClipManifest(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " gave: " << error;
    }
    std::string error;
    // Also covers a line ending in \r\n and quoted text with a space in it. The first length is
    // 0.25 * 22050 = 5512.5 samples, which goes up to 5513.
    const auto ok = parseClipManifest("a_1 0.25 loop synth\r\nb 2 once voice \"Say it!\"\n", error);
    ASSERT_TRUE(ok) << error;
    ASSERT_EQ(ok->clips.size(), 2u);
    EXPECT_EQ(ok->clips[0].sampleCount(), 5513u);  // 0.25 s rounds to the nearest sample
    EXPECT_EQ(ok->clips[1].text, "Say it!");
}

// Every clip as the devices get it: the synthesised ones made in the program, the spoken ones
// decoded from what the build ships.
TEST(SoundClips, EveryClipIsMadeAtItsLengthAudibleAndUnclipped) {
    int voicesSkipped = 0;
    ClipStore store(QV_SOUNDS_DIR, builtInManifest());
    // The worker makes clips while the loop below takes them, so take() is also tried with work
    // going on behind it.
    store.startWorker();
    // The loop binds to a member of the temporary manifest, which keeps the whole manifest alive
    // until the loop ends.
    for (const ClipInfo& clip : builtInManifest().clips) {
        if (clip.source == ClipSource::Voice && !QV_VOICES_BUILT) {
            ++voicesSkipped;
            continue;
        }
        SCOPED_TRACE(clip.name);
        std::string error;
        const auto wav = store.take(clip.name, error);
        ASSERT_TRUE(wav) << error;
        EXPECT_EQ(wav->sampleRate, kClipSampleRate);
        EXPECT_EQ(wav->channels, 1);
        EXPECT_EQ(wav->frames(), clip.sampleCount());
        // 0.02 of full scale is about 655 in sample units, enough to catch a clip that came out
        // silent or nearly so.
        EXPECT_GT(rms(wav->samples), 0.02);
        const auto [lo, hi] = std::minmax_element(wav->samples.begin(), wav->samples.end());
        // Keeps a margin below the 16-bit limits of -32768 and 32767, where a clipped wave would
        // lie flat.
        EXPECT_GT(*lo, -32000);
        EXPECT_LT(*hi, 32000);
        if (!clip.loop) {
            // A one-shot that starts or stops away from zero clicks.
            EXPECT_LT(std::abs(wav->samples.front()), 200);
            EXPECT_LT(std::abs(wav->samples.back()), 200);
        }
    }
    // Skips after the loop and not before it, so the synthesised clips are checked even on a
    // machine that cannot build the voices.
    if (voicesSkipped)
        GTEST_SKIP() << voicesSkipped << " voice clips not checked: espeak-ng is missing";
}

TEST(SoundClips, EveryLoopRunsFromItsEndIntoItsStartWithoutAClick) {
    ClipStore store(QV_SOUNDS_DIR, builtInManifest());
    // No worker is started here, so each loop is made at the moment it is asked for.
    for (const ClipInfo& clip : builtInManifest().clips) {
        if (!clip.loop) continue;
        std::string error, why;
        const auto wav = store.take(clip.name, error);
        ASSERT_TRUE(wav) << error;
        EXPECT_TRUE(seamIsSmooth(wav->samples, why)) << clip.name << ": " << why;
    }
}

// Tests the check itself, as a check that passed everything would make the loop test above
// worthless.
TEST(SoundClips, TheSeamCheckCatchesALoopCutMidCycle) {
    // 100.5 cycles in a second: the end stops half-way through a wave and jumps back.
    std::vector<int16_t> cut, whole;
    for (int i = 0; i < kClipSampleRate; ++i) {
        const double t = static_cast<double>(i) / kClipSampleRate;
        // The phase of 1.0 puts the start at about 8415, away from zero, where half a missing wave
        // shows as a jump of some 16,700. Steps inside the wave are at most about 286, so the
        // limit is passed by far.
        cut.push_back(static_cast<int16_t>(10000 * std::sin(6.283185307 * 100.5 * t + 1.0)));
        whole.push_back(static_cast<int16_t>(10000 * std::sin(6.283185307 * 100 * t + 1.0)));
    }
    std::string why;
    EXPECT_FALSE(seamIsSmooth(cut, why)) << why;
    EXPECT_TRUE(seamIsSmooth(whole, why)) << why;
}

// Made ahead on the worker, made when asked for before its turn, or asked for a second time:
// the same samples each way.
TEST(SoundClips, SynthesisIsTheSameOnEveryRunAndEveryPath) {
    const ClipManifest manifest = builtInManifest();
    ClipStore ahead(QV_SOUNDS_DIR, manifest), asked(QV_SOUNDS_DIR, manifest);
    // Does the work ahead on this thread, without startWorker(), so that it is finished before the
    // first take() and the result does not hang on timing.
    while (ahead.makeNext()) {
    }
    for (const char* name : {"engine_loop", "crash", "pickup_gift", "menu_music"}) {
        std::string error;
        // Rendering twice in a row would show up anything carried over from one render to the
        // next, such as noise that is not seeded afresh.
        const auto first = soundgen::renderSynth(*manifest.find(name), error);
        const auto second = soundgen::renderSynth(*manifest.find(name), error);
        const auto madeAhead = ahead.take(name, error);
        // The order matters: the first take() from this store has to make the clip, and the second
        // asks for one already handed out.
        const auto madeNow = asked.take(name, error);
        const auto madeAgain = asked.take(name, error);
        ASSERT_TRUE(first && second && madeAhead && madeNow && madeAgain) << error;
        EXPECT_EQ(first->samples, second->samples) << name;
        EXPECT_EQ(first->samples, madeAhead->samples) << name;
        EXPECT_EQ(first->samples, madeNow->samples) << name;
        EXPECT_EQ(first->samples, madeAgain->samples) << name;
    }
}

class VoiceFit : public ::testing::Test {
protected:
    // Half a second of speech-like tone, then half a second of near silence.
    static WavData spoken(int rate = kClipSampleRate) {
        // The quiet half repeats 0, 20, 40 and is not pure zero, so trimming has to work by level.
        // The loud half peaks near 9000, well below the level fitVoice aims for.
        WavData wav{rate, 1, {}};
        for (int i = 0; i < rate; ++i) {
            const bool talking = i < rate / 2;
            wav.samples.push_back(
                static_cast<int16_t>(talking ? 9000 * std::sin(i * 0.2) : (i % 3) * 20));
        }
        return wav;
    }
    // At 0.8 s this is longer than the half second of speech but shorter than the full second
    // recorded, so the recording fits only once its quiet tail is gone.
    const ClipInfo clip{"voice_test", 0.8, false, ClipSource::Voice, "Test"};
};

TEST_F(VoiceFit, TrimsTrailingSilenceLevelsThePeakAndPadsToTheListedLength) {
    std::string error;
    const auto wav = soundgen::fitVoice(clip, spoken(), error);
    ASSERT_TRUE(wav) << error;
    ASSERT_EQ(wav->frames(), clip.sampleCount());
    const auto peak = *std::max_element(wav->samples.begin(), wav->samples.end());
    // Speech is brought up to 0.85 of full scale, about 27852, which takes a gain of roughly 3.1
    // on the 9000 peak.
    EXPECT_NEAR(peak / 32767.0, 0.85, 0.01);
    // Allows 20 ms after the speech: 11025 + 441 = 11466. From there to the listed 17640 samples
    // the padding must be exactly zero.
    const size_t speechEnd = kClipSampleRate / 2 + kClipSampleRate / 50;
    EXPECT_TRUE(std::all_of(wav->samples.begin() + static_cast<long>(speechEnd), wav->samples.end(),
                            [](int16_t x) { return x == 0; }));
}

TEST_F(VoiceFit, RefusesSpeechItCannotFitRatherThanCuttingIt) {
    struct Case {
        ClipInfo clip;
        WavData spoken;
        const char* error;
    };
    // The first row asks for 0.3 s, 6615 samples, for 11025 samples of speech. The second shows
    // that a wrong rate is refused and not converted. The third has samples, but at a level of 5
    // they count as silence.
    const Case cases[] = {
        {{"voice_short", 0.3, false, ClipSource::Voice, "x"},
         spoken(),
         "lengthen it in manifest.txt"},
        {clip, spoken(44100), "mono at 22050 Hz"},
        {clip, WavData{kClipSampleRate, 1, std::vector<int16_t>(1000, 5)}, "silent"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(soundgen::fitVoice(c.clip, c.spoken, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        // The message must also name the clip, so that whoever runs the build knows which manifest
        // entry to change.
        EXPECT_NE(error.find(c.clip.name), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace qv::test
