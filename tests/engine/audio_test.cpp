/*
 * Drives AudioSource through a real Runtime at a fixed step and checks two views of each sound:
 * the source's own state, such as isPlaying(), time() and voices(), and the record that
 * audio(rt).started() keeps of every start. Most tests build an AudioScene, start the clip, then
 * step frames, because playheads advance only inside rt.frame(). The started() record outlives the
 * sound, so it still counts clips that have ended or been restarted. Attenuation is tested on a
 * bare AudioSource with no runtime.
 */
#include "engine/audio.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/runtime.hpp"

namespace qv {
namespace {

constexpr double kDt = 0.125;  // exact in binary, so playheads land on clip ends exactly

// A listener, and a horn parented under a car so that its recorded path has two parts. The members
// after rt are references to objects it owns, so rt must stay declared first: it is built before
// them and destroyed last.
struct AudioScene {
    Runtime rt;
    AudioListener& ears = rt.createObject("Camera").add<AudioListener>();
    GameObject& car = rt.createObject("Car");
    AudioSource& src = rt.createObject("Horn", &car).add<AudioSource>();

    // playOnAwake must be cleared before the frame below. That frame brings the objects into the
    // world, and a start there would put an extra entry in started(), which the tests count from
    // zero.
    AudioScene() {
        audio(rt).addClip("horn", 0.5f);
        audio(rt).addClip("pickup", 0.25f);
        src.playOnAwake = false;
        src.clip = "horn";
        rt.frame(kDt);
    }
    // Counts the frames that end with the source still playing; the frame in which it falls silent
    // is not counted. A 0.5 s clip at 0.125 s a frame plays after frames 1, 2 and 3 and ends in
    // the fourth, giving 3. The limit of 100 keeps a clip that never ends from hanging the test.
    int framesPlayingAfterStart() {
        int n = 0;
        for (; n < 100; ++n) {
            rt.frame(kDt);
            if (!src.isPlaying()) break;
        }
        return n;
    }
};

TEST(Audio, PlayIsRecordedAsAPlayerWouldHearIt) {
    AudioScene s;
    s.src.volume = 0.8f;
    s.src.pitch = 1.25f;
    s.src.play();
    ASSERT_EQ(audio(s.rt).started().size(), 1u);
    const SoundRecord& r = audio(s.rt).started().back();
    EXPECT_EQ(r.frame, s.rt.time.frameCount());
    EXPECT_EQ(r.path, "Car/Horn");
    EXPECT_EQ(r.clip, "horn");
    EXPECT_FLOAT_EQ(r.volume, 0.8f);
    EXPECT_FLOAT_EQ(r.pitch, 1.25f);
    EXPECT_FALSE(r.oneShot);
    EXPECT_TRUE(r.audible);
    EXPECT_TRUE(s.src.isAudible());
    EXPECT_EQ(playingSources(s.rt), std::vector<AudioSource*>{&s.src});
}

TEST(Audio, ClipLastsItsLengthOverPitchInRealTime) {
    struct Case {
        float pitch;
        float timeScale;
        int framesPlaying;  // whole frames after the start frame that still hear it
    };
    // Pitch 2 moves the playhead 0.25 s a frame, so the 0.5 s clip ends in the second frame and 1
    // is counted; pitch 0.5 needs eight frames and gives 7. A negative pitch lasts as long as its
    // positive twin. The last two rows give 3 like the first, since the time scale does not slow
    // sound.
    const Case cases[] = {{1, 1, 3}, {2, 1, 1}, {0.5f, 1, 7}, {-1, 1, 3}, {1, 0, 3}, {1, 0.25f, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << " time scale " << c.timeScale);
        AudioScene s;
        s.rt.time.setTimeScale(c.timeScale);
        s.src.pitch = c.pitch;
        s.src.play();
        EXPECT_EQ(s.framesPlayingAfterStart(), c.framesPlaying);
        EXPECT_TRUE(playingSources(s.rt).empty());
    }
}

TEST(Audio, PlayRestartsTheClipAndStopSilencesEverything) {
    AudioScene s;
    s.src.play();
    s.rt.frame(kDt);
    s.rt.frame(kDt);
    EXPECT_FLOAT_EQ(s.src.time(), 0.25f);
    s.src.play();
    EXPECT_FLOAT_EQ(s.src.time(), 0);
    EXPECT_EQ(s.framesPlayingAfterStart(), 3);
    // Two entries: the restart is recorded as a start of its own, although it cut the first one
    // short.
    EXPECT_EQ(audio(s.rt).started().size(), 2u);

    s.src.play();
    s.src.playOneShot("pickup");
    s.src.stop();
    EXPECT_FALSE(s.src.isPlaying());
    s.rt.frame(kDt);
    EXPECT_FALSE(s.src.isPlaying());
}

TEST(Audio, OneShotsOverlapEachOtherAndTheMainClip) {
    AudioScene s;
    s.src.volume = 0.5f;
    s.src.play();
    s.src.playOneShot("pickup", 0.5f);
    s.rt.frame(kDt);
    s.src.playOneShot("pickup");
    // The horn and both pickups: the first pickup lasts two frames and has played only one.
    ASSERT_EQ(s.src.voices().size(), 3u);
    const auto& log = audio(s.rt).started();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_TRUE(log[1].oneShot);
    // The one-shot's own volume multiplies the source's: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(log[1].volume, 0.25f);
    EXPECT_EQ(log[2].frame, log[1].frame + 1);

    s.rt.frame(kDt);  // the first one-shot ends, the second is halfway
    EXPECT_EQ(s.src.voices().size(), 2u);
    s.src.play();  // restarts the main clip only
    EXPECT_EQ(s.src.voices().size(), 2u);
    // The same one-shot reached by its message name; the call returns true when a method of that
    // name was found.
    EXPECT_TRUE(s.src.call("PlayOneShot", "pickup"));
    EXPECT_EQ(s.src.voices().size(), 3u);
}

TEST(Audio, LoopingClipWrapsAndIsRecordedOnce) {
    AudioScene s;
    s.src.loop = true;
    s.src.play();
    for (int i = 0; i < 10; ++i) s.rt.frame(kDt);
    EXPECT_TRUE(s.src.isPlaying());
    EXPECT_FLOAT_EQ(s.src.time(), 0.25f);  // 1.25 s into a 0.5 s loop
    EXPECT_EQ(audio(s.rt).started().size(), 1u);
    s.src.loop = false;  // lets the current pass finish
    // The playhead is at 0.25 s, so the next frame leaves it at 0.375 s and the one after reaches
    // the end: 1 frame is counted.
    EXPECT_EQ(s.framesPlayingAfterStart(), 1);
}

TEST(Audio, AudibleNeedsAListenerVolumeAndNoMute) {
    struct Case {
        const char* name;
        std::function<void(AudioScene&)> arrange;
        bool audible;
    };
    const std::vector<Case> cases = {
        {"as set up", [](AudioScene&) {}, true},
        {"listener disabled", [](AudioScene& s) { s.ears.setEnabled(false); }, false},
        {"listener's object inactive", [](AudioScene& s) { s.ears.object().setActive(false); },
         false},
        {"listener destroyed, another enabled",
         [](AudioScene& s) {
             // The first frame frees the old listener, after which s.ears dangles and must not be
             // used. The second brings the new one into the world before play() is called.
             s.rt.destroy(s.ears.object());
             s.rt.frame(kDt);
             s.rt.createObject("Other").add<AudioListener>();
             s.rt.frame(kDt);
         },
         true},
        {"global volume 0", [](AudioScene& s) { audio(s.rt).volume = 0; }, false},
        {"muted", [](AudioScene& s) { s.src.mute = true; }, false},
        {"source volume 0", [](AudioScene& s) { s.src.volume = 0; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AudioScene s;
        c.arrange(s);
        s.src.play();
        ASSERT_EQ(audio(s.rt).started().size(), 1u);
        EXPECT_EQ(audio(s.rt).started().back().audible, c.audible);
        EXPECT_EQ(s.src.isAudible(), c.audible);
        EXPECT_TRUE(s.src.isPlaying());  // silence does not stop the clip
    }
}

// playOnAwake is left at its default here, which starts the clip. The two recorded starts are the
// first frame and the reactivation; the play() on the inactive source leaves no record. Both
// switches of the car act at once on the child, with no frame in between.
TEST(Audio, PlayOnAwakeStartsOnEachEnableAndDisablingStops) {
    AudioScene s;
    auto& engine = s.rt.createObject("Engine", &s.car).add<AudioSource>();
    engine.clip = "horn";
    engine.loop = true;
    EXPECT_FALSE(engine.isPlaying());  // a new object joins the world at the next frame step
    s.rt.frame(kDt);
    EXPECT_TRUE(engine.isPlaying());
    s.car.setActive(false);
    EXPECT_FALSE(engine.isPlaying());
    engine.play();  // an inactive source cannot start
    EXPECT_FALSE(engine.isPlaying());
    s.car.setActive(true);
    EXPECT_TRUE(engine.isPlaying());
    EXPECT_EQ(audio(s.rt).started().size(), 2u);
}

// The horn has playOnAwake off and the copy inherits that, so sound from the copy could only come
// from playback state carried over from the original.
TEST(Audio, ACopyOfAPlayingSourceStartsSilent) {
    AudioScene s;
    s.src.play();
    GameObject& copy = s.rt.instantiate(s.car);
    s.rt.frame(kDt);
    EXPECT_FALSE(copy.getInChildren<AudioSource>()->isPlaying());
    EXPECT_TRUE(s.src.isPlaying());
}

TEST(Audio, UnknownClipIsLoggedAndNotPlayed) {
    AudioScene s;
    s.src.clip = "hron";
    s.src.play();
    s.src.playOneShot("");
    EXPECT_FALSE(s.src.isPlaying());
    EXPECT_TRUE(audio(s.rt).started().empty());
    EXPECT_TRUE(s.rt.log.contains("no audio clip \"hron\""));
}

TEST(Audio, AttenuationFollowsRolloffAndSpatialBlend) {
    struct Case {
        AudioRolloffMode mode;
        float blend, distance, gain;
    };
    // With minDistance 1 and maxDistance 11, logarithmic gain is 1 / distance, held at 1 inside
    // the minimum. Linear gain at 6 is (11 - 6) / (11 - 1) = 0.5, and 0 past the maximum. The
    // blend mixes full gain with the attenuated one: at 0.5 and distance 4, 0.5 * 1 + 0.5 * 0.25 =
    // 0.625.
    const Case cases[] = {
        {AudioRolloffMode::Logarithmic, 1, 0.5f, 1},
        {AudioRolloffMode::Logarithmic, 1, 4, 0.25f},
        {AudioRolloffMode::Logarithmic, 0.5f, 4, 0.625f},
        {AudioRolloffMode::Logarithmic, 0, 40, 1},
        {AudioRolloffMode::Linear, 1, 1, 1},
        {AudioRolloffMode::Linear, 1, 6, 0.5f},
        {AudioRolloffMode::Linear, 1, 20, 0},
    };
    for (const Case& c : cases) {
        AudioSource src;
        src.rolloffMode = c.mode;
        src.spatialBlend = c.blend;
        src.minDistance = 1;
        src.maxDistance = 11;
        EXPECT_NEAR(src.attenuation(c.distance), c.gain, 1e-5f) << c.distance;
    }
}

}  // namespace
}  // namespace qv
