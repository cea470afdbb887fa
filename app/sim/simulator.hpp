#pragma once
// quorvex-sim: runs the game headless with a fixed frame time, scripted input and dumps.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/scene.hpp"

namespace qv {

class Runtime;

struct SimHooks {
    // Called once the runtime exists, before the first scene is built (platform services).
    std::function<void(Runtime&)> setUp;
    // The scene list with its data files read from a folder (--data) instead of the built-in
    // copies; without it --data is refused.
    std::function<SceneCatalogue(const std::string& dataDir)> catalogueWithData;
};

extern const char* const kSimUsage;

// Exit status: 0 success, 2 bad option or input line (nothing written), 3 unknown scene or
// bad content.
int runSimulator(const std::vector<std::string>& args, SceneCatalogue catalogue, std::ostream& out,
                 std::ostream& err, const SimHooks& hooks = {});

}  // namespace qv
