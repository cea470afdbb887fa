#include "content/truck_prefab.hpp"

#include <string>

#include "content/ui_kit.hpp"
#include "engine/animation.hpp"
#include "engine/audio.hpp"
#include "engine/render.hpp"
#include "game/car/CollisionDetector.hpp"
#include "game/car/Transporter.hpp"
#include "game/opponents/AIRecord.hpp"

namespace qv {

namespace {

constexpr float kLane = 14;
constexpr float kClipSeconds = 1.8f;  // done before the scheduled change that follows it

// The car rears up, spins once on the spot and lands as the other vehicle; the lane stays
// locked from the first key on (only the change back to the car releases it).
AnimationClip transformClip(const char* name, int lane, float behind) {
    const float x = kLane * static_cast<float>(lane);
    const float t = kClipSeconds;
    AnimationClip clip;
    clip.name = name;
    clip.position("", {{0, {x, 0, behind}}, {t * 0.5f, {x, 5, behind}}, {t, {x, 0, behind}}});
    clip.rotation(
        "", {{0, {0, 0, 0}}, {t / 3, {0, 120, 0}}, {2 * t / 3, {0, 240, 0}}, {t, {0, 360, 0}}});
    clip.field("..:PlayerCarAI.lockTheLine", {{0, 1}, {t, 1}});
    return clip;
}

void truckUI(Scene& s, GameObject& ui, Transporter& t) {
    ui::panel(s, ui, "TruckBarBack", {{0.5f, 0.12f}, {0, 0}, {150, 18}}, {0, 0, 0, 0.45f});
    Image& fill =
        ui::panel(s, ui, "TruckBar", {{0.5f, 0.12f}, {0, 0}, {150, 18}}, {0.3f, 0.85f, 1, 1});
    fill.fillMethod = FillMethod::Horizontal;
    fill.fillAmount = 0;
    t.FillBar = &fill.object();
    Button& button = ui::button(s, ui, "TruckButton", "TRUCK", {{0.5f, 0.55f}, {0, 0}, {150, 90}},
                                "PlayerCar/CarLane", "Transporter.Transformer");
    button.object().setActive(false);
    t.Button = &button.object();
    Text& hint = ui::label(s, ui, "TruckHelp", "TAP FOR THE TRUCK!",
                           {{0.5f, 1.15f}, {260, 0}, {380, 50}}, 30, {1, 0.85f, 0.2f, 1});
    hint.object().setActive(false);
    t.help = &hint.object();
}

// A mine's blast: a burst copied where the mine lay (a few stay behind, spent), and one on
// the car itself that shows when a mine wrecks it.
void mineBlasts(Scene& s, GameObject& lane, CollisionDetector& cd) {
    GameObject& parked = s.create("MineBlast");
    parked.transform().setLocalPosition({0, -540, 0});
    auto& blast = parked.add<ParticleBurst>();
    blast.count = 40;
    blast.lifetime = 1.2f;
    blast.speed = 18;
    blast.size = 0.9f;
    blast.color = {1, 0.55f, 0.1f, 1};
    cd.ExplosionEffect = &parked;
    GameObject& onCar = s.create("CarBlast", &lane);
    onCar.transform().setLocalPosition({0, 3, 0});
    auto& fire = onCar.add<ParticleBurst>();
    fire.count = 60;
    fire.lifetime = 1.5f;
    fire.speed = 14;
    fire.size = 1.1f;
    fire.color = {1, 0.35f, 0.05f, 1};
    onCar.setActive(false);
    cd.ExplosionEffect2 = &onCar;
}

}  // namespace

void buildTruck(Scene& s) {
    GameObject* lane = s.findPath("PlayerCar/CarLane");
    if (!lane) return;
    GameObject& truck = s.create("Truck", lane);
    // Longer than the car, so it reaches forward from the car's tail: the race camera stays
    // behind it and sees it whole.
    truck.transform().setLocalPosition({0, 0, 12});
    truck.transform().setLocalScale({0.75f, 0.75f, 0.7f});
    auto& look = truck.add<MeshRenderer>();
    look.mesh = MeshKind::Custom;
    look.meshName = "truck";
    look.color = {0.95f, 0.6f, 0.15f, 1};
    truck.setActive(false);

    if (auto* anim = lane->get<Animation>()) {
        const float behind = lane->transform().localPosition().z;
        anim->addClip(transformClip("Transformer_Mid", 0, behind));
        anim->addClip(transformClip("Transformer_Right", 1, behind));
        anim->addClip(transformClip("Transformer_Left", -1, behind));
    }

    auto& t = lane->add<Transporter>();
    Handle<GameObject>* models[] = {&t.Car1, &t.Car2, &t.Car3, &t.Car4, &t.Car5};
    for (int i = 0; i < 5; ++i) *models[i] = lane->child("Car" + std::to_string(i + 1));
    t.TranformerVeh = &truck;
    if (GameObject* follower = s.findRoot("ParentFollower"))
        t.CarSound = follower->get<AudioSource>();
    t.carsoundClip = "engine_loop";
    t.trucksoundClip = "truck_engine_loop";
    if (GameObject* opponents = s.findRoot("Opponents")) t.AI = opponents->get<AIRecord>();
    if (auto* contacts = lane->get<CollisionDetector>()) {
        contacts->Truck = &truck;
        mineBlasts(s, *lane, *contacts);
    }
    if (GameObject* ui = s.findPath("Canvas/PlayScreen/TruckUI")) truckUI(s, *ui, t);
}

}  // namespace qv
