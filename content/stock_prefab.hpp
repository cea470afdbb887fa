#pragma once
// The stock and cash read-outs of a level scene: the boost and slow-motion buttons' stock
// displays on the play screen, and the cash panel ("CashPanel") of the complete and failed
// screens that banks the level's cash into the wallet.
#include "engine/scene.hpp"

namespace qv {

// Needs the play screen's "BoostButton" and "SlowButton" and the end screens
// "Canvas/LevelCompleteScreen" and "Canvas/LevelFailedScreen".
void buildStockAndLedger(Scene& scene);

}  // namespace qv
