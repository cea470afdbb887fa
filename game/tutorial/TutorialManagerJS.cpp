/*
 * Alternates between steps that run on a timer and steps the player's swipe sets off. ShowRLHelp,
 * ShowUH and ShowDownHelp each put up a hint and freeze time; ShowUpHelp, MovingUp and MovingDown
 * take it down and schedule what follows. CurrentHelp ties the two together, telling which gesture
 * is awaited. The Showing_TUTORAIL key is 1 from the first frame until FT.
 */
#include "game/tutorial/TutorialManagerJS.hpp"

namespace qv {

using Self = TutorialManagerJS;

void TutorialManagerJS::describe(SchemaBuilder<Self>& b) {
    b.field("RightLeftHelpObjects", &Self::RightLeftHelpObjects)
        .field("UpHelpObjects", &Self::UpHelpObjects)
        .field("DownHelpObjects", &Self::DownHelpObjects)
        .field("TFtext", &Self::TFtext)
        .field("CurrentHelp", &Self::CurrentHelp)
        .field("SS", &Self::SS)
        .field("SwipeRightLeftAudio", &Self::SwipeRightLeftAudio)
        .field("SwipeUpAudio", &Self::SwipeUpAudio)
        .field("SwipeDownAudio", &Self::SwipeDownAudio)
        .field("EnjoyRAceAudio", &Self::EnjoyRAceAudio)
        .op("ShowUpHelp", &Self::ShowUpHelp)
        .op("MovingUp", &Self::MovingUp)
        .op("FinishTutorial", &Self::FinishTutorial)
        .op("MovingDown", &Self::MovingDown)
        .op("ShowRLHelp", &Self::ShowRLHelp)
        .op("ShowUH", &Self::ShowUH)
        .op("ShowDownHelp", &Self::ShowDownHelp)
        .op("TimeScale0", &Self::TimeScale0)
        .op("TimeScale1", &Self::TimeScale1)
        .op("ShowMessage", &Self::ShowMessage)
        .op("PlayAudio", &Self::PlayAudio)
        .op("FT", &Self::FT);
}

// Matches by address, so the argument must point to one of the three members.
void TutorialManagerJS::showOnly(const Handle<GameObject>* hint) {
    for (const Handle<GameObject>* h : {&RightLeftHelpObjects, &UpHelpObjects, &DownHelpObjects})
        if (GameObject* o = h->get()) o->setActive(h == hint);
}

// A voice is an object that is switched on to be heard; with SOUND at anything but 1 it stays as
// it was.
void TutorialManagerJS::speak(const Handle<GameObject>& voice) {
    if (runtime().store.getInt("SOUND") != 1) return;
    if (GameObject* o = voice.get()) o->setActive(true);
}

void TutorialManagerJS::onFirstFrame() {
    schedule("ShowRLHelp", kFirstHint);
    runtime().store.setInt("Showing_TUTORAIL", 1);
}

void TutorialManagerJS::ShowRLHelp() {
    CurrentHelp = 1;
    showOnly(&RightLeftHelpObjects);
    speak(SwipeRightLeftAudio);
    // A zero delay still runs while time stands still, which the next step relies on.
    schedule("TimeScale0", 0);
}

// Answers the lane swipe. It does not check CurrentHelp, and each call schedules another ShowUH,
// so call it once, while the first hint is up.
void TutorialManagerJS::ShowUpHelp() {
    CurrentHelp = 0;
    showOnly(nullptr);
    schedule("TimeScale1", 0);
    schedule("ShowUH", kUpHintAfter);
}

void TutorialManagerJS::ShowUH() {
    CurrentHelp = 2;
    showOnly(&UpHelpObjects);
    speak(SwipeUpAudio);
    schedule("TimeScale0", 0);
}

void TutorialManagerJS::MovingUp() {
    if (CurrentHelp != 2) return;
    // Clearing the step makes a second upward swipe fail the test above, so ShowDownHelp is
    // scheduled once.
    CurrentHelp = 0;
    showOnly(nullptr);
    schedule("ShowDownHelp", kDownHintAfter);
}

void TutorialManagerJS::ShowDownHelp() {
    CurrentHelp = 3;
    showOnly(&DownHelpObjects);
    speak(SwipeDownAudio);
    schedule("TimeScale0", 0);
}

void TutorialManagerJS::FinishTutorial() {
    // The three delays all start here: text at 4.5 seconds, voice at 5, end at 6.
    showOnly(nullptr);
    schedule("ShowMessage", kMessageAfter);
    schedule("PlayAudio", kVoiceAfter);
    schedule("FT", kEndAfter);
}

void TutorialManagerJS::MovingDown() {
    runtime().log.write("Moving Down");
    if (CurrentHelp != 3) return;
    showOnly(nullptr);
    // Must come before FinishTutorial, or it would cancel the closing steps too. CurrentHelp stays
    // 3, so another downward swipe gets here again; cancelling first restarts the closing timings
    // instead of doubling them. It also drops a TimeScale0 still pending from ShowDownHelp.
    cancelScheduled();
    FinishTutorial();
}

void TutorialManagerJS::ShowMessage() {
    if (GameObject* o = TFtext.get()) o->setActive(true);
}

void TutorialManagerJS::PlayAudio() {
    speak(EnjoyRAceAudio);
}

void TutorialManagerJS::FT() {
    // SpeedMeterAtTutorial reads this 0 as the cue to bring the speed meter back.
    runtime().store.setInt("Showing_TUTORAIL", 0);
    object().setActive(false);
}

void TutorialManagerJS::TimeScale0() {
    runtime().time.setTimeScale(0);
}

void TutorialManagerJS::TimeScale1() {
    runtime().time.setTimeScale(1);
}

}  // namespace qv
