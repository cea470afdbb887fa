/*
 * Runs a small scene through the runtime and checks the SoundFrame that SoundBridge builds from
 * it: which voices are handed over, under which ids and start counts, and with what volume, pitch
 * and place. The tests change the sources of a BridgeScene and call step(), which advances the
 * runtime before asking the bridge for a frame. One bridge serves a whole test, so ids and start
 * counts can be compared from frame to frame.
 */
#include "platform/frontend/sound_bridge.hpp"

#include <gtest/gtest.h>

#include "engine/audio.hpp"
#include "engine/runtime.hpp"

namespace qv::frontend {
namespace {

// An eighth of a second is exact in binary, so four steps add up to exactly 0.5 s.
constexpr double kDt = 0.125;

// A listener on a camera turned to face +x, an engine loop and a horn on a car.
struct BridgeScene {
    // Must stay the first member: the references below are initialised from it in declaration
    // order, and car likewise has to come before its children.
    Runtime rt;
    GameObject& camera = rt.createObject("Camera");
    GameObject& car = rt.createObject("Car");
    AudioSource& engine = rt.createObject("Engine", &car).add<AudioSource>();
    AudioSource& horn = rt.createObject("Horn", &car).add<AudioSource>();
    SoundBridge bridge;

    BridgeScene() {
        camera.add<AudioListener>();
        camera.transform().setEulerAngles({0, 90, 0});
        camera.transform().setLocalPosition({0, 5, -10});
        car.transform().setLocalPosition({3, 0, 20});
        audio(rt).addClip("engine_loop", 1.0f);
        audio(rt).addClip("horn", 2.0f);
        audio(rt).addClip("coin", 0.5f);
        // Switched off before the first frame runs, so that nothing sounds until a test calls
        // play().
        for (AudioSource* s : {&engine, &horn}) s->playOnAwake = false;
        engine.clip = "engine_loop";
        engine.loop = true;
        horn.clip = "horn";
        rt.frame(kDt);
    }
    SoundFrame step() {
        rt.frame(kDt);
        return bridge.frame(rt);
    }
};

// Gives the first voice with this clip, or null. The pointer leads into f.voices, so the frame
// must outlive it.
const SoundVoice* find(const SoundFrame& f, const std::string& clip) {
    for (const SoundVoice& v : f.voices)
        if (v.clip == clip) return &v;
    return nullptr;
}

TEST(SoundBridge, EachSourceKeepsItsIdAndAPlayAgainRestartsIt) {
    BridgeScene s;
    EXPECT_TRUE(s.step().voices.empty()) << "nothing playing";
    s.engine.play();
    s.horn.play();
    const SoundFrame first = s.step();
    ASSERT_EQ(first.voices.size(), 2u);
    const SoundVoice engine = *find(first, "engine_loop"), horn = *find(first, "horn");
    EXPECT_NE(engine.id, horn.id);
    EXPECT_TRUE(engine.loop);
    EXPECT_FALSE(horn.loop);

    const SoundFrame steady = s.step();
    EXPECT_EQ(find(steady, "engine_loop")->id, engine.id);
    EXPECT_EQ(find(steady, "engine_loop")->startCount, engine.startCount) << "still the same play";

    s.horn.play();  // honked again before the first honk ended
    const SoundFrame again = s.step();
    EXPECT_EQ(find(again, "horn")->id, horn.id);
    EXPECT_EQ(find(again, "horn")->startCount, horn.startCount + 1);
    EXPECT_EQ(find(again, "engine_loop")->startCount, engine.startCount);

    s.engine.stop();
    EXPECT_FALSE(find(s.step(), "engine_loop")) << "a stopped source is handed over no more";
    s.engine.play();
    // Kept in a variable because restarted points into it.
    const SoundFrame back = s.step();
    const SoundVoice* restarted = find(back, "engine_loop");
    ASSERT_TRUE(restarted);
    EXPECT_EQ(restarted->id, engine.id);
    // Only an increase is asked for, not exactly one as for the horn, so a stop may also move the
    // count.
    EXPECT_GT(restarted->startCount, engine.startCount);
}

TEST(SoundBridge, OneShotsAreVoicesOfTheirOwnThatLastTheirLength) {
    BridgeScene s;
    s.horn.play();
    s.horn.playOneShot("coin", 0.5f);
    s.horn.playOneShot("coin", 0.5f);
    const SoundFrame f = s.step();
    ASSERT_EQ(f.voices.size(), 3u);
    std::vector<uint32_t> ids;
    for (const SoundVoice& v : f.voices) ids.push_back(v.id);
    // std::unique drops only neighbouring duplicates, hence the sort.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::unique(ids.begin(), ids.end()), ids.end()) << "three distinct voices";
    const SoundFrame later = s.step();
    ASSERT_EQ(later.voices.size(), 3u);
    // Comparing by index also requires the voices to keep their order between frames.
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(later.voices[i].id, f.voices[i].id);
    // With the step after the loop this makes seven steps since the plays, 0.875 s at most.
    for (int k = 0; k < 4; ++k) s.step();  // the coins (0.5 s) are over, the horn (2 s) is not
    const SoundFrame after = s.step();
    ASSERT_EQ(after.voices.size(), 1u);
    EXPECT_EQ(after.voices[0].clip, "horn");
}

TEST(SoundBridge, VolumePitchPlaceAndListenerFollowTheScene) {
    BridgeScene s;
    s.engine.spatialBlend = 1;
    s.engine.minDistance = 4;
    s.engine.maxDistance = 90;
    s.engine.play();
    s.engine.playOneShot("coin", 0.5f);
    // Handed over as a separate number: the voice volumes expected below do not include this 0.25.
    audio(s.rt).volume = 0.25f;
    struct Case {
        float volume, pitch;
        bool mute;
        float heard;
    };
    for (const Case c : {Case{0.8f, 1.5f, false, 0.8f}, Case{0.6f, 0.7f, true, 0}}) {
        s.engine.volume = c.volume;
        s.engine.pitch = c.pitch;
        s.engine.mute = c.mute;
        const SoundFrame f = s.step();
        const SoundVoice* v = find(f, "engine_loop");
        ASSERT_TRUE(v);
        EXPECT_FLOAT_EQ(v->volume, c.heard);
        // In the first case 0.8 * 0.5 gives 0.4; in the second the source's mute silences its
        // one-shot too.
        EXPECT_FLOAT_EQ(find(f, "coin")->volume, c.heard * 0.5f) << "scaled by the one-shot";
        EXPECT_FLOAT_EQ(v->pitch, c.pitch);
        // The engine has no offset of its own, so it sounds from its parent car's position.
        EXPECT_EQ(v->position, (Vec3{3, 0, 20}));
        EXPECT_EQ(v->spatialBlend, 1);
        EXPECT_EQ(v->minDistance, 4);
        EXPECT_EQ(v->maxDistance, 90);
        EXPECT_FLOAT_EQ(f.globalVolume, 0.25f);
        EXPECT_NEAR(f.listener.position.y, 5, 1e-5);
        EXPECT_NEAR(f.listener.forward.x, 1, 1e-5) << "the camera looks along +x";
        EXPECT_NEAR(f.listener.up.y, 1, 1e-5);
    }
}

}  // namespace
}  // namespace qv::frontend
