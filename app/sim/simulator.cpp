/*
 * Turns a command line into a headless run of the game: the options are parsed into SimOptions, a
 * Runtime is built from them and stepped one frame at a time, and its end state can be printed. A
 * parser that refuses an option value returns false with the reason in problem, which runSimulator
 * prints with status 2. Options, input script and scene name are checked before any output file or
 * the store is opened. The start order matters: services, store, script header's store, --set
 * values, hook, screen size, then the first scene. In every frame the script's events go in first,
 * then the autoplay driver, then the simulation step.
 */
#include "app/sim/simulator.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>

#include "app/common/launch.hpp"
#include "app/sim/autoplay.hpp"
#include "app/sim/input_script.hpp"
#include "engine/ads.hpp"
#include "engine/analytics.hpp"
#include "engine/platform_services.hpp"
#include "engine/runtime.hpp"
#include "engine/scene_dump.hpp"
#include "engine/ui_gui.hpp"

namespace qv {

// Printed as it stands by --help. The defaults and limits in it are typed out by hand, so a change
// to kDefaultFrames, kAutoplayFrames or a range check in the parsers below needs the same change
// here.
const char* const kSimUsage = R"(usage: quorvex-sim [options]

Runs the game without a window, one fixed frame time per frame, the same way every time for
the same seed and input.

  --scene NAME          start in that scene (default: list position 0)
  --frames N            run at most N frames (default 600)
  --until-scene NAME    stop in the frame after that scene has been loaded
  --dt SECONDS          real time of every frame (default 1/60)
  --seed N              seed of the random numbers (default 1)
  --store PATH          settings file (default $XDG_DATA_HOME/quorvex/settings.json,
                        else ~/.local/share/quorvex/settings.json)
  --fresh               start from an empty store (it is then written as usual)
  --set KEY=TYPE:VALUE  write a key before the first scene is made; TYPE is int, float or
                        string (repeatable)
  --input FILE          input script (a regular file of at most 4 MB), one "<frame> <event>"
                        per line (frames count from 0, '#' starts a comment):
                          swipe left|right|up|down [PIXELS]  a whole touch gesture from the
                                                             screen centre (300 px, 3 frames)
                          touch began|moved|stationary|ended|canceled X Y [FINGER]
                          key KEY [down|up]                  KEY is escape, left, right, up,
                                                             down, space, enter or f11;
                                                             without down|up released a
                                                             frame later
                          click OBJECT/PATH                  press of that UI button
                          call OBJECT/PATH Component.Operation
                          dt SECONDS                         real time of that frame
                          screen WIDTH HEIGHT                screen size from that frame on
                          background on|off                  the app leaves or comes back
                        and, without a frame, how a recorded run (quorvex --record) began;
                        these win over --seed, --scene, --fresh and --date:
                          seed N | scene NAME | date YYYY-MM-DDTHH:MM:SS | screen W H
                          store {...}                        the whole store document; replay
                                                             with --store on a scratch file
  --dump-store          print the store at exit: {"int":{...},"float":{...},"string":{...}}
  --dump-scene          print the scene tree at exit as JSON
  --log FILE            write the log to FILE (default: standard error)
  --analytics FILE      write every analytics event to FILE, one JSON object a line:
                          {"frame":N,"time":SECONDS,"event":"NAME","params":{...}}
  --ads KEY=VALUE,...   the local ad network (repeatable; later keys win):
                          fill=RATE       chance that a load fills, 0 to 1 (default 1)
                          delay=SECONDS   real time from a load to its result (default 1)
                          viewer=watch|close|click  what the simulated viewer does with a
                                          full-screen ad: watch to the end, close it early
                                          (no reward), or tap it (leaves the app, then it
                                          plays out) (default watch)
                          video=SECONDS   length of a rewarded video (default 15)
                          interstitial=SECONDS  how long an interstitial stays (default 5)
                          reward=AMOUNT   reward a video reports (default 500)
                          type=NAME       reward type a video reports (default coins)
  --date YYYY-MM-DDTHH:MM:SS  local date and time when the run starts (default
                        2024-01-01T12:00:00); the clock then follows the frames
  --data DIR            read the game's data files (levels/, circuits/) from DIR instead
                        of the copies built into the program
  --list-scenes         print the scene list ("position name" per line) and exit
  --autoplay            a driver plays the level with swipe gestures (away from mines and
                        cars, towards fuel and cash, a boost to pass a car); without
                        --frames the run ends a second after the level's complete or failed
                        screen shows (at most 30 minutes of play)
  --bench               print how fast the frames were simulated
  --help                this text

Exit status: 0 success; 2 bad option or input line (nothing is written); 3 unknown scene or
bad content. A run also ends after the frame in which the game asked to quit.
)";

