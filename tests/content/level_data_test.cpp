#include "content/level_data.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/scene.hpp"

namespace qv::test {
namespace {

namespace fs = std::filesystem;

TEST(LevelData, EveryLevelFileLoadsWithACircuitOfTheRightKind) {
    const DataSource data;
    for (const std::string& scene : levelScenes()) {
        const LevelData level = loadLevel(data, scene);
        EXPECT_EQ(level.scene, scene);
        EXPECT_EQ(level.shortCircuit, isShortCircuitScene(scene));
        EXPECT_GE(static_cast<int>(level.circuit.waypoints.size()),
                  level.shortCircuit ? kShortCircuitWaypoints : kLongCircuitWaypoints)
            << scene;
    }
}

TEST(LevelData, AMalformedFileNamesTheFileAndTheField) {
    const fs::path dir = fs::temp_directory_path() / "qv-levels";
    fs::create_directories(dir / "levels");
    fs::create_directories(dir / "circuits");
    fs::copy_file(fs::path(QV_DATA_DIR) / "circuits/kart.json", dir / "circuits/kart.json",
                  fs::copy_options::overwrite_existing);
    const DataSource folder(dir.string());
    const std::string base = R"("scene": "level3", "manager": "Game_Manager", "mode": "circuit")";
    const std::pair<std::string, std::string> bad[] = {
        {"{" + base + R"(, "circuit": "kart", "laps": 0})", "laps"},
        {"{" + base + R"(, "circuit": "kart"})", "circuit"},  // level3 needs a long circuit
        {"{" + base + R"(, "circuit": "atlantis"})", "circuit"},
        {R"({"scene": "level9", "manager": "GM", "mode": "circuit", "circuit": "kart"})", "scene"},
        {R"({"scene": "level3", "manager": "Boss", "mode": "circuit", "circuit": "kart"})",
         "manager"},
        {"{" + base + R"(, "circuit": "kart", "lapz": 3})", "lapz"},
    };
    for (const auto& [text, field] : bad) {
        std::ofstream(dir / "levels/level3.json") << text;
        try {
            loadLevel(folder, "level3");
            ADD_FAILURE() << "accepted " << text;
        } catch (const ContentError& e) {
            const std::string msg = e.what();
            EXPECT_EQ(msg.rfind("levels/level3.json: " + field + ":", 0), 0u) << msg;
        }
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace qv::test
