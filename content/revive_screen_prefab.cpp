/*
 * Lays out a hidden panel with the offer, a cancel button that is hidden separately and a
 * countdown ring, and hands the CollisionDetector references to the panel and the cancel button.
 * Both buttons call back into that detector through `lanePath`. The health bar and beep objects
 * must be set on the detector beforehand, as they are read from it here.
 */
#include "content/revive_screen_prefab.hpp"

#include "content/ui_kit.hpp"
#include "engine/animation.hpp"
#include "engine/audio.hpp"
#include "game/car/HealthPickUpAndRiviveAnim.hpp"
#include "game/car/LowHealthBeepManager.hpp"
#include "game/car/ReviveCancelManager.hpp"
#include "game/car/ReviveObjectsAimController.hpp"
#include "game/car/ShowReviveNumbers.hpp"

namespace qv {

namespace {

// The revive icon sparkles (a sweep of its fill) while there is a revive to spend.
void addIcon(Scene& s, GameObject& screen) {
    Image& icon =
        ui::panel(s, screen, "ReviveIcon", {{0.5f, 0.58f}, {0, 0}, {90, 90}}, {0.3f, 0.9f, 1, 1});
    icon.raycastTarget = false;
    icon.fillMethod = FillMethod::Radial360;
    AnimationClip bob;
    bob.name = "diamond";
    bob.wrap = WrapMode::Loop;
    // Starts and ends at 1, dipping to 0.6 halfway, so the 0.8 second loop has no visible jump.
    bob.field("Image.fillAmount", {{0, 1}, {0.4f, 0.6f}, {0.8f, 1}});
    auto& anim = icon.object().add<Animation>();
    anim.addClip(std::move(bob));
    screen.add<ReviveObjectsAimController>().DiamondAnimation = &anim;
}

// The ring that runs the offer down, with the stock in its middle.
void addCountdown(Scene& s, GameObject& screen, CollisionDetector& cd) {
    Image& ring = ui::panel(s, screen, "ReviveCountdown", {{0.5f, 0.58f}, {0, 0}, {200, 200}},
                            {1, 0.8f, 0.2f, 0.9f});
    ring.fillMethod = FillMethod::Radial360;
    // Ring and icon share a centre and neither takes clicks, so they cannot block a button beneath
    // them.
    ring.raycastTarget = false;
    auto& countdown = ring.object().add<ReviveCancelManager>();
    countdown.CD = &cd;
    countdown.MyImage = &ring;
    countdown.cirImg = &ring;
    Text& count = ui::label(s, screen, "ReviveCount", "0", {{0.5f, 0.42f}, {0, 0}, {300, 60}}, 40);
    screen.add<ShowReviveNumbers>().MyText = &count;
}

// Either part is skipped when the detector lacks its object.
void addBlinkAndBeep(CollisionDetector& cd) {
    if (Image* bar = cd.HealthBarImg.get()) {
        auto& blink = bar->object().add<HealthPickUpAndRiviveAnim>();
        blink.MyImage = bar;
        // Both colours start from the bar's present colour, so the bar must be coloured before
        // this runs.
        blink.NormalColor = bar->color;
        blink.FaintColor = bar->color;
    }
    if (GameObject* beep = cd.LowHealthBeepAudio.get())
        beep->add<LowHealthBeepManager>().MyAudio = beep->get<AudioSource>();
}

}  // namespace

void buildReviveScreen(Scene& s, GameObject& canvas, CollisionDetector& cd,
                       const std::string& lanePath) {
    GameObject& screen =
        ui::panel(s, canvas, "ReviveScreen", ui::kFill, {0, 0.05f, 0.15f, 0.7f}).object();
    ui::label(s, screen, "Title", "REVIVE?", ui::belowTopBand(0.5f, 0, {700, 80}), ui::kTitleSize);
    addIcon(s, screen);
    addCountdown(s, screen, cd);
    ui::button(s, screen, "ReviveButton", "REVIVE", {{0.4f, 0.25f}, {0, 0}, {240, 80}}, lanePath,
               "CollisionDetector.OnReviveButtonClicked");
    Button& cancel =
        ui::button(s, screen, "ReviveCancelBtn", "NO THANKS", {{0.6f, 0.25f}, {0, 0}, {240, 80}},
                   lanePath, "CollisionDetector.OnReviveCancelButtonClicked");
    // Hidden on its own as well as with the screen, so turning on the screen alone does not reveal
    // it; the detector gets both objects.
    cancel.object().setActive(false);
    screen.setActive(false);
    cd.ReviveObjects = &screen;
    cd.ReviveScrnCancelBtn = &cancel.object();
    addBlinkAndBeep(cd);
}

}  // namespace qv
