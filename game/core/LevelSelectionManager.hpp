/*
 * Declares the controller of the level selection screen, whose public methods are plain operations
 * without a result, to be called by name from the scene. Most of its state is handles to scene
 * objects, which the methods only show or hide. What has to last beyond the screen goes into the
 * settings store, while loading_obj follows the load that leaves it.
 */
#pragma once
// Level selection: the choice of mode, each mode's level panel, the locked and open looks by
// the unlock keys, the launch code "GameMode" of each level, and the load of the chosen scene.
#include <memory>
#include <string>

#include "engine/runtime.hpp"
#include "engine/ui.hpp"

namespace qv {

class LevelSelectionManager;

// Kept in the runtime's globals rather than in a C++ static, so each runtime has its own entry.
struct LevelSelectionManagerStatics {
    Handle<Component> instance;  // the controller that reached its first frame last
};

class LevelSelectionManager : public ComponentOf<LevelSelectionManager> {
public:
    static constexpr std::string_view kTypeName = "LevelSelectionManager";
    static void describe(SchemaBuilder<LevelSelectionManager>& b);

    // The object that shows the choice of mode, not to be confused with the stored number under
    // the key "GameMode".
    Handle<GameObject> GameMode;
    Handle<GameObject> CircuitMode, ObjectiveMode, SurvivalMode, RaceMode;
    Handle<GameObject> LoadingMode;
    // Lock and unlock images come in pairs, and at most one of a pair is turned on by the unlock
    // key.
    Handle<GameObject> cir_2_LockImg, cir_3_LockImg, cir_4_LockImg, cir_5_LockImg;
    Handle<GameObject> cir_2_UnLockImg, cir_3_UnLockImg, cir_4_UnLockImg, cir_5_UnLockImg;
    Handle<GameObject> sur_2_LockImg, sur_3_LockImg, sur_4_LockImg, sur_5_LockImg;
    Handle<GameObject> sur_2_UnLockImg, sur_3_UnLockImg, sur_4_UnLockImg, sur_5_UnLockImg;
    Handle<GameObject> race_2_LockImg, race_3_LockImg, race_4_LockImg, race_5_LockImg;
    Handle<GameObject> race_2_UnLockImg, race_3_UnLockImg, race_4_UnLockImg, race_5_UnLockImg;
    Handle<GameObject> obj_2_LockImg, obj_3_LockImg, obj_2_UnLockImg, obj_3_UnLockImg;
    // Null until the first load starts; a failed start leaves it unchanged.
    std::shared_ptr<AsyncLoad> loading_obj;
    Handle<Text> LoadingText;
    Handle<GameObject> LoadingObjects;
    // Set by the first LoadShopScene call, after which that method does nothing.
    bool Once = false;
    // While true, the back key is ignored.
    bool DisableBack = false;
    // In these three pairs the button shows only when the mode is open.
    Handle<GameObject> ObjectiveLockImg, ObjectButton;
    Handle<GameObject> survivalLockImg, survivalButton;
    Handle<GameObject> racenewLockImg, racenewButton;
    // Markers of the chosen mode, of which highlight leaves one on.
    Handle<GameObject> circuitgonew, Sirvivalgonew, objectivegonew, racemodegonew;
    // Hidden whenever a mode panel opens.
    Handle<GameObject> panelempty;
    Handle<GameObject> circuitlvlone, circuitlvltwo, circuitlvlthree, circuitlvlfour,
        circuitlvlfive;
    Handle<GameObject> objectivelvlone, objectivelvltwo, objectivelvlthree, objectivelvlfour,
        objectivelvlfive;
    Handle<GameObject> survivallvlone, survivallvltwo, survivallvlthree, survivallvlfour,
        survivallvlfive;
    Handle<GameObject> Racelvlone, Racelvltwo, Racelvlthree, Racelvlfour, Racelvlfive;
    int levelselected = 0;
    // Also hidden on opening a mode panel, and not shown again by ModeSelection.
    Handle<GameObject> panalsmodess;
    Handle<GameObject> levelselectionss;

    void onFirstFrame() override;
    void onFrame() override;

    void ModeSelection();
    void ActiveCirMode();
    void ActiveObjMode();
    void ActiveSurMode();
    void ActiveRaceMode();
    void oncircuitmodenew();
    void onsirvialmodenew();
    void onobjectivemodenew();
    void onracemodenew();
    void oncircuitlvlone();
    void oncircuitlvltwo();
    void oncircuitlvlthree();
    void oncircuitlvlfour();
    void oncircuitlvlfive();
    void onobjectivelvlone();
    void onobjectivelvltwo();
    void onobjectivelvlthree();
    void onobjectivelvlfour();
    void onobjectivelvlfive();
    void onsurvivallvlone();
    void onsurvivallvltwoo();
    void onsurvivallvlthree();
    void onsurvivallvlfour();
    void onsurvivallvlfive();
    void onracelvlone();
    void onracelvltwo();
    void onracelvlthree();
    void onracelvlfour();
    void onracelvlfive();

    void LoadScene1();
    void LoadScene2();
    void LoadScene3();
    void LoadScene4();
    void LoadScene5();
    void LoadTutorialScene();
    void ObjScene1();
    void ObjScene2();
    void ObjScene3();
    void Racescenone();
    void Racescentwo();
    void Racescenthree();
    void Racescenfour();
    void Racescenfive();
    void SurScene1();
    void SurScene2();
    void SurScene3();
    void SurScene4();
    void SurScene5();

    void LoadShopScene();
    void onbackbtn();
    void LoadLevelAsyn(const std::string& name);

private:
    using Slot = Handle<GameObject> LevelSelectionManager::*;
    // Takes a member pointer, so it can compare the panel with its table without touching the
    // objects.
    void openModePanel(Slot panel);
    // The caller gives the length, because the array arrives as a bare pointer.
    void highlight(const Slot* group, int count, int chosen);
    // Pass kKeepGameMode to leave the stored code alone.
    void launch(const std::string& scene, int gameMode);
    void showLockLooks();
    void showModeButtons();
};

}  // namespace qv
