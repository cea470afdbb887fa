/*
 * Moves a level between its screens by changing the flags and object groups, the time scale and
 * the sound together. onCreate resets the keys of a run in the settings store and shows the driven
 * car; after that the back key or the named operations switch between play and pause. The store
 * carries what outlives a single call, such as IS_PAUSED and the two speed effects. Loads run
 * beside all this: LoadLevelAsyn sets loading_obj and showLoadProgress polls it.
 */
#include "game/core/LevelManager.hpp"

#include "game/garage/DrivenCar.hpp"

namespace qv {

void LevelManager::setActive(const Handle<GameObject>& obj, bool on) {
    if (GameObject* o = obj.get()) o->setActive(on);
}

void LevelManager::setMinimap(bool on) {
    if (!isObjectiveVariant()) setActive(minimap, on);
}

// Adds to what the store already holds, so 3 boosts with 2 more become 5.
void LevelManager::addStock(int boosts, int slows) {
    SettingsStore& s = runtime().store;
    s.setInt("BOOST_PICKUP_NUMBERS", s.getInt("BOOST_PICKUP_NUMBERS") + boosts);
    s.setInt("SLOW_PICKUP_NUMBERS", s.getInt("SLOW_PICKUP_NUMBERS") + slows);
}

void LevelManager::onCreate() {
    Runtime& rt = runtime();
    SettingsStore& s = rt.store;
    setMinimap(true);
    s.setInt("CAR_CRASHED", 0);
    s.setString("LEVEL_FAILED_REASON", "No Reason");
    s.setInt("CARS_PATTERN", rt.random.range(1, 11));
    // Cars count from 1 and the loop from 0, so car 3 shows Car3 at i = 2 and hides the other
    // four.
    const int car = drivenCar(s.getInt("OPPONENT_CAR"));
    const Handle<GameObject>* models[] = {&Car1, &Car2, &Car3, &Car4, &Car5};
    for (int i = 0; i < 5; ++i) setActive(*models[i], i + 1 == car);
    if (s.getInt("SHOW_TUTORAIL") == 1) s.setInt("Showing_TUTORAIL", 0);
    // The key turns 1 on the first visit to the tutorial scene, so later visits give no stock
    // while it stays 1.
    if (s.getInt("SHOW_TUTORAIL") == 0 && rt.sceneName() == tutorialScene()) {
        s.setInt("SHOW_TUTORAIL", 1);
        addStock(2, 2);
        setActive(TutorialUI, true);
    }
    s.setInt("MOTION_BLUR", 0);
    s.setInt("SLOW_EFFECT", 0);
}

// Each flag is compared with the same argument, so exactly one screen is up after the call.
void LevelManager::showScreen(Screen screen) {
    Play_Screen = screen == Screen::Play;
    Pause_Screen = screen == Screen::Pause;
    Level_Complete_Screen = screen == Screen::Complete;
    Level_Failed_Screen = screen == Screen::Failed;
    setActive(PlayScreenObjects, Play_Screen);
    setActive(PauseScreenObjects, Pause_Screen);
    setActive(LevelCompleteObjects, Level_Complete_Screen);
    setActive(LevelFailedObjects, Level_Failed_Screen);
}

void LevelManager::ShowPlayScreenObjects() {
    beforePlayScreen();
    EnableListener();
    setMinimap(true);
    SettingsStore& s = runtime().store;
    // A boost or slow motion that was running when play stopped goes on at its own speed.
    const float scale = s.getInt("MOTION_BLUR") == 1   ? 2.0f
                        : s.getInt("SLOW_EFFECT") == 1 ? 0.5f
                                                       : 1.0f;
    runtime().time.setTimeScale(scale);
    s.setInt("IS_PAUSED", 0);
    showScreen(Screen::Play);
    if (!isObjectiveVariant()) object().sendMessage("hideAds");
}

void LevelManager::ShowPauseScreenObjects() {
    DisableListener();
    setMinimap(false);
    SettingsStore& s = runtime().store;
    runtime().time.setTimeScale(0);
    s.setInt("IS_PAUSED", 1);
    showScreen(Screen::Pause);
    if (s.getInt("CAN_SHOW_ADS") != 0) return;
    if (isObjectiveVariant())
        s.setInt("SHOW_BOTH_ADS", 1);
    else
        object().sendMessage("showAds2");
}

void LevelManager::SetTimeScaleZero() {
    runtime().time.setTimeScale(0);
}

void LevelManager::EnableListener() {
    if (AudioListener* l = MainCameraaListner.get()) l->setEnabled(true);
    if (AudioListener* l = CrashCameraaListner.get()) l->setEnabled(true);
    setActive(AllSkidSounds, true);
}

// Skid sounds go off in both variants, but the camera listeners only in the objective one.
void LevelManager::DisableListener() {
    setActive(AllSkidSounds, false);
    if (!isObjectiveVariant()) return;
    if (AudioListener* l = MainCameraaListner.get()) l->setEnabled(false);
    if (AudioListener* l = CrashCameraaListner.get()) l->setEnabled(false);
}

void LevelManager::handleBackKey() {
    if (!runtime().input.keyDown(Key::Escape)) return;
    const SettingsStore& s = runtime().store;
    // The else keeps one press from pausing and resuming at once, since ShowPauseScreenObjects
    // sets Pause_Screen. On the complete and failed screens the key does nothing.
    if (Play_Screen && s.getInt("Showing_TUTORAIL") == 0 && s.getInt("ShowingReviveScreen") == 0)
        ShowPauseScreenObjects();
    else if (Pause_Screen)
        ShowPlayScreenObjects();
}

void LevelManager::LoadLevelAsyn(const std::string& name) {
    loading_obj = runtime().loadSceneAsync(name);
    // An overlay for a load that never started would stand on screen for good.
    if (loading_obj) setActive(LoadingObjects, true);
}

void LevelManager::showLoadProgress() {
    if (!loading_obj) return;
    // A finished load is dropped before the text is written, so the read-out keeps its last
    // percentage.
    if (loading_obj->isDone()) {
        loading_obj.reset();
        return;
    }
    // The cast cuts off the fraction: a progress of 0.456 shows as 45%.
    const int percent = static_cast<int>(loading_obj->progress() * 100.0f);
    if (Text* t = LoadingText.get()) t->text = std::to_string(percent) + "%";
    runtime().log.write("Loading : " + std::to_string(percent));
}

}  // namespace qv
