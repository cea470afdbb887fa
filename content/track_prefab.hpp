#pragma once
#include "engine/object.hpp"

namespace qv {

// The circuit made visible: the path whose children are the waypoints draws itself as the
// track (road, verges, barriers and scenery through those waypoints), so the road the player
// sees is the one the cars follow. Front ends know the "track" model by name.
void buildTrack(GameObject& path);

}  // namespace qv
