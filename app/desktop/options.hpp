#pragma once
// quorvex's command line.
#include <optional>
#include <string>
#include <vector>

#include "app/common/launch.hpp"
#include "engine/input.hpp"

namespace qv::desktop {

extern const char* const kUsage;
extern const int kFirstScene;  // list position where a player starts

struct DesktopOptions {
    LaunchOptions launch;
    std::optional<std::string> screenshot;
    std::optional<std::string> soundsDir;
    std::optional<std::string> record;
    Screen size{1280, 720};
    bool headless = false;
    bool vsync = true;
    bool bench = false;
    bool autoplay = false;
    bool help = false;
};

// False with a message naming the option.
bool parseDesktopOptions(const std::vector<std::string>& args, DesktopOptions& o,
                         std::string& problem);

}  // namespace qv::desktop
