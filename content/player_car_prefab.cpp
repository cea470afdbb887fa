/*
 * Builds the player's car in two passes. buildPlayerCar sets two roots on the first waypoint: a
 * follower that owns the path mover, and a carrier that has the follower as its ObjectFollow
 * target. The lane body and the camera rig both hang under the carrier as siblings, so the lane
 * clips slide the body sideways while the camera stays centred. The PlayerCarObjects it returns
 * are plain pointers into the scene, and linkPlayerCar takes them later, when the lap counter and
 * screens exist, to fill in the references that were still open. The helpers find each other's
 * objects by name, so creation order and spelling both matter.
 */
#include "content/player_car_prefab.hpp"

#include <optional>
#include <string>

#include "content/car_bodies.hpp"
#include "content/car_contacts_prefab.hpp"
#include "content/ui_kit.hpp"
#include "engine/animation.hpp"
#include "engine/box_collider.hpp"
#include "engine/path_mover.hpp"
#include "engine/render.hpp"
#include "engine/rigidbody.hpp"
#include "game/car/CubeRotationManager.hpp"
#include "game/car/LaneChangeAnimSpeedManager.hpp"
#include "game/car/LaneChanger.hpp"
#include "game/car/ObjectFollow.hpp"
#include "game/car/PlayerCarAI.hpp"
#include "game/car/PlayerCarSoundManager.hpp"
#include "game/car/PlayerCarSpeedManager.hpp"
#include "game/car/PlayerCarWheelSpeedManager.hpp"
#include "game/car/Swipe.hpp"
#include "game/core/DeactivateMeAfter.hpp"
#include "game/race/LapCompleteAnimationPlayer.hpp"

