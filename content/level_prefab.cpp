/*
 * Assembles a level scene from its LevelData. buildLevelScene lays the waypoint path and track at
 * once and queues the rest as stages, which hand objects on through one shared LevelParts. That
 * makes their order matter: the car, sounds and screens must exist before the last stage creates
 * the manager, points it at them, builds the finish line and links the car to both line and
 * screens. The level's manager name decides throughout between GM, for objective levels, and
 * Game_Manager, which changes the button operations, the end-screen choices and the pickups.
 */
#include "content/level_prefab.hpp"

#include "content/ads_prefab.hpp"
#include "content/cash_prefab.hpp"
#include "content/effects_prefab.hpp"
#include "content/hud_prefab.hpp"
#include "content/objective_prefab.hpp"
#include "content/opponent_prefab.hpp"
#include "content/pickup_prefab.hpp"
#include "content/player_car_prefab.hpp"
#include "content/skid_prefab.hpp"
#include "content/startup_prefab.hpp"
#include "content/stock_prefab.hpp"
#include "content/track_prefab.hpp"
#include "content/truck_prefab.hpp"
#include "content/tutorial_prefab.hpp"
#include "content/ui_kit.hpp"
#include "engine/audio.hpp"
#include "engine/render.hpp"
#include "game/core/FailManager.hpp"
#include "game/core/GM.hpp"
#include "game/core/Game_Manager.hpp"
#include "game/core/SoundCheckForMute.hpp"
#include "game/race/DestryOnRaceComplete.hpp"
#include "game/race/LapCountManager.hpp"

