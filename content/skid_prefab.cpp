/*
 * Adds skid marks and squeals to a car that buildPlayerCar has already made. Marks for the bends
 * get their ranges from the level's speed turns, and the straight marks already on the lane body
 * gain a manager with two sounds. All squeals live under "Audio/AllSkidSounds"; without that
 * object, the lane or the follower, nothing is added.
 */
#include "content/skid_prefab.hpp"

#include <algorithm>

#include "engine/audio.hpp"
#include "engine/path_mover.hpp"
#include "engine/render.hpp"
#include "game/fx/SkidMarksTester.hpp"
#include "game/fx/SkidTimeManager.hpp"
#include "game/fx/StraightSkidManager.hpp"

namespace qv {

namespace {

constexpr float kRearAxle = -5.6f;
// Half the distance between the rear wheels: a side of -1 or 1 puts the marks at x = -3.7 and 3.7.
constexpr float kRearTrack = 3.7f;

// A squeal that sounds whenever its object is switched on.
GameObject& squeal(GameObject& obj) {
    // An object without an audio source is still switched off, but stays silent when shown.
    if (AudioSource* src = obj.get<AudioSource>()) src->playOnAwake = true;
    obj.setActive(false);
    return obj;
}

GameObject& newSqueal(Scene& s, GameObject& parent, const char* name, const char* clip) {
    GameObject& obj = s.create(name, &parent);
    obj.add<AudioSource>().clip = clip;
    return squeal(obj);
}

TrailRenderer& rearMark(Scene& s, GameObject& marks, const char* name, float side) {
    GameObject& wheel = s.create(name, &marks);
    wheel.transform().setLocalPosition({side * kRearTrack, 0.05f, kRearAxle});
    auto& trail = wheel.add<TrailRenderer>();
    trail.width = 1.6f;
    return trail;
}

void buildTurningMarks(Scene& s, const LevelData& level, const PlayerCarObjects& car,
                       GameObject& sounds) {
    // Parented to the lane body, so the marks follow its lane changes.
    GameObject& marks = s.create("TurningSkidMarks", car.lane);
    auto& grow = marks.add<SkidTimeManager>();
    grow.Trail1 = &rearMark(s, marks, "RearLeftMark", -1);
    grow.Trail2 = &rearMark(s, marks, "RearRightMark", 1);

    auto& tester = car.lane->add<SkidMarksTester>();
    tester.TurningSkidMarks = &marks;
    tester.PlayerPathMover = car.follower->get<PathMover>();
    // Either squeal may be missing from the scene; its reference then stays unset.
    if (GameObject* one = sounds.find("Skid1")) tester.TurningSkidMarksSound = &squeal(*one);
    if (GameObject* two = sounds.find("Skid2")) tester.TurningSkidMarksSound2 = &squeal(*two);
    // The bends are where the car slows for a turn.
    const size_t bends = std::min<size_t>(level.speedTurns.size(), SkidMarksTester::kRanges);
    // Turns beyond kRanges get no skid marks, though buildFollower still passes them on for
    // slowing down.
    for (size_t i = 0; i < bends; ++i)
        tester.setRange(static_cast<int>(i), level.speedTurns[i].from, level.speedTurns[i].to);
}

void buildStraightSqueal(Scene& s, const PlayerCarObjects& car, GameObject& sounds) {
    GameObject* marks = car.lane->find("StraightSkidMarks");
    if (!marks) return;
    auto& manager = marks->add<StraightSkidManager>();
    // Beside the marks, not under them, so the squeal can outlast them by its short tail.
    manager.Sound1 = &newSqueal(s, sounds, "StraightSkid1", "skid_loop");
    manager.Sound2 = &newSqueal(s, sounds, "StraightSkid2", "skid_loop_2");
}

}  // namespace

void buildSkidMarks(Scene& s, const LevelData& level, const PlayerCarObjects& car) {
    // The root is tested before its child is looked up, so a scene without "Audio" ends in the
    // return below.
    GameObject* sounds = s.findRoot("Audio") ? s.findRoot("Audio")->find("AllSkidSounds") : nullptr;
    if (!sounds || !car.lane || !car.follower) return;
    buildTurningMarks(s, level, car, *sounds);
    buildStraightSqueal(s, car, *sounds);
}

}  // namespace qv
