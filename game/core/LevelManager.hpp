/*
 * Holds the part of a level controller that is the same for both kinds of level and leaves the
 * differences to virtual methods. A derived class answers isObjectiveVariant and tutorialScene,
 * and has to call handleBackKey and showLoadProgress as frames pass, because nothing here does so.
 * describeShared puts the common fields and operations into the derived class's own schema, which
 * lets them be reached by name.
 */
#pragma once
// What the two level managers share: the four screens of a level, the time scale that goes
// with each, the listeners and skid sounds, the back key, and loads with a read-out.
// Game_Manager runs the circuit, survival and race levels; GM the objective levels and the
// tutorial drive.
#include <memory>
#include <string>

#include "engine/audio.hpp"
#include "engine/runtime.hpp"
#include "engine/ui.hpp"

namespace qv {

// The pure virtual methods keep this class from being created by itself.
class LevelManager : public Component {
public:
    int currentLevel = 0;
    // onCreate shows at most one of these, picked by the number that drivenCar returns.
    Handle<GameObject> Car1, Car2, Car3, Car4, Car5;
    Handle<GameObject> minimap;  // Game_Manager only
    Handle<GameObject> PlayScreenObjects, PauseScreenObjects, LevelCompleteObjects,
        LevelFailedObjects;
    // showScreen writes all four together; they start false, so no screen counts as up before its
    // first call.
    bool Play_Screen = false, Pause_Screen = false, Level_Complete_Screen = false,
         Level_Failed_Screen = false;
    // Null when no load is being followed; showLoadProgress lets go of it once the load is done.
    std::shared_ptr<AsyncLoad> loading_obj;
    Handle<Text> LoadingText;
    Handle<GameObject> LoadingObjects;
    Handle<AudioListener> MainCameraaListner, CrashCameraaListner;
    Handle<GameObject> AllSkidSounds, TutorialUI, SpeedEffect, SlowEffect, TruckUI;

    // An override has to call this one, or the store keys keep their values from the last run.
    void onCreate() override;

    void ShowPlayScreenObjects();
    void ShowPauseScreenObjects();
    void SetTimeScaleZero();
    void EnableListener();
    void DisableListener();
    void LoadLevelAsyn(const std::string& name);
    void LoadScene1() { LoadLevelAsyn("level1"); }
    void LoadScene2() { LoadLevelAsyn("level2"); }
    void LoadScene3() { LoadLevelAsyn("level3"); }
    void LoadScene4() { LoadLevelAsyn("level4"); }
    void LoadScene5() { LoadLevelAsyn("level5"); }
    void LoadShopScene() { LoadLevelAsyn("Shop"); }
    void LoadLevelSelectionScene() { LoadLevelAsyn("LevelSelectionScene"); }

protected:
    enum class Screen { Play, Pause, Complete, Failed };
    // True leaves the minimap alone, turns the camera listeners off on pause, and sets
    // SHOW_BOTH_ADS where the other variant sends its pause ad message.
    virtual bool isObjectiveVariant() const = 0;
    // onCreate compares this with the running scene's name, so it has to match exactly.
    virtual const char* tutorialScene() const = 0;
    // Runs first in ShowPlayScreenObjects, while the time scale and screen flags are still those
    // of the screen being left.
    virtual void beforePlayScreen() {}

    void showScreen(Screen s);  // flags and groups
    // Looks for a key press in the current frame, so it needs a call every frame.
    void handleBackKey();
    void showLoadProgress();
    void addStock(int boosts, int slows);
    void setMinimap(bool on);
    // An empty handle is passed over, so a scene may leave objects unassigned.
    static void setActive(const Handle<GameObject>& obj, bool on);

    template <class T>
    static void describeShared(SchemaBuilder<T>& b, bool withMinimap);
};

// T is the concrete component, which reaches these members by inheritance. The body stands in the
// header because each derived class instantiates it.
template <class T>
void LevelManager::describeShared(SchemaBuilder<T>& b, bool withMinimap) {
    b.field("currentLevel", &LevelManager::currentLevel)
        .field("Car1", &LevelManager::Car1)
        .field("Car2", &LevelManager::Car2)
        .field("Car3", &LevelManager::Car3)
        .field("Car4", &LevelManager::Car4)
        .field("Car5", &LevelManager::Car5);
    // Without the flag the handle gets no schema entry, which fits setMinimap doing nothing in the
    // objective variant.
    if (withMinimap) b.field("minimap", &LevelManager::minimap);
    b.field("PlayScreenObjects", &LevelManager::PlayScreenObjects)
        .field("PauseScreenObjects", &LevelManager::PauseScreenObjects)
        .field("LevelCompleteObjects", &LevelManager::LevelCompleteObjects)
        .field("LevelFailedObjects", &LevelManager::LevelFailedObjects)
        .field("Play_Screen", &LevelManager::Play_Screen)
        .field("Pause_Screen", &LevelManager::Pause_Screen)
        .field("Level_Complete_Screen", &LevelManager::Level_Complete_Screen)
        .field("Level_Failed_Screen", &LevelManager::Level_Failed_Screen)
        .readOnly(
            "loading_obj", "async load",
            [](const T& m) { return m.loading_obj ? Value(m.loading_obj->progress()) : Value{}; })
        .field("LoadingText", &LevelManager::LoadingText)
        .field("LoadingObjects", &LevelManager::LoadingObjects)
        .field("MainCameraaListner", &LevelManager::MainCameraaListner)
        .field("CrashCameraaListner", &LevelManager::CrashCameraaListner)
        .field("AllSkidSounds", &LevelManager::AllSkidSounds)
        .field("TutorialUI", &LevelManager::TutorialUI)
        .field("SpeedEffect", &LevelManager::SpeedEffect)
        .field("SlowEffect", &LevelManager::SlowEffect)
        .field("TruckUI", &LevelManager::TruckUI);
    b.op("ShowPlayScreenObjects", &LevelManager::ShowPlayScreenObjects)
        .op("ShowPauseScreenObjects", &LevelManager::ShowPauseScreenObjects)
        .op("SetTimeScaleZero", &LevelManager::SetTimeScaleZero)
        .op("EnableListener", &LevelManager::EnableListener)
        .op("DisableListener", &LevelManager::DisableListener)
        .op("LoadLevelAsyn", &LevelManager::LoadLevelAsyn)
        .op("LoadScene1", &LevelManager::LoadScene1)
        .op("LoadScene2", &LevelManager::LoadScene2)
        .op("LoadScene3", &LevelManager::LoadScene3)
        .op("LoadScene4", &LevelManager::LoadScene4)
        .op("LoadScene5", &LevelManager::LoadScene5)
        .op("LoadShopScene", &LevelManager::LoadShopScene)
        .op("LoadLevelSelectionScene", &LevelManager::LoadLevelSelectionScene);
}

}  // namespace qv