namespace qv {

namespace {

// The screens and objects the level manager switches, gathered while building.
struct LevelParts {
    GameObject* manager = nullptr;
    GameObject* car = nullptr;
    GameObject* cars[5] = {};
    GameObject* rig = nullptr;
    AudioListener* mainListener = nullptr;
    AudioListener* crashListener = nullptr;
    GameObject* screens[4] = {};  // play, pause, complete, failed
    GameObject* loading = nullptr;
    Text* loadingText = nullptr;
    Text* lapText = nullptr;
    GameObject* minimap = nullptr;
    GameObject* skidSounds = nullptr;
    GameObject* tutorialUI = nullptr;
    GameObject* speedEffect = nullptr;
    GameObject* slowEffect = nullptr;
    GameObject* truckUI = nullptr;
    GameObject* speedText = nullptr;
    GameObject* fireworks = nullptr;
    GameObject* lapVoice = nullptr;
    GameObject* finalLapVoice = nullptr;
    // The whole set as the car builder returned it, kept beside the separate pointers above
    // because the start-up, skid-mark and linking steps take it entire.
    PlayerCarObjects playerCar;
};

// Unit direction from waypoint i to the next, wrapping from the last one to waypoint 0. The index
// is not checked, so it must lie within the circuit.
Vec3 headingAt(const Circuit& c, int i) {
    const auto& w = c.waypoints;
    return (w[(static_cast<size_t>(i) + 1) % w.size()] - w[static_cast<size_t>(i)]).normalized();
}

void adoptPlayerCar(const PlayerCarObjects& car, LevelParts& parts) {
    parts.car = car.car;
    for (int i = 0; i < 5; ++i) parts.cars[i] = car.models[i];
    parts.rig = car.rig;
    parts.mainListener = car.mainListener;
    parts.crashListener = car.crashListener;
    parts.playerCar = car;
}

GameObject& voice(Scene& s, GameObject& parent, const std::string& name, const std::string& clip,
                  bool playOnAwake) {
    GameObject& v = s.create(name, &parent);
    auto& src = v.add<AudioSource>();
    src.clip = clip;
    src.playOnAwake = playOnAwake;
    return v;
}

void buildAudio(Scene& s, LevelParts& parts) {
    GameObject& audio = s.create("Audio");
    voice(s, audio, "MC Sound", "level_complete", false).tag = "MCSound";
    parts.lapVoice = &voice(s, audio, "LapCompletedAudio", "voice_lap_completed", true);
    parts.finalLapVoice = &voice(s, audio, "FinalLapAudio", "voice_final_lap", true);
    for (GameObject* v : {parts.lapVoice, parts.finalLapVoice}) v->add<SoundCheckForMute>();
    GameObject& skids = s.create("AllSkidSounds", &audio);
    voice(s, skids, "Skid1", "skid_loop", false);
    voice(s, skids, "Skid2", "skid_loop_2", false);
    parts.skidSounds = &skids;
    // Built as a root object here because the finish line does not exist yet; buildFinishLine
    // later lifts it over the line and makes it the line's child.
    GameObject& fireworks = s.create("FireWorks");
    fireworks.add<ParticleBurst>();
    voice(s, fireworks, "Bangs", "fireworks", true);
    fireworks.setActive(false);
    parts.fireworks = &fireworks;
}

// Joins manager and operation into the "Type.Operation" form that buttons call, so "GM" and
// "Restart" give "GM.Restart". The text lives in `out`: the returned pointer is good only until
// that string changes or goes away, so a second call with the same string ends the first result.
const char* opOf(const char* manager, const char* op, std::string& out) {
    out = std::string(manager) + "." + op;
    return out.c_str();
}

void endButtons(Scene& s, GameObject& screen, const char* mgr, bool withNext) {
    struct Choice {
        const char* name;
        const char* caption;
        const char* op;
    };
    std::vector<Choice> choices;
    if (withNext) choices.push_back({"NextButton", "NEXT", "next"});
    choices.push_back({"RestartButton", "RESTART", "Restart"});
    choices.push_back({"LevelsButton", "LEVELS", "levelselectionnew"});
    choices.push_back({"MenuButton", "MENU", "LoadMenu"});
    choices.push_back({"ShopButton", "GARAGE", "LoadShopScene"});
    // One row above the bottom banners, left of the rectangle banner.
    const float width = 160, gap = 16;
    // Centres the row on its anchor. Four buttons, 176 apart from centre to centre, start at -264
    // and run -88, 88, 264; five start at -352 with the middle one at 0.
    const float start = -(static_cast<float>(choices.size()) - 1) * (width + gap) / 2;
    for (size_t i = 0; i < choices.size(); ++i) {
        std::string op;
        ui::Place at = ui::aboveBottomBand(ui::kBesideRectBanner, 16, {width, 64});
        // Replaces only the sideways offset, so the height above the bottom band stays as the
        // helper set it.
        at.offset.x = start + static_cast<float>(i) * (width + gap);
        ui::button(s, screen, choices[i].name, choices[i].caption, at, "GameManager",
                   opOf(mgr, choices[i].op, op));
    }
}

// Builds the canvas with its screens and records in `parts` what the manager, finish line and car
// will need. Buttons name their target as "GameManager" rather than pointing to it, because that
// object is created in a later stage.
void buildScreens(Scene& s, const LevelData& level, LevelParts& parts) {
    // Any manager name other than "GM" falls to Game_Manager, the same rule as in the last stage
    // of buildLevelScene; the two must agree or the buttons would call a component that is not
    // there.
    const char* mgr = level.manager == "GM" ? "GM" : "Game_Manager";
    std::string op;
    GameObject& canvas = ui::canvas(s, "Canvas");

    GameObject& play = ui::group(s, canvas, "PlayScreen");
    // Opens on the first lap, such as "1/4" for the default four laps.
    parts.lapText = &ui::label(s, play, "LapText", "1/" + std::to_string(level.laps),
                               ui::belowTopBand(0.09f, 8, {200, 56}), ui::kHeadingSize);
    ui::button(s, play, "PauseButton", "II", ui::belowTopBand(0.955f, 8, {72, 72}), "GameManager",
               opOf(mgr, "ShowPauseScreenObjects", op));
    parts.minimap =
        &ui::panel(s, play, "Minimap", ui::aboveBottomBand(0.9f, 8, {150, 150}), {0, 0, 0, 0.35f})
             .object();
    // A child of the play screen, like the slow tint, truck and speed read-outs, so it is hidden
    // along with that screen. The tutorial group hangs on the canvas itself.
    parts.speedEffect =
        &ui::panel(s, play, "SpeedEffect", ui::kFill, {1, 0.6f, 0.1f, 0.15f}).object();
    parts.slowEffect =
        &ui::panel(s, play, "SlowEffect", ui::kFill, {0.2f, 0.5f, 1, 0.15f}).object();
    parts.speedEffect->setActive(false);
    parts.slowEffect->setActive(false);
    parts.truckUI = &ui::group(s, play, "TruckUI", ui::aboveBottomBand(0.08f, 8, {160, 160}));
    parts.truckUI->setActive(false);
    parts.tutorialUI = &ui::group(s, canvas, "TutorialUI");
    parts.tutorialUI->setActive(false);
    parts.speedText =
        &ui::label(s, play, "SpeedText", "", ui::aboveBottomBand(0.5f, 8, {300, 50}), ui::kBodySize)
             .object();

    GameObject& pause = ui::panel(s, canvas, "PauseScreen", ui::kFill, {0, 0, 0, 0.6f}).object();
    ui::label(s, pause, "Title", "PAUSED", ui::belowTopBand(ui::kBesideRectBanner, 16, {600, 90}),
              ui::kTitleSize);
    ui::button(s, pause, "ResumeButton", "RESUME",
               {{ui::kBesideRectBanner, 0.5f}, {0, 0}, {260, 80}}, "GameManager",
               opOf(mgr, "ShowPlayScreenObjects", op));
    endButtons(s, pause, mgr, false);

    GameObject& complete =
        ui::panel(s, canvas, "LevelCompleteScreen", ui::kFill, {0, 0.1f, 0.2f, 0.7f}).object();
    ui::label(s, complete, "Title", "LEVEL COMPLETE",
              ui::belowTopBand(ui::kBesideRectBanner, 8, {820, 90}), ui::kTitleSize,
              {1, 0.85f, 0.2f, 1});
    // Only levels run by Game_Manager offer NEXT here, which makes five buttons; objective levels
    // get four.
    endButtons(s, complete, mgr, level.manager != "GM");

    GameObject& failed =
        ui::panel(s, canvas, "LevelFailedScreen", ui::kFill, {0.25f, 0, 0, 0.7f}).object();
    ui::label(s, failed, "Title", "LEVEL FAILED",
              ui::belowTopBand(ui::kBesideRectBanner, 8, {820, 90}), ui::kTitleSize,
              {1, 0.3f, 0.25f, 1});
    Text& reason =
        ui::label(s, failed, "Reason", "...",
                  ui::belowTopBand(ui::kBesideRectBanner, 110, {820, 60}), ui::kHeadingSize);
    reason.object().add<FailManager>().TextFeild = &reason;
    endButtons(s, failed, mgr, false);

    GameObject& loading =
        ui::panel(s, canvas, "Loading", ui::kFill, {0.05f, 0.05f, 0.08f, 1}).object();
    ui::label(s, loading, "Title", "LOADING", {{0.5f, 0.6f}, {0, 0}, {600, 100}}, 64);
    parts.loadingText =
        &ui::label(s, loading, "LoadingText", "0%", {{0.5f, 0.45f}, {0, 0}, {300, 80}}, 48);
    loading.setActive(false);
    parts.loading = &loading;

    // wireManager reads these by index, so the order is fixed: play, pause, complete, failed.
    parts.screens[0] = &play;
    parts.screens[1] = &pause;
    parts.screens[2] = &complete;
    parts.screens[3] = &failed;
    // The play screen is left active, so it is the one showing when the level opens.
    for (GameObject* g : {&pause, &complete, &failed}) g->setActive(false);
}

// Takes the base type, so one function serves both managers. It copies whatever `p` holds, nulls
// included, so it must run after the car, audio and screen stages.
void wireManager(LevelManager& m, const LevelData& level, const LevelParts& p) {
    m.currentLevel = level.currentLevel;
    // The manager has five separate car members; this table of their addresses lets the loop fill
    // Car1 from cars[0] up to Car5 from cars[4].
    Handle<GameObject>* cars[] = {&m.Car1, &m.Car2, &m.Car3, &m.Car4, &m.Car5};
    for (int i = 0; i < 5; ++i) *cars[i] = p.cars[i];
    m.minimap = p.minimap;
    m.PlayScreenObjects = p.screens[0];
    m.PauseScreenObjects = p.screens[1];
    m.LevelCompleteObjects = p.screens[2];
    m.LevelFailedObjects = p.screens[3];
    m.LoadingText = p.loadingText;
    m.LoadingObjects = p.loading;
    m.MainCameraaListner = p.mainListener;
    m.CrashCameraaListner = p.crashListener;
    m.AllSkidSounds = p.skidSounds;
    m.TutorialUI = p.tutorialUI;
    m.SpeedEffect = p.speedEffect;
    m.SlowEffect = p.slowEffect;
    m.TruckUI = p.truckUI;
}

// Needs the car, rig, sounds, screens and manager already in `p`; the manager and rig are used
// without a null check. The line is turned to face the next waypoint, which puts its local z along
// the driving direction.
void buildFinishLine(Scene& s, const LevelData& level, LevelParts& p) {
    const Vec3 at = level.circuit.waypoints[static_cast<size_t>(level.finishWaypoint)];
    GameObject& line = s.create("FinishLine");
    line.transform().setPosition(at);
    line.transform().setRotation(
        Quat::lookRotation(headingAt(level.circuit, level.finishWaypoint)));
    auto& counter = line.add<LapCountManager>();
    counter.PlayerCar = p.car;
    counter.FinalLap = level.laps;
    counter.CanShowFireWorks = level.fireworks;
    counter.IsObjectiveMode = level.manager == "GM";
    // Despite its name, this member takes the Game_Manager component, which buildLevelScene adds
    // only when the level is not run by GM.
    counter.GM = p.manager->get<Game_Manager>();
    counter.FireWorks = p.fireworks;
    counter.LApTExt = p.lapText;
    counter.LCAP = p.rig->get<LapCompleteAnimationPlayer>();
    counter.LapCompletedAudio = p.lapVoice;
    counter.FinalLapAudio = p.finalLapVoice;
    p.fireworks->transform().setPosition(at + Vec3{0, 12, 0});
    p.fireworks->setParent(&line);
}

}  // namespace

// Creates one child per waypoint, in circuit order, and returns their parent. Child i therefore
// stands for waypoint i.
GameObject& buildWaypointPath(Scene& scene, const Circuit& circuit) {
    GameObject& manager = scene.create("Waypoint Manager");
    GameObject& path = scene.create("Player", &manager);
    const auto& w = circuit.waypoints;
    for (size_t i = 0; i < w.size(); ++i) {
        Transform& t = scene.create("Waypoint " + std::to_string(i), &path).transform();
        t.setLocalPosition(w[i]);
        // Faces along the road, so its sideways axis runs across the lanes.
        const Vec3 along = w[(i + 1) % w.size()] - w[(i + w.size() - 1) % w.size()];
        // The direction runs from the previous waypoint to the next, which evens out corners,
        // unlike headingAt. Both indices wrap: at waypoint 0 of 140 they are 139 and 1, and adding
        // the size first keeps the unsigned subtraction from going below zero. Where the two
        // neighbours coincide there is no direction, so the default rotation stays.
        if (along.length() > 1e-4f) t.setLocalRotation(Quat::lookRotation(along.normalized()));
    }
    return path;
}

// Each stage captures its own share of `level` and `parts`, so both outlive this call for as long
// as a queued stage needs them. The scene is captured by reference and must still exist when the
// stages run.
void buildLevelScene(SceneBuild& build, std::shared_ptr<const LevelData> level) {
    auto parts = std::make_shared<LevelParts>();
    Scene& s = build.scene;
    ensureAdsManager(build);  // a level started directly is the process's first scene
    // Stage by stage, so a load with a read-out moves on visibly.
    buildTrack(buildWaypointPath(s, level->circuit));
    build.then([&s, level, parts] { adoptPlayerCar(buildPlayerCar(s, *level), *parts); });
    build.then([&s, parts] { buildAudio(s, *parts); });
    build.then([&s, parts] { buildStartUp(s, parts->playerCar); });
    build.then([&s, level, parts] { buildSkidMarks(s, *level, parts->playerCar); });
    build.then([&s, level, parts] { buildScreens(s, *level, *parts); });
    build.then([&s, level, parts] {
        GameObject& gm = s.create("GameManager");
        // Set before buildFinishLine, which looks up its manager component through this pointer.
        parts->manager = &gm;
        addAdsDisplay(gm);
        if (level->manager == "GM") {
            auto& m = gm.add<GM>();
            wireManager(m, *level, *parts);
            // Only GM is given the speed read-out directly; linkPlayerCar receives the same text
            // in both kinds of level.
            m.SpeedText = parts->speedText;
        } else {
            wireManager(gm.add<Game_Manager>(), *level, *parts);
        }
        buildFinishLine(s, *level, *parts);
        // Has to follow buildFinishLine, because the root "FinishLine" is looked up by name and
        // used at once.
        linkPlayerCar(s, parts->playerCar,
                      {s.findRoot("FinishLine")->get<LapCountManager>(), parts->screens[0],
                       parts->speedText->get<Text>(), parts->speedEffect, parts->slowEffect});
        buildOpponents(s, *level);
        buildLapPickups(s, *level);
        // Cash is laid only in levels run by Game_Manager, and objectives further down only in
        // those run by GM.
        if (level->manager != "GM") buildCashPickups(s, *level);
        buildStockAndLedger(s);
        buildTruck(s);
        buildLevelEffects(s, *level);
        if (level->manager == "GM") buildObjective(s, *level);
        buildTutorial(s, *level);
        decorateLevelScreens(s, *level);
    });
}

}  // namespace qv
