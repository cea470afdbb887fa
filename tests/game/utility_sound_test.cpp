// The sound followers, the button click and the start switch, alone and wired into the scenes.
#include <algorithm>
#include <string>

#include "engine/audio.hpp"
#include "engine/ui.hpp"
#include "flow_fixture.hpp"
#include "game/core/AudioSourceVolumeManager.hpp"
#include "game/core/ButtonSoundManager.hpp"
#include "game/core/CheckPref.hpp"
#include "game/core/SoundCheckForMute.hpp"
#include "game/core/soundController.hpp"
#include "utility_fixture.hpp"

namespace qv::test {
namespace {

struct Listened : Bench {
    Listened() {
        // The clips are registered with a name and a length in seconds, so no sound files are
        // needed.
        audio(rt).addClip("loop", 1);
        audio(rt).addClip("click", 0.06f);
        make("Ear").add<AudioListener>();
    }
    AudioSource& source(const std::string& name, bool playOnAwake = true) {
        auto& s = make(name).add<AudioSource>();
        s.clip = "loop";
        // Looping keeps the one-second clip playing however many frames a test runs.
        s.loop = true;
        s.playOnAwake = playOnAwake;
        return s;
    }
    int started(const std::string& clip) const {
        // The cast is needed because audio() is called here on a non-const runtime; the log of
        // starts is only read. It counts starts, not what is playing now.
        const auto& all = audio(const_cast<Runtime&>(rt)).started();
        return static_cast<int>(std::count_if(
            all.begin(), all.end(), [&](const SoundRecord& r) { return r.clip == clip; }));
    }
};

TEST(UtilitySound, FollowersSetTheVolumeBySoundAndOnlyTheMuteCheckMindsThePause) {
    struct Case {
        int sound, paused;
        float volumeManager, muteCheck;
    };
    // Below full volume on purpose: a follower that ignored its MaxVolume and set 1 would fail.
    constexpr float kMax = 0.7f;
    // Only SOUND at exactly 1 counts as on, so 2 is silent like 0. The case with sound on and
    // paused is the one that separates the two followers: 0.7 for the volume manager, 0 for the
    // mute check.
    for (const Case c : {Case{1, 0, kMax, kMax}, Case{0, 0, 0, 0}, Case{1, 1, kMax, 0},
                         Case{0, 1, 0, 0}, Case{2, 0, 0, 0}}) {
        SCOPED_TRACE("SOUND " + std::to_string(c.sound) + " IS_PAUSED " + std::to_string(c.paused));
        Listened b;
        b.rt.store.setInt("SOUND", c.sound);
        b.rt.store.setInt("IS_PAUSED", c.paused);
        AudioSource& managed = b.source("Managed");
        auto& manager = managed.object().add<AudioSourceVolumeManager>();
        // The volume manager has to be given its source, while the mute check below works without
        // one being assigned.
        manager.SoundSource = &managed;
        manager.MaxVolume = kMax;
        AudioSource& checked = b.source("Checked");
        checked.object().add<SoundCheckForMute>().MaxVolume = kMax;
        // The followers need a frame to run before the volume can be read.
        b.frames(1);
        EXPECT_FLOAT_EQ(managed.volume, c.volumeManager);
        EXPECT_FLOAT_EQ(checked.volume, c.muteCheck);
    }
}

TEST(UtilitySound, FollowersTrackTheSettingFrameByFrame) {
    Listened b;
    b.rt.store.setInt("SOUND", 1);
    AudioSource& checked = b.source("Checked");
    checked.object().add<SoundCheckForMute>();
    b.frames(2);
    EXPECT_TRUE(checked.isAudible());
    b.rt.store.setInt("IS_PAUSED", 1);
    b.frames(1);
    EXPECT_FALSE(checked.isAudible());
    EXPECT_TRUE(checked.isPlaying());  // muted, not stopped: it picks up where it is
    b.rt.store.setInt("IS_PAUSED", 0);
    b.frames(1);
    // MaxVolume was not set in this test, so the volume returns to its default of 1.
    EXPECT_FLOAT_EQ(checked.volume, 1);
}

TEST(UtilitySound, SoundControllerGoesByItsOwnKeyAndNotBySound) {
    struct Case {
        const char* name;
        bool setKey;
        int sound;  // the key "sound"
        bool playOnAwake, playing;
    };
    // playOnAwake is the opposite of the expected result in each case, so the controller must
    // start or stop the source itself. A missing key counts as 1, and values other than 1 as off.
    for (const Case c : {Case{"absent", false, 0, false, true}, Case{"1", true, 1, false, true},
                         Case{"0", true, 0, true, false}, Case{"2", true, 2, true, false}}) {
        SCOPED_TRACE(c.name);
        Listened b;
        // The upper-case key is off throughout, yet the source still plays in two cases: the two
        // spellings are separate settings.
        b.rt.store.setInt("SOUND", 0);
        if (c.setKey) b.rt.store.setInt("sound", c.sound);
        AudioSource& s = b.source("Music", c.playOnAwake);
        s.object().add<soundController>();
        b.frames(1);
        EXPECT_EQ(s.isPlaying(), c.playing);
    }
}

TEST(UtilitySound, TheClickPlaysOncePerPressOnlyWhileSoundIsOn) {
    for (const int sound : {1, 0, 2}) {
        Listened b;
        b.rt.store.setInt("SOUND", sound);
        AudioSource& s = b.source("Clicker", false);
        auto& clicker = s.object().add<ButtonSoundManager>();
        clicker.ButtonClickSound = "click";
        b.frames(1);
        clicker.PlayClickSound();
        // The second press comes without a frame in between and must still count as a start of its
        // own.
        clicker.PlayClickSound();
        EXPECT_EQ(b.started("click"), sound == 1 ? 2 : 0) << sound;
    }
}

TEST(UtilitySound, CheckPrefShowsTheAdSwitchAsANumber) {
    // Values other than 0 and 1 show that the number is printed as stored and not reduced to on or
    // off.
    for (const int value : {0, 1, -3, 12}) {
        Bench b;
        GameObject& label = b.make("Pref");
        auto& text = label.add<Text>();
        label.add<CheckPref>().Pref = &text;
        b.rt.store.setInt("CAN_SHOW_ADS", value);
        b.frames(1);
        EXPECT_EQ(text.text, std::to_string(value));
    }
}

// ---------------------------------------------------------------- in the scenes

std::vector<Button*> buttonsOf(Runtime& rt) {
    // The list is not filtered by whether a button can be used, so code that presses one has to
    // ask canPress first.
    std::vector<Button*> out;
    for (const auto& o : rt.scene().objects())
        if (Button* b = o->get<Button>()) out.push_back(b);
    return out;
}

int startedIn(Runtime& rt, const std::string& clip, bool audibleOnly) {
    const auto& all = audio(rt).started();
    return static_cast<int>(std::count_if(all.begin(), all.end(), [&](const SoundRecord& r) {
        // Starts are logged even when they cannot be heard; audibleOnly leaves those out.
        return r.clip == clip && (!audibleOnly || r.audible);
    }));
}

TEST(SceneSound, EveryButtonOfEverySceneClicksFirst) {
    const SceneCatalogue scenes = gameCatalogue();
    for (const SceneCatalogue::Entry& e : scenes.entries()) {
        const std::string& scene = e.name;
        SCOPED_TRACE(scene);
        FlowRun run(scene, {{"FIRST_TIME", 1}, {"SOUND", 1}});
        run.frames(2);
        const auto buttons = buttonsOf(run.rt);
        for (const Button* b : buttons) {
            // Must be an ASSERT: front() below is not valid on an empty list.
            ASSERT_FALSE(b->onClick.empty()) << b->object().path();
            // The order matters for the sound button: its click has to start before the same press
            // switches the sound off.
            EXPECT_EQ(b->onClick.front().path, "UIClickSound") << b->object().path();
            EXPECT_EQ(b->onClick.front().op, "ButtonSoundManager.PlayClickSound");
        }
    }
}

// A level left from its pause screen leaves "IS_PAUSED" at 1 in the menus: the music must not
// take that for a pause.
TEST(SceneSound, TheMenusPlayTheirMusicEvenAfterALevelLeftPaused) {
    // With sound on and the pause key left at 1, a follower like SoundCheckForMute would silence
    // the music, so these scenes need one that ignores the pause.
    for (const char* scene : {"DummyMenu", "LevelSelectionScene", "Shop"}) {
        FlowRun run(scene, {{"FIRST_TIME", 1}, {"SOUND", 1}, {"IS_PAUSED", 1}});
        run.frames(2);
        const GameObject* holder = run.rt.find("MenuMusic");
        ASSERT_NE(holder, nullptr) << scene;
        const AudioSource* music = holder->get<AudioSource>();
        EXPECT_EQ(music->clip, "menu_music") << scene;
        EXPECT_TRUE(music->loop) << scene;
        EXPECT_TRUE(music->isAudible()) << scene;
    }
}

TEST(SceneSound, TheMenuPlaysItsMusicAndAPressClicks) {
    FlowRun run("DummyMenu");  // a new install: the first visit turns sound on
    run.frames(2);
    const AudioSource* music = run.rt.find("MenuMusic")->get<AudioSource>();
    EXPECT_TRUE(music->isAudible());

    run.click("Canvas/MainPanel/MoreGamesButton");
    EXPECT_EQ(startedIn(run.rt, "button_click", true), 1);
}

TEST(SceneSound, TheSoundButtonSilencesMusicAndClicksAndBringsThemBack) {
    FlowRun run("DummyMenu");
    run.frames(2);
    const AudioSource* music = run.rt.find("MenuMusic")->get<AudioSource>();
    run.click("Canvas/MainPanel/SoundButton");  // off
    EXPECT_EQ(run.key("SOUND"), 0);
    EXPECT_FALSE(music->isAudible());
    run.click("Canvas/MainPanel/MoreGamesButton");
    // Silent starts are counted as well, so this shows that the press made while the sound was off
    // did not start a click.
    EXPECT_EQ(startedIn(run.rt, "button_click", false), 1);  // the one that switched it off

    run.click("Canvas/MainPanel/SoundButton");  // on again
    EXPECT_TRUE(music->isAudible());
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(startedIn(run.rt, "menu_music", false), 1);  // it carried on, never restarted
}

// Twenty seconds of each scene, paused and resumed now and then: with sound on something is
// heard (so the run does exercise the sounds), with sound off nothing ever is.
TEST(SceneSound, WithSoundOffNothingIsHeardInAnyScene) {
    for (const char* scene : {"DummyMenu", "LevelSelectionScene", "Shop", "level1"}) {
        for (const int sound : {1, 0}) {
            SCOPED_TRACE(std::string(scene) + " SOUND " + std::to_string(sound));
            // SHOW_TUTORAIL at 1 keeps the first-drive tutorial from freezing level1 during the
            // run.
            FlowRun run(scene, {{"FIRST_TIME", 1}, {"SOUND", sound}, {"SHOW_TUTORAIL", 1}});
            int heardFrames = 0;
            for (int frame = 0; frame < 60 * 20; ++frame) {
                // In each cycle of 120 frames play is paused at frame 60 and resumed at 100. In a
                // scene without these buttons the search finds nothing and the run simply goes on.
                const char* press = frame % 120 == 60    ? "PauseButton"
                                    : frame % 120 == 100 ? "ResumeButton"
                                                         : nullptr;
                if (press)
                    for (Button* b : buttonsOf(run.rt))
                        if (b->canPress() && b->object().name == press) b->press();
                run.frames(1);
                for (const AudioSource* s : playingSources(run.rt)) {
                    // A source may go on playing while muted, so only those that can be heard
                    // count against the silent run.
                    if (!s->isAudible()) continue;
                    // Counts once per audible source and frame, so two sounds in the same frame
                    // add 2.
                    ++heardFrames;
                    ASSERT_EQ(sound, 1)
                        << s->object().path() << " " << s->clip << " frame " << frame;
                }
            }
            if (sound == 1) {
                // Without this check a scene that made no sound at all would pass the silent run
                // and prove nothing.
                EXPECT_GT(heardFrames, 60);
            }
        }
    }
}

}  // namespace
}  // namespace qv::test