namespace {

// At the default 1/60 s a frame this is 10 seconds of play.
constexpr int kDefaultFrames = 600;
// 108000 frames, which is 30 minutes at the default 1/60 s. The limit counts frames, so a larger
// --dt stretches the time it covers.
constexpr int kAutoplayFrames = 60 * 60 * 30;

// What the command line asked for. An empty optional means the option was not given, which later
// code tells apart from any given value: without a date, for instance, no HeadlessClock is
// installed.
struct SimOptions {
    // Filled by readLaunchOption and used here for seed, scene, frames and the store. A script
    // header may still overwrite seed and scene after parsing.
    LaunchOptions launch;
    std::optional<std::string> untilScene, inputFile, logFile, analyticsFile, dataDir;
    std::optional<AdSimSettings> ads;
    std::optional<LocalDateTime> date;
    double dt = 1.0 / 60.0;
    bool dumpStore = false, dumpScene = false, listScenes = false, bench = false, help = false,
         autoplay = false;
    // One --set, kept as text. parseSet proves that the value converts, and applySets converts it
    // again once the store is open.
    struct Set {
        std::string key, type, value;
    };
    // Kept in command-line order, which is also the order in which applySets writes them.
    std::vector<Set> sets;
};

// Splits KEY=TYPE:VALUE and checks that the value fits its type. Writes out before the type check,
// so out is meaningful only when the result is true.
bool parseSet(const std::string& s, SimOptions::Set& out, std::string& problem) {
    // The colon is looked for from the equals sign on, so a key may contain one: "a:b=int:5" gives
    // key "a:b", type "int", value "5". Without an equals sign the search starts at 0 just to keep
    // the call valid; the next test refuses that input.
    const size_t eq = s.find('='), colon = s.find(':', eq == std::string::npos ? 0 : eq);
    if (eq == std::string::npos || eq == 0 || colon == std::string::npos)
        return problem = "--set wants KEY=int:V, KEY=float:V or KEY=string:V, not \"" + s + "\"",
               false;
    // Only the first colon after the equals sign splits, so "k=string:x:y" keeps "x:y" as its
    // value.
    out = {s.substr(0, eq), s.substr(eq + 1, colon - eq - 1), s.substr(colon + 1)};
    char* end = nullptr;
    if (out.type == "int") {
        // On overflow strtoll returns the nearest long long limit, which lies outside the 32-bit
        // range and so fails the same range test as 2147483648 does.
        const long long v = std::strtoll(out.value.c_str(), &end, 10);
        if (out.value.empty() || *end || v < INT32_MIN || v > INT32_MAX)
            return problem = "--set " + out.key + ": \"" + out.value + "\" is not a 32-bit integer",
                   false;
    } else if (out.type == "float") {
        // The store refuses what it cannot write back: inf, nan and numbers past the float range.
        const float v = std::strtof(out.value.c_str(), &end);
        // The empty test is needed because strtof leaves end at the terminator for an empty text,
        // which would look like a complete parse. A number too large for a float becomes infinity
        // and fails isfinite.
        if (out.value.empty() || *end || !std::isfinite(v))
            return problem =
                       "--set " + out.key + ": \"" + out.value + "\" is not a finite 32-bit float",
                   false;
    } else if (out.type != "string") {
        // A string value needs no check and may be empty: "k=string:" is accepted.
        return problem = "--set " + out.key + ": type must be int, float or string", false;
    }
    return true;
}

// Accepts a text that is one finite number from start to end; "5s", "inf" and an empty text fail.
// out is overwritten even on failure, so test the result before using it.
bool parseNumber(const std::string& s, double& out) {
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return !s.empty() && !*end && std::isfinite(out);
}

// Checks one --ads pair and stores it in ads. A refused value leaves its field untouched.
bool parseAdsKey(const std::string& key, const std::string& v, AdSimSettings& ads,
                 std::string& problem) {
    double n = 0;
    // Parsed before the key is looked at, because most keys need a number. The type and viewer
    // branches ignore the result, so "type=coins" is not refused for failing here.
    const bool number = parseNumber(v, n);
    auto bad = [&](const char* want) {
        problem = "--ads " + key + ": \"" + v + "\" is not " + want;
        return false;
    };
    if (key == "fill") {
        if (!number || n < 0 || n > 1) return bad("a rate from 0 to 1");
        ads.fillRate = n;
    } else if (key == "delay") {
        // Zero is allowed for the delay, while the two ad lengths below must be above zero.
        if (!number || n < 0 || n > 3600) return bad("seconds from 0 to 3600");
        ads.loadDelay = n;
    } else if (key == "video" || key == "interstitial") {
        if (!number || n <= 0 || n > 3600) return bad("seconds above 0 and at most 3600");
        (key == "video" ? ads.videoSeconds : ads.interstitialSeconds) = n;
    } else if (key == "reward") {
        if (!number || n < 0) return bad("an amount of 0 or more");
        ads.rewardAmount = n;
    } else if (key == "type") {
        // Any non-empty text passes, but it cannot contain a comma, since parseAds has already
        // split the list there.
        if (v.empty()) return bad("a reward type");
        ads.rewardType = v;
    } else if (key == "viewer") {
        const auto viewer = adViewerFromName(v);
        if (!viewer) return bad("watch, close or click");
        ads.viewer = *viewer;
    } else {
        problem = "--ads: unknown key \"" + key +
                  "\" (fill, delay, viewer, video, interstitial, reward, type)";
        return false;
    }
    return true;
}

// Applies a comma-separated list to ads from left to right, so a later key overwrites an earlier
// one. Pairs before a bad one have already been applied when this returns false; the caller then
// gives up the whole run.
bool parseAds(const std::string& s, AdSimSettings& ads, std::string& problem) {
    size_t start = 0;
    // The test is <= so that an empty last item is still visited and refused. "fill=1" has size 6:
    // the first pass sets start to 7 and the loop ends. "fill=1," has size 7: start becomes 7, the
    // item is empty, and the list is rejected.
    while (start <= s.size()) {
        // With no further comma, find returns npos, and min turns that into the end of the text.
        const size_t comma = std::min(s.find(',', start), s.size());
        const std::string item = s.substr(start, comma - start);
        const size_t eq = item.find('=');
        if (eq == std::string::npos || eq == 0)
            return problem = "--ads wants KEY=VALUE,... not \"" + item + "\"", false;
        if (!parseAdsKey(item.substr(0, eq), item.substr(eq + 1), ads, problem)) return false;
        start = comma + 1;
    }
    return true;
}

// Used for --date and for the date line of an input script, so both accept the same form.
bool parseDate(const std::string& s, LocalDateTime& out, std::string& problem) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0;
    char tail = 0;
    // Exactly six conversions must succeed. The trailing %c catches leftover characters:
    // "2024-1-01T12:00:00x" also has 19 characters, but reads a seventh item and is refused.
    const bool shaped = s.size() == 19 && std::sscanf(s.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &y,
                                                      &mo, &d, &h, &mi, &sec, &tail) == 6;
    // Runs even when the text was misshapen, with zeros for the fields not read; the shaped test
    // below rejects that case whatever comes out.
    out = makeDateTime(y, mo, d, h, mi, sec);
    // A date that rolls over (February 30, hour 24) was not a real one.
    if (!shaped || y < 1 || out.year != y || out.month != mo || out.day != d || out.hour != h ||
        out.minute != mi || out.second != sec)
        return problem = "--date wants YYYY-MM-DDTHH:MM:SS, not \"" + s + "\"", false;
    return true;
}

