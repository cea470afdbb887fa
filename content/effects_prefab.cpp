/*
 * Gives a level its screen overlays, barrier flashes, finish-line sparks and frame-rate counter,
 * and puts sweeping lights on buttons. buildLevelEffects runs the three private builders and then
 * places the counter. The two button functions stand apart from it and work on a button that
 * already exists: each adds a child image, then clips that address that image by name, on one
 * Animation component per button. Overlays start inactive and flash sprites start disabled, so
 * neither shows until something switches it on.
 */
#include "content/effects_prefab.hpp"

#include <string>

#include "content/level_data.hpp"
#include "content/ui_kit.hpp"
#include "engine/animation.hpp"
#include "engine/render.hpp"
#include "engine/screen_effect.hpp"
#include "engine/ui.hpp"
#include "game/fx/AnimationPlayer.hpp"
#include "game/fx/ButonEffectPlayer.hpp"
#include "game/fx/CamFlashBlinker.hpp"
#include "game/fx/EffectActivator.hpp"
#include "game/fx/FPS.hpp"
#include "game/fx/ImageEffectsHandler.hpp"
#include "game/ui/FrameRateSpot.hpp"

namespace qv {

namespace {

constexpr Color kBoostStreaks{1, 0.95f, 0.85f, 1};
constexpr Color kSlowHaze{0.3f, 0.55f, 1, 1};
constexpr Color kFlashWhite{1, 0.97f, 0.9f, 1};
constexpr Color kSparkGold{1, 0.8f, 0.3f, 1};

constexpr int kFlashEvery = 4;            // waypoints between photographers
constexpr float kFlashOffset = 33;        // from the centre line: just behind the barriers
constexpr float kFlashHeight = 3.5f;      // a camera held up over the barrier
constexpr float kFlashSize = 9.0f;        // world units, tip to tip of a ray
constexpr float kGantrySparkHeight = 12;  // over the finish line

GameObject& overlay(Scene& s, GameObject& parent, const std::string& name, ScreenEffectKind kind,
                    Color color) {
    GameObject& o = s.create(name, &parent);
    auto& e = o.add<ScreenEffect>();
    e.kind = kind;
    e.color = color;
    o.setActive(false);
    return o;
}

void imageEffects(Scene& s) {
    GameObject& root = s.create("ImageEffects");
    auto& handler = root.add<ImageEffectsHandler>();
    handler.SlowEffect =
        &overlay(s, root, "SlowMotionEffect", ScreenEffectKind::SlowMotionHaze, kSlowHaze);
    handler.BlurrEffect =
        &overlay(s, root, "MotionBlurEffect", ScreenEffectKind::SpeedStreaks, kBoostStreaks);
}

void cameraFlashes(Scene& s, const Circuit& circuit) {
    GameObject& row = s.create("CameraFlashes");
    const auto& w = circuit.waypoints;
    // Starts half a step in, so flashes stand at waypoints 2, 6, 10 and so on; n numbers them and
    // picks the side.
    for (size_t i = kFlashEvery / 2, n = 0; i < w.size(); i += kFlashEvery, ++n) {
        // The modulo closes the loop: with 143 waypoints the last flash is at 142 and looks
        // towards waypoint 0.
        const Vec3 ahead = (w[(i + 1) % w.size()] - w[i]).normalized();
        // A quarter turn of the heading on the ground: driving along +z gives +x, the driver's
        // right. Even flashes go 33 units that way, odd ones 33 to the left.
        const Vec3 right{ahead.z, 0, -ahead.x};
        const float side = n % 2 == 0 ? 1.0f : -1.0f;
        GameObject& flash = s.create("Flash" + std::to_string(n), &row);
        flash.transform().setPosition(w[i] + right * (side * kFlashOffset) +
                                      Vec3{0, kFlashHeight, 0});
        flash.transform().setLocalScale({kFlashSize, kFlashSize, kFlashSize});
        auto& sprite = flash.add<SpriteRenderer>();
        sprite.sprite = "flash";
        sprite.color = kFlashWhite;
        // Only the sprite is off; the object stays active, unlike the overlays, which are
        // deactivated whole.
        sprite.setEnabled(false);
        flash.add<CamFlashBlinker>();
    }
}

void gantrySparks(Scene& s, const LevelData& level) {
    GameObject& holder = s.create("GantrySparks");
    GameObject& sparks = s.create("Sparks", &holder);
    sparks.transform().setPosition(
        level.circuit.waypoints[static_cast<size_t>(level.finishWaypoint)] +
        Vec3{0, kGantrySparkHeight, 0});
    auto& burst = sparks.add<ParticleBurst>();
    burst.count = 40;
    burst.lifetime = 1.4f;
    burst.speed = 9;
    burst.size = 0.7f;
    burst.gravity = 6;
    burst.color = kSparkGold;
    burst.seed = 7;
    holder.add<EffectActivator>().Effect = &sparks;
}

AnimationClip sweep(const std::string& name, const std::string& light, int origin, float seconds) {
    AnimationClip c;
    c.name = name;
    // A single key sets the edge at the start, because the two hint clips share one image and each
    // needs its own side.
    c.field(light + ":Image.fillOrigin", {{0, static_cast<float>(origin)}});
    c.field(light + ":Image.fillAmount", {{0, 0}, {seconds * 0.5f, 1}, {seconds, 0}});
    return c;
}

Image& lightOn(Scene& s, GameObject& button, const std::string& name) {
    Image& light = ui::panel(s, button, name, ui::kFill, {1, 1, 1, 0.35f});
    light.fillMethod = FillMethod::Horizontal;
    light.fillAmount = 0;
    // The light covers the whole button, so it must not take the presses meant for the button.
    light.raycastTarget = false;
    return light;
}

// Reuses an Animation the button already has, so shine and hint clips can sit together; automatic
// play is turned off only on one created here.
Animation& animationOf(GameObject& button) {
    if (Animation* a = button.get<Animation>()) return *a;
    auto& a = button.add<Animation>();
    a.playAutomatically = false;
    return a;
}

}  // namespace

void buildLevelEffects(Scene& s, const LevelData& level) {
    imageEffects(s);
    cameraFlashes(s, level.circuit);
    gantrySparks(s, level);
    // Above the bottom banners, where the play screen and every screen over it leave a gap:
    // beside the minimap in the lap levels, at the left edge in the objective ones.
    buildFrameRateCounter(s, level.manager == "GM" ? Vec2{60, 160} : Vec2{990, 180});
}

GameObject& buildFrameRateCounter(Scene& s, Vec2 spot) {
    GameObject& counter = s.create("FrameRateCounter");
    auto& fps = counter.add<FPS>();
    GameObject& canvas = ui::canvas(s, "FrameRateCanvas");
    auto& keeper = counter.add<FrameRateSpot>();
    keeper.Counter = &fps;
    // Sized as the window comes out on the smallest screen, where it is largest to the canvas.
    keeper.Spot = &ui::group(s, canvas, "FrameRateSpot", {{0, 0}, spot, {114, 76}});
    return counter;
}

void addButtonShine(Scene& s, GameObject& button) {
    lightOn(s, button, "Shine");
    // The clip's name and the player's animName have to stay the same text.
    animationOf(button).addClip(sweep("ButtonShine", "Shine", 0, 0.6f));
    button.add<ButonEffectPlayer>().animName = "ButtonShine";
}

// The button must already carry a Button component, since the last line uses it without a check.
// The two clips differ only in the edge they fill from, 0 or 1.
void addHintClips(Scene& s, GameObject& button) {
    lightOn(s, button, "Hint");
    Animation& anim = animationOf(button);
    anim.addClip(sweep("RightButton", "Hint", 0, 0.35f));
    anim.addClip(sweep("LeftButton", "Hint", 1, 0.35f));
    button.add<AnimationPlayer>();
    button.get<Button>()->bind("", "AnimationPlayer.buttonAnim");
}

}  // namespace qv
