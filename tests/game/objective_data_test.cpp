// The objective of a level run by GM in its data file: what the readers accept and refuse.
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "../common/scratch_dir.hpp"
#include "app/sim/simulator.hpp"
#include "content/catalogue.hpp"
#include "content/level_data.hpp"
#include "content/objective_scenes.hpp"

namespace qv::test {
namespace {

namespace fs = std::filesystem;

// Guards the data files against levels that cannot be won: each quota lies between 1 and the
// number of items placed, and every star and gate stands before the finish, since one beyond it
// could not be collected in time.
TEST(ObjectiveData, TheShippedLevelsHoldAQuotaTheirPlacementsCanMeet) {
    const DataSource data;
    std::vector<std::string> scenes = objectiveLevelScenes();
    // The tutorial drive is not among the objective levels but is run by GM too, so the same rules
    // hold for it.
    scenes.push_back("Scene1");
    for (const std::string& scene : scenes) {
        const LevelData level = loadLevel(data, scene);
        const ObjectiveData& o = level.objective;
        EXPECT_EQ(level.manager, "GM") << scene;
        EXPECT_GE(o.needStars, 1) << scene;
        EXPECT_LE(o.needStars, static_cast<int>(o.stars.size())) << scene;
        EXPECT_GE(o.needCheckPoints, 1) << scene;
        EXPECT_LE(o.needCheckPoints, static_cast<int>(o.checkpoints.size())) << scene;
        for (const int star : o.stars) EXPECT_LT(star, o.finishWaypoint) << scene;
        for (const CheckPointGate& g : o.checkpoints) EXPECT_LT(g.waypoint, o.finishWaypoint);
    }
    EXPECT_EQ(loadLevel(data, "Objective Mode 3").currentLevel, 3);
    EXPECT_EQ(loadLevel(data, "Scene1").mode, "tutorial");
}

// A folder with the kart circuit and one level file made of `fields` ("name": value).
struct LevelFolder {
    // Set before the constructor body runs, which builds the folders beneath it. Only the kart
    // circuit is copied, so a test that needs other circuits has to add them itself.
    fs::path dir = scratchDir("qv-objective-data");
    LevelFolder() {
        fs::create_directories(dir / "levels");
        fs::create_directories(dir / "circuits");
        fs::copy_file(fs::path(QV_DATA_DIR) / "circuits/kart.json", dir / "circuits/kart.json");
    }
    // Runs when a test ends early on a failed ASSERT as well, so no folder is left behind.
    ~LevelFolder() { fs::remove_all(dir); }

