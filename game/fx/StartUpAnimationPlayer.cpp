/*
 * Runs the camera clips and audio lines that open a level, and later clips at set waypoints.
 * onFirstFrame schedules the lines, starts a random opening clip and holds
 * Playing_Start_Up_Animation at 1 for four seconds. onFrame compares the mover's waypoint with the
 * turn and underpass points and crossfades to the matching clip, while afterFrame widens
 * SmoothFollow's view in survival scenes when no clip is playing. Clips go through fadeTo, which
 * does nothing without an Animation.
 */
#include "game/fx/StartUpAnimationPlayer.hpp"

#include <algorithm>
#include <string_view>

#include "game/fx/SmoothFollow.hpp"

namespace qv {

namespace {

constexpr float kPulledBackDistance = 50;
constexpr float kPulledBackHeight = 10;

void setActive(const Handle<GameObject>& h, bool on) {
    if (GameObject* o = h.get()) o->setActive(on);
}

}  // namespace

// onFirstFrame passes some of these op names to schedule() as strings, so a renamed op needs the
// same change there.
void StartUpAnimationPlayer::describe(SchemaBuilder<StartUpAnimationPlayer>& b) {
    b.field("Parent", &StartUpAnimationPlayer::Parent)
        .field("GetReadyAudio", &StartUpAnimationPlayer::GetReadyAudio)
        .field("LetsStartAudio", &StartUpAnimationPlayer::LetsStartAudio)
        .field("RightTurnPoint1", &StartUpAnimationPlayer::RightTurnPoint1)
        .field("RightTurnPoint2", &StartUpAnimationPlayer::RightTurnPoint2)
        .field("UnderPass", &StartUpAnimationPlayer::UnderPass)
        .field("UnderPass_4a", &StartUpAnimationPlayer::UnderPass_4a)
        .field("UnderPass_4b", &StartUpAnimationPlayer::UnderPass_4b)
        .op("PlayGetReadyAudio", &StartUpAnimationPlayer::PlayGetReadyAudio)
        .op("DisGetReadyAudio", &StartUpAnimationPlayer::DisGetReadyAudio)
        .op("PlayLetsStartAudio", &StartUpAnimationPlayer::PlayLetsStartAudio)
        .op("DisLetsStartAudio", &StartUpAnimationPlayer::DisLetsStartAudio)
        .op("StartUpAnimComplete", &StartUpAnimationPlayer::StartUpAnimComplete)
        .op("PlayRandomAnimation", &StartUpAnimationPlayer::PlayRandomAnimation)
        .op("AnimZoomR1", &StartUpAnimationPlayer::AnimZoomR1)
        .op("AnimZoomR2", &StartUpAnimationPlayer::AnimZoomR2)
        .op("AnimUnderPass", &StartUpAnimationPlayer::AnimUnderPass)
        .op("AnimUnderPass_4", &StartUpAnimationPlayer::AnimUnderPass_4);
}

void StartUpAnimationPlayer::onFirstFrame() {
    SettingsStore& s = runtime().store;
    // The sound setting is taken once: switching it on mid-level does not replay the lines.
    if (s.getInt("SOUND", 0) == 1) {
        schedule("PlayGetReadyAudio", 0.3f);
        schedule("DisGetReadyAudio", 2.5f);
    }
    if (s.getInt("SOUND", 0) == 1) {
        // The second line starts 0.2 seconds before the first is switched off, and ends at 5.0,
        // one second after the start-up flag has dropped.
        schedule("PlayLetsStartAudio", 2.3f);
        schedule("DisLetsStartAudio", 5.0f);
    }
    PlayRandomAnimation();
    s.setInt("Playing_Start_Up_Animation", 1);
    schedule("StartUpAnimComplete", 4.0f);
}

void StartUpAnimationPlayer::onFrame() {
    const PathMover* mover = Parent.get();
    if (!mover) return;
    const int p = mover->currentWaypoint();
    // The match is exact, so a clip is requested on every frame the mover stays at that waypoint.
    // If points share a number, the last matching call below makes the final request.
    r1 = p == RightTurnPoint1;
    r2 = p == RightTurnPoint2;
    uP = p == UnderPass;
    if (r1) AnimZoomR1();
    if (r2) AnimZoomR2();
    if (uP) AnimUnderPass();
    if (p == UnderPass_4a || p == UnderPass_4b) AnimUnderPass_4();
}

// Compares whole names, so a new survival scene gets the wider view only once it is listed here.
bool StartUpAnimationPlayer::inSurvivalScene() const {
    static constexpr std::string_view kScenes[] = {
        "level6Survival", "level7Survival", "level8Survival", "level9Survival", "level10Survival"};
    const std::string& name = runtime().sceneName();
    return std::find(std::begin(kScenes), std::end(kScenes), name) != std::end(kScenes);
}

void StartUpAnimationPlayer::afterFrame() {
    const Animation* anim = object().get<Animation>();
    if (!anim || anim->isPlaying() || !inSurvivalScene()) return;
    SmoothFollow* follow = object().get<SmoothFollow>();
    if (!follow) return;
    // Survival tracks are open: a wider view shows the traffic coming in time.
    const float t = clamp01(runtime().time.deltaTime());
    // Closes a share of the remaining gap each frame, so the change slows as it nears 50: from 10,
    // a frame of 0.02 seconds adds 40 * 0.02 = 0.8. SmoothFollow uses both values when it places
    // the camera.
    follow->distance += (kPulledBackDistance - follow->distance) * t;
    follow->height += (kPulledBackHeight - follow->height) * t;
}

void StartUpAnimationPlayer::PlayGetReadyAudio() {
    setActive(GetReadyAudio, true);
}
void StartUpAnimationPlayer::DisGetReadyAudio() {
    setActive(GetReadyAudio, false);
}
void StartUpAnimationPlayer::PlayLetsStartAudio() {
    setActive(LetsStartAudio, true);
}
void StartUpAnimationPlayer::DisLetsStartAudio() {
    setActive(LetsStartAudio, false);
}

void StartUpAnimationPlayer::StartUpAnimComplete() {
    runtime().store.setInt("Playing_Start_Up_Animation", 0);
}

void StartUpAnimationPlayer::fadeTo(const char* clip, float seconds) {
    if (Animation* anim = object().get<Animation>()) anim->crossFade(clip, seconds);
}

void StartUpAnimationPlayer::PlayRandomAnimation() {
    const int count = static_cast<int>(std::size(kOpeningClips));
    // range() leaves out its upper bound, so the index stays inside the array. A fade of 0.01
    // seconds is close to a straight cut.
    fadeTo(kOpeningClips[runtime().random.range(0, count)], 0.01f);
}

void StartUpAnimationPlayer::AnimZoomR1() {
    fadeTo("ZoomOut", 0.5f);
}
void StartUpAnimationPlayer::AnimZoomR2() {
    fadeTo("ZoomIn", 0.5f);
}
void StartUpAnimationPlayer::AnimUnderPass() {
    fadeTo("UnderPass", 0.5f);
}
void StartUpAnimationPlayer::AnimUnderPass_4() {
    // Serves both UnderPass_4a and UnderPass_4b, with twice the fade time of the other waypoint
    // clips.
    fadeTo("UnderPass_Level_4", 1.0f);
}

}  // namespace qv
