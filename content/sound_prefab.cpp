/*
 * Adds click sounds, a listener and menu music to scenes. withSceneSound wraps each builder of a
 * catalogue so that wireButtonSounds runs as a later stage, when the buttons exist. The clicks all
 * go through one shared object that the bindings address by name, while buildMenuMusic is separate
 * and is called by whoever wants music.
 */
#include "content/sound_prefab.hpp"

#include "engine/audio.hpp"
#include "engine/ui.hpp"
#include "game/core/AudioSourceVolumeManager.hpp"
#include "game/core/ButtonSoundManager.hpp"
#include "game/core/soundController.hpp"

namespace qv {

namespace {
constexpr const char* kClickClip = "button_click";
constexpr const char* kMusicClip = "menu_music";
constexpr float kMusicVolume = 0.6f;  // under the clicks and voices

void ensureListener(Scene& s) {
    // One listener anywhere in the scene is enough; only when there is none does the camera, or
    // failing that a new object, get one.
    for (const auto& o : s.objects())
        if (o->get<AudioListener>()) return;
    GameObject* camera = s.findByName("Main Camera");
    (camera ? *camera : s.create("Listener")).add<AudioListener>();
}
}  // namespace

SceneCatalogue withSceneSound(const SceneCatalogue& scenes) {
    SceneCatalogue out;
    for (const SceneCatalogue::Entry& e : scenes.entries()) {
        // The builder is captured by value, so the new catalogue does not depend on the entries of
        // the one passed in.
        out.add(e.name, [build = e.build](SceneBuild& b) {
            build(b);
            // A stage of its own, after the stages the builder queued, so no button is missed.
            b.then([&s = b.scene] { wireButtonSounds(s); });
        });
    }
    return out;
}

void wireButtonSounds(Scene& s) {
    ensureListener(s);
    GameObject& clicker = s.create(kClickSoundObject);
    auto& source = clicker.add<AudioSource>();
    source.clip = kClickClip;
    source.playOnAwake = false;
    clicker.add<ButtonSoundManager>().ButtonClickSound = kClickClip;
    for (const auto& o : s.objects()) {
        Button* b = o->get<Button>();
        if (!b) continue;
        // Inserted at the front so the click comes before the button's existing bindings. Each
        // call inserts another binding, so wiring a scene twice would leave two on every button.
        b->onClick.insert(
            b->onClick.begin(),
            ButtonBinding{kClickSoundObject, "ButtonSoundManager.PlayClickSound", {}});
    }
}

GameObject& buildMenuMusic(Scene& s) {
    GameObject& music = s.create("MenuMusic");
    auto& source = music.add<AudioSource>();
    source.clip = kMusicClip;
    source.loop = true;
    source.playOnAwake = false;
    source.volume = 0;  // the follower sets it from the first frame on
    music.add<soundController>();
    auto& follower = music.add<AudioSourceVolumeManager>();
    follower.SoundSource = &source;
    follower.MaxVolume = kMusicVolume;
    return music;
}

}  // namespace qv
