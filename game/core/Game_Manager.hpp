#pragma once
// The level manager of the circuit, survival and race levels: screens, unlocks and rewards.
#include "game/core/LevelManager.hpp"

namespace qv {

class Game_Manager : public ComponentOf<Game_Manager, LevelManager> {
public:
    static constexpr std::string_view kTypeName = "Game_Manager";
    static void describe(SchemaBuilder<Game_Manager>& b);

    void onFirstFrame() override;
    void onFrame() override;

    void ShowLevelCompleteObjects();
    void ShowLevelFailedObjects();
    void Restart();
    void next();
    void levelselectionnew();
    void LoadMenu();
    void LoadObjectiveMode1() { LoadLevelAsyn("Objective Mode 1"); }
    void LoadObjectiveMode2() { LoadLevelAsyn("Objective Mode 2"); }

    // The keys a won level unlocks, by scene name and launch code (at most two).
    static std::vector<std::string> unlocksFor(const std::string& scene, int gameMode);

protected:
    bool isObjectiveVariant() const override { return false; }
    const char* tutorialScene() const override { return "level1"; }

private:
    void showTruckControl();
};

}  // namespace qv
