// Opponents in the game's levels: the level files' opponents field and a whole level driven
// by the simulator's autoplay with the opponents racing.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "../common/scratch_dir.hpp"
#include "app/sim/autoplay.hpp"
#include "app/sim/simulator.hpp"
#include "content/level_data.hpp"
#include "game/car/CollisionDetector.hpp"
#include "game/opponents/AIRecord.hpp"
#include "game/opponents/Opponent_AI.hpp"
#include "level_fixture.hpp"

namespace qv::test {
namespace {

namespace fs = std::filesystem;

TEST(OpponentLevels, CircuitAndSurvivalLevelsHaveTwoToFourOpponentsAndRacesMore) {
    const DataSource data;
    for (const std::string& scene : levelScenes()) {
        const LevelData level = loadLevel(data, scene);
        const size_t n = level.opponents.size();
        if (level.mode == "race")
            EXPECT_GT(n, 4u) << scene;
        else
            EXPECT_TRUE(n >= 2 && n <= 4) << scene << " has " << n;
        for (const OpponentData& o : level.opponents)
            EXPECT_LT(o.startingPoint, static_cast<int>(level.circuit.waypoints.size()));
    }
}

struct OpponentField : ::testing::Test {
    const ScratchFolder scratch{"qv-opponents"};
    const fs::path dir = scratch.path;
    void SetUp() override {
        fs::create_directories(dir / "levels");
        fs::create_directories(dir / "circuits");
        fs::copy_file(fs::path(QV_DATA_DIR) / "circuits/harbour.json",
                      dir / "circuits/harbour.json", fs::copy_options::overwrite_existing);
    }
    LevelData load(const std::string& opponents) {
        std::string text = R"({"scene": "level3", "manager": "Game_Manager", "mode": "circuit",
            "circuit": "harbour", "maxSpeed": 185, "swipeThreshold": 60, "speedTurns": [],
            "rightTurns": [], "leftTurns": [], "turnYaw": 8,
            "finishCameraPositions": [[1, 2, 3], [4, 5, 6], [7, 8, 9]],
            "finishCameraAngles": [[0, 180, 0], [10, 170, 0], [20, 160, 0]])";
        if (!opponents.empty()) text += R"(, "opponents": )" + opponents;
        std::ofstream(dir / "levels/level3.json") << text + "}";
        return loadLevel(DataSource(dir.string()), "level3");
    }
};

TEST_F(OpponentField, IsReadAsWrittenAndMayBeLeftOut) {
    EXPECT_TRUE(load("").opponents.empty());
    const LevelData level = load("[[-1, 120, 25], [1, 137.5, 299]]");
    ASSERT_EQ(level.opponents.size(), 2u);
    EXPECT_EQ(level.opponents[0].lane, -1);
    EXPECT_EQ(level.opponents[0].startingPoint, 25);
    EXPECT_EQ(level.opponents[1].speed, 137.5f);
    EXPECT_EQ(level.opponents[1].startingPoint, 299);  // harbour's last waypoint
}

TEST_F(OpponentField, BadEntriesNameTheFileAndTheEntry) {
    const std::pair<std::string, std::string> bad[] = {
        {R"("three")", "opponents"},
        {"[[0, 100, 20], [2, 100, 40]]", "opponents[1]"},  // no lane 2
        {"[[0.5, 100, 20]]", "opponents[0]"},
        {"[[0, 2, 20]]", "opponents[0]"},      // too slow to race
        {"[[0, 100, 300]]", "opponents[0]"},   // past the circuit's last waypoint
        {"[[0, 100, 20.5]]", "opponents[0]"},  // between two waypoints
        {"[[0, 100]]", "opponents[0]"},
        {"[[0,100,1],[0,100,9],[0,100,17],[0,100,25],[0,100,33],[0,100,41],[0,100,49],"
         "[0,100,57],[0,100,65]]",
         "opponents"},
    };
    for (const auto& [value, field] : bad) {
        try {
            load(value);
            ADD_FAILURE() << "accepted " << value;
        } catch (const ContentError& e) {
            const std::string msg = e.what();
            EXPECT_EQ(msg.rfind("levels/level3.json: " + field + ":", 0), 0u) << msg;
        }
    }
}

// A level played to its end by the autoplay, watching what the opponents do on the way.
struct Watched {
    int laps = 0;
    int frames = 0;
    int touches = 0;      // a solid opponent's box came to overlap the player's
    int worstDamage = 1;  // the highest damage counter the car reached
    std::vector<int> rushes, rejoins, racingFrames;
    bool completed = false;
};

Watched playWatching(const std::string& scene) {
    LevelRun run(scene, {{"SHOW_TUTORAIL", 1}, {"OPPONENT_CAR", 1}});
    std::vector<Opponent_AI*> cars;
    for (GameObject* o : run.rt.findAllWithTag("Opponent")) cars.push_back(o->get<Opponent_AI>());
    Watched w;
    w.rushes.resize(cars.size());
    w.rejoins.resize(cars.size());
    w.racingFrames.resize(cars.size());
    std::vector<bool> wasRushing(cars.size()), wasRacing(cars.size()), wasTouching(cars.size());
    const Transform& player = run.rt.find("PlayerCar/CarLane")->transform();
    const auto* health = run.rt.find("PlayerCar/CarLane")->get<CollisionDetector>();
    AutoPlayer driver(1);
    for (; w.frames < 60 * 300 && !AutoPlayer::levelOver(run.rt); ++w.frames) {
        driver.beforeFrame(run.rt, w.frames);
        run.frames(1);
        w.worstDamage = std::max(w.worstDamage, health->CarHitValue);
        const bool shielded = run.key("MOTION_BLUR") == 1;
        for (size_t i = 0; i < cars.size(); ++i) {
            const Opponent_AI& ai = *cars[i];
            if (ai.ck && !wasRushing[i]) ++w.rushes[i];
            if (ai.Once && !wasRacing[i]) {
                ++w.rejoins[i];
                EXPECT_EQ(ai.CarScript->currentWaypoint(), ai.StartingPoint) << scene;
            }
            if (ai.Once && !ai.ck) ++w.racingFrames[i];
            // The two body boxes (8 wide, 17 long) overlap while the opponent is solid.
            const Vec3 gap = ai.transform().position() - player.position();
            const bool touching = ai.Once && !ai.ck && std::abs(dot(gap, player.right())) < 8 &&
                                  std::abs(dot(gap, player.forward())) < 17;
            // Under the boost's or the truck's shield a touch does no harm and is not counted.
            if (touching && !wasTouching[i] && !shielded) ++w.touches;
            wasTouching[i] = touching;
            wasRushing[i] = ai.ck;
            wasRacing[i] = ai.Once;
        }
    }
    w.laps = run.laps().FinalLap;
    w.completed = run.key("RACE_COMPLETED") == 1;
    return w;
}

TEST(OpponentLevels, AutoplayFinishesLevel3WhileTheOpponentsRaceRushAndRejoin) {
    const Watched w = playWatching("level3");
    EXPECT_TRUE(w.completed);
    ASSERT_EQ(w.rushes.size(), 3u);
    for (size_t i = 0; i < w.rushes.size(); ++i) {
        // It joins at the start and again after each of the first laps' ends.
        EXPECT_GE(w.rejoins[i], w.laps) << "car " << i + 1;
        EXPECT_GE(w.rushes[i], 1) << "car " << i + 1;
        EXPECT_GT(w.racingFrames[i], w.frames / 2) << "car " << i + 1;  // mostly racing
    }
}

TEST(OpponentLevels, TheAutoplaySteersClearOfTheOpponentsInEveryLevel) {
    // Never one hit from the crash. Where mines may close two lanes at once, the one free lane
    // can hold a car, so brushing past one is then the lesser harm; elsewhere the driver keeps
    // its distance: fewer touches than the three that crash the player's car.
    const DataSource data;
    for (const std::string& scene : levelScenes()) {
        const Watched w = playWatching(scene);
        EXPECT_TRUE(w.completed) << scene;
        EXPECT_LT(w.worstDamage, 3) << scene;
        if (!loadLevel(data, scene).mines.doubleLane) {
            EXPECT_LT(w.touches, 3) << scene;
        }
    }
}

TEST(OpponentLevels, TheSimulatorsSceneDumpShowsTheOpponentsOnTheTrack) {
    const ScratchFolder scratch("qv-opponents-sim");
    const fs::path& dir = scratch.path;
    std::ostringstream out, err;
    SimHooks hooks;
    hooks.setUp = prepareGameRuntime;
    hooks.catalogueWithData = [](const std::string& d) { return gameCatalogue(d); };
    const int rc =
        runSimulator({"--store", (dir / "s.json").string(), "--scene", "level3", "--fresh", "--set",
                      "SHOW_TUTORAIL=int:1", "--autoplay", "--dump-store", "--dump-scene"},
                     gameCatalogue(), out, err, hooks);
    ASSERT_EQ(rc, 0) << err.str();
    const std::string dump = out.str();
    EXPECT_NE(dump.find("\"RACE_COMPLETED\": 1"), std::string::npos);
    for (const char* path :
         {"Opponents/OpponentCarrier1/Lift/Opponent", "Opponents/OpponentCarrier3/Lift/Opponent",
          "\"Opponent_AI\"", "\"AIRecord\""})
        EXPECT_NE(dump.find(path), std::string::npos) << path;
}

}  // namespace
}  // namespace qv::test
