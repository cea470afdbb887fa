/*
 * Builds the rival cars of a level, one chain of objects for each entry in the level data. A
 * PathMover runs along the player's waypoint path, a carrier follows it smoothly, and the car
 * hangs from the carrier's "Lift" child at ride height. buildOpponents first makes the shared
 * record and turn list and looks up the player's mover, lane body and lap counter, then passes
 * these to each car through Shared. Within one car the parts are made in dependency order, because
 * the crash, driving and shadow components hold pointers to one another's objects.
 */
#include "content/opponent_prefab.hpp"

#include <string>

#include "content/opponent_moves_prefab.hpp"
#include "engine/box_collider.hpp"
#include "engine/path_mover.hpp"
#include "engine/render.hpp"
#include "engine/rigidbody.hpp"
#include "game/car/ObjectFollow.hpp"
#include "game/garage/RivalBody.hpp"
#include "game/opponents/AIRecord.hpp"
#include "game/opponents/FreezeMyPosition.hpp"
#include "game/opponents/OppCarHitAnim.hpp"
#include "game/opponents/OpponentCrashManager.hpp"
#include "game/opponents/Opponent_AI.hpp"
#include "game/opponents/checkCollision.hpp"
#include "game/opponents/waypointDetails.hpp"
#include "game/race/LapCountManager.hpp"

