#pragma once
// The level camera's opening show: a random opening clip, the two voice lines and the short
// input lock while they run; then the waypoint-triggered zoom and underpass moves, and the
// survival levels' wider follow once the opening has played out.
#include "engine/animation.hpp"
#include "engine/path_mover.hpp"
#include "engine/runtime.hpp"

namespace qv {

class StartUpAnimationPlayer : public ComponentOf<StartUpAnimationPlayer> {
public:
    static constexpr std::string_view kTypeName = "StartUpAnimationPlayer";
    static void describe(SchemaBuilder<StartUpAnimationPlayer>& b);

    static constexpr const char* kOpeningClips[] = {
        "StartCamAnim3",  "StartCamAnim9",  "StartCamAnim10", "StartCamAnim11",
        "StartCamAnim12", "StartCamAnim13", "StartCamAnim15"};

    Handle<PathMover> Parent;
    Handle<GameObject> GetReadyAudio;
    Handle<GameObject> LetsStartAudio;
    int RightTurnPoint1 = 1000;
    int RightTurnPoint2 = 1000;
    int UnderPass = 1000;
    int UnderPass_4a = 1000;
    int UnderPass_4b = 1000;

    void onFirstFrame() override;
    void onFrame() override;
    void afterFrame() override;

    void PlayGetReadyAudio();
    void DisGetReadyAudio();
    void PlayLetsStartAudio();
    void DisLetsStartAudio();
    void StartUpAnimComplete();
    void PlayRandomAnimation();
    void AnimZoomR1();
    void AnimZoomR2();
    void AnimUnderPass();
    void AnimUnderPass_4();

private:
    void fadeTo(const char* clip, float seconds);
    bool inSurvivalScene() const;

    [[maybe_unused]] float XposValue = 0;
    bool r1 = false;
    bool r2 = false;
    bool uP = false;
};

}  // namespace qv