    // The fields of the shipped "Objective Mode 1" (one a line), changed by `changes`; an
    // empty value removes the field.
    static std::map<std::string, std::string> objectiveOne(
        const std::map<std::string, std::string>& changes) {
        // Not a JSON parser: it relies on the shipped file having one field a line with a colon
        // and a single space after the name. Values stay raw JSON text, which is why a string in
        // `changes` needs its own quotes.
        std::ifstream in(fs::path(QV_DATA_DIR) / "levels/Objective Mode 1.json");
        std::map<std::string, std::string> fields;
        for (std::string line; std::getline(in, line);) {
            // Lines without a name, such as the braces, are passed over. In a line `  "needStars":
            // 4,` the first quote is at 2 and the closing one at 12, so the name is the 9
            // characters from 3, and the value starts at 15, past the quote, colon and space.
            const size_t colon = line.find("\": ");
            if (colon == std::string::npos) continue;
            const size_t open = line.find('"');
            std::string value = line.substr(colon + 3);
            // The comma goes because write() puts its own separators between the fields, in the
            // map's sorted order and not that of the file.
            if (!value.empty() && value.back() == ',') value.pop_back();
            fields[line.substr(open + 1, colon - open - 1)] = value;
        }
        for (const auto& [k, v] : changes) {
            if (v.empty())
                fields.erase(k);
            else
                fields[k] = v;
        }
        return fields;
    }
    void write(const std::string& scene, const std::map<std::string, std::string>& fields) {
        std::ofstream out(dir / "levels" / (scene + ".json"));
        out << "{";
        const char* sep = "";
        // `sep` is empty for the first field and a comma from then on, so no comma ends up after
        // the last field, whichever fields were removed.
        for (const auto& [k, v] : fields) out << sep << '"' << k << "\": " << v, sep = ", ";
        out << "}";
    }
};

// Each case changes one field of a file that is otherwise good, so the refusal can only be about
// that change. A bad element of an array is named with its index, counted from 0; an empty or
// absent array is named without one.
TEST(ObjectiveData, ABadObjectiveIsRefusedNamingTheFileAndTheField) {
    struct Case {
        std::map<std::string, std::string> changes;
        std::string field;
    };
    // The kart circuit has 150 waypoints (0 to 149); the finish stands at 140.
    const Case cases[] = {
        {{{"stars", "[20, 150]"}}, "stars[1]"},
        {{{"stars", "[20, 141]"}}, "stars[1]"},  // after the finish: never reached
        {{{"stars", "[]"}}, "stars"},
        {{{"stars", ""}}, "stars"},
        {{{"checkpoints", "[[35, 1], [150, 0]]"}}, "checkpoints[1]"},
        {{{"checkpoints", "[[35, 2]]"}}, "checkpoints[0]"},
        {{{"checkpoints", "[[35.5, 0]]"}}, "checkpoints[0]"},
        {{{"checkpoints", "[[1e30, 0]]"}}, "checkpoints[0]"},
        {{{"checkpoints", ""}}, "checkpoints"},
        {{{"needStars", "0"}}, "needStars"},
        {{{"needStars", "-2"}}, "needStars"},
        {{{"needStars", "7"}}, "needStars"},  // six stars are placed
        {{{"needStars", ""}}, "needStars"},
        {{{"needCheckPoints", "0"}}, "needCheckPoints"},
        {{{"needCheckPoints", "4"}}, "needCheckPoints"},  // three gates
        {{{"needCheckPoints", ""}}, "needCheckPoints"},
        {{{"objectiveFinish", "150"}}, "objectiveFinish"},
        {{{"objectiveFinish", "3"}}, "objectiveFinish"},  // where the car stands at the start
        {{{"objectiveFinish", ""}}, "objectiveFinish"},
        {{{"manager", "\"Game_Manager\""}}, "stars"},  // only GM runs an objective
    };
    LevelFolder folder;
    // One source serves all cases while the file beneath it is rewritten, so every loadLevel call
    // has to read the file again.
    const DataSource data(folder.dir.string());
    for (const Case& c : cases) {
        folder.write("Objective Mode 1", LevelFolder::objectiveOne(c.changes));
        try {
            // Must throw ContentError. A return without an exception reaches ADD_FAILURE, and an
            // exception of another type is not caught here and fails the test through the
            // framework.
            loadLevel(data, "Objective Mode 1");
            ADD_FAILURE() << "accepted a file for " << c.field;
        } catch (const ContentError& e) {
            const std::string msg = e.what();
            // rfind with position 0 matches only at the start of the message. The colon after the
            // field keeps "stars" from being satisfied by a message about "stars[1]".
            EXPECT_EQ(msg.rfind("levels/Objective Mode 1.json: " + c.field + ":", 0), 0u) << msg;
        }
    }
}

TEST(ObjectiveData, TheSimulatorStopsWithStatusThreeOnABadObjective) {
    LevelFolder folder;
    fs::create_directories(folder.dir / "circuits");
    // These join the kart circuit that LevelFolder has already copied, since the catalogue is now
    // built from this folder instead of the shipped data.
    for (const char* circuit : {"harbour.json", "canyon.json"})
        fs::copy_file(fs::path(QV_DATA_DIR) / "circuits" / circuit,
                      folder.dir / "circuits" / circuit);
    folder.write("Objective Mode 1", LevelFolder::objectiveOne({{"needStars", "0"}}));
    std::ostringstream out, err;
    SimHooks hooks;
    hooks.setUp = prepareGameRuntime;
    // Builds the catalogue from the folder given with --data. The gameCatalogue() passed to
    // runSimulator below is made from the default data, in which the objective is valid.
    hooks.catalogueWithData = [](const std::string& d) { return gameCatalogue(d); };
    const std::vector<std::string> args = {"--store",  (folder.dir / "s.json").string(),
                                           "--data",   folder.dir.string(),
                                           "--scene",  "Objective Mode 1",
                                           "--frames", "5"};
    // Status 3 together with the file and field in the error stream lets a script tell bad data
    // from other failures without reading the output.
    EXPECT_EQ(runSimulator(args, gameCatalogue(), out, err, hooks), 3);
    EXPECT_NE(err.str().find("levels/Objective Mode 1.json: needStars:"), std::string::npos)
        << err.str();
}

}  // namespace
}  // namespace qv::test
