#pragma once
// A trigger volume inside an opponent. Two visible opponents that overlap are pulled apart by
// sending this one off on a ghost rush.
#include "engine/collider.hpp"
#include "engine/runtime.hpp"
#include "game/car/NamedRef.hpp"
#include "game/opponents/Opponent_AI.hpp"

namespace qv {

struct OpponentSpeedChangerKind {
    static constexpr std::string_view kTypeName = "OpponentSpeedChanger";
};

class checkCollision : public ComponentOf<checkCollision> {
public:
    static constexpr std::string_view kTypeName = "checkCollision";
    static void describe(SchemaBuilder<checkCollision>& b);

    Handle<Opponent_AI> OAI;
    NamedRef<OpponentSpeedChangerKind> OSC;

    void onFirstFrame() override;
    void onTriggerEnter(Collider& other) override;
};

}  // namespace qv
