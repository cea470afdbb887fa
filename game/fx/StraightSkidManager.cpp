/*
 * Keeps two looping squeal sounds in step with the enabling and disabling of this component.
 * onEnable and onDisable set the loop flags and schedule the four named operations, which switch
 * the sound objects on or off a moment later. While the component runs, onFrame sets the volume of
 * both sources from the stored pause flag.
 */
#include "game/fx/StraightSkidManager.hpp"

#include "engine/audio.hpp"

namespace qv {

namespace {

constexpr float kSquealVolume = 0.1f;

AudioSource* sourceOf(const Handle<GameObject>& h) {
    GameObject* o = h.get();
    return o ? o->get<AudioSource>() : nullptr;
}

void setActive(const Handle<GameObject>& h, bool on) {
    if (GameObject* o = h.get()) o->setActive(on);
}

}  // namespace

void StraightSkidManager::describe(SchemaBuilder<StraightSkidManager>& b) {
    b.field("Sound1", &StraightSkidManager::Sound1)
        .field("Sound2", &StraightSkidManager::Sound2)
        .op("Sound1Enable", &StraightSkidManager::Sound1Enable)
        .op("Sound2Enable", &StraightSkidManager::Sound2Enable)
        .op("Sound1Disable", &StraightSkidManager::Sound1Disable)
        .op("Sound2Disable", &StraightSkidManager::Sound2Disable);
}

void StraightSkidManager::onEnable() {
    const SettingsStore& s = runtime().store;
    // Sound must be stored as 1 and play must not be paused; otherwise nothing is scheduled and
    // the loop flags stay as they were.
    if (s.getInt("SOUND", 0) != 1 || s.getInt("IS_PAUSED", 0) != 0) return;
    for (const Handle<GameObject>* h : {&Sound1, &Sound2})
        if (AudioSource* src = sourceOf(*h)) src->loop = true;
    schedule("Sound1Enable", 0);
    schedule("Sound2Enable", 0.1f);
}

void StraightSkidManager::onDisable() {
    // With loop cleared, a clip still playing can run out instead of starting over before its
    // object is switched off.
    for (const Handle<GameObject>* h : {&Sound1, &Sound2})
        if (AudioSource* src = sourceOf(*h)) src->loop = false;
    schedule("Sound1Disable", 0.1f);
    schedule("Sound2Disable", 0.2f);
}

void StraightSkidManager::onFrame() {
    const int paused = runtime().store.getInt("IS_PAUSED", 0);
    // A stored value other than 0 or 1 leaves the volumes as last set.
    if (paused != 0 && paused != 1) return;
    const float volume = paused == 1 ? 0.0f : kSquealVolume;
    for (const Handle<GameObject>* h : {&Sound1, &Sound2})
        if (AudioSource* src = sourceOf(*h)) src->volume = volume;
}

void StraightSkidManager::Sound1Enable() {
    setActive(Sound1, true);
}
void StraightSkidManager::Sound2Enable() {
    setActive(Sound2, true);
}
void StraightSkidManager::Sound1Disable() {
    setActive(Sound1, false);
}
void StraightSkidManager::Sound2Disable() {
    setActive(Sound2, false);
}

}  // namespace qv
