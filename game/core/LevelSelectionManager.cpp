/*
 * Drives the level selection screen from tables of member pointers, so that one loop can serve
 * many named scene objects. Each frame the unlock keys in the settings store are turned into
 * locked or open looks, the back key is checked and the load read-out is refreshed. A player's
 * path runs from a mode panel, opened by openModePanel, to a level's launch method, which may
 * write the stored GameMode code and then starts the scene load. The highlight methods only change
 * which marker shows; they neither open a panel nor remember a choice.
 */
#include "game/core/LevelSelectionManager.hpp"

#include "game/core/SceneLoadReadout.hpp"
#include "game/core/WonLevelRecord.hpp"

namespace qv {

namespace {
using M = LevelSelectionManager;
using Slot = Handle<GameObject> M::*;

// Tells launch to leave the stored GameMode as it is. It has to stay different from every code
// that is really stored.
constexpr int kKeepGameMode = -1;

// An empty handle is passed over, so a scene that leaves an object unassigned still works.
void setActive(const Handle<GameObject>& obj, bool on) {
    if (GameObject* o = obj.get()) o->setActive(on);
}

// Ties one store key to the two objects that show its state. The slots are pointers to members,
// not objects, so the tables can be constants and are applied to an instance with this->*.
struct LockLook {
    const char* key;
    Slot locked;
    Slot unlocked;
};

// The key of level n goes with the looks of level n.
constexpr LockLook kLockLooks[] = {
    {"IS_LEVEL2_LOCKED", &M::cir_2_LockImg, &M::cir_2_UnLockImg},
    {"IS_LEVEL3_LOCKED", &M::cir_3_LockImg, &M::cir_3_UnLockImg},
    {"IS_LEVEL4_LOCKED", &M::cir_4_LockImg, &M::cir_4_UnLockImg},
    {"IS_LEVEL5_LOCKED", &M::cir_5_LockImg, &M::cir_5_UnLockImg},
    {"IS_SURVIVAL2_LOCKED", &M::sur_2_LockImg, &M::sur_2_UnLockImg},
    {"IS_SURVIVAL3_LOCKED", &M::sur_3_LockImg, &M::sur_3_UnLockImg},
    {"IS_SURVIVAL4_LOCKED", &M::sur_4_LockImg, &M::sur_4_UnLockImg},
    {"IS_SURVIVAL5_LOCKED", &M::sur_5_LockImg, &M::sur_5_UnLockImg},
    {"IS_RACE2_LOCKED", &M::race_2_LockImg, &M::race_2_UnLockImg},
    {"IS_RACE3_LOCKED", &M::race_3_LockImg, &M::race_3_UnLockImg},
    {"IS_RACE4_LOCKED", &M::race_4_LockImg, &M::race_4_UnLockImg},
    {"IS_RACE5_LOCKED", &M::race_5_LockImg, &M::race_5_UnLockImg},
    {"Objective2_Lock", &M::obj_2_LockImg, &M::obj_2_UnLockImg},
    {"Objective3_Lock", &M::obj_3_LockImg, &M::obj_3_UnLockImg},
};

// The circuit mode is always open, so it has no row.
constexpr LockLook kModeLocks[] = {
    {"SurvivalMode", &M::survivalLockImg, &M::survivalButton},
    {"RaceMode", &M::racenewLockImg, &M::racenewButton},
    {"ObjectiveMode", &M::ObjectiveLockImg, &M::ObjectButton},
};

// The order has no meaning here: the panels are always gone through as a whole and picked by slot,
// not by index.
constexpr Slot kModePanels[] = {&M::CircuitMode, &M::ObjectiveMode, &M::SurvivalMode, &M::RaceMode};
// The order matters and differs from that of kModePanels. The mode highlight methods pass fixed
// indexes, with survival at 1 and objective at 2, so moving an entry means changing them too.
constexpr Slot kModeHighlights[] = {&M::circuitgonew, &M::Sirvivalgonew, &M::objectivegonew,
                                    &M::racemodegonew};
// In this and the next three tables index 0 belongs to level one, so level n sits at n - 1. Each
// has five entries, the count that the highlight calls pass.
constexpr Slot kCircuitLevels[] = {&M::circuitlvlone, &M::circuitlvltwo, &M::circuitlvlthree,
                                   &M::circuitlvlfour, &M::circuitlvlfive};
constexpr Slot kObjectiveLevels[] = {&M::objectivelvlone, &M::objectivelvltwo,
                                     &M::objectivelvlthree, &M::objectivelvlfour,
                                     &M::objectivelvlfive};
constexpr Slot kSurvivalLevels[] = {&M::survivallvlone, &M::survivallvltwo, &M::survivallvlthree,
                                    &M::survivallvlfour, &M::survivallvlfive};
constexpr Slot kRaceLevels[] = {&M::Racelvlone, &M::Racelvltwo, &M::Racelvlthree, &M::Racelvlfour,
                                &M::Racelvlfive};
}  // namespace

// Registers the fields and operations under their names as text. The strings are separate from the
// C++ names, so renaming a member does not rename its entry, and whatever looks an entry up by
// name depends on the string.
void LevelSelectionManager::describe(SchemaBuilder<LevelSelectionManager>& b) {
    using M = LevelSelectionManager;
    b.field("GameMode", &M::GameMode)
        .field("CircuitMode", &M::CircuitMode)
        .field("ObjectiveMode", &M::ObjectiveMode)
        .field("SurvivalMode", &M::SurvivalMode)
        .field("RaceMode", &M::RaceMode)
        .field("LoadingMode", &M::LoadingMode)
        .field("cir_2_LockImg", &M::cir_2_LockImg)
        .field("cir_3_LockImg", &M::cir_3_LockImg)
        .field("cir_4_LockImg", &M::cir_4_LockImg)
        .field("cir_5_LockImg", &M::cir_5_LockImg)
        .field("cir_2_UnLockImg", &M::cir_2_UnLockImg)
        .field("cir_3_UnLockImg", &M::cir_3_UnLockImg)
        .field("cir_4_UnLockImg", &M::cir_4_UnLockImg)
        .field("cir_5_UnLockImg", &M::cir_5_UnLockImg)
        .field("sur_2_LockImg", &M::sur_2_LockImg)
        .field("sur_3_LockImg", &M::sur_3_LockImg)
        .field("sur_4_LockImg", &M::sur_4_LockImg)
        .field("sur_5_LockImg", &M::sur_5_LockImg)
        .field("sur_2_UnLockImg", &M::sur_2_UnLockImg)
        .field("sur_3_UnLockImg", &M::sur_3_UnLockImg)
        .field("sur_4_UnLockImg", &M::sur_4_UnLockImg)
        .field("sur_5_UnLockImg", &M::sur_5_UnLockImg)
        .field("race_2_LockImg", &M::race_2_LockImg)
        .field("race_3_LockImg", &M::race_3_LockImg)
        .field("race_4_LockImg", &M::race_4_LockImg)
        .field("race_5_LockImg", &M::race_5_LockImg)
        .field("race_2_UnLockImg", &M::race_2_UnLockImg)
        .field("race_3_UnLockImg", &M::race_3_UnLockImg)
        .field("race_4_UnLockImg", &M::race_4_UnLockImg)
        .field("race_5_UnLockImg", &M::race_5_UnLockImg)
        .field("obj_2_LockImg", &M::obj_2_LockImg)
        .field("obj_3_LockImg", &M::obj_3_LockImg)
        .field("obj_2_UnLockImg", &M::obj_2_UnLockImg)
        .field("obj_3_UnLockImg", &M::obj_3_UnLockImg)
        .readOnly("loading_obj", "async load",
                  [](const LevelSelectionManager& m) {
                      // With no load yet there is no progress to read, so an empty value is given
                      // instead of following a null pointer.
                      return m.loading_obj ? Value(m.loading_obj->progress()) : Value{};
                  })
        .field("LoadingText", &M::LoadingText)
        .field("LoadingObjects", &M::LoadingObjects)
        .field("Once", &M::Once)
        .field("DisableBack", &M::DisableBack)
        .field("ObjectiveLockImg", &M::ObjectiveLockImg)
        .field("ObjectButton", &M::ObjectButton)
        .field("survivalLockImg", &M::survivalLockImg)
        .field("survivalButton", &M::survivalButton)
        .field("racenewLockImg", &M::racenewLockImg)
        .field("racenewButton", &M::racenewButton)
        .field("circuitgonew", &M::circuitgonew)
        .field("Sirvivalgonew", &M::Sirvivalgonew)
        .field("objectivegonew", &M::objectivegonew)
        .field("racemodegonew", &M::racemodegonew)
        .field("panelempty", &M::panelempty)
        .field("circuitlvlone", &M::circuitlvlone)
        .field("circuitlvltwo", &M::circuitlvltwo)
        .field("circuitlvlthree", &M::circuitlvlthree)
        .field("circuitlvlfour", &M::circuitlvlfour)
        .field("circuitlvlfive", &M::circuitlvlfive)
        .field("objectivelvlone", &M::objectivelvlone)
        .field("objectivelvltwo", &M::objectivelvltwo)
        .field("objectivelvlthree", &M::objectivelvlthree)
        .field("objectivelvlfour", &M::objectivelvlfour)
        .field("objectivelvlfive", &M::objectivelvlfive)
        .field("survivallvlone", &M::survivallvlone)
        .field("survivallvltwo", &M::survivallvltwo)
        .field("survivallvlthree", &M::survivallvlthree)
        .field("survivallvlfour", &M::survivallvlfour)
        .field("survivallvlfive", &M::survivallvlfive)
        .field("Racelvlone", &M::Racelvlone)
        .field("Racelvltwo", &M::Racelvltwo)
        .field("Racelvlthree", &M::Racelvlthree)
        .field("Racelvlfour", &M::Racelvlfour)
        .field("Racelvlfive", &M::Racelvlfive)
        .field("levelselected", &M::levelselected)
        .field("panalsmodess", &M::panalsmodess)
        .field("levelselectionss", &M::levelselectionss);
    b.op("ModeSelection", &M::ModeSelection)
        .op("ActiveCirMode", &M::ActiveCirMode)
        .op("ActiveObjMode", &M::ActiveObjMode)
        .op("ActiveSurMode", &M::ActiveSurMode)
        .op("ActiveRaceMode", &M::ActiveRaceMode)
        .op("oncircuitmodenew", &M::oncircuitmodenew)
        .op("onsirvialmodenew", &M::onsirvialmodenew)
        .op("onobjectivemodenew", &M::onobjectivemodenew)
        .op("onracemodenew", &M::onracemodenew)
        .op("oncircuitlvlone", &M::oncircuitlvlone)
        .op("oncircuitlvltwo", &M::oncircuitlvltwo)
        .op("oncircuitlvlthree", &M::oncircuitlvlthree)
        .op("oncircuitlvlfour", &M::oncircuitlvlfour)
        .op("oncircuitlvlfive", &M::oncircuitlvlfive)
        .op("onobjectivelvlone", &M::onobjectivelvlone)
        .op("onobjectivelvltwo", &M::onobjectivelvltwo)
        .op("onobjectivelvlthree", &M::onobjectivelvlthree)
        .op("onobjectivelvlfour", &M::onobjectivelvlfour)
        .op("onobjectivelvlfive", &M::onobjectivelvlfive)
        .op("onsurvivallvlone", &M::onsurvivallvlone)
        .op("onsurvivallvltwoo", &M::onsurvivallvltwoo)
        .op("onsurvivallvlthree", &M::onsurvivallvlthree)
        .op("onsurvivallvlfour", &M::onsurvivallvlfour)
        .op("onsurvivallvlfive", &M::onsurvivallvlfive)
        .op("onracelvlone", &M::onracelvlone)
        .op("onracelvltwo", &M::onracelvltwo)
        .op("onracelvlthree", &M::onracelvlthree)
        .op("onracelvlfour", &M::onracelvlfour)
        .op("onracelvlfive", &M::onracelvlfive)
        .op("LoadScene1", &M::LoadScene1)
        .op("LoadScene2", &M::LoadScene2)
        .op("LoadScene3", &M::LoadScene3)
        .op("LoadScene4", &M::LoadScene4)
        .op("LoadScene5", &M::LoadScene5)
        .op("LoadTutorialScene", &M::LoadTutorialScene)
        .op("ObjScene1", &M::ObjScene1)
        .op("ObjScene2", &M::ObjScene2)
        .op("ObjScene3", &M::ObjScene3)
        .op("Racescenone", &M::Racescenone)
        .op("Racescentwo", &M::Racescentwo)
        .op("Racescenthree", &M::Racescenthree)
        .op("Racescenfour", &M::Racescenfour)
        .op("Racescenfive", &M::Racescenfive)
        .op("SurScene1", &M::SurScene1)
        .op("SurScene2", &M::SurScene2)
        .op("SurScene3", &M::SurScene3)
        .op("SurScene4", &M::SurScene4)
        .op("SurScene5", &M::SurScene5)
        .op("LoadShopScene", &M::LoadShopScene)
        .op("onbackbtn", &M::onbackbtn)
        .op("LoadLevelAsyn", &M::LoadLevelAsyn);
}

// Runs the one-time setup: the mode choice is shown, time runs again, and this controller is put
// where other code can find it.
void LevelSelectionManager::onFirstFrame() {
    setActive(GameMode, true);
    // A level left from its pause or end screen had play frozen.
    runtime().time.setTimeScale(1);
    // A later controller overwrites the entry, so the last one to reach its first frame is the one
    // found.
    runtime().global<LevelSelectionManagerStatics>().instance = this;
    WonLevelRecord::carryEarlierWins(runtime().store);
}

// The looks are worked out anew each frame, so a key that changes in the store while the screen is
// open shows without any notice being sent.
void LevelSelectionManager::onFrame() {
    showLockLooks();
    showModeButtons();
    // DisableBack holds off the key only; onbackbtn does not look at it.
    if (runtime().input.keyDown(Key::Escape) && !DisableBack) LoadShopScene();
    showLoadReadout(loading_obj, LoadingText.get(), "", "%");
}

// Despite the names of the keys, 1 means open and 0 means locked: IS_LEVEL2_LOCKED at 1 hides
// cir_2_LockImg and shows cir_2_UnLockImg. First levels have no row, so nothing here changes their
// looks.
void LevelSelectionManager::showLockLooks() {
    const SettingsStore& s = runtime().store;
    for (const LockLook& row : kLockLooks) {
        const int open = s.getInt(row.key);
        if (open != 0 && open != 1) continue;  // a value the screen does not know changes nothing
        setActive(this->*row.locked, open == 0);
        setActive(this->*row.unlocked, open == 1);
    }
}

// Stricter than showLockLooks: only 1 opens a mode and any other value locks it. A stored 2 shows
// the lock here, where a level row would be left as it was. The unlocked slot is the mode's button
// itself, so a locked mode has no button to press.
void LevelSelectionManager::showModeButtons() {
    const SettingsStore& s = runtime().store;
    for (const LockLook& row : kModeLocks) {
        const bool open = s.getInt(row.key) == 1;
        setActive(this->*row.locked, !open);
        setActive(this->*row.unlocked, open);
    }
}

// Goes back to the choice of mode. LoadingMode, panalsmodess and panelempty, which openModePanel
// also changes, are left as they are.
void LevelSelectionManager::ModeSelection() {
    for (Slot panel : kModePanels) setActive(this->*panel, false);
    setActive(GameMode, true);
}

// Shows one mode's panel and hides the other three in the same pass, so two panels are never left
// up together. The slot has to be one of those in kModePanels; any other would leave all four
// hidden.
void LevelSelectionManager::openModePanel(Slot panel) {
    setActive(panalsmodess, false);
    setActive(LoadingMode, true);
    for (Slot p : kModePanels) setActive(this->*p, p == panel);
    setActive(GameMode, false);
    setActive(panelempty, false);
}

// Unlike ActiveRaceMode, this and the next two open their panel without writing the stored
// GameMode.
void LevelSelectionManager::ActiveCirMode() {
    openModePanel(&M::CircuitMode);
}

void LevelSelectionManager::ActiveObjMode() {
    openModePanel(&M::ObjectiveMode);
}

void LevelSelectionManager::ActiveSurMode() {
    openModePanel(&M::SurvivalMode);
}

// Marks the launch as coming from the race panel, which the race unlock rule tells apart.
void LevelSelectionManager::ActiveRaceMode() {
    // The 1 stays in the store until something writes the key again. Racescentwo keeps it, so
    // opening this panel and choosing that level launches with 1, while Racescenone replaces it
    // with 78.
    runtime().store.setInt("GameMode", 1);
    openModePanel(&M::RaceMode);
}

// Turns on the entry at chosen and turns off the rest of the group. With a count of 5 and chosen
// 2, the third object shows and the other four hide. An index outside the group would hide them
// all, and count must not pass the length of the table, since nothing checks it.
void LevelSelectionManager::highlight(const Slot* group, int count, int chosen) {
    for (int i = 0; i < count; ++i) setActive(this->*group[i], i == chosen);
}

// Marks the circuit mode only; its panel is opened separately by ActiveCirMode.
void LevelSelectionManager::oncircuitmodenew() {
    highlight(kModeHighlights, 4, 0);
}

void LevelSelectionManager::onsirvialmodenew() {
    highlight(kModeHighlights, 4, 1);
}

// Index 2 follows kModeHighlights, where survival comes before objective.
void LevelSelectionManager::onobjectivemodenew() {
    highlight(kModeHighlights, 4, 2);
}

void LevelSelectionManager::onracemodenew() {
    highlight(kModeHighlights, 4, 3);
}

// Marks a level within the circuit group. Markers of the other modes are in their own tables and
// stay as they were.
void LevelSelectionManager::oncircuitlvlone() {
    highlight(kCircuitLevels, 5, 0);
}

void LevelSelectionManager::oncircuitlvltwo() {
    highlight(kCircuitLevels, 5, 1);
}

void LevelSelectionManager::oncircuitlvlthree() {
    highlight(kCircuitLevels, 5, 2);
}

void LevelSelectionManager::oncircuitlvlfour() {
    highlight(kCircuitLevels, 5, 3);
}

void LevelSelectionManager::oncircuitlvlfive() {
    highlight(kCircuitLevels, 5, 4);
}

// Works on the objective table, which has five markers although only levels two and three of this
// mode have lock looks.
void LevelSelectionManager::onobjectivelvlone() {
    highlight(kObjectiveLevels, 5, 0);
}

void LevelSelectionManager::onobjectivelvltwo() {
    highlight(kObjectiveLevels, 5, 1);
}

void LevelSelectionManager::onobjectivelvlthree() {
    highlight(kObjectiveLevels, 5, 2);
}

void LevelSelectionManager::onobjectivelvlfour() {
    highlight(kObjectiveLevels, 5, 3);
}

void LevelSelectionManager::onobjectivelvlfive() {
    highlight(kObjectiveLevels, 5, 4);
}

// The survival markers follow the same rule of level number less one.
void LevelSelectionManager::onsurvivallvlone() {
    highlight(kSurvivalLevels, 5, 0);
}

void LevelSelectionManager::onsurvivallvltwoo() {
    highlight(kSurvivalLevels, 5, 1);
}

void LevelSelectionManager::onsurvivallvlthree() {
    highlight(kSurvivalLevels, 5, 2);
}

void LevelSelectionManager::onsurvivallvlfour() {
    highlight(kSurvivalLevels, 5, 3);
}

void LevelSelectionManager::onsurvivallvlfive() {
    highlight(kSurvivalLevels, 5, 4);
}

// The race markers are separate for all five levels, even though the five launches share two
// scenes.
void LevelSelectionManager::onracelvlone() {
    highlight(kRaceLevels, 5, 0);
}

void LevelSelectionManager::onracelvltwo() {
    highlight(kRaceLevels, 5, 1);
}

void LevelSelectionManager::onracelvlthree() {
    highlight(kRaceLevels, 5, 2);
}

void LevelSelectionManager::onracelvlfour() {
    highlight(kRaceLevels, 5, 3);
}

void LevelSelectionManager::onracelvlfive() {
    highlight(kRaceLevels, 5, 4);
}

// The launches do not look at the unlock keys: only the locked looks keep a level from being
// chosen.
void LevelSelectionManager::launch(const std::string& scene, int gameMode) {
    // The code is written before the load is asked for, so it is in the store by the time the new
    // scene can read it. It stays written even if the load does not start.
    if (gameMode != kKeepGameMode) runtime().store.setInt("GameMode", gameMode);
    LoadLevelAsyn(scene);
}

// Keeps whatever GameMode holds, as do the circuit launches for levels three to five.
void LevelSelectionManager::LoadScene1() {
    launch("level1", kKeepGameMode);
}

void LevelSelectionManager::LoadScene2() {
    // The one circuit launch that writes a code of its own.
    launch("level2", 78);
}

void LevelSelectionManager::LoadScene3() {
    launch("level3", kKeepGameMode);
}

void LevelSelectionManager::LoadScene4() {
    launch("level4", kKeepGameMode);
}

void LevelSelectionManager::LoadScene5() {
    launch("level5", kKeepGameMode);
}

// Starts the tutorial drive with the stored GameMode untouched.
void LevelSelectionManager::LoadTutorialScene() {
    launch("TutorialScene", kKeepGameMode);
}

// The first two objective levels write the same code, and the third keeps the stored one. The
// scene names contain spaces and have to be passed exactly so.
void LevelSelectionManager::ObjScene1() {
    launch("Objective Mode 1", 78);
}

void LevelSelectionManager::ObjScene2() {
    launch("Objective Mode 2", 78);
}

void LevelSelectionManager::ObjScene3() {
    launch("Objective Mode 3", kKeepGameMode);
}

// Replaces the 1 that ActiveRaceMode stored, so this launch does not carry the race panel's mark.
void LevelSelectionManager::Racescenone() {
    launch("levelraceone", 78);
}

// Keeps the stored code, which is 1 when the race panel was the last to write it.
void LevelSelectionManager::Racescentwo() {
    launch("levelracetwo", kKeepGameMode);
}

// Levels three and five load the scene of level one, and level four that of level two. What this
// class passes on to tell them apart is the code: 3, 4 or 5 here, against 78 for level one.
void LevelSelectionManager::Racescenthree() {
    launch("levelraceone", 3);
}

void LevelSelectionManager::Racescenfour() {
    launch("levelracetwo", 4);
}

void LevelSelectionManager::Racescenfive() {
    launch("levelraceone", 5);
}

// Survival scenes are numbered on from the five circuit levels, so survival level n loads scene n
// + 5: level 1 loads level6Survival. Only this first one writes a code.
void LevelSelectionManager::SurScene1() {
    launch("level6Survival", 78);
}

void LevelSelectionManager::SurScene2() {
    launch("level7Survival", kKeepGameMode);
}

void LevelSelectionManager::SurScene3() {
    launch("level8Survival", kKeepGameMode);
}

void LevelSelectionManager::SurScene4() {
    launch("level9Survival", kKeepGameMode);
}

void LevelSelectionManager::SurScene5() {
    launch("level10Survival", kKeepGameMode);
}

// Once lets the first call through and turns later ones away, so pressing the back key again
// during the load does not start a second one. Nothing in this class sets it back to false.
void LevelSelectionManager::LoadShopScene() {
    if (Once) return;
    Once = true;
    LoadLevelAsyn("Shop");
}

// Starts the same load as the back key but neither checks nor sets Once.
void LevelSelectionManager::onbackbtn() {
    LoadLevelAsyn("Shop");
}

// The shared way into a load, for launches and the shop alike. loading_obj is replaced only by a
// load that really started, and onFrame then reads its progress.
void LevelSelectionManager::LoadLevelAsyn(const std::string& name) {
    // A scene that is not in the list leaves the read-out with the load already under way.
    if (auto load = startSceneLoad(runtime(), name, LoadingObjects)) loading_obj = load;
}

}  // namespace qv
