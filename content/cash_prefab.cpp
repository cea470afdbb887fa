/*
 * Builds the four pickup templates of a level and the one placer that lays them along the track.
 * The templates are made first, under a holder far below the road; the placer for the level's lap
 * count is then added to its own object and given the path, the lap counter and the templates by
 * child name. Tags and child names are therefore the links between the parts.
 */
#include "content/cash_prefab.hpp"

#include <string>

#include "engine/box_collider.hpp"
#include "engine/render.hpp"
#include "game/car/translatee.hpp"
#include "game/items/CashPickUpManager.hpp"
#include "game/items/CashPickUpManager0.hpp"
#include "game/items/CashPickUpManagerL3.hpp"

namespace qv {

namespace {

constexpr float kParkedDepth = -520;

GameObject& pickup(Scene& s, GameObject& holder, const std::string& name, const char* tag,
                   MeshKind mesh, Vec3 size, Color color, Vec3 spin) {
    // The root carries the tag, the trigger and the mover, while the child carries the look.
    // Scaling or spinning the body thus leaves the trigger's size and direction alone.
    GameObject& root = s.create(name, &holder);
    root.tag = tag;
    auto& trigger = root.add<BoxCollider>();
    trigger.isTrigger = true;
    // A coin of 4 by 4 gets a trigger 7 wide, 6 high and 7 deep; with its centre at height 3 it
    // reaches from the ground up to 6.
    trigger.size = {size.x + 3, 6, size.z + 3};  // a little wider than it looks: a fair catch
    trigger.center = {0, 3, 0};
    GameObject& body = s.create("Body", &root);
    // Keeps the unturned shape's underside 1.5 above the ground: a box of 3.5 has its centre at
    // 3.25.
    body.transform().setLocalPosition({0, size.y / 2 + 1.5f, 0});
    body.transform().setLocalScale(size);
    auto& paint = body.add<MeshRenderer>();
    paint.mesh = mesh;
    paint.color = color;
    paint.material = "glow";
    // The few power-ups turn on the spot; the many coins stand still, which keeps a lap of
    // them cheap. The root's own mover lifts a taken coin away.
    if (spin != Vec3{}) {
        auto& turn = body.add<translatee>();
        turn.RotationSpeedX = spin.x;
        turn.RotationSpeedY = spin.y;
        turn.RotationSpeedZ = spin.z;
    }
    root.add<translatee>();
    return root;
}

// A template because the three placer types are separate classes whose fields merely share these
// names.
template <class Placer>
void wire(Placer& placer, Scene& s, GameObject& holder) {
    placer.PathParent = s.findPath("Waypoint Manager/Player");
    // Without a finish line LCM keeps its default, so the lap counter has to be built before this
    // runs.
    if (GameObject* line = s.findRoot("FinishLine")) placer.LCM = line->get<LapCountManager>();
    // These names must match the ones buildCashTemplates gives its children.
    placer.CashPack = holder.child("Cash");
    placer.BoostPack = holder.child("Boost");
    placer.SlowMotionPack = holder.child("SlowMotion");
    placer.RevivePack = holder.child("Revive");
}

}  // namespace

GameObject& buildCashTemplates(Scene& scene) {
    GameObject& holder = scene.create("CashTemplates");
    holder.transform().setLocalPosition({0, kParkedDepth, 0});
    pickup(scene, holder, "Cash", "CashPickUp", MeshKind::Cylinder, {4, 0.8f, 4},
           {1, 0.82f, 0.15f, 1}, {});
    pickup(scene, holder, "Boost", "BoostPickUp", MeshKind::Box, {3.5f, 3.5f, 3.5f},
           {1, 0.35f, 0.05f, 1}, {0, 3, 0});
    pickup(scene, holder, "SlowMotion", "MotionPickUp", MeshKind::Box, {3.5f, 3.5f, 3.5f},
           {0.25f, 0.55f, 1, 1}, {0, 3, 0});
    pickup(scene, holder, "Revive", "RevivePickUp", MeshKind::Sphere, {4, 4, 4},
           {0.9f, 0.3f, 0.9f, 1}, {0, 3, 0});
    // A coin stands on edge across the road, so it shows its face to the oncoming car.
    if (GameObject* coin = holder.find("Cash/Body"))
        coin->transform().setLocalRotation(Quat::euler({0, 90, 0}) * Quat::euler({90, 0, 0}));
    return holder;
}

// Tested from the highest threshold down, so 8 laps give CashPickUpManagerL3, 6 give
// CashPickUpManager and 4 give CashPickUpManager0.
const char* cashPlacerFor(int laps) {
    if (laps >= 7) return CashPickUpManagerL3::kTypeName.data();
    if (laps >= 5) return CashPickUpManager::kTypeName.data();
    return CashPickUpManager0::kTypeName.data();
}

void buildCashPickups(Scene& scene, const LevelData& level) {
    GameObject& holder = buildCashTemplates(scene);
    GameObject& obj = scene.create("CashPickUps");
    // Compares by text, not by address. The length is found by scanning for the terminating zero,
    // so each kTypeName must view a zero-terminated string.
    const std::string_view kind = cashPlacerFor(level.laps);
    if (kind == CashPickUpManagerL3::kTypeName)
        wire(obj.add<CashPickUpManagerL3>(), scene, holder);
    else if (kind == CashPickUpManager::kTypeName)
        wire(obj.add<CashPickUpManager>(), scene, holder);
    else
        wire(obj.add<CashPickUpManager0>(), scene, holder);
}

}  // namespace qv
