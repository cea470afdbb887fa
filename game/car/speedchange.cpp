#include "game/car/speedchange.hpp"

#include "engine/path_mover.hpp"

namespace qv {

// The mover is the one on this object: our path mover has no process-wide current instance.
void speedchange::onspeedchange() {
    if (PathMover* mover = object().get<PathMover>())
        mover->setSpeed(runtime().random.range(kSlowest, kFastest));
}

}  // namespace qv
