/*
 * Places the camera on a circle around the target and turns it to face the target. Only heading
 * and height are eased; the horizontal distance is met in full on each update.
 */
#include "game/fx/SmoothFollow.hpp"

#include <cmath>

namespace qv {

void SmoothFollow::describe(SchemaBuilder<SmoothFollow>& b) {
    b.field("target", &SmoothFollow::target)
        .field("distance", &SmoothFollow::distance)
        .field("height", &SmoothFollow::height)
        .field("heightDamping", &SmoothFollow::heightDamping)
        .field("rotationDamping", &SmoothFollow::rotationDamping)
        .field("AddRotationOffset", &SmoothFollow::AddRotationOffset)
        .field("RotationOffsetValue", &SmoothFollow::RotationOffsetValue);
}

void SmoothFollow::afterFrame() {
    const GameObject* followed = target.get();
    if (!followed) return;
    const float dt = runtime().time.deltaTime();
    const Transform& to = followed->transform();
    Transform& cam = transform();
    const Vec3 goal = to.position();

    float wantedHeading = to.eulerAngles().y;
    if (AddRotationOffset) wantedHeading += RotationOffsetValue;
    const float wantedHeight = goal.y + height;

    // The clamp makes a long frame land on the wanted angle instead of passing it: 3 * 0.02 closes
    // 6% of the gap, 3 * 0.5 all of it.
    const float heading =
        lerpAngle(cam.eulerAngles().y, wantedHeading, clamp01(rotationDamping * dt));
    const float camHeight = lerp(cam.position().y, wantedHeight, clamp01(heightDamping * dt));

    const float rad = heading * kDegToRad;
    const Vec3 back{std::sin(rad) * distance, 0, std::cos(rad) * distance};
    Vec3 at = goal - back;
    at.y = camHeight;
    cam.setPosition(at);
    // Has to follow setPosition, as the direction to the target depends on where the camera now
    // stands.
    cam.lookAt(goal);
}

}  // namespace qv
