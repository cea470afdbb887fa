#pragma once
// A minimal opponent: placed a little ahead on its path in its lane, it notes whether it is
// touching another opponent and leaves its speed alone.
#include "engine/path_mover.hpp"
#include "engine/runtime.hpp"

namespace qv {

class NewOpponentAi : public ComponentOf<NewOpponentAi> {
public:
    static constexpr std::string_view kTypeName = "NewOpponentAi";
    static void describe(SchemaBuilder<NewOpponentAi>& b);

    static constexpr int kLeapMin = 10;
    static constexpr int kLeapMax = 21;  // included

    Handle<GameObject> CarBody;
    Handle<PathMover> PlayerCarScript;
    Handle<PathMover> CarScript;
    bool collided = false;
    int lane = 0;

    void Respawn();
    void SetCarLane(int newLane);

    void onFirstFrame() override;
    void onContact(const Collision& c) override;
    void onContactExit(const Collision& c) override;
};

}  // namespace qv
