#pragma once
// The level manager of the objective levels and the tutorial drive. The level waits on the
// objective help panel until its button starts play.
#include "game/core/LevelManager.hpp"

namespace qv {

class GM : public ComponentOf<GM, LevelManager> {
public:
    static constexpr std::string_view kTypeName = "GM";
    static void describe(SchemaBuilder<GM>& b);

    Handle<GameObject> ObjHelp;
    Handle<GameObject> SpeedText;

    void onFirstFrame() override;
    void onFrame() override;

    void ShowLevelCompleteObjects();
    void ShowLevelFailedObjects();
    void LoadMenu();
    void Objective1() { LoadLevelAsyn("Objective Mode 1"); }
    void Objective2() { LoadLevelAsyn("Objective Mode 2"); }
    void Objective3() { LoadLevelAsyn("Objective Mode 3"); }
    void Objective4() { LoadLevelAsyn("Objective Mode 4"); }
    void Objective5() { LoadLevelAsyn("Objective Mode 5"); }

protected:
    bool isObjectiveVariant() const override { return true; }
    const char* tutorialScene() const override { return "Scene1"; }
    void beforePlayScreen() override;
};

}  // namespace qv
