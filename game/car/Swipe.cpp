/*
 * Turns touches into lane requests and timed effects. onFrame follows the first touch, and onMoved
 * measures the drag and sends it to laneSwipe or effectSwipe. Lane swipes only raise flags for the
 * lane controller to read, while effects pass through startFromStock, which marks the effect as
 * running, spends a unit and calls its begin method. That method changes the time scale and
 * schedules ResumeGamePlay, which restores normal time and clears the marks. The two buttons join
 * the same path at startFromStock.
 */
#include "game/car/Swipe.hpp"

#include "engine/input.hpp"
#include "game/car/PlayerCarAI.hpp"

namespace qv {

// Values follow the member order of Effect. The 2 here and the 3 in kSlow are the tutorial steps
// at which each swipe is accepted.
const Swipe::Effect Swipe::kBoost = {"Up",
                                     "BOOST_PICKUP_NUMBERS",
                                     "MOTION_BLUR",
                                     "BOOST_AUDIO_ONCE",
                                     2,
                                     "MovingUp",
                                     &Swipe::BoostHand,
                                     &Swipe::NoMoreBoostAudio,
                                     &Swipe::beginBoost};
const Swipe::Effect Swipe::kSlow = {
    "Down",           "SLOW_PICKUP_NUMBERS", "SLOW_EFFECT",           "SLOW_AUDIO_ONCE",      3,
    "FinishTutorial", &Swipe::SlowHand,      &Swipe::NoMoreSlowAudio, &Swipe::beginSlowMotion};

void Swipe::describe(SchemaBuilder<Swipe>& b) {
    b.field("swape_distt", &Swipe::swape_distt)
        .field("start_point", &Swipe::start_point)
        .field("end_point", &Swipe::end_point)
        .field("current_swipe_dir", &Swipe::current_swipe_dir)
        .field("wait_for_touch_again", &Swipe::wait_for_touch_again)
        .field("SwipingRight", &Swipe::SwipingRight)
        .field("SwipingLeft", &Swipe::SwipingLeft)
        .field("LCM", &Swipe::LCM)
        .field("Status", &Swipe::Status)
        .field("SlowEffectUI", &Swipe::SlowEffectUI)
        .field("BoostEffectUI", &Swipe::BoostEffectUI)
        .field("BoostSheild", &Swipe::BoostSheild)
        .field("BoostActivatedSound", &Swipe::BoostActivatedSound)
        .field("SlowActivatedSound", &Swipe::SlowActivatedSound)
        .field("SlowHand", &Swipe::SlowHand)
        .field("BoostHand", &Swipe::BoostHand)
        .field("NoMoreSlowAudio", &Swipe::NoMoreSlowAudio)
        .field("NoMoreBoostAudio", &Swipe::NoMoreBoostAudio)
        .field("lineStatus", &Swipe::lineStatus)
        .field("TutorialObj", &Swipe::TutorialObj)
        .field("BoostNumber", &Swipe::BoostNumber)
        .op("boostUp", &Swipe::boostUp)
        .op("slowMotion", &Swipe::slowMotion)
        .op("ResumeGamePlay", &Swipe::ResumeGamePlay)
        .op("move_left", &Swipe::move_left)
        .op("move_right", &Swipe::move_right);
}

int Swipe::key(const char* name) const {
    return runtime().store.getInt(name, 0);
}

bool Swipe::timeScaleIsOne() const {
    return runtime().time.timeScale() == 1.0f;
}

bool Swipe::lineLocked() const {
    const PlayerCarAI* line = lineStatus.get();
    return line && line->lockTheLine;
}

void Swipe::show(const Handle<GameObject>& obj, bool on) {
    if (GameObject* o = obj.get()) o->setActive(on);
}

void Swipe::onFirstFrame() {
    if (GameObject* car = runtime().find("PlayerCar")) lineStatus = car->get<PlayerCarAI>();
    show(SlowHand, false);
    show(BoostHand, false);
    SettingsStore& s = runtime().store;
    // These flags live in the store, so values from an earlier run could remain. A leftover
    // MOTION_BLUR or SLOW_EFFECT would make effectSwipe treat an effect as still running and
    // refuse both.
    for (const char* k : {"MOTION_BLUR", "SLOW_EFFECT", "SLOW_AUDIO_ONCE", "BOOST_AUDIO_ONCE"})
        s.setInt(k, 0);
    wait_for_touch_again = false;
}

bool Swipe::inputStopped() const {
    const LapCountManager* laps = LCM.get();
    const SettingsStore& s = runtime().store;
    return (laps && laps->LevelCompleted) || s.getInt(fuelEnded_, 0) != 0 ||
           s.getInt(crashed_, 0) != 0;
}

void Swipe::onFrame() {
    // Updated before the stop check, so the number stays right after a crash or the finish.
    if (Text* t = BoostNumber.get()) t->text = std::to_string(runtime().store.getInt(boosts_, 0));
    if (inputStopped()) return;
    // A tutorial hint freezes play and with it the scheduled re-arm; the next swipe must count.
    if (wait_for_touch_again && runtime().store.getInt(tutorial_, 0) == 1 &&
        runtime().time.timeScale() == 0.0f)
        wait_for_touch_again = false;
    const Input& in = runtime().input;
    if (in.touchCount() == 0) return;
    const Touch& t = in.touch(0);
    switch (t.phase) {
        case TouchPhase::Began:
            start_point = t.position;
            current_swipe_dir = {};
            break;
        case TouchPhase::Moved:
            onMoved(t);
            break;
        default:
            current_swipe_dir = {};
            break;
    }
}

void Swipe::onMoved(const Touch& t) {
    end_point = t.position;
    // Measured from where the touch began, not from the last frame, so a slow drag adds up to a
    // swipe. It is recorded even while new swipes are held off.
    current_swipe_dir = end_point - start_point;
    if (wait_for_touch_again) return;
    // Vertical swipes need twice the distance. With swape_distt at 50, a drag of 60 across and 200
    // up goes right, while 40 across and 120 up starts a boost.
    const float d = swape_distt, dx = current_swipe_dir.x, dy = current_swipe_dir.y;
    // Horizontal first: a diagonal swipe is a lane change.
    if (dx > d)
        laneSwipe(&Swipe::move_right, "Right");
    else if (dx < -d)
        laneSwipe(&Swipe::move_left, "Left");
    else if (dy > 2 * d)
        effectSwipe(kBoost);
    else if (dy < -2 * d)
        effectSwipe(kSlow);
}

void Swipe::laneSwipe(void (Swipe::*move)(), const char* status) {
    const int tutorial = key("Showing_TUTORAIL");
    // Lane changes work in normal play (0) and in the tutorial (1); any other value ignores the
    // swipe.
    if (tutorial != 0 && tutorial != 1) return;
    (this->*move)();
    Status = status;
    if (tutorial == 1 && tutorialStep() == 1) TutorialObj.call("ShowUpHelp");
}

void Swipe::effectSwipe(const Effect& e) {
    const int tutorial = key("Showing_TUTORAIL");
    const int stock = key(e.stockKey), startUp = key("Playing_Start_Up_Animation");
    const bool effectsIdle = key("MOTION_BLUR") == 0 && key("SLOW_EFFECT") == 0;
    if (tutorial != 0) {
        // In the tutorial an effect answers only at its own step. The time scale is not checked on
        // this path, because a hint may be holding play frozen.
        if (tutorial != 1 || tutorialStep() != e.tutorialStep) return;
        Status = e.status;
        if (stock < 1 || !effectsIdle) return;
        TutorialObj.call(e.tutorialCall);
        startFromStock(e);
        return;
    }
    Status = e.status;
    // One drag can call this on many frames. The first call raises the flag, so later ones find
    // effectsIdle false and spend nothing more. When that call took the last unit, the flag test
    // below also keeps the empty-stock notice away while the effect runs.
    if (stock >= 1 && startUp == 0 && effectsIdle) {
        if (timeScaleIsOne()) startFromStock(e);
    } else if (stock <= 0 && startUp == 0 && key(e.flagKey) == 0) {
        emptyStockNotice(e);
    }
}

void Swipe::boostUp() {
    const int tutorial = key("Showing_TUTORAIL"), stock = key(kBoost.stockKey);
    const int startUp = key("Playing_Start_Up_Animation");
    // A locked lane blocks the boost button both in and out of the tutorial.
    if (tutorial != 0 || lineLocked()) {
        if (tutorial == 1 && tutorialStep() == 2 && !lineLocked() && stock >= 1) {
            TutorialObj.call(kBoost.tutorialCall);
            startFromStock(kBoost);
        }
    } else if (stock >= 1 && startUp == 0) {
        // The time scale stands in for the effect flags here: a running boost holds it at 2 and
        // slow motion at 0.5, so neither lets a second unit go.
        if (timeScaleIsOne()) startFromStock(kBoost);
    } else if (stock <= 0 && startUp == 0 && timeScaleIsOne()) {
        emptyStockNotice(kBoost);
    }
}

void Swipe::slowMotion() {
    const int tutorial = key("Showing_TUTORAIL"), stock = key(kSlow.stockKey);
    const int startUp = key("Playing_Start_Up_Animation");
    // Unlike boostUp, this button ignores the lane lock and tests the effect flags directly.
    const bool effectsIdle = key("MOTION_BLUR") == 0 && key("SLOW_EFFECT") == 0;
    if (tutorial != 0) {
        if (tutorial == 1 && tutorialStep() == 3 && stock >= 1 && effectsIdle) {
            TutorialObj.call(kSlow.tutorialCall);
            startFromStock(kSlow);
        }
    } else if (stock >= 1 && startUp == 0 && effectsIdle) {
        if (timeScaleIsOne()) startFromStock(kSlow);
    } else if (stock <= 0 && startUp == 0 && timeScaleIsOne()) {
        emptyStockNotice(kSlow);
    }
}

// Callers must have checked that the stock is at least 1; nothing here stops it from going below
// zero.
void Swipe::startFromStock(const Effect& e) {
    SettingsStore& s = runtime().store;
    s.setInt(e.flagKey, 1);
    s.setInt(e.stockKey, s.getInt(e.stockKey, 0) - 1);
    (this->*e.begin)();
}

void Swipe::emptyStockNotice(const Effect& e) {
    // The hint is shown on every attempt, the sound at most once until onFirstFrame clears the
    // key. The key is set even with sound off, so turning sound on later does not bring the notice
    // back.
    show(this->*e.hint, true);
    SettingsStore& s = runtime().store;
    if (s.getInt(e.onceKey, 0) != 0) return;
    s.setInt(e.onceKey, 1);
    if (key("SOUND") == 1) show(this->*e.notice, true);
}

void Swipe::beginBoost() {
    show(BoostEffectUI, true);
    show(BoostSheild, true);
    if (key("SOUND") == 1) show(BoostActivatedSound, true);
    // A ResumeGamePlay still pending from before would end this effect early, so it is dropped
    // before the new one is scheduled.
    cancelScheduled();
    runtime().time.setTimeScale(kBoostTimeScale);
    schedule("ResumeGamePlay", kBoostSeconds);
}

void Swipe::beginSlowMotion() {
    show(SlowEffectUI, true);
    if (key("SOUND") == 1) show(SlowActivatedSound, true);
    cancelScheduled();
    runtime().time.setTimeScale(kSlowTimeScale);
    schedule("ResumeGamePlay", kSlowSeconds);
}

void Swipe::ResumeGamePlay() {
    runtime().time.setTimeScale(1);
    SettingsStore& s = runtime().store;
    // Both flags are cleared whichever effect ran, which lets the next one start. The effect UI
    // and the shield are not touched here.
    s.setInt("MOTION_BLUR", 0);
    s.setInt("SLOW_EFFECT", 0);
    show(BoostActivatedSound, false);
    show(SlowActivatedSound, false);
}

void Swipe::move_left() {
    // Setting one side clears the other, so a request never points both ways. The wait flag keeps
    // the rest of the same drag from asking again.
    SwipingLeft = true;
    SwipingRight = false;
    wait_for_touch_again = true;
}

void Swipe::move_right() {
    SwipingRight = true;
    SwipingLeft = false;
    wait_for_touch_again = true;
}

}  // namespace qv
