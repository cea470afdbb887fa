// quorvex-sim as other tools use it: options, input scripts, dumps and exit status.
#include "app/sim/simulator.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "../common/scratch_dir.hpp"
#include "app/sim/input_script.hpp"
#include "probe.hpp"

namespace qv::test {
namespace {

namespace fs = std::filesystem;

// The order of the add calls fixes the scene numbers that --list-scenes prints: Start is 0 and
// Next is 1. The Probe on GameManager is what the scripted calls and the scene dump look for
// later.
SceneCatalogue simScenes() {
    SceneCatalogue c;
    c.add("Start", [](SceneBuild& b) {
        auto& gm = b.scene.create("GameManager");
        gm.add<Probe>().label = "gm";
        b.scene.create("Canvas");
    });
    c.add("Next", [](SceneBuild& b) { b.scene.create("NextThing"); });
    return c;
}

// Requests the load from inside a frame. The equality test matches a single frame count, so the
// load is not asked for again in later frames.
struct GoNext : ComponentOf<GoNext> {
    static constexpr std::string_view kTypeName = "GoNext";
    static void describe(SchemaBuilder<GoNext>&) {}
    void onFrame() override {
        if (runtime().time.frameCount() == 10) runtime().loadScene("Next");
    }
};

// Each test gets a scratch directory of its own, removed afterwards. All runs within one test
// share the same store file, which is how persistence between runs can be checked.
struct Sim : ::testing::Test {
    fs::path dir;
    std::ostringstream out, err;
    void SetUp() override { dir = scratchDir("qv-sim"); }
    void TearDown() override { fs::remove_all(dir); }
    std::string store() const { return (dir / "s.json").string(); }
    // Every call overwrites the same input.txt, so an earlier path then leads to the newer text.
    // The temporary stream is closed at the end of its statement, so the text is on disk before
    // the path is returned.
    std::string script(const std::string& text) const {
        const std::string p = (dir / "input.txt").string();
        std::ofstream(p) << text;
        return p;
    }
    // Clears both streams first, so checks after a run see that run's output alone. The store
    // option goes in front of the caller's arguments, and args is taken by value so the caller's
    // list stays as it was.
    int run(std::vector<std::string> args) {
        out.str("");
        err.str("");
        args.insert(args.begin(), {"--store", store()});
        return runSimulator(args, simScenes(), out, err);
    }
};

TEST_F(Sim, HelpDocumentsEveryOption) {
    EXPECT_EQ(run({"--help"}), 0);
    for (const char* opt :
         {"--scene", "--frames", "--until-scene", "--dt", "--seed", "--store", "--fresh", "--set",
          "--input", "--dump-store", "--dump-scene", "--log", "--list-scenes"})
        EXPECT_NE(out.str().find(opt), std::string::npos) << opt;
}

TEST_F(Sim, BadOptionsAndInputLinesExitTwoAndWriteNothing) {
    // Each entry fails for one reason: 1.5 is no int, "=int:1" has an empty key, and 1e39 is
    // beyond the largest float, about 3.4e38. /dev/zero never ends, so the script reader has to
    // stop by itself instead of reading to the end of the file.
    const std::vector<std::vector<std::string>> bad = {{"--frames", "ten"},
                                                       {"--dt", "0"},
                                                       {"--seed", "-1"},
                                                       {"--set", "SOUND=bool:1"},
                                                       {"--set", "SOUND=int:1.5"},
                                                       {"--set", "=int:1"},
                                                       {"--set", "speed=float:inf"},
                                                       {"--set", "speed=float:nan"},
                                                       {"--set", "speed=float:1e39"},
                                                       {"--input", dir.string()},
                                                       {"--input", "/dev/zero"},
                                                       {"--bogus"},
                                                       {"--scene"},
                                                       {"--input", (dir / "missing.txt").string()}};
    for (const auto& args : bad) {
        EXPECT_EQ(run(args), 2) << args[0];
        EXPECT_FALSE(err.str().empty());
    }
    EXPECT_EQ(run({"--input", script("0 swipe right\n# fine\n\n12 swipe sideways\n")}), 2);
    EXPECT_NE(err.str().find("line 4"), std::string::npos) << err.str();
    EXPECT_EQ(run({"--input", script("x key escape\n")}), 2);
    EXPECT_NE(err.str().find("line 1"), std::string::npos);
    for (const char* line : {"0 touch began nan 10", "0 touch began 10 inf", "0 touch moved 1e39 1",
                             "0 swipe left inf", "0 swipe left nan"}) {
        EXPECT_EQ(run({"--input", script(std::string("# numbers\n") + line + "\n")}), 2) << line;
        EXPECT_NE(err.str().find("line 2"), std::string::npos) << line;
    }
    // A script over the size limit is refused before any of it is parsed.
    EXPECT_EQ(run({"--input", script(std::string(kMostInputScriptBytes + 1, '\n'))}), 2);
    EXPECT_NE(err.str().find("larger than 4 MB"), std::string::npos) << err.str();
    // Holds after every rejected run above, those with --set included, so no refused command line
    // may leave a store behind.
    EXPECT_FALSE(fs::exists(store()));
}

TEST_F(Sim, UnknownSceneExitsThree) {
    // Status 3 keeps a well-formed request for an absent scene apart from a malformed option,
    // which gives 2.
    EXPECT_EQ(run({"--scene", "Atlantis"}), 3);
    EXPECT_NE(err.str().find("Atlantis"), std::string::npos);
    EXPECT_EQ(run({"--list-scenes"}), 0);
    EXPECT_EQ(out.str(), "0 Start\n1 Next\n");
}

TEST_F(Sim, SetKeysPersistAndFreshStartsEmpty) {
    // Three runs use one store. The first writes the keys, the second passes no --set and must
    // still find them, and the third starts with --fresh and must not.
    ASSERT_EQ(run({"--set", "TOTAL_CASH=int:500", "--set", "name=string:a b", "--set",
                   "vol=float:0.5", "--frames", "3", "--dump-store"}),
              0);
    EXPECT_NE(out.str().find("\"TOTAL_CASH\": 500"), std::string::npos) << out.str();
    ASSERT_EQ(run({"--frames", "1", "--dump-store"}), 0);
    EXPECT_NE(out.str().find("\"name\": \"a b\""), std::string::npos) << out.str();
    ASSERT_EQ(run({"--fresh", "--frames", "1", "--dump-store"}), 0);
    EXPECT_EQ(out.str().find("TOTAL_CASH"), std::string::npos);
}

TEST_F(Sim, ScriptedCallsAndSceneDumps) {
    // The calls fall in frames 2 and 3, both inside the five frames run, so the dump taken at the
    // end must show two hits.
    const std::string input =
        script("2 call GameManager Probe.Hit\n3 call GameManager Probe.Hit\n");
    ASSERT_EQ(run({"--input", input, "--frames", "5", "--dump-scene"}), 0);
    const std::string dump = out.str();
    EXPECT_NE(dump.find("\"path\": \"GameManager\""), std::string::npos);
    EXPECT_NE(dump.find("\"type\": \"Probe\""), std::string::npos);
    EXPECT_NE(dump.find("\"hits\": 2"), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"frame\": 5"), std::string::npos);
}

TEST_F(Sim, UntilSceneStopsInTheFrameAfterTheLoad) {
    SceneCatalogue c;
    c.add("Start", [](SceneBuild& b) { b.scene.create("Loader").add<GoNext>(); });
    c.add("Next", [](SceneBuild& b) { b.scene.create("NextThing"); });
    // Calls runSimulator directly because run() supplies its own catalogue, so the store path has
    // to be passed by hand here.
    std::vector<std::string> args = {"--store", store(), "--until-scene", "Next", "--dump-scene"};
    ASSERT_EQ(runSimulator(args, c, out, err), 0);
    // GoNext asks for the load in frame 10 and the dump shows frame 11, the first one spent in
    // Next. The message is cut to 200 characters to keep a failure readable.
    EXPECT_NE(out.str().find("\"frame\": 11"), std::string::npos) << out.str().substr(0, 200);
    EXPECT_NE(out.str().find("\"scene\": \"Next\""), std::string::npos);
}

}  // namespace
}  // namespace qv::test
