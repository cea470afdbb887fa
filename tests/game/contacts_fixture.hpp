#pragma once
// A level with the player car, and stand-in objects for what the car can run into: a tagged
// box placed on the lane body, so the physics reports a real contact or trigger entry.
#include "car_fixture.hpp"
#include "engine/physics.hpp"
#include "game/car/CollisionDetector.hpp"
#include "game/car/CrashCar.hpp"
#include "game/car/PlayerFuelManager.hpp"

namespace qv::test {

struct ContactsRun : CarRun {
    explicit ContactsRun(std::vector<std::pair<std::string, int>> keys = {})
        : CarRun("level2", std::move(keys)) {}

    CollisionDetector& cd() { return *lane().get<CollisionDetector>(); }
    CrashCar& crash() { return *lane().get<CrashCar>(); }
    Image& healthBar() { return *cd().HealthBarImg.get(); }
    PlayerFuelManager& tank() { return *cd().PFM.get(); }
    Image& fuelBar() { return *tank().object().get<Image>(); }

    // A box with `tag` right where the car body is, then the frames for the physics to see it.
    GameObject& standIn(const std::string& tag, bool trigger) {
        GameObject& obj = rt.createObject("StandIn_" + tag);
        obj.tag = tag;
        obj.transform().setPosition(lane().transform().position());
        auto& box = obj.add<BoxCollider>();
        box.size = {6, 6, 6};
        box.center = {0, 2.5f, 0};
        box.isTrigger = trigger;
        return obj;
    }
    Handle<GameObject> hit(const std::string& tag, bool trigger = true) {
        Handle<GameObject> h = &standIn(tag, trigger);
        frames(3);
        if (GameObject* o = h.get(); o && !o->destroyPending()) rt.destroy(*o);
        frames(1);
        return h;
    }
    void opponentHit() { hit("Opponent", false); }
    void seconds(float s) { frames(static_cast<int>(s / kDt + 0.5)); }
};

}  // namespace qv::test
