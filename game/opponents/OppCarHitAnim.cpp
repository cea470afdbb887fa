/*
 * `PlayAnim` decides whether a frame moves the body further into its flung pose or leaves it at
 * rest. A hit arrives through `Test` or a direct call to PlayAnimTrue, which also schedules the
 * end of the fling. That end clears `Repositionedd`, so the next frame runs rest() once and later
 * frames leave the pose alone.
 */
#include "game/opponents/OppCarHitAnim.hpp"

namespace qv {

void OppCarHitAnim::describe(SchemaBuilder<OppCarHitAnim>& b) {
    b.field("PlayAnim", &OppCarHitAnim::PlayAnim)
        .field("TopYPosition", &OppCarHitAnim::TopYPosition)
        .field("Test", &OppCarHitAnim::Test)
        .field("Repositionedd", &OppCarHitAnim::Repositionedd)
        .field("MyShadow", &OppCarHitAnim::MyShadow)
        .field("ParentLane", &OppCarHitAnim::ParentLane)
        .op("PlayAnimTrue", &OppCarHitAnim::PlayAnimTrue)
        .op("PlayAnimFalse", &OppCarHitAnim::PlayAnimFalse);
}

void OppCarHitAnim::PlayAnimTrue() {
    PlayAnim = true;
    schedule("PlayAnimFalse", kFlungSeconds);
}

void OppCarHitAnim::PlayAnimFalse() {
    PlayAnim = false;
    Repositionedd = false;
}

void OppCarHitAnim::onFirstFrame() {
    PlayAnim = false;
    // The ceiling is a world height taken from the starting pose: a body that starts at y = -4
    // rises towards 36.
    TopYPosition = transform().position().y + kRise;
}

void OppCarHitAnim::onFrame() {
    if (PlayAnim)
        fling(runtime().time.deltaTime());
    else if (!Repositionedd)
        rest();
    if (Test) {
        // Cleared before the call so that one request starts one fling. Left set, it would restart
        // the animation every frame.
        Test = false;
        PlayAnimTrue();
    }
}

void OppCarHitAnim::fling(float dt) {
    Transform& t = transform();
    const Transform* parent = t.parent();
    // The cast drops the fraction, so a lane offset of 13.99 becomes 13, and the tests below use
    // 13 rather than 14. Between the lanes no case applies, and only pitch, height and shadow
    // move.
    ParentLane = parent ? static_cast<int>(parent->localPosition().x) : 0;
    Vec3 angles = t.localEulerAngles();
    Vec3 at = t.localPosition();
    // Away from the lane it was hit in: the outer lanes roll hard towards the middle, the
    // middle lane tips over to the right.
    if (ParentLane <= -13) {
        // At 0.02 s a frame, dt * 5 closes a tenth of the remaining angle, so the roll starts fast
        // and slows near its target.
        angles.z = lerpAngle(angles.z, 130, dt * 5);
        at.x = lerp(at.x, -10, dt * 5);
    } else if (ParentLane == 0) {
        angles.z = lerpAngle(angles.z, 30, dt * 10);
        at.x = lerp(at.x, 20, dt);
    } else if (ParentLane >= 13) {
        angles.z = lerpAngle(angles.z, -130, dt * 5);
        at.x = lerp(at.x, 10, dt * 5);
    }
    angles.x = lerpAngle(angles.x, 10, dt * 2);
    t.setLocalPosition(at);
    t.setLocalEulerAngles(angles);
    // Read back only after the local pose is written, because the rise is in world space and must
    // build on the new sideways position.
    Vec3 world = t.position();
    world.y = lerp(world.y, TopYPosition, dt * 3);
    t.setPosition(world);
    if (GameObject* shadow = MyShadow.get()) {
        Transform& s = shadow->transform();
        Vec3 flung = s.localPosition();
        flung.z = lerp(flung.z, kShadowFlungZ, dt * 10);
        s.setLocalPosition(flung);
    }
}

void OppCarHitAnim::rest() {
    Transform& t = transform();
    t.setLocalPosition({0, kRestHeight, t.localPosition().z});
    t.setLocalRotation(Quat{});
    if (GameObject* shadow = MyShadow.get()) {
        Transform& s = shadow->transform();
        s.setLocalPosition({s.localPosition().x, s.localPosition().y, kShadowRestZ});
    }
    Repositionedd = true;
}

}  // namespace qv
