#pragma once
// The crash of the player car: switches to the crash camera, cuts the body loose from its
// carrier and spins it to a stop under physics. REVIVEE undoes all of it.
#include "engine/runtime.hpp"
#include "game/car/SwipeTest.hpp"

namespace qv {

class Rigidbody;

class CrashCar : public ComponentOf<CrashCar> {
public:
    static constexpr std::string_view kTypeName = "CrashCar";
    static void describe(SchemaBuilder<CrashCar>& b);

    Handle<GameObject> CarParent;  // the carrier, whose follow keeps the body on the path
    bool Crash_Car = false;
    Handle<SwipeTest> Swipe1;
    Handle<GameObject> Crash_Camera;
    Handle<GameObject> Main_Camera;
    bool IncreaseMass = false;
    bool once = false;

    static constexpr float kCrashMass = 10;
    static constexpr float kMassLimit = 100;
    static constexpr float kMassStep = 0.5f;

    void onFirstFrame() override;
    void onFrame() override;

    void REVIVEE();

    // The spin per frame, in degrees about the vertical axis, of a "CRASH_ROT_PAT" value.
    static float spinOf(int pattern);

private:
    void startCrash();
    void spin();
    void setFollow(bool on);
    static bool survivalScene(std::string_view name);
};

}  // namespace qv
