/*
 * Lays out the gesture pages and a loading panel on one canvas and gives them to a TutMang, which
 * sits on an object outside the canvas. This code only builds and links; it switches no page off
 * and sets no timing.
 */
#include "content/tutorial_scene.hpp"

#include "content/tutorial_prefab.hpp"
#include "content/ui_kit.hpp"
#include "game/tutorial/TutMang.hpp"

namespace qv {

namespace {

constexpr Color kNight{0.04f, 0.06f, 0.1f, 1};
constexpr Color kGold{1, 0.82f, 0.15f, 1};
constexpr Color kPale{0.8f, 0.85f, 0.95f, 1};

// Picture, step and words share one parent, so a whole page can be switched through the single
// object returned here.
GameObject& page(Scene& s, GameObject& canvas, const std::string& name, const char* picture,
                 const std::string& step, const std::string& words) {
    GameObject& p = ui::group(s, canvas, name);
    Image& pic = ui::panel(s, p, "Picture", {{0.5f, 0.52f}, {0, 0}, {420, 420}}, {1, 1, 1, 1});
    pic.sprite = picture;
    ui::label(s, p, "Step", step, {{0.5f, 0.9f}, {0, 0}, {600, 60}}, 40, kPale);
    ui::label(s, p, "Words", words, {{0.5f, 0.13f}, {0, 0}, {1100, 80}}, 48, kGold);
    return p;
}

}  // namespace

void buildTutorialScene(SceneBuild& b) {
    Scene& s = b.scene;
    s.create("Main Camera").tag = "MainCamera";
    GameObject& canvas = ui::canvas(s, "Canvas");
    // Created before the pages and the loading panel, so it comes first among the canvas's
    // children and lies behind them.
    ui::panel(s, canvas, "Backdrop", ui::kFill, kNight);
    auto& seq = s.create("TutorialManager").add<TutMang>();
    seq.Img2 =
        &page(s, canvas, "Img2", kLanePicture, "1 OF 3", "SWIPE LEFT OR RIGHT TO CHANGE LANE");
    seq.Img3 = &page(s, canvas, "Img3", kBoostPicture, "2 OF 3", "SWIPE UP FOR A BOOST");
    seq.Img4 = &page(s, canvas, "Img4", kSlowPicture, "3 OF 3", "SWIPE DOWN FOR SLOW MOTION");
    // The panel fills the canvas and is created after the pages, so while active it covers them.
    GameObject& loading =
        ui::panel(s, canvas, "Loading", ui::kFill, {0.03f, 0.03f, 0.06f, 1}).object();
    ui::label(s, loading, "Caption", "LOADING", {{0.5f, 0.6f}, {0, 0}, {600, 80}}, 48, kPale);
    // Only the percent label is handed over for its text. The caption stays fixed, and both follow
    // the panel when it is switched.
    seq.LoadingText =
        &ui::label(s, loading, "Percent", "0%", {{0.5f, 0.45f}, {0, 0}, {400, 90}}, 64);
    seq.LoadingObjects = &loading;
}

}  // namespace qv
