/*
 * Builds the level selection scene from tables of modes and levels. A table row pairs operation
 * strings, which the buttons send to the manager object, with pointers to fields of that manager.
 * As highlights, locks and unlocked looks are created, they are stored through the row's pointers,
 * so the manager must exist before the mode choice and the panels. A mode tile opens a level panel
 * and a level tile launches a level, and both also call a highlight operation. One mode index ties
 * the tables, panels and manager fields together, so their order must agree.
 */
#include "content/level_selection_scene.hpp"

#include <array>

#include "content/ad_triggers_prefab.hpp"
#include "content/sound_prefab.hpp"
#include "content/ui_kit.hpp"
#include "game/core/LevelSelectionManager.hpp"
#include "game/core/WonLevelRecord.hpp"
#include "game/ui/StoreSwitch.hpp"

namespace qv {

namespace {
using M = LevelSelectionManager;
using Slot = Handle<GameObject> M::*;

// Buttons find the manager by this object name, so buildLevelSelectionScene creates the object
// under the same constant. The prefix in the operation strings is separate text and does not
// follow a change made here.
constexpr const char* kManager = "LevelSelectionManager";
constexpr Color kLocked{0.3f, 0.32f, 0.36f, 1};
constexpr Color kGlow{1, 0.85f, 0.2f, 1};
constexpr Color kPale{0.8f, 0.85f, 0.95f, 1};

Button& managerButton(Scene& s, GameObject& parent, const std::string& name,
                      const std::string& caption, ui::Place at, const std::string& op) {
    return ui::button(s, parent, name, caption, at, kManager, "LevelSelectionManager." + op);
}

// A thin bar under a button: the highlight of the last choice.
GameObject& highlightBar(Scene& s, GameObject& parent, const std::string& name, ui::Place under) {
    // The bar's centre lies 12 units below the button's lower edge. For a level tile 150 high at
    // offset 0 that gives y = -75 - 12 = -87.
    const ui::Place bar{under.anchor,
                        {under.offset.x, under.offset.y - under.size.y * 0.5f - 12},
                        {under.size.x, 8}};
    GameObject& g = ui::panel(s, parent, name, bar, kGlow).object();
    g.setActive(false);
    return g;
}

// The grey stand-in a locked item shows instead of its button.
// The grey stand-in says what opens it under its padlock.
GameObject& lockedLook(Scene& s, GameObject& parent, const std::string& name,
                       const std::string& caption, ui::Place at) {
    GameObject& look = ui::panel(s, parent, name, at, kLocked).object();
    Image& lock = ui::panel(s, look, "Padlock", {{0.5f, 0.74f}, {0, 0}, {40, 40}}, {1, 1, 1, 1});
    lock.sprite = "icon_lock";
    lock.raycastTarget = false;
    // Keeps the caption clear of the padlock. On a 170 by 150 tile the box is 158 wide and 84
    // high, so it ends at a height of 90 while the padlock begins at 91. The font shrinks to fit
    // but does not grow past kCaptionSize.
    const Vec2 box{at.size.x - 12, at.size.y * 0.56f};
    ui::label(s, look, "Caption", caption, {{0.5f, 0.32f}, {0, 0}, box},
              std::min(ui::fittedFontSize(caption, box, 0.8f), ui::kCaptionSize), kPale);
    return look;
}

// The record a level's tile is starred by, from the scene and launch code each launch gives.
std::string wonKey(std::string_view launch) {
    struct Launch {
        const char* op;
        const char* scene;
        int gameMode;  // as the race panel leaves it for a launch that writes none
    };
    // The scene name alone cannot tell the race levels apart: levelraceone serves three of them,
    // with the codes 78, 3 and 5, and levelracetwo serves two, with 1 and 4. The code passed along
    // with the scene is what separates them.
    static const Launch launches[] = {
        {"LoadScene1", "level1", 0},           {"LoadScene2", "level2", 78},
        {"LoadScene3", "level3", 0},           {"LoadScene4", "level4", 0},
        {"LoadScene5", "level5", 0},           {"SurScene1", "level6Survival", 78},
        {"SurScene2", "level7Survival", 0},    {"SurScene3", "level8Survival", 0},
        {"SurScene4", "level9Survival", 0},    {"SurScene5", "level10Survival", 0},
        {"ObjScene1", "Objective Mode 1", 78}, {"ObjScene2", "Objective Mode 2", 78},
        {"ObjScene3", "Objective Mode 3", 0},  {"Racescenone", "levelraceone", 78},
        {"Racescentwo", "levelracetwo", 1},    {"Racescenthree", "levelraceone", 3},
        {"Racescenfour", "levelracetwo", 4},   {"Racescenfive", "levelraceone", 5}};
    for (const Launch& l : launches)
        if (l.op == launch) return WonLevelRecord::wonKey(l.scene, l.gameMode);
    // An unknown launch gives an empty key, and buildLevel then leaves the star out. A level added
    // to panelOf needs a row above to get one.
    return {};
}

struct ModeSpec {
    const char* name;
    const char* tile;  // its picture: "tile_" + this
    const char* caption;
    Slot panel;
    const char* open;       // opens the level panel
    const char* highlight;  // marks the mode
    Slot highlightSlot;
    Slot lock;  // null: always open
    Slot button;
};

// A row's position is its mode index, which panelOf and the panel slots in
// buildLevelSelectionScene share, so a reordering has to be made in all three. Circuit has neither
// a lock nor a button slot, since it is open from the start.
constexpr std::array<ModeSpec, 4> kModes{{
    {"Circuit", "circuit", "CIRCUIT", &M::CircuitMode, "ActiveCirMode", "oncircuitmodenew",
     &M::circuitgonew, nullptr, nullptr},
    {"Survival", "survival", "SURVIVAL", &M::SurvivalMode, "ActiveSurMode", "onsirvialmodenew",
     &M::Sirvivalgonew, &M::survivalLockImg, &M::survivalButton},
    {"Objective", "objective", "OBJECTIVE", &M::ObjectiveMode, "ActiveObjMode",
     "onobjectivemodenew", &M::objectivegonew, &M::ObjectiveLockImg, &M::ObjectButton},
    {"Race", "race", "RACE", &M::RaceMode, "ActiveRaceMode", "onracemodenew", &M::racemodegonew,
     &M::racenewLockImg, &M::racenewButton},
}};

// lock and open go together: buildLevel tests lock alone and then writes through both, so a row
// with a lock but no open would write through a null member pointer.
struct LevelSpec {
    const char* launch;
    const char* highlight;
    Slot highlightSlot;
    Slot lock = nullptr;  // null: always open
    Slot open = nullptr;
};

struct PanelSpec {
    const char* title;
    std::array<LevelSpec, 5> levels;
    int count;  // levels with a launch button
};

// mode must be 0 to 3, as the index is not checked. The table is built on the first call and kept,
// so the returned reference stays valid. The last two objective rows have an empty launch, which
// buildLevel takes as a level without a tile.
const PanelSpec& panelOf(int mode) {
    static const std::array<PanelSpec, 4> panels{{
        {"CIRCUIT",
         {{{"LoadScene1", "oncircuitlvlone", &M::circuitlvlone},
           {"LoadScene2", "oncircuitlvltwo", &M::circuitlvltwo, &M::cir_2_LockImg,
            &M::cir_2_UnLockImg},
           {"LoadScene3", "oncircuitlvlthree", &M::circuitlvlthree, &M::cir_3_LockImg,
            &M::cir_3_UnLockImg},
           {"LoadScene4", "oncircuitlvlfour", &M::circuitlvlfour, &M::cir_4_LockImg,
            &M::cir_4_UnLockImg},
           {"LoadScene5", "oncircuitlvlfive", &M::circuitlvlfive, &M::cir_5_LockImg,
            &M::cir_5_UnLockImg}}},
         5},
        {"SURVIVAL",
         {{{"SurScene1", "onsurvivallvlone", &M::survivallvlone},
           {"SurScene2", "onsurvivallvltwoo", &M::survivallvltwo, &M::sur_2_LockImg,
            &M::sur_2_UnLockImg},
           {"SurScene3", "onsurvivallvlthree", &M::survivallvlthree, &M::sur_3_LockImg,
            &M::sur_3_UnLockImg},
           {"SurScene4", "onsurvivallvlfour", &M::survivallvlfour, &M::sur_4_LockImg,
            &M::sur_4_UnLockImg},
           {"SurScene5", "onsurvivallvlfive", &M::survivallvlfive, &M::sur_5_LockImg,
            &M::sur_5_UnLockImg}}},
         5},
        {"OBJECTIVE",
         {{{"ObjScene1", "onobjectivelvlone", &M::objectivelvlone},
           {"ObjScene2", "onobjectivelvltwo", &M::objectivelvltwo, &M::obj_2_LockImg,
            &M::obj_2_UnLockImg},
           {"ObjScene3", "onobjectivelvlthree", &M::objectivelvlthree, &M::obj_3_LockImg,
            &M::obj_3_UnLockImg},
           {"", "onobjectivelvlfour", &M::objectivelvlfour},
           {"", "onobjectivelvlfive", &M::objectivelvlfive}}},
         3},
        {"RACE",
         {{{"Racescenone", "onracelvlone", &M::Racelvlone},
           {"Racescentwo", "onracelvltwo", &M::Racelvltwo, &M::race_2_LockImg,
            &M::race_2_UnLockImg},
           {"Racescenthree", "onracelvlthree", &M::Racelvlthree, &M::race_3_LockImg,
            &M::race_3_UnLockImg},
           {"Racescenfour", "onracelvlfour", &M::Racelvlfour, &M::race_4_LockImg,
            &M::race_4_UnLockImg},
           {"Racescenfive", "onracelvlfive", &M::Racelvlfive, &M::race_5_LockImg,
            &M::race_5_UnLockImg}}},
         5},
    }};
    return panels[static_cast<size_t>(mode)];
}

// For i from 0 to 4 the anchors are 0.14, 0.32, 0.5, 0.68 and 0.86 of the width, a row even about
// the middle.
ui::Place levelPlace(int i) {
    return {{0.14f + 0.18f * static_cast<float>(i), 0.5f}, {0, 0}, {170, 150}};
}

void buildLevel(Scene& s, GameObject& panel, const LevelSpec& level, int i, M& m) {
    const ui::Place at = levelPlace(i);
    const std::string number = std::to_string(i + 1);
    // Done before the early return, so the manager's highlight slot is filled even for a row
    // without a launch.
    m.*level.highlightSlot = &highlightBar(s, panel, "Highlight" + number, at);
    if (level.launch[0] == '\0') return;
    // An open level sits inside its unlocked look, so a locked one cannot be pressed.
    GameObject* holder = &panel;
    if (level.lock) {
        // i counts from 0, so it is also the number of the level before: the tile numbered 3 has i
        // = 2 and asks for level 2.
        m.*level.lock =
            &lockedLook(s, panel, "Locked" + number, "WIN LEVEL " + std::to_string(i), at);
        // The group takes the same place as the locked look, and the manager receives both. Hiding
        // the group takes the button and its star away together.
        GameObject& open = ui::group(s, panel, "Open" + number);
        m.*level.open = &open;
        holder = &open;
    }
    Button& b = managerButton(s, *holder, "Level" + number, number, at, level.launch);
    // A second operation on the same button, so one tap both launches the level and marks it.
    b.bind(kManager, std::string("LevelSelectionManager.") + level.highlight);
    if (const std::string key = wonKey(level.launch); !key.empty()) {
        Image& star =
            ui::panel(s, b.object(), "WonMark", {{0.82f, 0.8f}, {0, 0}, {40, 40}}, {1, 1, 1, 1});
        star.sprite = "icon_star";
        // Without this the star could catch taps meant for the button's corner beneath it.
        star.raycastTarget = false;
        // On the always-active manager, so the star is right before its panel first shows.
        auto& mark = m.object().add<StoreSwitch>();
        mark.Target = &star.object();
        mark.Key = key;
        star.object().setActive(false);
    }
}

GameObject& buildLevelPanel(Scene& s, GameObject& canvas, int mode, M& m) {
    const PanelSpec& spec = panelOf(mode);
    GameObject& panel = ui::group(s, canvas, std::string(kModes[mode].name) + "Levels");
    ui::label(s, panel, "Title", std::string(spec.title) + " LEVELS",
              ui::belowTopBand(0.5f, 8, {700, 80}), ui::kTitleSize);
    for (int i = 0; i < 5; ++i) buildLevel(s, panel, spec.levels[i], i, m);
    managerButton(s, panel, "ModesButton", "MODES", ui::aboveBottomBand(0.5f, 12, {240, 70}),
                  "ModeSelection");
    // The panels share the canvas with the mode choice, which is left on, so they start hidden.
    panel.setActive(false);
    return panel;
}

GameObject& buildModeChoice(Scene& s, GameObject& canvas, M& m) {
    GameObject& choice = ui::group(s, canvas, "ModeChoice");
    ui::label(s, choice, "Title", "CHOOSE A MODE", ui::belowTopBand(0.5f, 8, {700, 80}),
              ui::kTitleSize);
    for (size_t i = 0; i < kModes.size(); ++i) {
        const ModeSpec& mode = kModes[i];
        const ui::Place at{{0.2f + 0.2f * static_cast<float>(i), 0.5f}, {0, 0}, {220, 160}};
        GameObject& holder = ui::group(s, choice, mode.name);
        Button& b = managerButton(s, holder, "Button", mode.caption, at, mode.open);
        // Each mode's tile shows its own picture behind its name.
        Image& face = *b.object().get<Image>();
        face.sprite = std::string("tile_") + mode.tile;
        face.color = {1, 1, 1, 1};
        b.bind(kManager, std::string("LevelSelectionManager.") + mode.highlight);
        // The bar hangs on the holder rather than on the button, so swapping the button for the
        // locked look does not hide it.
        m.*mode.highlightSlot = &highlightBar(s, holder, "Highlight", at);
        // A mode without a lock has null slots for both members below, and writing through those
        // would be undefined behaviour.
        if (!mode.lock) continue;
        m.*mode.button = &b.object();
        m.*mode.lock = &lockedLook(s, holder, "Locked",
                                   std::string(mode.caption) + "\nWIN A CIRCUIT\nLEVEL", at);
    }
    return choice;
}
}  // namespace

void buildLevelSelectionScene(SceneBuild& b) {
    Scene& s = b.scene;
    s.create("Main Camera").tag = "MainCamera";
    GameObject& canvas = ui::canvas(s, "Canvas");
    ui::panel(s, canvas, "Backdrop", ui::kFill, {1, 1, 1, 1}).sprite = "bg_menu";
    GameObject& managerObj = s.create(kManager);
    // This reference stays in use while StoreSwitch components join the same object, one for each
    // starred level and one for the hint, so adding a component must not move those already there.
    M& m = managerObj.add<M>();

    m.GameMode = &buildModeChoice(s, canvas, m);
    m.panalsmodess = &ui::label(s, canvas, "Hint", "Win a circuit level to open the other modes",
                                {{0.5f, 0.5f}, {0, -104}, {1000, 40}}, ui::kCaptionSize, kPale)
                          .object();
    // The hint goes for good once the other modes are open.
    auto& hint = managerObj.add<StoreSwitch>();
    hint.Target = m.panalsmodess;
    hint.Key = "SurvivalMode";
    // The stars leave this at its default; here the sense is turned round, so a stored key hides
    // the target instead of showing it.
    hint.ShowWhenSet = false;
    m.panelempty = &ui::group(s, canvas, "EmptyPanel");
    m.levelselectionss = &ui::group(s, canvas, "LevelSelection");
    // Same order as kModes and panelOf, because one i picks the slot, the panel's name and its
    // levels. With two entries swapped, a mode's slot would hold another mode's levels.
    const Slot panels[] = {&M::CircuitMode, &M::SurvivalMode, &M::ObjectiveMode, &M::RaceMode};
    for (int i = 0; i < 4; ++i) m.*panels[i] = &buildLevelPanel(s, canvas, i, m);
    GameObject& pickLevel = ui::label(s, canvas, "PickLevel", "tap a level to race",
                                      {{0.5f, 0.68f}, {0, 0}, {800, 50}}, 30, kPale)
                                .object();
    pickLevel.setActive(false);
    m.LoadingMode = &pickLevel;

    managerButton(s, canvas, "GarageButton", "GARAGE", ui::belowTopBand(0.09f, 16, {200, 64}),
                  "onbackbtn");
    managerButton(s, canvas, "TutorialButton", "TUTORIAL", ui::belowTopBand(0.91f, 16, {220, 64}),
                  "LoadTutorialScene");

    // Fills the canvas at full opacity, so it starts switched off or it would cover the choice. It
    // has to exist before addLevelSelectionAds, which takes it as an argument.
    GameObject& loading =
        ui::panel(s, canvas, "Loading", ui::kFill, {0.03f, 0.03f, 0.06f, 1}).object();
    m.LoadingText = &ui::label(s, loading, "Percent", "0%", {{0.5f, 0.45f}, {0, 0}, {400, 90}}, 64);
    ui::label(s, loading, "Caption", "LOADING", {{0.5f, 0.6f}, {0, 0}, {600, 80}}, 48, kPale);
    loading.setActive(false);
    m.LoadingObjects = &loading;
    buildMenuMusic(s);
    addLevelSelectionAds(managerObj, loading);
}

}  // namespace qv
