/*
 * Lists the tagged opponents once, on the first frame, and tells callers whether a stretch of
 * waypoints is free by checking where each listed opponent is now.
 */
#include "game/opponents/AIRecord.hpp"

#include "game/opponents/Opponent_AI.hpp"

namespace qv {

void AIRecord::describe(SchemaBuilder<AIRecord>& b) {
    b.field("opponents", &AIRecord::opponents)
        .field("zapTime", &AIRecord::zapTime)
        .field("waypointLength", &AIRecord::waypointLength);
}

void AIRecord::onFirstFrame() {
    opponents.clear();
    for (GameObject* o : runtime().findAllWithTag("Opponent")) opponents.emplace_back(o);
}

bool AIRecord::placeIsAvailable(int point, int carNumber) const {
    for (const Handle<GameObject>& h : opponents) {
        const GameObject* o = h.get();
        const Opponent_AI* ai = o ? o->get<Opponent_AI>() : nullptr;
        // The asking car does not block itself, and an entry without a driver or path mover holds
        // no place.
        if (!ai || ai->CarNumber == carNumber || !ai->CarScript) continue;
        const int p = ai->CarScript->currentWaypoint();
        // For point 10, waypoints 7 to 13 block while 6 and 14 do not.
        if (point - kPlaceGap < p && p < point + kPlaceGap) return false;
    }
    return true;
}

}  // namespace qv
