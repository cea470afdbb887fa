#pragma once
// The player's lane controller: turns lane requests from the swipe input into lane-change clips
// and the current lane, and shows the straight skid marks after two quick lane changes.
//
// Lanes: -1 left, 0 middle, 1 right; the lane body sits at local x -14, 0 or +14.
#include "engine/runtime.hpp"
#include "game/car/LaneChanger.hpp"
#include "game/car/Swipe.hpp"
#include "game/car/SwipeTest.hpp"

namespace qv {

// Shared by every lane controller of the program and kept across level loads.
struct PlayerCarAIStatics {
    int counter = 0;  // lane changes since the last quiet 0.35 scaled seconds
};

class PlayerCarAI : public ComponentOf<PlayerCarAI> {
public:
    static constexpr std::string_view kTypeName = "PlayerCarAI";
    static void describe(SchemaBuilder<PlayerCarAI>& b);

    Handle<SwipeTest> Swiper;
    Handle<Swipe> Swiper2;
    Handle<LaneChanger> Lane_Changer;
    bool lockTheLine = false;
    Handle<GameObject> straightSkidMarks;
    int CarLane = 0;
    float InitialSpeed = 150;
    int SWIPE_SCRIPT = 0;  // 1 SwipeTest, 2 Swipe, anything else: no lane changes

    static constexpr float kRearmDelay = 0.1f;
    static constexpr float kSkidWindow = 0.35f;
    static constexpr float kSkidDelay = 0.15f;

    int& counter() const { return runtime().global<PlayerCarAIStatics>().counter; }

    void onCreate() override;
    void onFirstFrame() override;
    void onFrame() override;

    void Swiper2WaitForTouch();
    void offSkidFunc();
    void onSkidMarks() { ShowSkidMark(); }
    void ShowSkidMark();
    void OffSkidMark();

private:
    void followSwipe(Swipe& input);
    void followSwipeTest(const SwipeTest& input);
    void acceptRequest(Swipe& input);
    bool stepRight();
    bool stepLeft();
    void updateSkidMarks();
    void publishSpeed();
};

}  // namespace qv
