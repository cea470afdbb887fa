/*
 * Counts a lap when the player car comes close to this object after having been far enough away,
 * and turns the last crossing into the completion of the race. Each frame outside objective mode
 * refreshes the read-out, tests for completion, then either counts a crossing or arms the next
 * one. Delayed steps are scheduled by name, using the names that describe registers as operations.
 * The result leaves through RACE_COMPLETED in the store, which RaceResult polls.
 */
#include "game/race/LapCountManager.hpp"

#include <algorithm>

#include "engine/audio.hpp"

namespace qv {

void LapCountManager::describe(SchemaBuilder<LapCountManager>& b) {
    b.field("IsObjectiveMode", &LapCountManager::IsObjectiveMode)
        .field("PlayerCar", &LapCountManager::PlayerCar)
        .field("Can_Ccheck", &LapCountManager::Can_Ccheck)
        .field("Can_Ccheck_ForFirstTime", &LapCountManager::Can_Ccheck_ForFirstTime)
        .field("CurrentLap", &LapCountManager::CurrentLap)
        .field("CanShowFireWorks", &LapCountManager::CanShowFireWorks)
        .field("FinalLap", &LapCountManager::FinalLap)
        .field("once1", &LapCountManager::once1)
        .field("LevelCompleted", &LapCountManager::LevelCompleted)
        .field("GM", &LapCountManager::GM)
        .field("FireWorks", &LapCountManager::FireWorks)
        .field("LApTExt", &LapCountManager::LApTExt)
        .field("LCAP", &LapCountManager::LCAP)
        .field("FinalLapAudio", &LapCountManager::FinalLapAudio)
        .field("LapCompletedAudio", &LapCountManager::LapCompletedAudio)
        .op("CCT", &LapCountManager::CCT)
        .op("CCFT", &LapCountManager::CCFT)
        .op("OnLevelComplete", &LapCountManager::OnLevelComplete)
        .op("ShowLevelCompleteBox", &LapCountManager::ShowLevelCompleteBox)
        .op("DisFinalLapAudio", &LapCountManager::DisFinalLapAudio)
        .op("DisLapCompletedAudio", &LapCountManager::DisLapCompletedAudio);
}

void LapCountManager::onFirstFrame() {
    Can_Ccheck = false;
    Can_Ccheck_ForFirstTime = false;
    // Arming stays blocked until this delay of 10 has run, so no crossing can count before then.
    schedule("CCFT", 10);
    // A 1 left over from an earlier race would stop RaceResult's clock as soon as it looked.
    runtime().store.setInt("RACE_COMPLETED", 0);
    DisFinalLapAudio();
    DisLapCompletedAudio();
}

void LapCountManager::onFrame() {
    if (IsObjectiveMode) return;
    if (Text* t = LApTExt.get()) showLaps(*t);
    // Completion is tested before this frame's crossing, so it follows one frame later.
    if (CanShowFireWorks && !once1 && CurrentLap == FinalLap + 1) {
        // The lap condition can stay true on later frames, so this latch is what keeps completion
        // from being scheduled again.
        once1 = true;
        schedule("OnLevelComplete", 0);
    }
    const GameObject* car = PlayerCar.get();
    if (!car) return;
    const float d = distance(transform().position(), car->transform().position());
    // Between 10 and 20 from the line neither branch runs, so a car hovering around the count
    // radius cannot count twice.
    if (d <= kCountRadius && Can_Ccheck)
        countLap();
    else if (d > kArmRadius && Can_Ccheck_ForFirstTime)
        CCT();
}

// Made again only when the laps change or the text no longer reads what was written there.
void LapCountManager::showLaps(Text& t) {
    // The last crossing takes CurrentLap to FinalLap + 1; with 4 laps the read-out stays at "4/4"
    // instead of "5/4".
    const int lap = std::min(CurrentLap, FinalLap);
    if (lap != shownLap_ || FinalLap != shownOf_ || shown_.empty()) {
        shown_ = std::to_string(lap) + "/" + std::to_string(FinalLap);
        shownLap_ = lap;
        shownOf_ = FinalLap;
    }
    if (t.text != shown_) t.text = shown_;
}

void LapCountManager::countLap() {
    // Disarmed first, since the car stays inside the radius for several frames and each would add
    // a lap.
    Can_Ccheck = false;
    ++CurrentLap;
    const bool sound = runtime().store.getInt("SOUND") == 1;
    // With FinalLap 4, reaching 2 or 3 plays the lap voice, 4 the final-lap voice, and 5 neither.
    if (CurrentLap < FinalLap && sound)
        playVoice(LapCompletedAudio, "DisLapCompletedAudio");
    else if (CurrentLap == FinalLap && sound)
        playVoice(FinalLapAudio, "DisFinalLapAudio");
    if (LapCompleteAnimationPlayer* cam = LCAP.get()) cam->PlayRandomAnimation();
}

void LapCountManager::playVoice(const Handle<GameObject>& voice, const char* stopOp) {
    if (GameObject* v = voice.get()) v->setActive(true);
    schedule(stopOp, 2);
}

void LapCountManager::OnLevelComplete() {
    // Set at once, while the level-complete box waits for its own delay of 3.
    runtime().store.setInt("RACE_COMPLETED", 1);
    LevelCompleted = true;
    schedule("ShowLevelCompleteBox", 3);
    if (GameObject* f = FireWorks.get()) f->setActive(true);
    if (GameObject* mc = runtime().findWithTag("MCSound"))
        if (AudioSource* src = mc->get<AudioSource>()) src->play();
}

void LapCountManager::ShowLevelCompleteBox() {
    if (Game_Manager* gm = GM.get()) gm->ShowLevelCompleteObjects();
}

void LapCountManager::DisFinalLapAudio() {
    if (GameObject* v = FinalLapAudio.get()) v->setActive(false);
}

void LapCountManager::DisLapCompletedAudio() {
    if (GameObject* v = LapCompletedAudio.get()) v->setActive(false);
}

}  // namespace qv
