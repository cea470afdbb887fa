#pragma once
// Keeps an object (the opponent's ground shadow) under the opponent at a fixed height: in its
// lane while it races, under the wreck once it has crashed. Shown while the body is.
#include "engine/runtime.hpp"
#include "game/car/KeptComponent.hpp"
#include "game/opponents/OpponentCrashManager.hpp"
#include "game/opponents/Opponent_AI.hpp"

namespace qv {

class MeshRenderer;

class FreezeMyPosition : public ComponentOf<FreezeMyPosition> {
public:
    static constexpr std::string_view kTypeName = "FreezeMyPosition";
    static void describe(SchemaBuilder<FreezeMyPosition>& b);

    static constexpr float kHeight = -3.85f;

    Handle<Opponent_AI> OAI;
    Handle<GameObject> CarRend1;
    Handle<GameObject> Car1;

    void onFrame() override;

private:
    void underWreck(const Transform& wreck);
    void inLane();

    KeptComponent<OpponentCrashManager> crash_;
    KeptComponent<MeshRenderer> mesh_;
};

}  // namespace qv
