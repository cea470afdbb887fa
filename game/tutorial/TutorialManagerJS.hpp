#pragma once
// The first-drive tutorial: three hints, each freezing play until the player makes the gesture
// it shows (a lane swipe, an upward swipe, a downward swipe), then a closing text and voice.
// The swipe input reads CurrentHelp and calls the step operations.
#include "engine/runtime.hpp"
#include "game/car/Swipe.hpp"

namespace qv {

class TutorialManagerJS : public ComponentOf<TutorialManagerJS> {
public:
    static constexpr std::string_view kTypeName = "TutorialManagerJS";
    static void describe(SchemaBuilder<TutorialManagerJS>& b);

    Handle<GameObject> RightLeftHelpObjects;
    Handle<GameObject> UpHelpObjects;
    Handle<GameObject> DownHelpObjects;
    Handle<GameObject> TFtext;
    int CurrentHelp = 0;  // 0 none, 1 lane swipe, 2 upward swipe, 3 downward swipe
    Handle<Swipe> SS;
    Handle<GameObject> SwipeRightLeftAudio;
    Handle<GameObject> SwipeUpAudio;
    Handle<GameObject> SwipeDownAudio;
    Handle<GameObject> EnjoyRAceAudio;

    static constexpr float kFirstHint = 3;
    static constexpr float kUpHintAfter = 4;
    static constexpr float kDownHintAfter = 7;
    static constexpr float kMessageAfter = 4.5f;
    static constexpr float kVoiceAfter = 5;
    static constexpr float kEndAfter = 6;

    void onFirstFrame() override;

    void ShowUpHelp();
    void MovingUp();
    void FinishTutorial();
    void MovingDown();
    void ShowRLHelp();
    void ShowUH();
    void ShowDownHelp();
    void TimeScale0();
    void TimeScale1();
    void ShowMessage();
    void PlayAudio();
    void FT();

private:
    void showOnly(const Handle<GameObject>* hint);  // null hides all three
    void speak(const Handle<GameObject>& voice);
};

}  // namespace qv
