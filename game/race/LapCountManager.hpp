#pragma once
// The lap counter on the finish line: counts crossings by the player car's distance to the
// line, shows "lap/laps", plays the lap voices and completes the race.
#include <string>

#include "engine/runtime.hpp"
#include "engine/ui.hpp"
#include "game/core/Game_Manager.hpp"
#include "game/race/LapCompleteAnimationPlayer.hpp"

namespace qv {

class LapCountManager : public ComponentOf<LapCountManager> {
public:
    static constexpr std::string_view kTypeName = "LapCountManager";
    static void describe(SchemaBuilder<LapCountManager>& b);

    bool IsObjectiveMode = false;
    Handle<GameObject> PlayerCar;
    bool Can_Ccheck = false;
    bool Can_Ccheck_ForFirstTime = false;
    int CurrentLap = 1;
    bool CanShowFireWorks = false;
    int FinalLap = 4;
    bool once1 = false;
    bool LevelCompleted = false;
    Handle<Game_Manager> GM;
    Handle<GameObject> FireWorks;
    Handle<Text> LApTExt;
    Handle<LapCompleteAnimationPlayer> LCAP;
    Handle<GameObject> FinalLapAudio;
    Handle<GameObject> LapCompletedAudio;

    static constexpr float kCountRadius = 10;  // a crossing counts this close to the line
    static constexpr float kArmRadius = 20;    // and only after the car was this far away

    void onFirstFrame() override;
    void onFrame() override;

    void CCT() { Can_Ccheck = true; }
    void CCFT() { Can_Ccheck_ForFirstTime = true; }
    void OnLevelComplete();
    void ShowLevelCompleteBox();
    void DisFinalLapAudio();
    void DisLapCompletedAudio();

private:
    void countLap();
    void showLaps(Text& t);
    void playVoice(const Handle<GameObject>& voice, const char* stopOp);

    // The read-out last written and the laps it shows: it changes once a lap, not every frame.
    std::string shown_;
    int shownLap_ = 0, shownOf_ = 0;
};

}  // namespace qv
