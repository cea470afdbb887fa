#pragma once
// The player car of a level scene: the path mover "ParentFollower" with the speed and engine
// sound, the carrier "PlayerCar" with the lane controller and swipe input, the lane body
// "PlayerCar/CarLane" with its clips, models, wheels and skid marks, the level camera rig and
// the finish camera.
#include "content/level_data.hpp"
#include "engine/audio.hpp"
#include "engine/scene.hpp"
#include "engine/ui.hpp"
#include "game/race/LapCountManager.hpp"

namespace qv {

struct PlayerCarObjects {
    GameObject* follower = nullptr;  // "ParentFollower", the path mover
    GameObject* car = nullptr;       // "PlayerCar", the carrier
    GameObject* lane = nullptr;      // "PlayerCar/CarLane", the lane body
    GameObject* models[5] = {};      // Car1 ... Car5
    GameObject* rig = nullptr;       // "PlayerCar/CameraRig"
    AudioListener* mainListener = nullptr;
    AudioListener* crashListener = nullptr;
};

// What the car reads from the rest of the level, built after it.
struct PlayerCarLinks {
    LapCountManager* laps = nullptr;
    GameObject* playScreen = nullptr;
    Text* speedText = nullptr;
    GameObject* boostEffect = nullptr;
    GameObject* slowEffect = nullptr;
};

// Needs the waypoint path "Waypoint Manager/Player" in the scene.
PlayerCarObjects buildPlayerCar(Scene& scene, const LevelData& level);
void linkPlayerCar(Scene& scene, const PlayerCarObjects& car, const PlayerCarLinks& links);

}  // namespace qv
