#pragma once
// The player car's speed: a slow climb towards a cruising speed that rises lap by lap, a slow
// fall inside the circuit's turns, a per-frame stop after a crash, an empty tank or the win.
// It also places the finish camera on the last lap and eases time down around it.
#include "engine/path_mover.hpp"
#include "engine/runtime.hpp"
#include "engine/ui.hpp"
#include "game/race/LapCountManager.hpp"

namespace qv {

class PlayerCarSpeedManager : public ComponentOf<PlayerCarSpeedManager> {
public:
    static constexpr std::string_view kTypeName = "PlayerCarSpeedManager";
    static void describe(SchemaBuilder<PlayerCarSpeedManager>& b);

    Handle<PathMover> CarScript;
    float temp = 0;
    float MaxSpeed = 180;
    float MinSpeed = 0;
    float SpeedIncrementThreshold = 0.01f;
    float SpeedDeccrementThreshold = 0.02f;
    Handle<LapCountManager> LCM;
    // Five turn ranges of waypoint indices, both ends inside: 1-2, 3-4, 5-6, 7-8, 9-10.
    int DecreasingSpeedPoint1 = 1000, DecreasingSpeedPoint2 = 1000, DecreasingSpeedPoint3 = 1000,
        DecreasingSpeedPoint4 = 1000, DecreasingSpeedPoint5 = 1000, DecreasingSpeedPoint6 = 1000,
        DecreasingSpeedPoint7 = 1000, DecreasingSpeedPoint8 = 1000, DecreasingSpeedPoint9 = 1000,
        DecreasingSpeedPoint10 = 1000;
    float PerLapSpeedIncrementValue = 10;
    bool once1 = false, once2 = false, once3 = false, once4 = false, once5 = false, once6 = false;
    Handle<Text> CarSpeedText;
    bool chk = false;
    Handle<GameObject> FinalCam;
    Handle<GameObject> MainCam;
    Handle<GameObject> ref1, ref2, ref3;

    static constexpr float kStopStep = 0.5f;  // per frame
    static constexpr float kFinishTimeScale = 0.3f;
    static constexpr float kFinishEase = 1.5f;
    static constexpr int kFinishSlowFrom = 41;

    void setTurn(int range, int from, int to);  // range 0 to 4
    bool inTurn(int waypoint) const;

    void onFirstFrame() override;
    void afterFrame() override;
    void OnRevive();

private:
    void placeFinishCamera();
    void easeTimeAtFinish();
    void showSpeed();
    void giveLapBonus();
    void commandSpeed();
    void cruise();
    void stop();
    int waypoint() const;
    bool shortCircuit() const;

    StoreKey fuelEnded_{"FUEL_ENDED"}, crashed_{"CAR_CRASHED"}, paused_{"IS_PAUSED"};
};

}  // namespace qv
