#include "content/startup_prefab.hpp"

#include <algorithm>
#include <string>

#include "engine/animation.hpp"
#include "engine/audio.hpp"
#include "engine/path_mover.hpp"
#include "game/fx/SmoothFollow.hpp"
#include "game/fx/StartUpAnimationPlayer.hpp"

namespace qv {

namespace {

struct Sweep {
    const char* clip;
    float seconds;
    Vec3 from;      // where the camera starts, in the rig's frame
    Vec3 fromTilt;  // and how it looks
};

// Each opening swings in from its own side and settles on the race pose; they run a little
// under the four seconds of the input lock so the player sees the car before it answers.
constexpr Sweep kOpenings[] = {
    {"StartCamAnim3", 3.2f, {0, 4, 40}, {8, 180, 0}},
    {"StartCamAnim9", 3.0f, {-35, 12, 5}, {15, 90, 0}},
    {"StartCamAnim10", 3.4f, {35, 12, 5}, {15, -90, 0}},
    {"StartCamAnim11", 3.0f, {0, 60, -10}, {75, 0, 0}},
    {"StartCamAnim12", 3.6f, {-20, 3, 25}, {5, 140, 0}},
    {"StartCamAnim13", 3.6f, {20, 3, 25}, {5, -140, 0}},
    {"StartCamAnim15", 3.2f, {0, 2, -60}, {2, 0, 0}},
};

// A move out and back to the race pose, for the bends and underpasses.
constexpr Sweep kMoves[] = {
    {"ZoomOut", 2.0f, {0, 16, -40}, {18, 0, 0}},
    {"ZoomIn", 2.0f, {0, 6, -14}, {10, 0, 0}},
    {"UnderPass", 2.0f, {0, 3, -16}, {2, 0, 0}},
    {"UnderPass_Level_4", 2.5f, {0, 2.5f, -12}, {0, 0, 0}},
};

// Height over the ground at which the camera clears the roof of every car.
constexpr float kOverTheRoof = 9;

AnimationClip opening(const Sweep& s, Vec3 rest, Vec3 restTilt) {
    AnimationClip clip;
    clip.name = s.clip;
    // A sweep from low down in front first climbs over the car's height while still well
    // ahead of or beside it, then comes round: it never passes through the body.
    const Vec3 over{s.from.x, std::max(s.from.y, kOverTheRoof), s.from.z * 0.45f};
    clip.position("", {{0, s.from},
                       {s.seconds * 0.3f, over},
                       {s.seconds * 0.6f, lerp(over, rest, 0.8f)},
                       {s.seconds, rest}});
    clip.rotation("", {{0, s.fromTilt}, {s.seconds, restTilt}});
    return clip;
}

AnimationClip move(const Sweep& s, Vec3 rest, Vec3 restTilt) {
    AnimationClip clip;
    clip.name = s.clip;
    clip.position("", {{0, rest}, {s.seconds * 0.5f, s.from}, {s.seconds, rest}});
    clip.rotation("", {{0, restTilt}, {s.seconds * 0.5f, s.fromTilt}, {s.seconds, restTilt}});
    return clip;
}

void addClips(GameObject& cam) {
    const Vec3 rest = cam.transform().localPosition();
    const Vec3 restTilt = cam.transform().localEulerAngles();
    // Its own player, apart from the rig's lap moves: the two never cut each other short.
    auto& anim = cam.add<Animation>();
    anim.playAutomatically = false;
    for (const Sweep& s : kOpenings) anim.addClip(opening(s, rest, restTilt));
    for (const Sweep& s : kMoves) anim.addClip(move(s, rest, restTilt));
}

GameObject& voiceLine(Scene& s, GameObject& cam, const char* name, const char* clip) {
    GameObject& obj = s.create(name, &cam);
    obj.add<AudioSource>().clip = clip;  // sounds each time the schedule switches it on
    obj.setActive(false);
    return obj;
}

}  // namespace

void buildStartUp(Scene& s, const PlayerCarObjects& car) {
    GameObject* cam = car.rig ? car.rig->find("Main Camera") : nullptr;
    if (!cam) return;
    addClips(*cam);
    // The rig already carries the camera along the car; the follow waits for a target.
    cam->add<SmoothFollow>();
    auto& show = cam->add<StartUpAnimationPlayer>();
    show.Parent = car.follower->get<PathMover>();
    show.GetReadyAudio = &voiceLine(s, *cam, "GetReadyAudio", "voice_get_ready");
    show.LetsStartAudio = &voiceLine(s, *cam, "LetsStartAudio", "voice_lets_start");
}

}  // namespace qv
