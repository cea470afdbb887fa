#pragma once
// The asynchronous scene load that the menus and level managers show to the player: start it,
// raise the loading overlay, then print the progress every frame until the switch.
#include <memory>
#include <string>

#include "engine/runtime.hpp"
#include "engine/ui.hpp"

namespace qv {

// Null when the scene is not in the list; the overlay then stays down, as nothing will come to
// take it away.
std::shared_ptr<AsyncLoad> startSceneLoad(Runtime& rt, const std::string& name,
                                          const Handle<GameObject>& overlay);

// The whole percentage of a pending load. A load reports below 1 until it switches, but a
// read-out of 100 while the player still waits would be a lie, so it stops at 99.
int loadPercent(const AsyncLoad& load);

// Forgets a finished load; otherwise writes prefix + percentage + suffix into `text`.
void showLoadReadout(std::shared_ptr<AsyncLoad>& load, Text* text, const std::string& prefix,
                     const std::string& suffix);

}  // namespace qv
