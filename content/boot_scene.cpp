/*
 * Builds the opening screen as a canvas of labels and panels plus one plain object, "BootManager",
 * that carries the behaviour. The two buttons on the privacy card are bound by that object's name
 * and a "StartLoading." operation, so renaming the object or moving the component means changing
 * the bindings too. The subtitle and the privacy panel start switched off and are handed to
 * components on the manager, which itself stays active.
 */
#include "content/boot_scene.hpp"

#include "content/ui_kit.hpp"
#include "game/core/ActivationManager.hpp"
#include "game/core/StartLoading.hpp"
#include "game/core/loader.hpp"

namespace qv {

namespace {
constexpr Color kCard{0.12f, 0.14f, 0.22f, 1};
constexpr Color kPale{0.8f, 0.85f, 0.95f, 1};

GameObject& privacyPanel(Scene& s, GameObject& canvas) {
    GameObject& panel = ui::panel(s, canvas, "PrivacyPanel", ui::kFill, {0, 0, 0, 0.75f}).object();
    GameObject& card =
        ui::panel(s, panel, "Card", {{0.5f, 0.5f}, {0, 0}, {900, 420}}, kCard).object();
    ui::label(s, card, "Title", "YOUR PRIVACY", {{0.5f, 0.84f}, {0, 0}, {800, 70}}, ui::kTitleSize);
    ui::label(s, card, "Body",
              "Quorvex keeps your progress on this device and shows ads\n"
              "that may use an advertising identifier. Read how we handle\n"
              "your data before you race.",
              {{0.5f, 0.53f}, {0, 0}, {840, 150}}, ui::kBodySize, kPale);
    ui::button(s, card, "PolicyLink", "PRIVACY POLICY", {{0.3f, 0.16f}, {0, 0}, {320, 72}},
               "BootManager", "StartLoading.link");
    ui::button(s, card, "AcceptButton", "ACCEPT", {{0.72f, 0.16f}, {0, 0}, {280, 72}},
               "BootManager", "StartLoading.Accept");
    // Switching off the panel takes the card and both buttons with it, since they are its
    // descendants.
    panel.setActive(false);
    return panel;
}
}  // namespace

void buildBootScene(SceneBuild& b) {
    Scene& s = b.scene;
    s.create("Main Camera").tag = "MainCamera";
    GameObject& canvas = ui::canvas(s, "Canvas");
    ui::panel(s, canvas, "Backdrop", ui::kFill, {1, 1, 1, 1}).sprite = "bg_menu";
    ui::label(s, canvas, "Title", "QUORVEX", {{0.5f, 0.6f}, {0, 0}, {900, 160}}, 120,
              {1, 0.6f, 0.1f, 1});
    GameObject& subtitle = ui::label(s, canvas, "Subtitle", "three lanes. no brakes.",
                                     {{0.5f, 0.45f}, {0, 0}, {700, 60}}, 34, kPale)
                               .object();
    subtitle.setActive(false);  // a beat after the title
    GameObject& panel = privacyPanel(s, canvas);

    GameObject& manager = s.create("BootManager");
    // The button bindings written in privacyPanel name this component and this object.
    manager.add<StartLoading>().Privacypolicypanel = &panel;
    manager.add<loader>();
    // The subtitle is inactive when the scene starts, so the component that refers to it sits on
    // the manager instead.
    auto& reveal = manager.add<ActivationManager>();
    reveal.object = &subtitle;
    reveal.ActivationTime = 1;
}

}  // namespace qv