namespace qv {

namespace {

constexpr float kLaneOffset = 14;      // the lane table: -14, 0, +14
constexpr float kBodyBehind = -20;     // the body rides this far behind its carrier
constexpr float kLaneClipSeconds = 1;  // at playback speed 1
constexpr float kLaneLean = 7;         // degrees the body turns into a lane change
constexpr float kHintSeconds = 1.5f;
const Vec3 kCameraPose{0, 9, -22};  // behind and above the body
const Vec3 kCameraTilt{12, 0, 0};

// Direction from waypoint i to the next one. The modulo closes the circuit: with 40 waypoints, i =
// 39 looks from w[39] to w[0]. i must be a valid index, and the two waypoints must differ, or
// there is no direction to normalize.
Quat headingAt(const Circuit& c, int i) {
    const auto& w = c.waypoints;
    const Vec3 ahead = w[(static_cast<size_t>(i) + 1) % w.size()] - w[static_cast<size_t>(i)];
    return Quat::lookRotation(ahead.normalized());
}

// Lanes are -1, 0 and 1 from left to right. From 0 to 1 the x keys are 0, 2.1, 11.9 and 14 and the
// lean is +7 degrees; from 1 to 0 they run 14, 11.9, 2.1 and 0 with a lean of -7.
AnimationClip laneClip(const char* name, int fromLane, int toLane) {
    const float from = kLaneOffset * static_cast<float>(fromLane);
    const float to = kLaneOffset * static_cast<float>(toLane);
    const float lean = kLaneLean * static_cast<float>(toLane - fromLane);
    const float t = kLaneClipSeconds;
    // The keys hold whole local positions, so each one repeats kBodyBehind. With z left at 0 the
    // body would jump 20 units forward onto its carrier once a clip played.
    AnimationClip clip;
    clip.name = name;
    // Eased: slow off the mark, quick through the middle, settling into the new lane.
    clip.position("", {{0, {from, 0, kBodyBehind}},
                       {t * 0.25f, {from + (to - from) * 0.15f, 0, kBodyBehind}},
                       {t * 0.75f, {from + (to - from) * 0.85f, 0, kBodyBehind}},
                       {t, {to, 0, kBodyBehind}}});
    // The lean peaks at 0.4 of the clip and is back at zero on the last key, so the body ends
    // every lane change pointing straight ahead.
    clip.rotation("", {{0, {0, 0, 0}}, {t * 0.4f, {0, lean, 0}}, {t, {0, 0, 0}}});
    return clip;
}

// The four clips join neighbouring lanes only, so crossing from right to left takes two of them,
// by way of the middle. They are registered under LaneChanger's own constants, and nothing plays
// until asked, as the car starts in the middle lane.
void addLaneClips(GameObject& lane) {
    auto& anim = lane.add<Animation>();
    anim.playAutomatically = false;
    anim.addClip(laneClip(LaneChanger::kRightFromMiddle, 0, 1));
    anim.addClip(laneClip(LaneChanger::kLeftFromMiddle, 0, -1));
    anim.addClip(laneClip(LaneChanger::kMiddleFromRight, 1, 0));
    anim.addClip(laneClip(LaneChanger::kMiddleFromLeft, -1, 0));
}

// Fills out.models with index 0 holding "Car1", one less than the number in the name. Just the
// first model starts active. It has to run before addWheels, which parents the wheels to these
// pointers.
void addModels(Scene& s, GameObject& lane, PlayerCarObjects& out) {
    static const Color kPaint[] = {{0.85f, 0.1f, 0.1f, 1},
                                   {0.1f, 0.35f, 0.9f, 1},
                                   {0.95f, 0.75f, 0.1f, 1},
                                   {0.1f, 0.7f, 0.3f, 1},
                                   {0.6f, 0.2f, 0.8f, 1}};
    for (int i = 0; i < 5; ++i) {
        GameObject& model = s.create("Car" + std::to_string(i + 1), &lane);
        auto& body = model.add<MeshRenderer>();
        body.mesh = MeshKind::Custom;
        body.meshName = "car" + std::to_string(i + 1);
        body.color = kPaint[i];
        model.setActive(i == 0);
        out.models[i] = &model;
    }
}

// Each body rolls on wheels of its own, where its model has them.
void addWheels(Scene& s, const PlayerCarObjects& out) {
    // Names go out by index, so the order of the wheel list in the car body decides which spot
    // becomes "WheelFL" and which "WheelRR".
    static const char* const kNames[] = {"WheelFL", "WheelRL", "WheelFR", "WheelRR"};
    for (int car = 1; car <= 5; ++car) {
        const std::vector<WheelSpot>& spots = carBody(car).wheels;
        // A body without wheel spots gets no wheels, and spots after the fourth are left out
        // because there are only four names.
        for (size_t i = 0; i < spots.size() && i < 4; ++i) {
            GameObject& wheel = s.create(kNames[i], out.models[car - 1]);
            wheel.transform().setLocalPosition(spots[i].centre);
            // The axle lies along x: the width scales x, and the radius scales y and z alike to
            // keep the wheel round.
            wheel.transform().setLocalScale({spots[i].width, spots[i].radius, spots[i].radius});
            auto& r = wheel.add<MeshRenderer>();
            r.mesh = MeshKind::Custom;
            r.meshName = "wheel";
            wheel.add<PlayerCarWheelSpeedManager>();
        }
    }
}

// Each clip gets an object of its own, because Swipe is handed the objects to switch and not the
// audio sources.
GameObject& sound(Scene& s, GameObject& parent, const std::string& name, const std::string& clip,
                  bool active) {
    GameObject& obj = s.create(name, &parent);
    obj.add<AudioSource>().clip = clip;
    obj.setActive(active);
    return obj;
}

// Hides itself after `seconds` each time it is shown.
GameObject& selfHiding(GameObject& obj, float seconds) {
    obj.add<DeactivateMeAfter>().DeactivationTime = seconds;
    obj.setActive(false);
    return obj;
}

// Everything that must shift with a lane change belongs on or under this object: the collider,
// models, wheels, skid marks and shield. LaneChanger and the clips it names sit on the same
// object, and the clips' empty path addresses it.
GameObject& buildLaneBody(Scene& s, GameObject& car, PlayerCarObjects& out) {
    GameObject& lane = s.create("CarLane", &car);
    lane.tag = "PlayerCar";
    // Equal to the first key of the clips that leave the middle lane, so the first lane change
    // starts without a jump.
    lane.transform().setLocalPosition({0, 0, kBodyBehind});
    lane.add<LaneChanger>();
    lane.add<LaneChangeAnimSpeedManager>();
    addLaneClips(lane);
    auto& box = lane.add<BoxCollider>();
    box.size = {8, 5, 17};
    // Half the box's height of 5, which puts its underside at y = 0, level with the body's origin.
    box.center = {0, 2.5f, 0};
    auto& body = lane.add<Rigidbody>();
    // Kinematic, since the carrier and the lane clips place the body; a simulated one would be
    // moved by forces and collisions as well.
    body.isKinematic = true;
    body.useGravity = false;
    body.mass = 10;
    addModels(s, lane, out);
    addWheels(s, out);
    GameObject& skids = s.create("StraightSkidMarks", &lane);
    skids.transform().setLocalPosition({0, 0.05f, -6});
    auto& trail = skids.add<TrailRenderer>();
    trail.width = 7;
    trail.time = 1.5f;
    // buildPlayerCar looks this object up under exactly this spelling, so both places have to
    // change together. Its hide time is Swipe's own boost length, which keeps the bubble and the
    // boost in step.
    GameObject& shield = s.create("BoostSheild", &lane);
    shield.transform().setLocalPosition({0, 3, 0});
    shield.transform().setLocalScale({11, 8, 20});
    auto& bubble = shield.add<MeshRenderer>();
    bubble.mesh = MeshKind::Sphere;
    bubble.color = {0.4f, 0.8f, 1, 0.35f};
    bubble.material = "glow";
    selfHiding(shield, Swipe::kBoostSeconds);
    return lane;
}

// Out to a pose and back. A pose in front of the car is reached over its roof (`via`, on the
// way there and back), so the camera never cuts through the body.
AnimationClip cameraMove(const std::string& name, float seconds, Vec3 midPose, Vec3 midTilt,
                         std::optional<Vec3> via = std::nullopt) {
    // Every move starts and ends on kCameraPose and kCameraTilt, so the race view is restored when
    // the clip is over. With `via` and 2.5 seconds, the roof point is passed at 0.75 s and 1.75 s
    // and the far pose is reached at 1.25 s.
    AnimationClip clip;
    clip.name = name;
    if (via)
        clip.position("Main Camera", {{0, kCameraPose},
                                      {seconds * 0.3f, *via},
                                      {seconds * 0.5f, midPose},
                                      {seconds * 0.7f, *via},
                                      {seconds, kCameraPose}});
    else
        clip.position("Main Camera",
                      {{0, kCameraPose}, {seconds * 0.5f, midPose}, {seconds, kCameraPose}});
    clip.rotation("Main Camera",
                  {{0, kCameraTilt}, {seconds * 0.5f, midTilt}, {seconds, kCameraTilt}});
    return clip;
}

// Right and left ranges are numbered separately, each from 0 in the level's order. An empty list
// leaves the slots of that side as they were.
void setTurns(CubeRotationManager& rig, const LevelData& level) {
    for (size_t i = 0; i < level.rightTurns.size(); ++i)
        rig.setRightTurn(static_cast<int>(i), level.rightTurns[i].from, level.rightTurns[i].to);
    for (size_t i = 0; i < level.leftTurns.size(); ++i)
        rig.setLeftTurn(static_cast<int>(i), level.leftTurns[i].from, level.leftTurns[i].to);
    rig.RotationValue = level.turnYaw;
}

// The rig stands at the body's middle-lane position, but beside the lane object and not under it.
// The camera clips address their target by the child name "Main Camera", so that name must match
// the object made below.
GameObject& buildCameraRig(Scene& s, GameObject& car, PlayerCarObjects& out) {
    GameObject& rig = s.create("CameraRig", &car);
    rig.transform().setLocalPosition({0, 0, kBodyBehind});
    auto& anim = rig.add<Animation>();
    anim.playAutomatically = false;
    anim.addClip(cameraMove("LapCamAnim1", 2.0f, {-16, 7, -12}, {10, 45, 0}));
    anim.addClip(cameraMove("LapCamAnim2", 2.0f, {0, 30, -18}, {50, 0, 0}));
    // The one pose ahead of the body, at z = 14, and so the one that needs a point over the roof.
    anim.addClip(cameraMove("LapCamAnim7HL", 2.5f, {6, 2, 14}, {-5, 200, 0}, Vec3{3, 9, 13}));
    anim.addClip(cameraMove("LapCamAnim9RotR", 2.5f, {18, 9, 4}, {12, -110, 0}));
    rig.add<LapCompleteAnimationPlayer>();
    rig.add<CubeRotationManager>();

    GameObject& main = s.create("Main Camera", &rig);
    main.tag = "MainCamera";
    main.transform().setLocalPosition(kCameraPose);
    main.transform().setLocalEulerAngles(kCameraTilt);
    // Camera depths run 0 for the race, 1 for the crash and 2 for the finish, so no two cameras
    // share one.
    main.add<Camera>().depth = 0;
    out.mainListener = &main.add<AudioListener>();

    GameObject& crash = s.create("Crash Camera", &rig);
    crash.transform().setLocalPosition({12, 14, -12});
    crash.transform().setLocalEulerAngles({35, -45, 0});
    crash.add<Camera>().depth = 1;
    out.crashListener = &crash.add<AudioListener>();
    // Starts off together with its listener, which leaves the main camera's listener as the active
    // one on the rig.
    crash.setActive(false);
    return rig;
}

// The finish camera and its three places, set out in the finish line's frame.
void buildFinishCamera(Scene& s, const LevelData& level, PlayerCarSpeedManager& speed) {
    // This holder takes the finish waypoint's position and heading, so the level gives camera
    // places relative to the line: z along the track and x across it. They stay valid if the
    // finish moves to another waypoint.
    GameObject& places = s.create("FinishCameraPlaces");
    places.transform().setPosition(
        level.circuit.waypoints[static_cast<size_t>(level.finishWaypoint)]);
    places.transform().setRotation(headingAt(level.circuit, level.finishWaypoint));
    Handle<GameObject>* refs[] = {&speed.ref1, &speed.ref2, &speed.ref3};
    // Three references can be filled. A level with fewer places leaves the rest unset, and further
    // places are ignored.
    for (size_t i = 0; i < level.finishCameras.size() && i < 3; ++i) {
        GameObject& ref = s.create("Place" + std::to_string(i + 1), &places);
        ref.transform().setLocalPosition(level.finishCameras[i].position);
        ref.transform().setLocalEulerAngles(level.finishCameras[i].angles);
        *refs[i] = &ref;
    }
    GameObject& cam = s.create("Finish Camera");
    cam.add<Camera>().depth = 2;
    cam.add<AudioListener>();  // the race camera and its listener are off while it watches
    cam.setActive(false);
    speed.FinalCam = &cam;
}

void buildFollower(Scene& s, const LevelData& level, GameObject& follower) {
    auto& mover = follower.add<PathMover>();
    mover.path = s.findPath("Waypoint Manager/Player");
    mover.lookAhead = 6;
    auto& speed = follower.add<PlayerCarSpeedManager>();
    speed.CarScript = &mover;
    speed.MaxSpeed = level.maxSpeed;
    // buildSkidMarks uses these same ranges as its bends, so editing a level's speedTurns moves
    // the turning skid marks too.
    for (size_t i = 0; i < level.speedTurns.size(); ++i)
        speed.setTurn(static_cast<int>(i), level.speedTurns[i].from, level.speedTurns[i].to);
    auto& engine = follower.add<AudioSource>();
    engine.clip = "engine_loop";
    engine.loop = true;
    follower.add<PlayerCarSoundManager>().CarSound = &engine;
    buildFinishCamera(s, level, speed);
}

// A notice object that stays on while its clip plays, also when a boost doubles scaled time.
GameObject& notice(Scene& s, GameObject& parent, const std::string& name, const char* clip) {
    GameObject& obj = sound(s, parent, name, clip, true);
    // The hide delay is twice the clip: 1.2 s of voice gives 2.4 s, which at doubled time passes
    // in 1.2 real seconds. A clip that is not found counts as one second long.
    const AudioClip* known = audio(parent.runtime()).clip(clip);
    return selfHiding(obj, 2 * (known ? known->length : 1.0f));
}

void buildCarSounds(Scene& s, GameObject& car, Swipe& input) {
    GameObject& sounds = s.create("CarSounds", &car);
    input.BoostActivatedSound = &sound(s, sounds, "BoostActivatedSound", "boost_start", false);
    input.SlowActivatedSound = &sound(s, sounds, "SlowActivatedSound", "slow_start", false);
    input.NoMoreBoostAudio = &notice(s, sounds, "NoMoreBoostAudio", "voice_no_boost");
    input.NoMoreSlowAudio = &notice(s, sounds, "NoMoreSlowAudio", "voice_no_slow");
}

}  // namespace

PlayerCarObjects buildPlayerCar(Scene& s, const LevelData& level) {
    PlayerCarObjects out;
    // The circuit must have at least one waypoint, as front() is undefined on an empty list.
    // Follower and carrier both start from this pose, so the carrier has no gap to close on the
    // first frame.
    const Vec3 start = level.circuit.waypoints.front();
    const Quat heading = headingAt(level.circuit, 0);

    GameObject& follower = s.create("ParentFollower");
    follower.transform().setPosition(start);
    follower.transform().setRotation(heading);
    buildFollower(s, level, follower);

    GameObject& car = s.create("PlayerCar");
    car.transform().setPosition(start);
    car.transform().setRotation(heading);
    car.add<ObjectFollow>().target = &follower;
    auto& input = car.add<Swipe>();
    input.swape_distt = level.swipeThreshold;
    auto& ai = car.add<PlayerCarAI>();
    ai.SWIPE_SCRIPT = 2;
    ai.Swiper2 = &input;
    // The two components refer to each other: the AI reads the input through Swiper2, and the
    // input holds the AI as lineStatus.
    input.lineStatus = &ai;

    // The lane body has to be complete before the lookups below, which fetch its LaneChanger, skid
    // marks and shield.
    GameObject& lane = buildLaneBody(s, car, out);
    ai.Lane_Changer = lane.get<LaneChanger>();
    ai.straightSkidMarks = lane.find("StraightSkidMarks");
    input.BoostSheild = lane.find("BoostSheild");
    buildCarSounds(s, car, input);

    GameObject& rig = buildCameraRig(s, car, out);
    auto& cube = *rig.get<CubeRotationManager>();
    cube.PlayerPathMover = follower.get<PathMover>();
    cube.PCAI = &ai;
    setTurns(cube, level);
    // Set here and not in buildFollower, because the camera does not exist until the rig is built.
    follower.get<PlayerCarSpeedManager>()->MainCam = rig.find("Main Camera");

    out.follower = &follower;
    out.car = &car;
    out.lane = &lane;
    out.rig = &rig;
    return out;
}

// Expects the objects of a finished buildPlayerCar call and uses their components without checking
// them. Links may be null: a missing overlay is skipped and its reference becomes null.
void linkPlayerCar(Scene& s, const PlayerCarObjects& car, const PlayerCarLinks& links) {
    Swipe& input = *car.car->get<Swipe>();
    input.LCM = links.laps;
    car.follower->get<PlayerCarSpeedManager>()->LCM = links.laps;
    car.follower->get<PlayerCarSpeedManager>()->CarSpeedText = links.speedText;
    car.lane->get<LaneChangeAnimSpeedManager>()->LCM = links.laps;
    // The effect overlays go when their effect does.
    if (links.boostEffect) selfHiding(*links.boostEffect, Swipe::kBoostSeconds);
    if (links.slowEffect) selfHiding(*links.slowEffect, Swipe::kSlowSeconds);
    input.BoostEffectUI = links.boostEffect;
    input.SlowEffectUI = links.slowEffect;
    // Contacts are built before the play screen check, so a level without that screen still gets
    // them, only without buttons and hints.
    buildCarContacts(s, car, links);
    if (!links.playScreen) return;
    GameObject& play = *links.playScreen;
    // Buttons reach their handler through text, an object name and "Component.method". Renaming
    // the carrier or the Swipe methods means changing these strings too.
    ui::button(s, play, "BoostButton", "BOOST", {{0.93f, 0.5f}, {0, 0}, {130, 90}}, "PlayerCar",
               "Swipe.boostUp");
    ui::button(s, play, "SlowButton", "SLOW", {{0.07f, 0.5f}, {0, 0}, {130, 90}}, "PlayerCar",
               "Swipe.slowMotion");
    input.BoostNumber =
        &ui::label(s, play, "BoostNumber", "0", {{0.93f, 0.62f}, {0, 0}, {100, 40}}, 30);
    input.BoostHand = &selfHiding(
        ui::label(s, play, "BoostHand", "NO BOOST LEFT", {{0.5f, 0.5f}, {0, 150}, {420, 44}},
                  ui::kBodySize, {1, 0.85f, 0.2f, 1})
            .object(),
        kHintSeconds);
    // Placed 46 units below the boost hint. Both captions are 44 high, so they can show together
    // without overlapping.
    input.SlowHand = &selfHiding(
        ui::label(s, play, "SlowHand", "NO SLOW MOTION LEFT", {{0.5f, 0.5f}, {0, 104}, {420, 44}},
                  ui::kBodySize, {0.6f, 0.85f, 1, 1})
            .object(),
        kHintSeconds);
}

}  // namespace qv
