/*
 * Reads the desktop program's command line into DesktopOptions and holds the usage text. The
 * parser walks the arguments once, offering each option to the shared launch reader before trying
 * its own. Both move the same index past the values they take, so a value is not read again as an
 * option. Parsing stops at the first problem, leaving the options set so far in place.
 */
#include "app/desktop/options.hpp"

#include <cstdio>

namespace qv::desktop {

// A const at namespace scope is private to its source file by default; the extern declaration in
// the included header is what lets other files link to this and to kFirstScene.
const char* const kUsage = R"(usage: quorvex [options]

Plays the game in a window: drag with the mouse or a finger to swipe (the arrow keys swipe
too), Escape is the back key, F11 toggles fullscreen.

  --scene NAME        start in that scene (default: the boot scene, where a player starts)
  --store PATH        settings file (default $XDG_DATA_HOME/quorvex/settings.json,
                      else ~/.local/share/quorvex/settings.json)
  --fresh             start from an empty store (it is then written as usual)
  --seed N            seed of the random numbers (default 1)
  --frames N          stop after N frames
  --screenshot PATH   write the last frame as a PNG (with --frames N: after N frames; 1 without)
  --headless          no window: render offscreen through EGL, one fixed 1/60 s frame time per
                      frame, no sound (also chosen when there is no display)
  --size WxH          window or picture size in pixels (default 1280x720)
  --sounds DIR        the spoken clips (<name>.ogg or .wav; default: the installed game's
                      share/quorvex/sounds, else the sounds folder of the build)
  --record FILE       write the run (seed, start scene, store, date, every input and each
                      frame's real time) as an input script: quorvex-sim --input FILE
                      --store SCRATCH replays it to the same end
  --no-vsync          do not wait for the display between frames
  --bench             print the time to the first frame, the frames per second and the
                      memory held at the last frame, with the triangles, draw calls and
                      fragments shaded per frame
  --autoplay          the simulator's driver plays (a lap to measure rather than a car left
                      idle); a finger or key still plays along
  --help              this text
)";

const int kFirstScene = 0;

bool parseDesktopOptions(const std::vector<std::string>& args, DesktopOptions& o,
                         std::string& problem) {
    for (size_t i = 0; i < args.size(); ++i) {
        // For "--frames 3 --bench" the reader leaves i on the 3, and the loop's increment then
        // lands on --bench.
        const OptionRead shared = readLaunchOption(args, i, o.launch, problem);
        if (shared == OptionRead::Bad) return false;
        if (shared == OptionRead::Taken) continue;
        const std::string& a = args[i];
        // An option that lacks its value fails the tests below and falls through to the "needs a
        // value" branch. The next argument is taken as it is, so "--record --bench" records into a
        // file named --bench.
        const bool hasValue = i + 1 < args.size();
        if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--headless")
            o.headless = true;
        else if (a == "--no-vsync")
            o.vsync = false;
        else if (a == "--bench")
            o.bench = true;
        else if (a == "--autoplay")
            o.autoplay = true;
        else if (a == "--screenshot" && hasValue)
            o.screenshot = args[++i];
        else if (a == "--sounds" && hasValue)
            o.soundsDir = args[++i];
        else if (a == "--record" && hasValue)
            o.record = args[++i];
        else if (a == "--size" && hasValue) {
            const std::string& v = args[++i];
            char tail = 0;
            // The extra %c catches trailing text: "1280x720" converts two fields and passes,
            // "1280x720p" converts three and is refused, and "1280" converts only one. Each side
            // must lie between 16 and 8192, both included.
            if (std::sscanf(v.c_str(), "%dx%d%c", &o.size.width, &o.size.height, &tail) != 2 ||
                o.size.width < 16 || o.size.height < 16 || o.size.width > 8192 ||
                o.size.height > 8192)
                return problem = "--size wants WIDTHxHEIGHT, not \"" + v + "\"", false;
        } else if (a == "--screenshot" || a == "--sounds" || a == "--size" || a == "--record") {
            return problem = a + " needs a value", false;
        } else {
            return problem = "unknown option \"" + a + "\" (see --help)", false;
        }
    }
    return true;
}

}  // namespace qv::desktop
