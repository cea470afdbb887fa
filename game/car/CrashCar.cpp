/*
 * Runs the wreck from onFrame in two stages driven by flags. Crash_Car requests the crash and is
 * consumed by startCrash, which frees the body and sets IncreaseMass; spin then runs each frame
 * until the mass passes its limit. The turn per frame comes from CRASH_ROT_PAT, picked on the
 * first frame. Survival scenes leave startCrash early and never reach the physics stage. REVIVEE
 * returns flags, cameras and body to their driving state.
 */
#include "game/car/CrashCar.hpp"

#include <array>

#include "engine/rigidbody.hpp"
#include "game/car/ObjectFollow.hpp"

namespace qv {

void CrashCar::describe(SchemaBuilder<CrashCar>& b) {
    b.field("CarParent", &CrashCar::CarParent)
        .field("Crash_Car", &CrashCar::Crash_Car)
        .field("Swipe1", &CrashCar::Swipe1)
        .field("Crash_Camera", &CrashCar::Crash_Camera)
        .field("Main_Camera", &CrashCar::Main_Camera)
        .field("IncreaseMass", &CrashCar::IncreaseMass)
        .field("once", &CrashCar::once)
        .op("REVIVEE", &CrashCar::REVIVEE);
}

// Each crash spins the other way from the last, so two wrecks in a row look different.
void CrashCar::onFirstFrame() {
    SettingsStore& store = runtime().store;
    const int last = store.getInt("CRASH_ROT_PAT", 0);
    if (last == 0) {
        store.setInt("CRASH_ROT_PAT", 1);
        return;
    }
    // A stored value outside 1 to 4 is left as it is. Within that range exactly three others
    // remain, which is what the array holds.
    if (last < 1 || last > 4) return;
    std::array<int, 3> others{};
    size_t n = 0;
    for (int v = 1; v <= 4; ++v)
        if (v != last) others[n++] = v;
    const int k = runtime().random.range(1, 4);  // 1 to 3
    // If the last pattern was 2, the others are 1, 3 and 4, and k = 3 picks 4.
    store.setInt("CRASH_ROT_PAT", others[static_cast<size_t>(k - 1)]);
}

void CrashCar::onFrame() {
    // The crash is started before the spin test, so the first turn happens in the same frame.
    if (Crash_Car) startCrash();
    if (IncreaseMass) spin();
}

bool CrashCar::survivalScene(std::string_view name) {
    for (std::string_view s : {"level6Survival", "level7Survival", "level8Survival",
                               "level9Survival", "level10Survival"})
        if (name == s) return true;
    return false;
}

void CrashCar::setFollow(bool on) {
    if (GameObject* parent = CarParent.get())
        if (auto* follow = parent->get<ObjectFollow>()) follow->setEnabled(on);
}

void CrashCar::startCrash() {
    Runtime& rt = runtime();
    rt.store.setInt("CAR_CRASHED", 1);
    // Consumes the request, so these steps run once for each time the flag is raised.
    Crash_Car = false;
    if (GameObject* cam = Main_Camera.get()) cam->setActive(false);
    if (GameObject* cam = Crash_Camera.get()) cam->setActive(true);
    if (survivalScene(rt.sceneName())) {
        // Survival wrecks stay put, and a slow motion in force eases back towards normal.
        setFollow(false);
        const float scale = rt.time.timeScale();
        rt.time.setTimeScale(lerp(scale, 1.0f, rt.time.deltaTime() * 0.25f));
        return;
    }
    Rigidbody* body = object().get<Rigidbody>();
    if (body) {
        body->useGravity = true;
        body->mass = kCrashMass;
        body->freezeToPlane();
    }
    // The body is released only on the first crash; `once` holds until REVIVEE clears it.
    if (!once) {
        once = true;
        if (body) body->isKinematic = false;
        setFollow(false);
    }
    IncreaseMass = true;
}

float CrashCar::spinOf(int pattern) {
    switch (pattern) {
        case 1:
            return 0.5f;
        case 2:
            return 1;
        case 3:
            return -1;
        case 4:
            return -0.5f;
        default:
            return 0;
    }
}

// The wreck turns a little each frame while its mass climbs: 181 frames from mass 10.
void CrashCar::spin() {
    Rigidbody* body = object().get<Rigidbody>();
    if (!body) return;
    body->freezeToPlane();
    // From mass 10, 180 steps of 0.5 reach exactly 100, which is not above the limit, so one more
    // step follows. Pattern 1 therefore turns the wreck 181 times 0.5, or 90.5 degrees in all.
    if (body->mass > kMassLimit) {
        IncreaseMass = false;
        return;
    }
    body->mass += kMassStep;
    const float degrees = spinOf(runtime().store.getInt("CRASH_ROT_PAT", 0));
    if (degrees != 0) transform().rotate({0, degrees, 0});
}

void CrashCar::REVIVEE() {
    runtime().store.setInt("CAR_CRASHED", 0);
    Crash_Car = false;
    setFollow(true);
    if (SwipeTest* swipe = Swipe1.get()) swipe->setEnabled(false);
    if (GameObject* cam = Main_Camera.get()) cam->setActive(true);
    if (GameObject* cam = Crash_Camera.get()) cam->setActive(false);
    if (Rigidbody* body = object().get<Rigidbody>()) {
        body->useGravity = false;
        // Spinning ends by mass, so it must go back to its starting value for the next wreck to
        // turn for the full time.
        body->mass = kCrashMass;
        body->freezeHeight();
        body->isKinematic = true;
    }
    once = false;
    IncreaseMass = false;
}

}  // namespace qv
