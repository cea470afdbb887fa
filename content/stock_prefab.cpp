/*
 * Adds stock displays to the play screen's buttons and a cash panel to each end screen. Every part
 * is looked up first and skipped when absent, so a scene with only some of these screens still
 * gets the rest. The components are filled with pointers to the images, labels and sounds they
 * work on.
 */
#include "content/stock_prefab.hpp"

#include "content/ui_kit.hpp"
#include "engine/audio.hpp"
#include "game/items/BoostPickupsMang.hpp"
#include "game/items/CashStatsManager.hpp"
#include "game/items/SlowPickupsMang.hpp"

namespace qv {

namespace {

constexpr Color kButtonColor{0.95f, 0.55f, 0.1f, 1};
constexpr Color kFaint{0.6f, 0.6f, 0.6f, 1};
constexpr Color kRunning{0.3f, 1, 0.45f, 1};
constexpr Color kCaption{1, 0.85f, 0.2f, 1};

// A template because it needs nothing from the display but the three colour fields, which both
// button displays have.
template <class Display>
void colours(Display& d) {
    d.NormalColor = kButtonColor;
    d.FaintColor = kFaint;
    d.AcquiredColor = kRunning;
}

void stockDisplays(Scene& s, GameObject& play) {
    if (GameObject* slow = play.child("SlowButton")) {
        auto& d = slow->add<SlowPickupsMang>();
        d.SlowImage = slow->get<Image>();
        // The count is a child of the play screen, not of the button, so its anchor is relative to
        // the whole screen.
        d.MyText = &ui::label(s, play, "SlowNumber", "0", {{0.07f, 0.62f}, {0, 0}, {100, 40}}, 30);
        colours(d);
    }
    // The boost count is the swipe input's own label; this one only colours the button.
    if (GameObject* boost = play.child("BoostButton")) {
        auto& d = boost->add<BoostPickupsMang>();
        d.BoostImage = boost->get<Image>();
        colours(d);
    }
}

// Both coin sounds loop the same clip and start switched off. At pitch 1.5 the second one plays
// faster and higher than the first.
GameObject& coinSound(Scene& s, GameObject& parent, const char* name, float pitch) {
    GameObject& obj = s.create(name, &parent);
    auto& src = obj.add<AudioSource>();
    src.clip = "coin_count_loop";
    src.loop = true;
    src.pitch = pitch;
    obj.setActive(false);
    return obj;
}

void cashPanel(Scene& s, GameObject& screen) {
    GameObject& panel = ui::group(s, screen, "CashPanel", {{0.5f, 0.45f}, {0, 0}, {700, 120}});
    auto& stats = panel.add<CashStatsManager>();
    ui::label(s, panel, "EarnedCaption", "CASH", {{0.25f, 0.75f}, {0, 0}, {300, 40}}, 28, kCaption);
    ui::label(s, panel, "WalletCaption", "WALLET", {{0.75f, 0.75f}, {0, 0}, {300, 40}}, 28,
              kCaption);
    // ECash stands under the "CASH" caption and TCash under "WALLET": each pair shares its
    // horizontal anchor, 0.25 and 0.75, so move them together.
    stats.ECash = &ui::label(s, panel, "ECash", "0", {{0.25f, 0.3f}, {0, 0}, {300, 60}}, 48);
    stats.TCash = &ui::label(s, panel, "TCash", "0", {{0.75f, 0.3f}, {0, 0}, {300, 60}}, 48);
    stats.CoinSoundSource = &coinSound(s, panel, "CoinSound", 1);
    stats.CoinSoundSource2 = &coinSound(s, panel, "CoinSound2", 1.5f);
}

}  // namespace

void buildStockAndLedger(Scene& scene) {
    if (GameObject* play = scene.findPath("Canvas/PlayScreen")) stockDisplays(scene, *play);
    // Each end screen gets a panel with its own CashStatsManager, labels and sounds; nothing is
    // shared between the two.
    for (const char* screen : {"Canvas/LevelCompleteScreen", "Canvas/LevelFailedScreen"})
        if (GameObject* s = scene.findPath(screen)) cashPanel(scene, *s);
}

}  // namespace qv
