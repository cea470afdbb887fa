/*
 * Adds to an already built level scene the stars, gates, finish and screens of a run with a set
 * goal. buildObjective is the entry: it places objects from the level's ObjectiveData, gives
 * pointers to them to one LapCounterObjectiveMode on the finish trigger, and builds the help
 * panel, read-outs and end screens under the canvas. Buttons reach their targets by text, an
 * object path plus "Component.Operation", so those strings must match the names used in the scene.
 * Build order matters, because components take pointers to objects made earlier and later canvas
 * children draw over earlier ones.
 */
#include "content/objective_prefab.hpp"

#include <string>

#include "content/ui_kit.hpp"
#include "engine/animation.hpp"
#include "engine/audio.hpp"
#include "engine/box_collider.hpp"
#include "engine/render.hpp"
#include "game/core/GM.hpp"
#include "game/items/CheckPoints.hpp"
#include "game/items/ChkPointsStarsPickUp.hpp"
#include "game/items/StarsChckPoint.hpp"
#include "game/items/StarsCollectes.hpp"
#include "game/race/CheckGameState.hpp"
#include "game/race/LapCounterObjectiveMode.hpp"
#include "game/race/ObjectiveHelp.hpp"

namespace qv {

namespace {

// Sideways distance between lane centres: lanes -1, 0 and 1 lie at -14, 0 and 14 from the waypoint
// line.
constexpr float kLaneOffset = 14;
constexpr Color kGold{1, 0.82f, 0.15f, 1};
constexpr Color kStar{1, 0.92f, 0.25f, 1};
constexpr Color kGate{0.2f, 0.9f, 1, 1};
constexpr Color kPale{0.8f, 0.85f, 0.95f, 1};

// Faces from waypoint i to the next one. The modulo wraps the last round to the first: with 40
// waypoints, i = 39 faces waypoint 0. Only the next index is wrapped, so i itself must already lie
// on the circuit.
Quat headingAt(const Circuit& c, int i) {
    const auto& w = c.waypoints;
    const Vec3 ahead = w[(static_cast<size_t>(i) + 1) % w.size()] - w[static_cast<size_t>(i)];
    return Quat::lookRotation(ahead.normalized());
}

// The size goes in as local scale, which children would inherit, so blocks are hung as leaves
// under unscaled parents.
GameObject& block(Scene& s, GameObject& parent, const std::string& name, MeshKind mesh, Vec3 at,
                  Vec3 size, Color color) {
    GameObject& b = s.create(name, &parent);
    b.transform().setLocalPosition(at);
    b.transform().setLocalScale(size);
    auto& r = b.add<MeshRenderer>();
    r.mesh = mesh;
    r.color = color;
    return b;
}

// The star every copy is made from: a spinning gold disc that rises and turns away when
// collected (its clip plays once the animation component is switched on).
GameObject& buildStarTemplate(Scene& s) {
    GameObject& star = s.create("StarTemplate");
    star.tag = "Star";
    auto& box = star.add<BoxCollider>();
    box.isTrigger = true;
    box.size = {4, 7, 6};  // narrow across: a star belongs to one lane, or to none
    box.center = {0, 3, 0};
    GameObject& body =
        block(s, star, "Body", MeshKind::Cylinder, {0, 3.5f, 0}, {6.5f, 1, 6.5f}, kStar);
    // The clip's first keys repeat this angle and the body's height, so a collected star starts
    // its move without a jump.
    body.transform().setLocalEulerAngles({90, 0, 0});
    AnimationClip collect;
    collect.name = "StarCollect";
    // The tracks address the child by its name, so "Body" must match the block above; the root and
    // its trigger stay put. The body climbs from 3.5 to 14 by time 0.6, then slows, reaching 16 at
    // time 2, with one full turn in each part.
    collect.position("Body", {{0, {0, 3.5f, 0}}, {0.6f, {0, 14, 0}}, {2, {0, 16, 0}}});
    collect.rotation("Body", {{0, {90, 0, 0}}, {0.6f, {90, 360, 0}}, {2, {90, 720, 0}}});
    auto& anim = star.add<Animation>();
    anim.addClip(collect);
    anim.playAutomatically = true;
    anim.setEnabled(false);
    // The template is only a source for copies, so it is kept inactive and takes no part in the
    // run itself.
    star.setActive(false);
    return star;
}

// A gate over one lane; driving through it in that lane counts it.
void buildCheckPoint(Scene& s, GameObject& parent, const Circuit& c, const CheckPointGate& g,
                     int number) {
    GameObject& gate = s.create("CheckPoint" + std::to_string(number), &parent);
    gate.tag = "CheckPoint";
    const Quat heading = headingAt(c, g.waypoint);
    // Turning the right vector by the heading gives the track's own right at this waypoint, so
    // lane -1 lands 14 units to the left and lane 1 the same to the right, however the road bends.
    const Vec3 side = heading * Vec3::right();
    gate.transform().setPosition(c.waypoints[static_cast<size_t>(g.waypoint)] +
                                 side * (kLaneOffset * static_cast<float>(g.lane)));
    gate.transform().setRotation(heading);
    auto& box = gate.add<BoxCollider>();
    box.isTrigger = true;
    // Reaches 4.5 to each side, just inside the posts, whose inner faces stand at 5. The next
    // lane's centre is 14 away, well outside the box.
    box.size = {9, 8, 4};
    box.center = {0, 4, 0};
    block(s, gate, "PostL", MeshKind::Box, {-5.5f, 4, 0}, {1, 8, 1}, kGate);
    block(s, gate, "PostR", MeshKind::Box, {5.5f, 4, 0}, {1, 8, 1}, kGate);
    block(s, gate, "Bar", MeshKind::Box, {0, 8.5f, 0}, {12, 1, 1}, kGate);
}

// The trigger and the visible arch are separate objects: the parent carries the collider and later
// the counter component, while the child "Finish" holds the posts and banner and can be shown or
// hidden alone.
GameObject& buildFinish(Scene& s, const LevelData& level) {
    const int at = level.objective.finishWaypoint;
    GameObject& counter = s.create("Lap Counter");
    counter.transform().setPosition(level.circuit.waypoints[static_cast<size_t>(at)]);
    counter.transform().setRotation(headingAt(level.circuit, at));
    auto& box = counter.add<BoxCollider>();
    box.isTrigger = true;
    // Spans all three lanes with 8 units to spare on each side: 3 * 14 + 16 = 58.
    box.size = {3 * kLaneOffset + 16, 12, 8};
    box.center = {0, 6, 0};
    GameObject& line = s.create("Finish", &counter);
    const Color white{0.95f, 0.95f, 0.95f, 1}, dark{0.1f, 0.1f, 0.1f, 1};
    // Half the trigger's width, 1.5 * 14 + 8 = 29, so the posts stand exactly at its edges.
    const float half = 1.5f * kLaneOffset + 8;
    block(s, line, "PostL", MeshKind::Box, {-half, 6, 0}, {1.5f, 12, 1.5f}, white);
    block(s, line, "PostR", MeshKind::Box, {half, 6, 0}, {1.5f, 12, 1.5f}, white);
    for (int i = 0; i < 8; ++i) {
        // Eight panels of 58 / 8 = 7.25 fill the span edge to edge; the half step centres each
        // one, so the first sits at -29 + 3.625 = -25.375 and the last at 25.375.
        const float x = -half + (static_cast<float>(i) + 0.5f) * (2 * half / 8);
        block(s, line, "Check" + std::to_string(i), MeshKind::Box, {x, 12, 0},
              {2 * half / 8, 2.5f, 1}, i % 2 ? dark : white);
    }
    // Hides the arch only; the trigger on the parent stays active.
    line.setActive(false);
    return counter;
}

Text& caption(Scene& s, GameObject& parent, const std::string& name, const std::string& text,
              ui::Place at, int size, Color color = kPale) {
    return ui::label(s, parent, name, text, at, size, color);
}

// Collected over placed, with a caption above: the in-run read-outs.
GameObject& readOut(Scene& s, GameObject& play, const std::string& name, const std::string& what,
                    float y) {
    // Stacked down the left edge below the banners' band; `y` counts read-outs from the top.
    caption(s, play, name + "Caption", what, ui::belowTopBand(0.08f, 4 + y * 84, {220, 30}), 22,
            kGold);
    // Returns the number's object, not the caption's, since that is what the counter is given. Row
    // 0 puts its number at 34, row 1 at 118.
    return ui::label(s, play, name, "0/0", ui::belowTopBand(0.08f, 34 + y * 84, {220, 50}), 40)
        .object();
}

// Level numbers start at 1; zero or below means the tutorial drive.
std::string levelTitle(const LevelData& level) {
    return level.currentLevel > 0 ? "OBJECTIVE " + std::to_string(level.currentLevel)
                                  : "TUTORIAL DRIVE";
}

void buildHelp(Scene& s, GameObject& canvas, const LevelData& level) {
    GameObject& help =
        ui::panel(s, canvas, "Help", ui::kFill, {0.02f, 0.05f, 0.12f, 0.88f}).object();
    // Sits on the panel itself because the START button looks for it at "Canvas/Help"; renaming
    // the panel or moving the component breaks the button.
    help.add<ObjectiveHelp>();
    caption(s, help, "Title", levelTitle(level), ui::belowTopBand(0.5f, 4, {900, 70}),
            ui::kTitleSize, kGold);
    caption(s, help, "Goal",
            "Collect the stars and drive through the checkpoint gates, then cross the finish.",
            {{0.5f, 0.68f}, {0, 0}, {1100, 60}}, 30);
    caption(s, help, "StarsCaption", "STARS NEEDED", {{0.32f, 0.52f}, {0, 0}, {420, 50}}, 34);
    ui::label(s, help, "Stars", "", {{0.32f, 0.42f}, {0, 0}, {300, 80}}, 60, kGold);
    caption(s, help, "CheckPointsCaption", "CHECKPOINTS NEEDED",
            {{0.68f, 0.52f}, {0, 0}, {480, 50}}, 34);
    ui::label(s, help, "CheckPoints", "", {{0.68f, 0.42f}, {0, 0}, {300, 80}}, 60, kGate);
    ui::button(s, help, "StartButton", "START", ui::aboveBottomBand(0.5f, 8, {300, 76}),
               "Canvas/Help", "ObjectiveHelp.DisableMe");
}

// One button of an end screen. `op` is the bare operation name, to which the users add "GM.", and
// `arg` stays empty unless the operation takes a value.
struct EndChoice {
    const char* name;
    const char* caption;
    std::string op;
    Value arg;
};

// Builds the part both outcomes share and leaves it inactive; the caller keeps the returned object
// so that it can be shown later.
GameObject& endScreen(Scene& s, GameObject& canvas, const std::string& name,
                      const std::string& title, Color tint, Color titleColor,
                      const std::vector<EndChoice>& choices) {
    GameObject& screen = ui::panel(s, canvas, name, ui::kFill, tint).object();
    caption(s, screen, "Title", title, ui::belowTopBand(ui::kBesideRectBanner, 8, {820, 90}),
            ui::kTitleSize, titleColor);
    caption(s, screen, "StarsCaption", "STARS", {{0.35f, 0.6f}, {0, 0}, {300, 40}}, 30, kGold);
    ui::label(s, screen, "Stars", "", {{0.35f, 0.52f}, {0, 0}, {360, 60}}, 40)
        .object()
        .add<StarsCollectes>();
    caption(s, screen, "CheckPointsCaption", "CHECKPOINTS", {{0.65f, 0.6f}, {0, 0}, {360, 40}}, 30,
            kGate);
    ui::label(s, screen, "CheckPoints", "", {{0.65f, 0.52f}, {0, 0}, {360, 60}}, 40)
        .object()
        .add<CheckPoints>();
    const float width = 220, gap = 30;
    // Centres the row about the middle whatever the number of buttons: three stand at -250, 0 and
    // 250, four at -375, -125, 125 and 375.
    const float start = -(static_cast<float>(choices.size()) - 1) * (width + gap) / 2;
    for (size_t i = 0; i < choices.size(); ++i) {
        Button& b = ui::button(
            s, screen, choices[i].name, choices[i].caption,
            {{0.5f, 0.25f}, {start + static_cast<float>(i) * (width + gap), 0}, {width, 76}},
            "GameManager", "GM." + choices[i].op);
        // The button is created with a target and operation only, so the argument is put into that
        // first call afterwards.
        b.onClick.front().arg = choices[i].arg;
    }
    screen.setActive(false);
    return screen;
}

std::string objectiveOp(int level) {
    return "Objective" + std::to_string(level);
}

// This level again, by its own loader.
EndChoice retryChoice(const LevelData& level) {
    // Levels 1 to 5 each have an operation of their own, such as "Objective3". Any other number,
    // the tutorial's included, goes through the general loader with the scene name as its
    // argument.
    const int n = level.currentLevel;
    return n >= 1 && n <= 5
               ? EndChoice{"RetryButton", "RETRY", objectiveOp(n), {}}
               : EndChoice{"RetryButton", "RETRY", "LoadLevelAsyn", Value(level.scene)};
}

const EndChoice kLevels{"LevelsButton", "LEVELS", "LoadLevelSelectionScene", {}};

// The pause screen's restart and level buttons name operations only the other level manager
// has; here they go where this level manager's own loaders lead.
void rebindPauseButtons(GameObject& canvas, const LevelData& level) {
    const EndChoice retry = retryChoice(level);
    // The table points at the local `retry`, which is enough because the bindings are made before
    // this function returns.
    const std::pair<const char*, const EndChoice*> buttons[] = {{"RestartButton", &retry},
                                                                {"LevelsButton", &kLevels}};
    for (const auto& [name, choice] : buttons) {
        GameObject* obj = canvas.find(std::string("PauseScreen/") + name);
        Button* b = obj ? obj->get<Button>() : nullptr;
        // A pause screen without one of these buttons is left as it is.
        if (!b) continue;
        // The old calls must go first, or the button would still hold operations that this manager
        // lacks.
        b->onClick.clear();
        b->bind("GameManager", "GM." + choice->op, choice->arg);
    }
}

// The win screen leads onward where it can: levels 1 to 4 offer NEXT, level 5 has no successor and
// starts at RETRY, and a level outside 1 to 5 offers RACE. The fail screen has only RETRY, LEVELS
// and MENU. Both screens are handed to the counter.
void buildEndScreens(Scene& s, GameObject& canvas, const LevelData& level,
                     LapCounterObjectiveMode& counter) {
    const int n = level.currentLevel;
    const bool objective = n >= 1 && n <= 5;
    const EndChoice retry = retryChoice(level);
    const EndChoice& levels = kLevels;
    const EndChoice menu{"MenuButton", "MENU", "LoadMenu", {}};
    std::vector<EndChoice> won;
    if (objective && n < 5) won.push_back({"NextButton", "NEXT", objectiveOp(n + 1), {}});
    if (!objective) won.push_back({"RaceButton", "RACE", "LoadScene1", {}});
    won.insert(won.end(), {retry, levels, menu});
    counter.ObjCmpleteScrn = &endScreen(s, canvas, "ObjectiveCompleteScreen", "OBJECTIVE COMPLETE",
                                        {0, 0.12f, 0.2f, 0.75f}, kGold, won);
    counter.ObjFailScrn =
        &endScreen(s, canvas, "ObjectiveFailedScreen", "OBJECTIVE FAILED", {0.25f, 0, 0, 0.75f},
                   {1, 0.3f, 0.25f, 1}, {retry, levels, menu});
}

// Later children draw on top: the loading overlay must cover everything built here.
void raiseToTop(GameObject& obj) {
    // Read before detaching, which would lose it. Adding the object back under the same parent
    // makes it the last child.
    GameObject* parent = obj.parent();
    obj.setParent(nullptr, false);
    obj.setParent(parent, false);
}

}  // namespace

// The canvas, its PlayScreen, the car's lane body and the game manager are used without a null
// check, so they must exist before this call. The lap text and loading overlay may be absent.
void buildObjective(Scene& s, const LevelData& level) {
    const ObjectiveData& goal = level.objective;
    GameObject& canvas = *s.findRoot("Canvas");
    GameObject& play = *canvas.find("PlayScreen");
    GameObject& lane = *s.findPath("PlayerCar/CarLane");

    auto& count = lane.add<StarsChckPoint>();
    lane.add<AudioSource>();
    count.PickUpSound = "pickup_star";

    auto& stars = s.create("StarsPickUp").add<ChkPointsStarsPickUp>();
    stars.Stars = &buildStarTemplate(s);
    // Only waypoint indices are passed on; the stars themselves are not placed here, unlike the
    // gates below.
    stars.StarsPoint = goal.stars;
    GameObject& gates = s.create("CheckPoints");
    for (size_t i = 0; i < goal.checkpoints.size(); ++i)
        buildCheckPoint(s, gates, level.circuit, goal.checkpoints[i], static_cast<int>(i) + 1);

    GameObject& finish = buildFinish(s, level);
    auto& counter = finish.add<LapCounterObjectiveMode>();
    counter.currentLevel = level.currentLevel;
    // The totals come from the lists themselves, so they agree with what is placed; the quotas
    // come from the level data.
    counter.totalStars = static_cast<int>(goal.stars.size());
    counter.needStars = goal.needStars;
    counter.totalCheckPoints = static_cast<int>(goal.checkpoints.size());
    counter.needCheckPoints = goal.needCheckPoints;
    counter.FinishLine = finish.find("Finish");
    counter.Player = s.findRoot("PlayerCar");

    // A single run: the lap read-out has nothing to count.
    if (GameObject* laps = play.find("LapText")) laps->setActive(false);
    counter.StarsText = &readOut(s, play, "StarsText", "STARS", 0);
    counter.CheckPointsText = &readOut(s, play, "CheckPointsText", "CHECKPOINTS", 1);
    GameObject& reminder = caption(s, play, "GoalReminder",
                                   "Collect " + std::to_string(goal.needStars) + " stars, pass " +
                                       std::to_string(goal.needCheckPoints) + " checkpoints",
                                   ui::belowTopBand(0.5f, 66, {640, 36}), 26)
                               .object();

    buildHelp(s, canvas, level);
    buildEndScreens(s, canvas, level, counter);
    rebindPauseButtons(canvas, level);
    // Comes after every panel has been added; any panel built later would draw over the overlay.
    if (GameObject* loading = canvas.find("Loading")) raiseToTop(*loading);

    GameObject& manager = *s.findRoot("GameManager");
    // Receives the goal reminder's object, not the canvas, despite the field's name.
    manager.add<CheckGameState>().Canvass = &reminder;
}

}  // namespace qv
