#pragma once
// The level's swipe input: horizontal swipes ask the lane controller for a lane change, an
// upward swipe starts a boost and a downward one slow motion. Boost and slow motion spend one
// unit of stock each and change the global time scale for a fixed stretch of scaled time; the
// two on-screen buttons start them too.
#include <string>

#include "engine/runtime.hpp"
#include "engine/ui.hpp"
#include "game/car/NamedRef.hpp"
#include "game/race/LapCountManager.hpp"

namespace qv {

class PlayerCarAI;
struct Touch;

class Swipe : public ComponentOf<Swipe> {
public:
    static constexpr std::string_view kTypeName = "Swipe";
    static void describe(SchemaBuilder<Swipe>& b);

    float swape_distt = 0;  // screen pixels
    Vec2 start_point;
    Vec2 end_point;
    Vec2 current_swipe_dir;
    bool wait_for_touch_again = false;
    bool SwipingRight = false;
    bool SwipingLeft = false;
    Handle<LapCountManager> LCM;
    std::string Status = "No Value";
    Handle<GameObject> SlowEffectUI;
    Handle<GameObject> BoostEffectUI;
    Handle<GameObject> BoostSheild;
    Handle<GameObject> BoostActivatedSound;
    Handle<GameObject> SlowActivatedSound;
    Handle<GameObject> SlowHand;
    Handle<GameObject> BoostHand;
    Handle<GameObject> NoMoreSlowAudio;
    Handle<GameObject> NoMoreBoostAudio;
    Handle<PlayerCarAI> lineStatus;
    NamedRef<TutorialManagerJSKind> TutorialObj;
    Handle<Text> BoostNumber;

    static constexpr float kBoostTimeScale = 2;
    static constexpr float kBoostSeconds = 6;  // scaled: 3 real seconds
    static constexpr float kSlowTimeScale = 0.5f;
    static constexpr float kSlowSeconds = 3;  // scaled: 6 real seconds

    void onFirstFrame() override;
    void onFrame() override;

    void boostUp();
    void slowMotion();
    void ResumeGamePlay();
    void move_left();
    void move_right();

private:
    // What tells the boost and slow motion apart; everything else they share.
    struct Effect {
        const char* status;
        const char* stockKey;
        const char* flagKey;
        const char* onceKey;
        int tutorialStep;
        const char* tutorialCall;
        Handle<GameObject> Swipe::*hint;
        Handle<GameObject> Swipe::*notice;
        void (Swipe::*begin)();
    };
    static const Effect kBoost;
    static const Effect kSlow;

    bool inputStopped() const;
    void onMoved(const Touch& t);
    void laneSwipe(void (Swipe::*move)(), const char* status);
    void effectSwipe(const Effect& e);
    void effectButton(const Effect& e, bool blockedByLock);
    void startFromStock(const Effect& e);
    void emptyStockNotice(const Effect& e);
    void beginBoost();
    void beginSlowMotion();

    int key(const char* name) const;
    // The keys read every frame.
    StoreKey fuelEnded_{"FUEL_ENDED"}, crashed_{"CAR_CRASHED"}, boosts_{"BOOST_PICKUP_NUMBERS"},
        tutorial_{"Showing_TUTORAIL"};
    int tutorialStep() const { return TutorialObj.readInt("CurrentHelp", 0); }
    bool timeScaleIsOne() const;
    bool lineLocked() const;
    static void show(const Handle<GameObject>& obj, bool on);
};

}  // namespace qv