// Reads the arguments from left to right and stops at the first problem. For the options handled
// here, a repeated one replaces the earlier value, except --ads and --set, which add up.
bool parseOptions(const std::vector<std::string>& args, SimOptions& o, std::string& problem) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the following argument as the value and moves i past it, so the loop does not read
        // it as an option. It is taken even if it starts with dashes.
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size()) return problem = a + " needs a value", false;
            into = args[++i];
            return true;
        };
        std::string v;
        // Asked first, so an option it takes never reaches the chain below. A new option here must
        // not reuse one of its names.
        const OptionRead shared = readLaunchOption(args, i, o.launch, problem);
        if (shared == OptionRead::Bad) return false;
        if (shared == OptionRead::Taken) continue;
        if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--dump-store")
            o.dumpStore = true;
        else if (a == "--dump-scene")
            o.dumpScene = true;
        else if (a == "--list-scenes")
            o.listScenes = true;
        else if (a == "--bench")
            o.bench = true;
        else if (a == "--autoplay")
            o.autoplay = true;
        else if (a == "--until-scene") {
            if (!value(v)) return false;
            o.untilScene = v;
        } else if (a == "--input") {
            if (!value(v)) return false;
            o.inputFile = v;
        } else if (a == "--log") {
            if (!value(v)) return false;
            o.logFile = v;
        } else if (a == "--data") {
            if (!value(v)) return false;
            o.dataDir = v;
        } else if (a == "--analytics") {
            if (!value(v)) return false;
            o.analyticsFile = v;
        } else if (a == "--ads") {
            if (!value(v)) return false;
            // The defaults are set up at the first --ads only; a later one changes just the keys
            // it names. "--ads fill=0 --ads delay=2" ends with both.
            if (!o.ads) o.ads = AdSimSettings{};
            if (!parseAds(v, *o.ads, problem)) return false;
        } else if (a == "--date") {
            if (!value(v)) return false;
            LocalDateTime d;
            if (!parseDate(v, d, problem)) return false;
            o.date = d;
        } else if (a == "--dt") {
            if (!value(v)) return false;
            char* end = nullptr;
            o.dt = std::strtod(v.c_str(), &end);
            // Written as !(dt > 0) so that NaN is refused too: NaN <= 0 would be false and let it
            // through. Infinity fails the upper limit.
            if (v.empty() || *end || !(o.dt > 0) || o.dt > 1)
                return problem = "--dt wants seconds above 0 and at most 1, not \"" + v + "\"",
                       false;
        } else if (a == "--set") {
            if (!value(v)) return false;
            SimOptions::Set s;
            if (!parseSet(v, s, problem)) return false;
            o.sets.push_back(s);
        } else {
            return problem = "unknown option \"" + a + "\" (see --help)", false;
        }
    }
    return true;
}

