#pragma once
// A level scene with the player car, and the touches a finger makes on it.
#include "engine/animation.hpp"
#include "engine/path_mover.hpp"
#include "game/car/CubeRotationManager.hpp"
#include "game/car/LaneChanger.hpp"
#include "game/car/PlayerCarAI.hpp"
#include "game/car/PlayerCarSoundManager.hpp"
#include "game/car/PlayerCarSpeedManager.hpp"
#include "game/car/Swipe.hpp"
#include "level_fixture.hpp"

namespace qv::test {

struct CarRun : LevelRun {
    // No tutorial and the sound on, unless the keys say otherwise. The opening show's input
    // lock is lifted at once unless the test is about that show.
    explicit CarRun(const std::string& scene = "level2",
                    std::vector<std::pair<std::string, int>> keys = {}, bool withOpening = false)
        : LevelRun(scene, withDefaults(std::move(keys))) {
        if (!withOpening) rt.store.setInt("Playing_Start_Up_Animation", 0);
    }

    static std::vector<std::pair<std::string, int>> withDefaults(
        std::vector<std::pair<std::string, int>> keys) {
        keys.insert(keys.begin(), {{"SHOW_TUTORAIL", 1}, {"SOUND", 1}});
        return keys;
    }

    GameObject& car() { return *rt.find("PlayerCar"); }
    GameObject& lane() { return *rt.find("PlayerCar/CarLane"); }
    PlayerCarAI& ai() { return *car().get<PlayerCarAI>(); }
    Swipe& swipe() { return *car().get<Swipe>(); }
    LaneChanger& changer() { return *lane().get<LaneChanger>(); }
    Animation& laneClips() { return *lane().get<Animation>(); }
    PathMover& mover() { return *rt.find("ParentFollower")->get<PathMover>(); }
    PlayerCarSpeedManager& speed() {
        return *rt.find("ParentFollower")->get<PlayerCarSpeedManager>();
    }
    PlayerCarSoundManager& sound() {
        return *rt.find("ParentFollower")->get<PlayerCarSoundManager>();
    }
    CubeRotationManager& rig() {
        return *rt.find("PlayerCar/CameraRig")->get<CubeRotationManager>();
    }

    Vec2 centre() const {
        return {static_cast<float>(rt.screen.width) / 2, static_cast<float>(rt.screen.height) / 2};
    }
    // A finger from the screen centre: down, one move by `by`, then up; a frame for each.
    void flick(Vec2 by) {
        rt.input.touchDown(0, centre());
        frames(1);
        rt.input.touchMove(0, centre() + by);
        frames(1);
        rt.input.touchUp(0, centre() + by);
        frames(1);
    }
    void swipeUp() { flick({0, 300}); }
    void swipeDown() { flick({0, -300}); }
    void swipeRight() { flick({300, 0}); }
    void swipeLeft() { flick({-300, 0}); }
    // Frames until the next lane request is taken (the re-arm is 0.1 scaled seconds).
    void settle() { frames(12); }

    void setKey(const std::string& k, int v) { rt.store.setInt(k, v); }
    int soundsStarted(const std::string& clip) {
        int n = 0;
        for (const auto& s : audio(rt).started()) n += s.clip == clip;
        return n;
    }
};

}  // namespace qv::test
