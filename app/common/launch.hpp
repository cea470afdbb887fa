#pragma once
// What every program that runs the game takes from its command line: which scene to start,
// the settings file, a fresh start, the seed and a frame limit; and how those start a runtime.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qv {

class Runtime;

struct LaunchOptions {
    std::optional<std::string> scene;  // otherwise the program's own first scene
    std::optional<std::string> storePath;
    bool fresh = false;
    uint32_t seed = 1;
    std::optional<int> frames;
};

enum class OptionRead { Taken, NotMine, Bad };

// Reads args[i] if it is one of the options above, moving i past its value. Bad fills
// `problem` with a message naming the option.
OptionRead readLaunchOption(const std::vector<std::string>& args, size_t& i, LaunchOptions& o,
                            std::string& problem);

// A whole number no larger than `max`, written in plain digits.
bool parseUint(const std::string& s, uint64_t max, uint64_t& out);

// The settings file of the options (or the default one), emptied first for a fresh start.
// `durable` false skips the syncs to disk, for runs whose store need not outlive a power cut.
void openStore(Runtime& rt, const LaunchOptions& o, bool durable = true);

}  // namespace qv