// Services the options ask for; a hook may still replace any of them afterwards.
void setUpPlatform(Runtime& rt, const SimOptions& o, std::ofstream& analyticsFile,
                   bool& quitRequested) {
    // The sinks installed below hold references to analyticsFile and quitRequested, so both must
    // outlive the runtime.
    Platform& p = platform(rt);
    if (o.ads) p.install(std::make_unique<SimulatedAdNetwork>(rt, *o.ads));
    if (o.date) p.install(std::make_unique<HeadlessClock>(rt.time, *o.date));
    if (o.analyticsFile) {
        auto& analytics = p.install(std::make_unique<LocalAnalytics>(rt));
        analytics.setLineSink([&analyticsFile](std::string_view line) {
            // Flushed after every event, so the file holds all events so far even if the run is
            // cut short.
            analyticsFile << line << '\n' << std::flush;
        });
    }
    // Installed whatever the options say, because the frame loop relies on quitRequested to end
    // the run when the game quits.
    auto& quitter = p.install(std::make_unique<HeadlessQuitter>());
    quitter.onQuit = [&quitRequested] { quitRequested = true; };
}

// Expects values that parseSet has accepted: stoll throws on a text that is no number, and the
// cast to 32 bits does no range check.
void applySets(Runtime& rt, const std::vector<SimOptions::Set>& sets) {
    for (const auto& s : sets) {
        if (s.type == "int")
            rt.store.setInt(s.key, static_cast<int32_t>(std::stoll(s.value)));
        else if (s.type == "float")
            rt.store.setFloat(s.key, std::strtof(s.value.c_str(), nullptr));
        else
            rt.store.setString(s.key, s.value);
    }
}

}  // namespace

