#pragma once
// The crash of an opponent: cut loose from its path, shoved forward by physics with a slight
// spin, and removed with its carrier and path mover a few seconds later. Also holds the hit
// request the opponent's driver turns into the body's hit reaction.
#include "engine/rigidbody.hpp"
#include "engine/runtime.hpp"

namespace qv {

class OpponentCrashManager : public ComponentOf<OpponentCrashManager> {
public:
    static constexpr std::string_view kTypeName = "OpponentCrashManager";
    static void describe(SchemaBuilder<OpponentCrashManager>& b);

    static constexpr float kShove = 20000;
    static constexpr float kRemoveAfter = 5;
    static constexpr float kMassStep = 0.5f;
    static constexpr float kSettledMass = 100;
    static constexpr float kSpinStep = 0.1f;  // degrees of yaw per frame
    static constexpr float kSpinLimit = 10;

    Handle<GameObject> CarMover;
    Handle<GameObject> CarParentt;
    bool Crash_Carr = false;
    bool IncreaseMass = false;
    bool once = false;
    bool Play_First_Hit_Animation = false;

    void PlayFirstHitAnimation() { Play_First_Hit_Animation = true; }
    void Reposition();

    void onFirstFrame() override;
    void onFrame() override;
    void onContact(const Collision& c) override;

private:
    Rigidbody* body() const { return object().get<Rigidbody>(); }
    void crash();
    void settle();
};

}  // namespace qv
