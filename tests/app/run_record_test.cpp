// A recorded run replayed by the simulator ends where the run ended: the record keeps how the
// run began, every fed input in the frame it was sampled and every frame time that differed.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/common/launch.hpp"
#include "app/common/run_recorder.hpp"
#include "app/sim/simulator.hpp"
#include "content/catalogue.hpp"
#include "engine/platform_services.hpp"
#include "engine/runtime.hpp"
#include "engine/scene_dump.hpp"
#include "tests/common/scratch_dir.hpp"

namespace qv {
namespace {

// The recorded run and its replay both last this many frames: ten and a half rounds of 40, so
// swipes go both ways.
constexpr int kFrames = 420;
constexpr uint32_t kSeed = 77;

struct Played {
    std::string record, scene, store;
};

// What the desktop game does around a recorder, with uneven frame times and two fingers.
Played playRecorded(const std::filesystem::path& dir) {
    Runtime rt(gameCatalogue(), kSeed);
    prepareGameRuntime(rt);
    LaunchOptions launch;
    launch.storePath = (dir / "player.json").string();
    launch.fresh = true;
    openStore(rt, launch);
    rt.store.setInt("a key the run starts with", 5);
    // The # and the line break check that awkward text comes through a record that is itself made
    // of lines.
    rt.store.setString("odd # text", "line\nbreak # and hash");
    rt.screen = {1000, 600};
    std::ostringstream out;
    {
        RunRecorder recorder(out);
        // begin runs once the store and screen are set but before the scene starts, so it sees the
        // state the run starts from.
        recorder.begin(rt, "level2", kSeed);
        EXPECT_TRUE(rt.start("level2"));
        for (int f = 0; f < kFrames; ++f) {
            const int beat = f % 40;
            // Swipes alternate: in frames 10 to 14 the finger goes right from x 500 through 590,
            // 680 and 770 to 800, in frames 50 to 54 left through 410, 320 and 230 to 200.
            const float way = f / 40 % 2 ? -1.f : 1.f;
            if (beat == 10) rt.input.touchDown(4, {500, 300});
            if (beat > 10 && beat < 14)
                rt.input.touchMove(4, {500 + way * 90.f * (beat - 10), 300});
            if (beat == 14) rt.input.touchUp(4, {500 + way * 300, 300});
            if (beat == 20) rt.input.touchDown(9, {100, 100});
            // The second finger is cancelled, not lifted, so the run holds both ways a touch can
            // end.
            if (beat == 22) rt.input.touchCancel(9);
            if (f == 200) recorder.background(true), platform(rt).setInBackground(true);
            if (f == 230) recorder.background(false), platform(rt).setInBackground(false);
            if (f == 300) rt.screen = {1280, 720};
            const double realDt = 1.0 / 60 + (f % 7) * 0.0013 + 0.00000042;
            // The game is stepped by what beforeFrame returns, not by realDt; stepping by realDt
            // could part the run from its record.
            rt.frame(recorder.beforeFrame(rt, realDt));
        }
    }
    rt.shutdown();
    return {out.str(), dumpScene(rt) + "\n", rt.store.toJson(2) + "\n"};
}

// Matches a plain substring, so "touch" takes out every touch line whatever its event; an empty
// pattern keeps all lines.
std::string withoutLines(const std::string& text, const std::string& containing) {
    std::istringstream in(text);
    std::string out;
    for (std::string l; std::getline(in, l);)
        if (containing.empty() || l.find(containing) == std::string::npos) out += l + "\n";
    return out;
}

struct Replay {
    int status;
    std::string out, err;
};

Replay replay(const std::filesystem::path& dir, const std::string& script,
              const std::string& dump) {
    const std::string path = (dir / "run.txt").string();
    // The temporary stream closes at the end of the statement, so the script is written out before
    // the simulator opens it.
    std::ofstream(path) << script;
    // Whatever the replaying machine's own store holds must not matter.
    std::ofstream(dir / "dev.json") << R"({"int":{"a key the run starts with":99}})";
    SimHooks hooks;
    hooks.setUp = prepareGameRuntime;
    std::ostringstream out, err;
    const int status =
        runSimulator({"--input", path, "--store", (dir / "dev.json").string(), "--frames",
                      std::to_string(kFrames), dump, "--log", (dir / "log.txt").string()},
                     gameCatalogue(), out, err, hooks);
    return {status, out.str(), err.str()};
}

TEST(RunRecord, ReplayEndsWhereTheRunEndedAndEachPartOfTheRecordMatters) {
    const auto dir = test::scratchDir("run-record");
    const Played run = playRecorded(dir);
    // If the record lacked these lines, leaving them out further down would change nothing and
    // prove nothing.
    ASSERT_NE(run.record.find(" dt "), std::string::npos);
    ASSERT_NE(run.record.find("touch began 500 300 4"), std::string::npos);

    const Replay same = replay(dir, run.record, "--dump-scene");
    ASSERT_EQ(same.status, 0) << same.err;
    EXPECT_TRUE(same.out == run.scene) << "the replayed scene differs from the recorded run's";
    const Replay store = replay(dir, run.record, "--dump-store");
    ASSERT_EQ(store.status, 0) << store.err;
    EXPECT_EQ(store.out, run.store);

    // Each left out, the replay goes elsewhere: a recorder that lost it would be caught.
    const struct {
        const char* without;
        const char* dump;
    } parts[] = {{" dt ", "--dump-scene"},
                 {"touch", "--dump-scene"},
                 {"seed ", "--dump-scene"},
                 {"store ", "--dump-store"}};
    for (const auto& p : parts) {
        const Replay r = replay(dir, withoutLines(run.record, p.without), p.dump);
        // The shortened record must still be accepted: a refusal would also give different output
        // and so pass the check below.
        ASSERT_EQ(r.status, 0) << p.without << ": " << r.err;
        EXPECT_TRUE(r.out != (std::string(p.dump) == "--dump-store" ? run.store : run.scene))
            << "the replay did not need the \"" << p.without << "\" lines";
    }
}

TEST(RunRecord, BadRecordLinesAreRefusedBeforeAnythingRuns) {
    const auto dir = test::scratchDir("run-record-bad");
    // One script for each kind of refusal: malformed, out of range, repeated or unknown.
    // 4294967296 is 2^32, one more than a 32-bit seed can hold, and February 2024 has 29 days.
    const char* const bad[] = {
        "0 dt nan",
        "0 dt inf",
        "0 dt 0",
        "0 dt 1.5",
        "0 dt",
        "0 touch began 1 2 -1",
        "0 touch began 1 2 x",
        "0 key left sideways",
        "0 screen 10 720",
        "0 background maybe",
        "seed 1\nseed 2",
        "seed -3",
        "seed 4294967296",
        "store {not json",
        "scene",
        "scene a b",
        "date 2024-02-30T10:00:00",
        "screen 1280",
        "speed 3",
    };
    for (const char* script : bad) {
        const Replay r = replay(dir, script, "--dump-store");
        EXPECT_EQ(r.status, 2) << script;
        // A dump was asked for, so empty output shows that the simulator stopped before reaching
        // it.
        EXPECT_EQ(r.out, "") << script;
        EXPECT_NE(r.err.find("line "), std::string::npos) << script << ": " << r.err;
    }
}

}  // namespace
}  // namespace qv