// The whole run, from arguments to exit status. Requested dumps go to out; messages, the bench
// line and, without --log, the log go to err, so out can be piped on its own.
int runSimulator(const std::vector<std::string>& args, SceneCatalogue catalogue, std::ostream& out,
                 std::ostream& err, const SimHooks& hooks) {
    SimOptions o;
    std::string problem;
    if (!parseOptions(args, o, problem)) {
        err << "quorvex-sim: " << problem << "\n";
        return 2;
    }
    // Comes after parsing, so a bad option next to --help still gives status 2.
    if (o.help) {
        out << kSimUsage;
        return 0;
    }
    // Done before --list-scenes and the scene check, so both see the replaced catalogue.
    if (o.dataDir) {
        if (!hooks.catalogueWithData) {
            err << "quorvex-sim: --data is not offered by this program\n";
            return 2;
        }
        catalogue = hooks.catalogueWithData(*o.dataDir);
    }
    if (o.listScenes) {
        for (int i = 0; i < catalogue.size(); ++i) out << i << " " << catalogue.at(i)->name << "\n";
        return 0;
    }
    std::vector<ScriptEvent> events;
    ScriptHeader header;
    if (o.inputFile) {
        std::string text;
        if (!readInputScriptFile(*o.inputFile, text, problem)) {
            err << "quorvex-sim: " << problem << "\n";
            return 2;
        }
        std::istringstream in(text);
        // The whole script is parsed before the run starts, so a bad line near its end is refused
        // before a single frame is simulated.
        if (!parseInputScript(in, events, problem, &header)) {
            err << "quorvex-sim: " << *o.inputFile << " " << problem << "\n";
            return 2;
        }
        if (header.date) {
            LocalDateTime d;
            if (!parseDate(*header.date, d, problem)) {
                err << "quorvex-sim: " << *o.inputFile << " line " << header.dateLine << ": "
                    << problem << "\n";
                return 2;
            }
            o.date = d;
        }
        // The header overwrites the command line's values, so a recorded run replays with the seed
        // and scene it was made with.
        if (header.seed) o.launch.seed = *header.seed;
        if (header.scene) o.launch.scene = *header.scene;
    }
    // A reference to the option, bound after the header was applied, so it names the script's
    // scene if there is one.
    const std::optional<std::string>& scene = o.launch.scene;
    if (scene && catalogue.indexOf(*scene) < 0) {
        err << "quorvex-sim: unknown scene \"" << *scene << "\" (see --list-scenes)\n";
        return 3;
    }
    // Without a scene name the run starts at position 0, which an empty list does not have.
    if (catalogue.size() == 0) {
        err << "quorvex-sim: the scene list is empty\n";
        return 3;
    }
    // Declared before the runtime, like analyticsFile below, so it is destroyed after it: the log
    // sink keeps a reference and may be called as long as the runtime lives.
    std::ofstream logFile;
    if (o.logFile) {
        logFile.open(*o.logFile);
        if (!logFile) {
            err << "quorvex-sim: cannot write log file " << *o.logFile << "\n";
            return 2;
        }
    }

    std::ofstream analyticsFile;
    if (o.analyticsFile) {
        analyticsFile.open(*o.analyticsFile);
        if (!analyticsFile) {
            err << "quorvex-sim: cannot write analytics file " << *o.analyticsFile << "\n";
            return 2;
        }
    }

    bool quitRequested = false;  // outlives the runtime whose quitter sets it
    // The catalogue is moved into the runtime and must not be used below this line.
    Runtime rt(std::move(catalogue), o.launch.seed);
    setUpPlatform(rt, o, analyticsFile, quitRequested);
    rt.global<Gui>().keepDrawList(false);  // nothing draws it
    if (o.logFile)
        rt.log.setSink([&](std::string_view l) { logFile << l << '\n'; });
    else
        rt.log.setSink([&](std::string_view l) { err << l << '\n'; });
    // A simulated run is a test: its saves go to the file as usual, without waiting for the
    // disk on every save.
    openStore(rt, o.launch, false);
    // The script's store document takes the place of what openStore has just set up. It is loaded
    // before the --set values, so those still go on top.
    if (header.store) {
        std::string storeProblem;  // checked when the script was read
        rt.store.startFresh();
        rt.store.fromJson(*header.store, storeProblem);
    }
    applySets(rt, o.sets);
    if (hooks.setUp) hooks.setUp(rt);
    // Set before the first scene is built, so the scene starts at the recorded size, and after the
    // hook, so the script's size wins.
    if (header.screen) rt.screen = *header.screen;

    const bool started = scene ? rt.start(*scene) : rt.start(0);
    if (!started) {
        err << "quorvex-sim: " << rt.contentError() << "\n";
        return 3;
    }

    ScriptPlayer player(std::move(events));
    std::optional<AutoPlayer> driver;
    // Seeded like the runtime, so one --seed governs the game and its driver alike.
    if (o.autoplay) driver.emplace(o.launch.seed);
    // An explicit --frames turns off the stop at the level's end: the run then goes on for that
    // many frames unless something else ends it.
    const bool untilLevelEnds = o.autoplay && !o.launch.frames;
    const int frames = o.launch.frames.value_or(untilLevelEnds ? kAutoplayFrames : kDefaultFrames);
    // Taken after the first scene has started, so --bench leaves out the set-up and that scene's
    // building.
    const auto t0 = std::chrono::steady_clock::now();
    int ran = 0;
    // Index of the last frame to run; empty while nothing has asked for an early end.
    std::optional<int> stopAfter;
    // If the run already begins in the wanted scene, frame 0 still runs and is the only one.
    if (o.untilScene && rt.sceneName() == *o.untilScene) stopAfter = 0;
    // Read after the start, so that loading the first scene does not count as a switch in the
    // loop.
    uint64_t switches = rt.sceneSwitches();
    int status = 0;
    for (int f = 0; f < frames; ++f) {
        // Input must be in place before rt.frame, or it would take effect a frame late.
        player.feed(rt, f);
        if (driver) driver->beforeFrame(rt, f);
        rt.frame(player.frameTime(f, o.dt));
        // Counted before the exits below, so a frame that ends the run is included.
        ++ran;
        // A scene loaded during play can fail as well. The loop ends with status 3, but shutdown
        // and the requested dumps still follow.
        if (!rt.contentError().empty()) {
            err << "quorvex-sim: " << rt.contentError() << "\n";
            status = 3;
            break;
        }
        // Tested before stopAfter is set further down. If the wanted scene loads in frame 41,
        // stopAfter becomes 42, frame 42 runs in full and the loop ends here after 43 frames.
        if (stopAfter && f >= *stopAfter) break;
        if (quitRequested) break;
        // A second more, so the end screen's own first frames (the cash panel's banking) run.
        if (untilLevelEnds && !stopAfter && AutoPlayer::levelOver(rt)) stopAfter = f + 60;
        // Compares the count of switches, not the scene name, so loading the same scene again is
        // noticed too.
        if (rt.sceneSwitches() != switches) {
            switches = rt.sceneSwitches();
            if (o.untilScene && rt.sceneName() == *o.untilScene) stopAfter = f + 1;
        }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    // Outside the measured time and before the dumps, which therefore show the state that shutdown
    // leaves behind.
    rt.shutdown();
    if (o.dumpStore) out << rt.store.toJson(2) << "\n";
    if (o.dumpScene) out << dumpScene(rt) << "\n";
    if (o.bench) {
        // A run too short for the clock to measure reports 0 instead of dividing by zero.
        const double fps = seconds > 0 ? ran / seconds : 0;
        // Frames per second times the seconds each stands for gives the speed-up: 6000 frames/s at
        // 1/60 s is 100x real time.
        err << "simulated " << ran << " frames in " << seconds << " s: " << fps << " frames/s, "
            << fps * o.dt << "x real time\n";
    }
    return status;
}

}  // namespace qv
