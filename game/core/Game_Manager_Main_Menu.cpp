/*
 * Runs the main menu: it prepares stored defaults, switches between the main and quit panels,
 * toggles sound and starts scene loads. The first frame must fill the defaults before it reads the
 * sound setting. Sound state is held in IS_SOUND_ON, the stored SOUND value and the button sprite,
 * which showSound keeps in step, while this class changes the audio volume only on a button press.
 * A load started by LoadLevelAsyn is kept in loading_obj, which onFrame reads to show progress.
 */
#include "game/core/Game_Manager_Main_Menu.hpp"

#include "engine/animation.hpp"
#include "engine/audio.hpp"
#include "engine/platform_services.hpp"
#include "game/core/SceneLoadReadout.hpp"

namespace qv {

namespace {
void setActive(const Handle<GameObject>& obj, bool on) {
    if (GameObject* o = obj.get()) o->setActive(on);
}
// An empty handle counts as hidden.
bool shown(const Handle<GameObject>& obj) {
    const GameObject* o = obj.get();
    return o && o->activeSelf();
}
}  // namespace

void Game_Manager_Main_Menu::describe(SchemaBuilder<Game_Manager_Main_Menu>& b) {
    b.field("SoundButtonn", &Game_Manager_Main_Menu::SoundButtonn)
        .field("SoundOnImage", &Game_Manager_Main_Menu::SoundOnImage)
        .field("SoundOffImage", &Game_Manager_Main_Menu::SoundOffImage)
        .field("MainObj", &Game_Manager_Main_Menu::MainObj)
        .field("QuitObj", &Game_Manager_Main_Menu::QuitObj)
        .field("IS_SOUND_ON", &Game_Manager_Main_Menu::IS_SOUND_ON)
        .readOnly("loading_obj", "async load",
                  [](const Game_Manager_Main_Menu& m) {
                      // No value is reported until a load has started.
                      return m.loading_obj ? Value(m.loading_obj->progress()) : Value{};
                  })
        .field("LoadingText", &Game_Manager_Main_Menu::LoadingText)
        .field("LoadingObjects", &Game_Manager_Main_Menu::LoadingObjects)
        .field("Daily", &Game_Manager_Main_Menu::Daily)
        .field("DailyDealBtn", &Game_Manager_Main_Menu::DailyDealBtn)
        .field("facebookbtn", &Game_Manager_Main_Menu::facebookbtn)
        .field("soundoffbtn", &Game_Manager_Main_Menu::soundoffbtn)
        .field("soundonnbtn", &Game_Manager_Main_Menu::soundonnbtn)
        .field("FaceBookUrl", &Game_Manager_Main_Menu::FaceBookUrl)
        .field("MoreGamesUrl", &Game_Manager_Main_Menu::MoreGamesUrl);
    b.op("Daily_Deal", &Game_Manager_Main_Menu::Daily_Deal)
        .op("FaceBookBtn", &Game_Manager_Main_Menu::FaceBookBtn)
        .op("moreBT", &Game_Manager_Main_Menu::moreBT)
        .op("ShowMainObjects", &Game_Manager_Main_Menu::ShowMainObjects)
        .op("ShowQuitObjects", &Game_Manager_Main_Menu::ShowQuitObjects)
        .op("QuitGame", &Game_Manager_Main_Menu::QuitGame)
        .op("SoundButtonManager", &Game_Manager_Main_Menu::SoundButtonManager)
        .op("LoadShopScene", &Game_Manager_Main_Menu::LoadShopScene)
        .op("LoadLevelAsyn", &Game_Manager_Main_Menu::LoadLevelAsyn)
        .op("callfbvib", &Game_Manager_Main_Menu::callfbvib);
}

void Game_Manager_Main_Menu::onFirstFrame() {
    // Must come before showStoredSound, or a first launch would read SOUND before its default of 1
    // is stored.
    setUpFirstVisit();
    // A level's end screen stops time, and at a scale of zero the sound button ignores presses.
    runtime().time.setTimeScale(1);
    showStoredSound();
    ShowMainObjects();
    setActive(LoadingObjects, false);
    schedule("callfbvib", 5);
}

void Game_Manager_Main_Menu::setUpFirstVisit() {
    SettingsStore& s = runtime().store;
    // Offers the tutorial once more to installs that had already started it.
    if (s.getInt("Extra_Tutorial") == 0) {
        // Storing 1 makes this reset happen once; a fresh install passes through it too.
        s.setInt("Extra_Tutorial", 1);
        s.setInt("SHOW_TUTORAIL", 0);
    }
    // This guard keeps later visits from restoring the two pickups of each kind or turning muted
    // sound back on.
    if (s.getInt("FIRST_TIME") == 0) {
        s.setInt("FIRST_TIME", 1);
        s.setInt("SOUND", 1);
        s.setInt("BOOST_PICKUP_NUMBERS", 2);
        s.setInt("SLOW_PICKUP_NUMBERS", 2);
    }
}

// Only the button's look follows the stored setting here: the volume was set where the player
// last pressed the button, and the sound components check "SOUND" themselves.
void Game_Manager_Main_Menu::showStoredSound() {
    const int sound = runtime().store.getInt("SOUND");
    // Any other stored value leaves both the button and IS_SOUND_ON as they are.
    if (sound == 0 || sound == 1) showSound(sound == 1);
}

void Game_Manager_Main_Menu::showSound(bool on) {
    IS_SOUND_ON = on;
    if (Image* img = SoundButtonn.get()) img->sprite = on ? SoundOnImage : SoundOffImage;
    // Writes SOUND even when called from showStoredSound, where the value is unchanged.
    runtime().store.setInt("SOUND", on ? 1 : 0);
}

void Game_Manager_Main_Menu::onFrame() {
    if (runtime().input.keyDown(Key::Escape)) {
        // The else-if lets one press switch panels once; two separate tests would open the quit
        // panel and close it again.
        if (shown(MainObj))
            ShowQuitObjects();
        else if (shown(QuitObj))
            ShowMainObjects();
    }
    showLoadReadout(loading_obj, LoadingText.get(), "", "%");
}

void Game_Manager_Main_Menu::callfbvib() {
    if (GameObject* btn = facebookbtn.get())
        if (auto* anim = btn->get<Animation>()) anim->play("facebookVib");
    // Rescheduling sits outside the checks, so the five-second loop goes on without a button or
    // animation.
    schedule("callfbvib", 5);
}

void Game_Manager_Main_Menu::Daily_Deal() {
    setActive(Daily, true);
    setActive(DailyDealBtn, false);
}

void Game_Manager_Main_Menu::FaceBookBtn() {
    platform(runtime()).openUrl(FaceBookUrl);
}

void Game_Manager_Main_Menu::moreBT() {
    platform(runtime()).openUrl(MoreGamesUrl);
}

void Game_Manager_Main_Menu::ShowMainObjects() {
    setActive(MainObj, true);
    setActive(QuitObj, false);
}

void Game_Manager_Main_Menu::ShowQuitObjects() {
    SettingsStore& s = runtime().store;
    // Zero in CAN_SHOW_ADS means ads are allowed; the request is only stored here.
    if (s.getInt("CAN_SHOW_ADS") == 0) s.setInt("SHOW_BOTH_ADS", 1);
    setActive(MainObj, false);
    setActive(QuitObj, true);
}

void Game_Manager_Main_Menu::QuitGame() {
    platform(runtime()).quit();
}

void Game_Manager_Main_Menu::SoundButtonManager() {
    if (runtime().time.timeScale() <= 0) return;
    // From on, a press gives off: the off button shows, SOUND becomes 0 and the volume 0.
    const bool on = !IS_SOUND_ON;
    setActive(soundonnbtn, on);
    setActive(soundoffbtn, !on);
    showSound(on);
    audio(runtime()).volume = on ? 1.0f : 0.0f;
}

void Game_Manager_Main_Menu::LoadShopScene() {
    LoadLevelAsyn("Shop");
}

void Game_Manager_Main_Menu::LoadLevelAsyn(const std::string& name) {
    // A scene that is not in the list leaves the read-out with the load already under way.
    if (auto load = startSceneLoad(runtime(), name, LoadingObjects)) loading_obj = load;
}

}  // namespace qv
