/*
 * Chooses an opponent's mesh name from its number and the stored player car.
 */
#include "game/garage/RivalBody.hpp"

#include "engine/render.hpp"
#include "game/garage/DrivenCar.hpp"

namespace qv {

void RivalBody::describe(SchemaBuilder<RivalBody>& b) {
    b.field("Rival", &RivalBody::Rival);
}

int RivalBody::bodyFor(int rival, int driven) {
    const int turn = (rival % 4 + 4) % 4;  // 0..3 among the four others
    const int body = turn + 1;
    // Skips the player's body: with driven 3, rivals 0 to 3 get 1, 2, 4 and 5, and rival 4 starts
    // again at 1.
    return body >= driven ? body + 1 : body;
}

void RivalBody::onCreate() {
    const int driven = drivenCar(runtime().store.getInt("OPPONENT_CAR"));
    if (auto* r = object().get<MeshRenderer>())
        r->meshName = "car" + std::to_string(bodyFor(Rival, driven));
}

}  // namespace qv
