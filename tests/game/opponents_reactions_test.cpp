// The opponent's reactions: the body flung by a hit and put back, the crash under physics and
// the removal that follows, and the shadow that keeps under the car.
#include "engine/animation.hpp"
#include "engine/render.hpp"
#include "game/opponents/FreezeMyPosition.hpp"
#include "game/opponents/NewOpponentAi.hpp"
#include "game/opponents/PlayClildJerkAnim.hpp"
#include "opponents_fixture.hpp"

namespace qv::test {
namespace {

using Reactions = Ring;

float roll(const GameObject& o) {
    return deltaAngle(0, o.transform().localEulerAngles().z);
}

TEST_F(Reactions, AHitRollsTheBodyAwayFromItsLaneForOneSecondThenPutsItBack) {
    struct Case {
        int lane;
        float roll;
        float sideways;  // local x after the second
    };
    for (const Case c : {Case{-1, 130, -10}, Case{0, 30, 20}, Case{1, -130, 10}}) {
        RingWorld ring;
        ring.rt.store.setInt("OPPONENT_CAR", 1);
        OpponentParts o = ring.opponent(10, 10);
        o.ai->MyLane = c.lane;
        ring.frames(2);
        const float restWorldY = o.mesh->transform().position().y;
        o.ocm->PlayFirstHitAnimation();
        ring.frames(2);  // the driver passes the request on, the body takes it
        EXPECT_FALSE(o.ocm->Play_First_Hit_Animation);
        ASSERT_TRUE(o.hit->PlayAnim) << c.lane;
        ring.frames(56);
        EXPECT_NEAR(roll(*o.mesh), c.roll, 3) << c.lane;
        // The lane as the physics step leaves it: a hair off 14 truncates to 13.
        EXPECT_NEAR(o.hit->ParentLane, 14 * c.lane, 1);
        // The middle lane slides at a tenth of the rate: most of the way, not all.
        EXPECT_NEAR(o.mesh->transform().localPosition().x, c.sideways, c.lane == 0 ? 8 : 0.5f);
        EXPECT_GT(o.mesh->transform().position().y, restWorldY + 30);
        EXPECT_NEAR(deltaAngle(0, o.mesh->transform().localEulerAngles().x), 10, 2);
        ring.frames(4);
        EXPECT_FALSE(o.hit->PlayAnim) << c.lane;
        EXPECT_EQ(o.mesh->transform().localPosition().x, 0);
        EXPECT_EQ(o.mesh->transform().localPosition().y, OppCarHitAnim::kRestHeight);
        EXPECT_EQ(o.mesh->transform().localRotation(), Quat{});
    }
}

TEST_F(Reactions, ASecondHitDuringTheFlingDoesNotLengthenIt) {
    rt.store.setInt("OPPONENT_CAR", 3);
    OpponentParts o = opponent(10, 10);
    frames(2);
    o.hit->Test = true;
    frames(30);
    o.hit->Test = true;
    frames(32);  // just over a second after the first request
    EXPECT_FALSE(o.hit->PlayAnim);
    EXPECT_TRUE(o.hit->Repositionedd);
    Vec3 disturbed = o.mesh->transform().localPosition();  // after the rest pose
    disturbed.x = 5;
    o.mesh->transform().setLocalPosition(disturbed);
    frames(30);  // the second request's end puts the body back once more
    EXPECT_FALSE(o.hit->PlayAnim);
    EXPECT_EQ(o.mesh->transform().localPosition().x, 0);
}

TEST_F(Reactions, AHitFlingsTheBodyAndRestsItWhicheverCarThePlayerDrives) {
    // Cars 0 (garage never opened) and 5 drive a body too, so the rival's hit plays in full.
    for (const int car : {0, 5}) {
        RingWorld ring;
        ring.rt.store.setInt("OPPONENT_CAR", car);
        OpponentParts o = ring.opponent(10, 10);
        GameObject& shadow = ring.rt.createObject("Shadow", o.root->parent());
        o.hit->MyShadow = &shadow;
        ring.frames(2);
        o.ocm->PlayFirstHitAnimation();
        ring.frames(2);
        EXPECT_FALSE(o.ocm->Play_First_Hit_Animation);
        EXPECT_TRUE(o.hit->PlayAnim) << car;
        ring.frames(62);
        EXPECT_FALSE(o.hit->PlayAnim);
        EXPECT_EQ(o.mesh->transform().localPosition().y, OppCarHitAnim::kRestHeight) << car;
        EXPECT_EQ(o.mesh->transform().localPosition().x, 0);
        EXPECT_EQ(o.mesh->transform().localRotation(), Quat{});
        EXPECT_FLOAT_EQ(shadow.transform().localPosition().z, OppCarHitAnim::kShadowRestZ);
    }
}

TEST_F(Reactions, ACrashCutsTheCarLooseShovesItSpinsItAndRemovesItFiveSecondsLater) {
    OpponentParts o = opponent(10, 10, 30);
    o.body->mass = 2;
    frames(2);
    ASSERT_EQ(o.body->constraints, kFreezeAll);
    Handle<GameObject> carrier = o.carrier, mover = o.moverObj;
    o.ocm->Crash_Carr = true;
    frames(1);
    EXPECT_FALSE(o.ocm->Crash_Carr);
    EXPECT_TRUE(o.ocm->once);
    EXPECT_TRUE(o.ocm->IncreaseMass);
    EXPECT_FALSE(o.carrier->get<ObjectFollow>()->enabled());
    EXPECT_FALSE(o.moverObj->activeSelf());
    EXPECT_TRUE(o.body->useGravity);
    EXPECT_EQ(o.body->constraints, kFreezePositionY);
    frames(1);  // the shove lands in the next physics step
    const Vec3 ahead = o.root->transform().forward();
    EXPECT_GT(dot(o.body->velocity, ahead), 100);
    // Half a unit of mass a frame, and a tenth of a degree of yaw while it is under 10.
    const float mass = o.body->mass;
    frames(10);
    EXPECT_NEAR(o.body->mass, mass + 5, 1e-3f);
    EXPECT_GT(o.root->transform().localEulerAngles().y, 0.5f);
    int guard = 0;
    while (o.ocm->IncreaseMass && ++guard < 400) frames(1);
    EXPECT_GT(o.body->mass, 100);
    EXPECT_TRUE(o.body->frozen(kFreezePosition));
    EXPECT_LE(deltaAngle(0, o.root->transform().localEulerAngles().y), 10.2f);
    // A wreck is no longer driven: passing it starts no rush.
    player->moveToWaypoint(40);
    frames(1);
    EXPECT_FALSE(o.ai->ck);
    while (rt.time.time() < 5.2) frames(1);
    EXPECT_EQ(carrier.get(), nullptr);
    EXPECT_EQ(mover.get(), nullptr);
}

TEST_F(Reactions, OnlyATouchOfAnObjectTaggedOpponenttCrashesBothCars) {
    OpponentParts mine = opponent(10, 10, 0, 1);
    OpponentParts theirs = opponent(10, 10, 0, 2);
    frames(2);
    Collision touch;
    touch.gameObject = theirs.root;
    mine.ocm->onContact(touch);  // tagged "Opponent": Part of racing, not a crash
    EXPECT_FALSE(mine.ocm->Crash_Carr);
    theirs.root->tag = "Opponentt";
    mine.ocm->onContact(touch);
    EXPECT_TRUE(mine.ocm->Crash_Carr);
    EXPECT_TRUE(theirs.ocm->Crash_Carr);
}

TEST_F(Reactions, TheShadowKeepsToTheLaneThenToTheWreckAndShowsWithTheBody) {
    OpponentParts o = opponent(10, 10);
    GameObject& shadow = rt.createObject("Shadow", o.root->parent());
    shadow.transform().setLocalPosition({0, 0, -2.9f});
    auto& r = shadow.add<MeshRenderer>();
    auto& freeze = shadow.add<FreezeMyPosition>();
    freeze.OAI = o.ai;
    GameObject& seen = rt.createObject("Body", o.root);
    freeze.CarRend1 = &seen;
    freeze.Car1 = o.root;
    o.ai->MyLane = -1;
    rt.store.setInt("OPPONENT_CAR", 1);
    frames(3);
    EXPECT_EQ(shadow.transform().localPosition(), (Vec3{-14, -3.85f, -2.9f}));
    EXPECT_TRUE(r.enabled());
    seen.setActive(false);
    o.ai->MyLane = 7;  // no lane: it stays where it is
    frames(1);
    EXPECT_FALSE(r.enabled());
    EXPECT_EQ(shadow.transform().localPosition().x, -14);
    o.ocm->once = true;
    o.root->transform().setLocalPosition({3, 2, 8});
    o.root->transform().setLocalEulerAngles({0, 6, 0});
    frames(1);
    const Vec3 under = shadow.transform().localPosition();
    EXPECT_NEAR(under.x, 3, 1e-3f);
    EXPECT_EQ(under.y, -3.85f);
    EXPECT_NEAR(under.z, 8, 1e-3f);
    EXPECT_NEAR(shadow.transform().localEulerAngles().y, 6, 1e-3f);
}

TEST_F(Reactions, TheSimpleOpponentLeapsAheadHidesItsBodyAndNotesOpponentTouches) {
    for (const uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
        RingWorld ring;
        ring.rt.random = Random(seed);
        GameObject& moverObj = ring.rt.createObject("Mover");
        auto& mover = moverObj.add<PathMover>();
        mover.path = ring.path;
        mover.moveToWaypoint(95);
        GameObject& car = ring.rt.createObject("Car", &moverObj);
        GameObject& body = ring.rt.createObject("Body", &car);
        auto& simple = car.add<NewOpponentAi>();
        simple.CarBody = &body;
        simple.CarScript = &mover;
        simple.lane = 1;
        ring.frames(1);
        const int leap =
            (mover.currentWaypoint() - 95 + RingWorld::kWaypoints) % RingWorld::kWaypoints;
        EXPECT_GE(leap, 10);
        EXPECT_LE(leap, 21);
        EXPECT_FALSE(body.activeSelf());
        EXPECT_EQ(car.transform().localPosition().x, 14);
        Collision touch;
        GameObject& other = ring.rt.createObject("Other");
        other.tag = "Opponent";
        touch.gameObject = &other;
        simple.onContact(touch);
        EXPECT_TRUE(simple.collided);
        simple.onContactExit(touch);
        EXPECT_FALSE(simple.collided);
    }
}

TEST_F(Reactions, AChildSwitchedOnPlaysItsClipAfterTheSetTime) {
    GameObject& car = rt.createObject("Car");
    auto& anim = car.add<Animation>();
    anim.playAutomatically = false;
    AnimationClip clip;
    clip.name = "Jerk";
    clip.position("", {{0, {0, 0, 0}}, {1, {0, 1, 0}}});
    anim.addClip(clip);
    auto& jerk = car.add<PlayJerkAnim>();
    jerk.animationName = "Jerk";
    jerk.animPlayTime = 0.5f;
    GameObject& spark = rt.createObject("Spark", &car);
    spark.setActive(false);
    spark.add<PlayClildJerkAnim>().PJA = &jerk;
    frames(1);
    spark.setActive(true);
    frames(28);
    EXPECT_FALSE(anim.isPlaying("Jerk"));
    frames(4);
    EXPECT_TRUE(anim.isPlaying("Jerk"));
}

}  // namespace
}  // namespace qv::test
