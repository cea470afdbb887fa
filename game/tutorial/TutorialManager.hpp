#pragma once
// A timed walk through the three hints that waits for nobody: four seconds each.
#include "engine/runtime.hpp"
#include "game/car/Swipe.hpp"

namespace qv {

class TutorialManager : public ComponentOf<TutorialManager> {
public:
    static constexpr std::string_view kTypeName = "TutorialManager";
    static void describe(SchemaBuilder<TutorialManager>& b);

    Handle<GameObject> RightLeftHelpObjects;
    Handle<GameObject> UpHelpObjects;
    Handle<GameObject> DownHelpObjects;
    int CurrentHelp = 1;
    Handle<Swipe> SS;

    static constexpr float kHintSeconds = 4;

    void onFirstFrame() override;
    void onFrame() override;

    void ShowUpHelp();
    void ShowDownHelp();
    void FinishTutorial();

private:
    void showStep(int step);
};

}  // namespace qv
