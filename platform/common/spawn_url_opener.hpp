#pragma once
#include <string>
#include <vector>

#include "engine/platform_services.hpp"

namespace qv {

class Log;

// Hands a web address to the desktop's opener program (xdg-open by default) as its single
// argument: started with posix_spawnp and an argument vector, never through a shell, so no
// character of the address can be read as a command.
class SpawnUrlOpener : public UrlOpener {
public:
    explicit SpawnUrlOpener(Log& log, std::string program = "xdg-open");
    SpawnUrlOpener(const SpawnUrlOpener&) = delete;
    SpawnUrlOpener& operator=(const SpawnUrlOpener&) = delete;
    ~SpawnUrlOpener() override;

    void open(const std::string& address) override;
    // Waits for every opener started so far; the number that ended with status 0.
    int waitForChildren();

private:
    void reapFinished();

    Log& log_;
    std::string program_;
    std::vector<int> children_;  // process ids not yet reaped
};

}  // namespace qv
