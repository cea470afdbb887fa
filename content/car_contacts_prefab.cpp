/*
 * Equips an already built player car to react to what it touches. buildCarContacts puts the
 * collision and crash components on the lane body and hands them the cameras, sounds, smoke and
 * skid marks they work with; the helpers above it make those objects. It then looks up the level
 * manager and, if there is a play screen, adds the health and fuel bars, the cash text and the
 * revive screen. The components find each other only through the fields set here, so a field left
 * out stays at its default.
 */
#include "content/car_contacts_prefab.hpp"

#include <string>

#include "content/revive_screen_prefab.hpp"
#include "content/ui_kit.hpp"
#include "engine/render.hpp"
#include "game/car/AnimateCrashCam.hpp"
#include "game/car/CollisionDetector.hpp"
#include "game/car/CrashCar.hpp"
#include "game/car/LowHealthBeepManager.hpp"
#include "game/car/PlayerFuelManager.hpp"
#include "game/car/SwipeTest.hpp"
#include "game/core/Game_Manager.hpp"
#include "game/fx/SmoothFollow.hpp"

namespace qv {

namespace {

// Makes a child holding one clip and leaves it inactive, so building the scene starts no sound;
// the caller keeps the object's address in order to switch it on later.
GameObject& soundObject(Scene& s, GameObject& parent, const std::string& name,
                        const std::string& clip, bool loop = false) {
    GameObject& obj = s.create(name, &parent);
    auto& src = obj.add<AudioSource>();
    src.clip = clip;
    src.loop = loop;
    obj.setActive(false);
    return obj;
}

void addSounds(Scene& s, GameObject& car, CollisionDetector& cd) {
    GameObject& sounds = s.create("ContactSounds", &car);
    cd.CashPickupSound = &soundObject(s, sounds, "CashPickupSound", "pickup_cash");
    cd.FuelPickupSound = &soundObject(s, sounds, "FuelPickupSound", "pickup_fuel");
    cd.FuelPickupSound2 = &soundObject(s, sounds, "FuelPickupSound2", "pickup_fuel");
    cd.HealthPickupSound = &soundObject(s, sounds, "HealthPickupSound", "pickup_health");
    cd.HealthPickupSound2 = &soundObject(s, sounds, "HealthPickupSound2", "pickup_health");
    cd.GiftPickupSound = &soundObject(s, sounds, "GiftPickupSound", "pickup_gift");
    cd.BoostPickupSound = &soundObject(s, sounds, "BoostPickupSound", "pickup_boost");
    cd.MotionPickupSound = &soundObject(s, sounds, "MotionPickupSound", "pickup_slow");
    cd.RevivePickupSound = &soundObject(s, sounds, "RevivePickupSound", "pickup_revive");
    // Only the two low-health sounds loop; the pickup sounds above play through once.
    cd.LowHealthAudio = &soundObject(s, sounds, "LowHealthAudio", "low_health_warning", true);
    cd.LowHealthBeepAudio = &soundObject(s, sounds, "LowHealthBeepAudio", "low_health_beep", true);
    // The warning tone, like the beep, falls silent whenever play stops (pause, end screens).
    cd.LowHealthAudio->add<LowHealthBeepManager>().MyAudio = cd.LowHealthAudio->get<AudioSource>();
    cd.FirstHitSound = "hit";
    cd.CarSkidSound = "crash_skid";
    cd.CarSkidSound2 = "crash";
}

// Grey smoke behind the body, thicker the worse the damage.
void addSmoke(Scene& s, GameObject& lane, CollisionDetector& cd) {
    // Addresses of the five separate fields, so the loop below can fill them by index; its count
    // must match this list.
    Handle<GameObject>* trails[] = {&cd.SmokeTrail1, &cd.SmokeTrail2, &cd.SmokeTrail3,
                                    &cd.SmokeTrail4, &cd.SmokeTrail5};
    for (int i = 0; i < 5; ++i) {
        GameObject& smoke = s.create("SmokeTrail" + std::to_string(i + 1), &lane);
        smoke.transform().setLocalPosition({0, 4, -8});
        auto& trail = smoke.add<TrailRenderer>();
        // From the first trail to the fifth, width goes from 0.3 to 1.5, lifetime from 0.1 to 0.34
        // s and opacity from 0.12 to 0.44.
        trail.width = 0.3f + 0.3f * static_cast<float>(i);
        trail.time = 0.1f + 0.06f * static_cast<float>(i);
        trail.color = {0.85f, 0.85f, 0.85f, 0.12f + 0.08f * static_cast<float>(i)};
        smoke.setActive(false);
        *trails[i] = &smoke;
    }
}

// The crash camera watches the wreck from behind and pulls slowly back and up.
void addCrashPullBack(GameObject& cam, GameObject& body) {
    auto& follow = cam.add<SmoothFollow>();
    follow.target = &body;
    follow.distance = 24;
    follow.height = 12;
    follow.rotationDamping = 0.5f;  // the wreck spins; the view only drifts after it
    // Gets the follow component itself, so it acts on the same distance and height that were set
    // above.
    cam.add<AnimateCrashCam>().MySmoothFollow = &follow;
}

// A bar of the play screen: a dark back with a coloured fill that empties to the left.
Image& bar(Scene& s, GameObject& play, const std::string& name, float gap, Color fill) {
    // Back and fill share one place, and the back is made first so that the fill lies over it and
    // uncovers it while shrinking.
    const ui::Place at = ui::belowTopBand(0.3f, gap, {260, 24});
    ui::panel(s, play, name + "Back", at, {0, 0, 0, 0.45f});
    Image& img = ui::panel(s, play, name, at, fill);
    img.fillMethod = FillMethod::Horizontal;
    img.fillAmount = 1;
    return img;
}

}  // namespace

// Needs car.car, car.lane and car.rig to be set, since they are used unchecked. PlayerCarAI and
// SwipeTest should already be on the car, and "AllSkidSounds" and "GameManager" already in the
// scene, because each is looked up once, here.
void buildCarContacts(Scene& s, const PlayerCarObjects& car, const PlayerCarLinks& links) {
    GameObject& lane = *car.lane;
    auto& cd = lane.add<CollisionDetector>();
    auto& crash = lane.add<CrashCar>();
    cd.PCAI = car.car->get<PlayerCarAI>();
    cd.MainCamera = car.rig->find("Main Camera");
    cd.AllSkidSounds = s.findByName("AllSkidSounds");
    crash.CarParent = car.car;
    crash.Main_Camera = car.rig->find("Main Camera");
    crash.Crash_Camera = car.rig->find("Crash Camera");
    // The lane body is the camera's target, so the view follows the wreck itself. A rig without a
    // crash camera skips this step.
    if (GameObject* cam = crash.Crash_Camera.get()) addCrashPullBack(*cam, lane);
    crash.Swipe1 = car.car->get<SwipeTest>();
    GameObject& skids = s.create("CrashSkidMarks", &lane);
    skids.add<TrailRenderer>().width = 6;
    cd.CarSkidMarks = &skids;
    addSounds(s, *car.car, cd);
    addSmoke(s, lane, cd);

    GameObject* managerObj = s.findByName("GameManager");
    // Stays null when the scene has no manager object; the detector and the fuel tank both receive
    // this same pointer.
    Game_Manager* manager = managerObj ? managerObj->get<Game_Manager>() : nullptr;
    cd.GM = manager;
    // Without a play screen the car still has its contacts, sounds and smoke, but no bars, fuel
    // manager, cash text or revive screen.
    if (!links.playScreen) return;
    GameObject& play = *links.playScreen;
    cd.HealthBarImg = &bar(s, play, "HealthBar", 10, {0.2f, 0.85f, 0.3f, 1});
    // Gap 42 against the health bar's 10 leaves 8 between the two, as each is 24 high.
    Image& fuel = bar(s, play, "FuelBar", 42, {1, 0.7f, 0.1f, 1});
    // The fuel manager sits on the bar's own object, next to the Image that shows the level.
    auto& tank = fuel.object().add<PlayerFuelManager>();
    tank.FuelConsumtionSpeed = kLevelFuelBurn;
    tank.GM = manager;
    cd.PFM = &tank;
    cd.CashTExt = &ui::label(s, play, "CashText", "0", ui::belowTopBand(0.5f, 8, {200, 50}),
                             ui::kHeadingSize);
    // The revive screen goes on the canvas, beside the play screen rather than inside it. The path
    // text has to keep naming the lane object that holds `cd`.
    if (GameObject* canvas = play.parent()) buildReviveScreen(s, *canvas, cd, "PlayerCar/CarLane");
}

}  // namespace qv