namespace qv {

namespace {

// The car's pivot rides this high above the road; the body and shadow hang below it.
constexpr float kRideHeight = 4.15f;
constexpr float kShadowRestZ = -2.9f;
constexpr int kNormalDisappear = 12;  // waypoints the player must lead by on a straight
// Larger than on a straight: the lead must grow by six more waypoints.
constexpr int kTurningDisappear = 18;
constexpr float kBodyMass = 2;

// The models paint themselves; a tint only darkens. Opponents drive models 2 to 5 (never the
// scene's default car 1) in a duller shade, so none looks like the player's bright car.
const Color kShade[] = {{0.55f, 0.55f, 0.6f, 1},
                        {0.7f, 0.6f, 0.5f, 1},
                        {0.5f, 0.65f, 0.6f, 1},
                        {0.65f, 0.5f, 0.65f, 1}};

// Links common to all cars of the scene. Every one but `record` stays null when its object is not
// found.
struct Shared {
    PathMover* player = nullptr;
    GameObject* playerBody = nullptr;
    LapCountManager* laps = nullptr;
    AIRecord* record = nullptr;
};

GameObject& box(Scene& s, GameObject& parent, const std::string& name, Vec3 at, Vec3 size,
                Color color, const char* material = "") {
    GameObject& o = s.create(name, &parent);
    o.transform().setLocalPosition(at);
    o.transform().setLocalScale(size);
    auto& r = o.add<MeshRenderer>();
    r.mesh = MeshKind::Box;
    r.color = color;
    r.material = material;
    return o;
}

void addPhysics(GameObject& car) {
    auto& collider = car.add<BoxCollider>();
    collider.size = {8, 5, 17};  // the player's body box
    // The pivot is 4.15 above the road, so the centre lies at -1.65 and the 5-high box runs from
    // -4.15, the road, up to 0.85.
    collider.center = {0, 2.5f - kRideHeight, 0};
    auto& body = car.add<Rigidbody>();
    body.mass = kBodyMass;
    body.drag = 0.8f;
    body.constraints = kFreezeAll;  // the carrier moves it until it crashes
}

// Returns the mesh object, which the caller needs for the driving, hit and shadow links. Shade and
// model repeat after four cars.
GameObject& addBody(Scene& s, GameObject& car, int index) {
    GameObject& frame = s.create("Frame", &car);
    const Color paint = kShade[index % 4];
    box(s, frame, "Underglow", {0, 0.2f - kRideHeight, 0}, {7, 0.2f, 15}, paint, "glow");
    GameObject& mesh = s.create("CarMesh", &car);
    mesh.transform().setLocalPosition({0, -kRideHeight, 0});
    auto& r = mesh.add<MeshRenderer>();
    r.mesh = MeshKind::Custom;
    // Index 0 gives "car2", index 3 "car5", and index 4 starts again at "car2".
    r.meshName = "car" + std::to_string(index % 4 + 2);
    r.color = paint;
    // This index counts from 0, while CarNumber and the object names count from 1.
    mesh.add<RivalBody>().Rival = index;
    mesh.add<OppCarHitAnim>();
    GameObject& separator = s.create("Separator", &car);
    auto& zone = separator.add<BoxCollider>();
    zone.isTrigger = true;
    // Slightly smaller than the solid body box on every side but the bottom, and a trigger, so it
    // detects overlap without pushing.
    zone.size = {6, 4, 15};
    zone.center = {0, 2 - kRideHeight, 0};
    separator.add<checkCollision>();
    return mesh;
}

// A child of the lift, not of the car, so the car's own movement does not drag it along. It
// therefore needs its own lane offset at the start: lane -1 puts it one kLaneOffset to the left.
GameObject& addShadow(Scene& s, GameObject& lift, const OpponentData& d) {
    GameObject& shadow = box(s, lift, "Shadow",
                             {Opponent_AI::kLaneOffset * static_cast<float>(d.lane),
                              FreezeMyPosition::kHeight, kShadowRestZ},
                             {8, 0.05f, 17}, {0, 0, 0, 0.45f});
    return shadow;
}

void buildOpponent(Scene& s, GameObject& group, const LevelData& level, int index,
                   const Shared& shared) {
    const OpponentData& d = level.opponents[static_cast<size_t>(index)];
    const std::string n = std::to_string(index + 1);
    const Vec3 start = level.circuit.waypoints.front();

    // Mover and carrier both begin at the first waypoint, so the carrier has no gap to close at
    // the start.
    GameObject& moverObj = s.create("OpponentMover" + n, &group);
    moverObj.transform().setPosition(start);
    auto& mover = moverObj.add<PathMover>();
    mover.path = s.findPath("Waypoint Manager/Player");
    mover.lookAhead = 6;

    GameObject& carrier = s.create("OpponentCarrier" + n, &group);
    carrier.transform().setPosition(start);
    auto& follow = carrier.add<ObjectFollow>();
    follow.target = &moverObj;
    // Tighter than the player's carrier: a car that has just rejoined must not drift in.
    follow.PositionDeltaTime = 20;
    follow.RotationDeltaTime = 10;
    GameObject& lift = s.create("Lift", &carrier);
    lift.transform().setLocalPosition({0, kRideHeight, 0});

    GameObject& car = s.create("Opponent", &lift);
    car.tag = "Opponent";
    addPhysics(car);
    auto& crash = car.add<OpponentCrashManager>();
    // The crash component gets both the mover and the carrier, the two objects that drive the car
    // along the path.
    crash.CarMover = &moverObj;
    crash.CarParentt = &carrier;
    GameObject& mesh = addBody(s, car, index);
    GameObject& shadow = addShadow(s, lift, d);
    mesh.get<OppCarHitAnim>()->MyShadow = &shadow;

    // Comes after the mover, crash component and mesh, since it stores pointers to all three.
    auto& ai = car.add<Opponent_AI>();
    ai.CarScript = &mover;
    ai.StartingPoint = d.startingPoint;
    ai.MyCarMesh = &mesh;
    ai.NormalSpeed = d.speed;
    ai.OCM = &crash;
    ai.CarNumber = index + 1;
    ai.MyLane = d.lane;
    // The player's mover, like the lap counter below, is null if the scene has none.
    ai.PlayerCarScript = shared.player;
    ai.AI = shared.record;
    ai.LCM = shared.laps;
    ai.normalDisapperDistance = kNormalDisappear;
    ai.turningDisapperDistance = kTurningDisappear;

    // Must follow the driving component, whose address it keeps.
    auto& freeze = shadow.add<FreezeMyPosition>();
    freeze.OAI = &ai;
    freeze.CarRend1 = &mesh;
    freeze.Car1 = &car;
    addOpponentMoves(car, shared.playerBody, level);
}

// Start and end go into two parallel lists, so entry k of each describes the same turn. Right
// turns come first, then left, and the side is not recorded. `length` is the number of waypoints
// on the circuit, not the number of turns.
void addTurns(waypointDetails& turns, const LevelData& level) {
    turns.length = static_cast<int>(level.circuit.waypoints.size());
    for (const auto* list : {&level.rightTurns, &level.leftTurns})
        for (const WaypointRange& r : *list) {
            turns.turnPointsStart.push_back(r.from);
            turns.turnPointsEnd.push_back(r.to);
        }
}

}  // namespace

void buildOpponents(Scene& s, const LevelData& level) {
    // A level without rivals gets no "Opponents" group at all.
    if (level.opponents.empty()) return;
    GameObject& group = s.create("Opponents");
    auto& record = group.add<AIRecord>();
    record.waypointLength = static_cast<int>(level.circuit.waypoints.size());
    addTurns(group.add<waypointDetails>(), level);
    Shared shared;
    if (GameObject* f = s.findRoot("ParentFollower")) shared.player = f->get<PathMover>();
    shared.playerBody = s.findPath("PlayerCar/CarLane");
    if (GameObject* line = s.findRoot("FinishLine")) shared.laps = line->get<LapCountManager>();
    shared.record = &record;
    for (size_t i = 0; i < level.opponents.size(); ++i)
        buildOpponent(s, group, level, static_cast<int>(i), shared);
}

}  // namespace qv
