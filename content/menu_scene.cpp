/*
 * Assembles the main menu: a canvas with the main panel, the daily deal, the quit question and the
 * loading overlay, then the music and the manager object. Buttons reach the manager through
 * strings made of its object name and a component and method name, so they can be built before it
 * exists. The manager in turn receives pointers to the panels, labels and buttons it works on,
 * which is why it is filled in last.
 */
#include "content/menu_scene.hpp"

#include "content/ad_triggers_prefab.hpp"
#include "content/daily_deal_prefab.hpp"
#include "content/effects_prefab.hpp"
#include "content/menu_cars_prefab.hpp"
#include "content/sound_prefab.hpp"
#include "content/ui_kit.hpp"
#include "engine/animation.hpp"
#include "game/core/Game_Manager_Main_Menu.hpp"
#include "game/fx/EffectActivator.hpp"

namespace qv {

namespace {
constexpr const char* kManager = "MenuManager";
constexpr const char* kMenu = "Game_Manager_Main_Menu.";
constexpr Color kPale{0.8f, 0.85f, 0.95f, 1};

// op is the bare method name: "QuitGame" becomes "Game_Manager_Main_Menu.QuitGame" on the object
// "MenuManager". The compiler cannot check that text, so a method renamed in the manager must be
// renamed in these calls too.
Button& menuButton(Scene& s, GameObject& parent, const std::string& name,
                   const std::string& caption, ui::Place at, const std::string& op) {
    return ui::button(s, parent, name, caption, at, kManager, kMenu + op);
}

// The social button's pulse: a light sweeps across it and back.
GameObject& socialButton(Scene& s, GameObject& main) {
    GameObject& btn = menuButton(s, main, "FacebookButton", "FOLLOW US",
                                 ui::aboveBottomBand(0.2f, 16, {260, 64}), "FaceBookBtn")
                          .object();
    Image& glow = ui::panel(s, btn, "Glow", ui::kFill, {1, 1, 1, 0.35f});
    glow.fillMethod = FillMethod::Horizontal;
    glow.fillAmount = 0;
    // The glow covers the whole button, so as a raycast target it could take the clicks meant for
    // the button beneath it.
    glow.raycastTarget = false;
    AnimationClip pulse;
    pulse.name = "facebookVib";
    // The fill goes from 0 to 1 in the first quarter second and back to 0 by half a second. The
    // path finds the child by its name, so "Glow" here and in the panel call must match.
    pulse.field("Glow:Image.fillAmount", {{0, 0}, {0.25f, 1}, {0.5f, 0}});
    btn.add<Animation>().addClip(std::move(pulse));
    return btn;
}

// What the manager needs to show the sound state: the button's image and its two labels. The
// pointers own nothing; they refer to objects in the scene.
struct SoundLooks {
    Image* button;
    GameObject* on;
    GameObject* off;
};

SoundLooks soundButton(Scene& s, GameObject& main) {
    Button& b = menuButton(s, main, "SoundButton", "", ui::aboveBottomBand(0.8f, 16, {240, 64}),
                           "SoundButtonManager");
    GameObject& obj = b.object();
    GameObject& on = ui::label(s, obj, "SoundOn", "SOUND ON", ui::kFill, ui::kCaptionSize).object();
    GameObject& off =
        ui::label(s, obj, "SoundOff", "SOUND OFF", ui::kFill, ui::kCaptionSize).object();
    // Both labels fill the same button, so one has to be hidden; the button starts out reading
    // SOUND ON.
    off.setActive(false);
    return {obj.get<Image>(), &on, &off};
}

GameObject& quitPanel(Scene& s, GameObject& canvas) {
    GameObject& quit = ui::panel(s, canvas, "QuitPanel", ui::kFill, {0, 0, 0, 0.7f}).object();
    ui::label(s, quit, "Question", "LEAVE QUORVEX?", {{0.5f, 0.62f}, {0, 0}, {900, 100}},
              ui::kTitleSize);
    menuButton(s, quit, "YesButton", "YES", {{0.38f, 0.4f}, {0, 0}, {220, 80}}, "QuitGame");
    menuButton(s, quit, "NoButton", "NO", {{0.62f, 0.4f}, {0, 0}, {220, 80}}, "ShowMainObjects");
    quit.setActive(false);  // opening it asks for its ads
    return quit;
}
}  // namespace

void buildMenuScene(SceneBuild& b) {
    Scene& s = b.scene;
    s.create("Main Camera").tag = "MainCamera";
    GameObject& canvas = ui::canvas(s, "Canvas");
    ui::panel(s, canvas, "Backdrop", ui::kFill, {1, 1, 1, 1}).sprite = "bg_menu";

    GameObject& main = ui::group(s, canvas, "MainPanel");
    GameObject& glow = ui::panel(s, main, "TitleGlow", ui::belowTopBand(0.5f, 0, {760, 120}),
                                 {1, 0.55f, 0.1f, 0.22f})
                           .object();
    glow.get<Image>()->raycastTarget = false;
    ui::label(s, main, "Title", "QUORVEX", ui::belowTopBand(0.5f, 0, {900, 120}), 96,
              {1, 0.6f, 0.1f, 1});
    Button& play = menuButton(s, main, "PlayButton", "PLAY", {{0.5f, 0.5f}, {0, 20}, {340, 96}},
                              "LoadLevelAsyn");
    // menuButton takes no argument for the click, so the scene to load is set on the binding it
    // has just made.
    play.onClick.front().arg = Value(std::string("LevelSelectionScene"));
    addButtonShine(s, play.object());
    Button& garage = menuButton(s, main, "GarageButton", "GARAGE",
                                {{0.5f, 0.5f}, {0, -78}, {300, 76}}, "LoadShopScene");
    addHintClips(s, garage.object());
    addMenuCars(s, main);
    GameObject& social = socialButton(s, main);
    menuButton(s, main, "MoreGamesButton", "MORE GAMES", ui::aboveBottomBand(0.5f, 16, {260, 64}),
               "moreBT");
    const SoundLooks sound = soundButton(s, main);
    const DailyDeal daily =
        buildDailyDeal(s, canvas, main, kManager, std::string(kMenu) + "Daily_Deal");

    // Created after the main panel, the quit question and then the loading overlay are drawn over
    // it.
    GameObject& quit = quitPanel(s, canvas);
    GameObject& loading =
        ui::panel(s, canvas, "Loading", ui::kFill, {0.03f, 0.03f, 0.06f, 1}).object();
    Text& loadingText =
        ui::label(s, loading, "Percent", "0%", {{0.5f, 0.45f}, {0, 0}, {400, 90}}, 64);
    ui::label(s, loading, "Caption", "LOADING", {{0.5f, 0.6f}, {0, 0}, {600, 80}}, 48, kPale);

    buildMenuMusic(s);
    s.create("TitleEffect").add<EffectActivator>().Effect = &glow;
    buildFrameRateCounter(s, {80, 450});  // left of the title, below the top banners

    GameObject& managerObj = s.create(kManager);
    auto& m = managerObj.add<Game_Manager_Main_Menu>();
    addMenuAds(s, {&managerObj, &quit, &loading, daily.panel, &main});
    m.SoundButtonn = sound.button;
    m.SoundOnImage = "sound_on";
    m.SoundOffImage = "sound_off";
    m.MainObj = &main;
    m.QuitObj = &quit;
    m.LoadingText = &loadingText;
    m.LoadingObjects = &loading;
    m.Daily = daily.panel;
    m.DailyDealBtn = daily.button;
    m.facebookbtn = &social;
    m.soundonnbtn = sound.on;
    m.soundoffbtn = sound.off;
}

}  // namespace qv
