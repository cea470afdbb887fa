/*
 * Builds the hints, closing text and voice lines of the tutorial under the level's overlay and
 * hands them to one TutorialManagerJS. Hints, closing text and voices all start switched off, so
 * nothing shows or speaks until something activates it. Last, the manager and the car's swipe
 * input are linked in both directions, which is why the car must be built beforehand.
 */
#include "content/tutorial_prefab.hpp"

#include "content/ui_kit.hpp"
#include "engine/audio.hpp"
#include "game/car/Swipe.hpp"
#include "game/core/DeactivateMeAfter.hpp"
#include "game/tutorial/SpeedMeterAtTutorial.hpp"
#include "game/tutorial/TutorialCompleteTextAnim.hpp"
#include "game/tutorial/TutorialManagerJS.hpp"

namespace qv {

namespace {

constexpr Color kShade{0.02f, 0.04f, 0.1f, 0.72f};
constexpr Color kGold{1, 0.82f, 0.15f, 1};

// A hint: the gesture's picture and its words on a dark band, letting touches through.
GameObject& hint(Scene& s, GameObject& overlay, const std::string& name, const char* picture,
                 const std::string& words) {
    // The band and its contents hang under one group, so switching that group shows or hides the
    // whole hint.
    GameObject& h = ui::group(s, overlay, name);
    Image& band = ui::panel(s, h, "Band", {{0.5f, 0.5f}, {0, 0}, {760, 420}}, kShade);
    // Band and picture both give up raycasts; leaving either as a target could stop touches from
    // reaching what lies beneath.
    band.raycastTarget = false;
    Image& pic =
        ui::panel(s, band.object(), "Picture", {{0.5f, 0.6f}, {0, 0}, {300, 300}}, {1, 1, 1, 1});
    pic.sprite = picture;
    pic.raycastTarget = false;
    ui::label(s, band.object(), "Words", words, {{0.5f, 0.1f}, {0, 0}, {640, 60}}, 32, kGold);
    h.setActive(false);
    return h;
}

// A voice line: it speaks when shown and hides itself once it has spoken.
GameObject& voice(Scene& s, GameObject& parent, const std::string& name, const char* clip) {
    GameObject& v = s.create(name, &parent);
    auto& src = v.add<AudioSource>();
    src.clip = clip;
    src.playOnAwake = true;
    // The hiding time follows the clip's own length, so a 2.5 second line is hidden after 2.5
    // seconds. A clip the audio system does not know gets 3 seconds.
    const AudioClip* known = audio(parent.runtime()).clip(clip);
    v.add<DeactivateMeAfter>().DeactivationTime = known ? known->length : 3.0f;
    v.setActive(false);
    return v;
}

}  // namespace

// Manager and scene must match as a pair: "level1" under "GM" has no tutorial, nor has "Scene1"
// under "Game_Manager".
bool hasTutorial(const LevelData& level) {
    return (level.manager == "Game_Manager" && level.scene == "level1") ||
           (level.manager == "GM" && level.scene == "Scene1");
}

void buildTutorial(Scene& s, const LevelData& level) {
    if (!hasTutorial(level)) return;
    // Dereferenced unchecked: a level that passes hasTutorial must already have this overlay.
    GameObject& overlay = *s.findPath("Canvas/TutorialUI");
    auto& tut = overlay.add<TutorialManagerJS>();
    tut.RightLeftHelpObjects =
        &hint(s, overlay, "RightLeftHelp", kLanePicture, "SWIPE LEFT OR RIGHT TO CHANGE LANE");
    tut.UpHelpObjects = &hint(s, overlay, "UpHelp", kBoostPicture, "SWIPE UP FOR A BOOST");
    tut.DownHelpObjects = &hint(s, overlay, "DownHelp", kSlowPicture, "SWIPE DOWN FOR SLOW MOTION");
    Text& closing =
        ui::label(s, overlay, "TFtext", "", {{0.5f, 0.6f}, {0, 0}, {900, 120}}, 80, kGold);
    // The animation sits on the label it changes, and the text starts empty.
    closing.object().add<TutorialCompleteTextAnim>().MyText = &closing;
    closing.object().setActive(false);
    tut.TFtext = &closing.object();
    GameObject& voices = s.create("TutorialVoices", &overlay);
    tut.SwipeRightLeftAudio = &voice(s, voices, "SwipeRightLeftAudio", "voice_tut_change_lane");
    tut.SwipeUpAudio = &voice(s, voices, "SwipeUpAudio", "voice_tut_boost");
    tut.SwipeDownAudio = &voice(s, voices, "SwipeDownAudio", "voice_tut_slow");
    tut.EnjoyRAceAudio = &voice(s, voices, "EnjoyRAceAudio", "voice_enjoy_race");

    Swipe& input = *s.findRoot("PlayerCar")->get<Swipe>();
    // The input points to the manager and the manager back to the input, so replacing either one
    // means setting both links again.
    input.TutorialObj.target = &tut;
    tut.SS = &input;
    // The speed meter is optional; without "SpeedText" no SpeedMeterAtTutorial is added.
    if (GameObject* meter = s.findPath("Canvas/PlayScreen/SpeedText"))
        s.findRoot("GameManager")->add<SpeedMeterAtTutorial>().SpeedMeter = meter;
}

}  // namespace qv
