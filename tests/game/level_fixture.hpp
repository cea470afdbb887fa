#pragma once
// A level scene of the game, run frame by frame with a fixed frame time.
#include <gtest/gtest.h>

#include "content/catalogue.hpp"
#include "engine/runtime.hpp"
#include "game/core/Game_Manager.hpp"
#include "game/race/LapCountManager.hpp"

namespace qv::test {

constexpr double kDt = 1.0 / 60.0;

struct LevelRun {
    Runtime rt{gameCatalogue()};
    explicit LevelRun(const std::string& scene, uint32_t seed = 1) : rt(gameCatalogue(), seed) {
        prepareGameRuntime(rt);
        start(scene);
    }
    LevelRun(const std::string& scene, const std::vector<std::pair<std::string, int>>& keys) {
        prepareGameRuntime(rt);
        for (const auto& [k, v] : keys) rt.store.setInt(k, v);
        start(scene);
    }
    void start(const std::string& scene) {
        EXPECT_TRUE(rt.start(scene)) << rt.contentError();
        frames(1);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt.frame(kDt);
    }
    void press(Key k) {
        rt.input.pressKey(k);
        frames(1);
        rt.input.releaseKey(k);
        frames(1);
    }
    // Takes the laid mines off the road, for tests of other things that leave the car idle.
    void clearMines() {
        for (GameObject* mine : rt.findAllWithTag("LandMine"))
            if (mine->transform().position().y > -100) rt.destroy(*mine);
        frames(1);
    }
    Game_Manager& gm() { return *rt.find("GameManager")->get<Game_Manager>(); }
    LapCountManager& laps() { return *rt.find("FinishLine")->get<LapCountManager>(); }
    bool active(const std::string& path) {
        GameObject* o = rt.find(path);
        return o && o->activeInHierarchy();
    }
    int key(const std::string& k) { return rt.store.getInt(k); }
};

}  // namespace qv::test
