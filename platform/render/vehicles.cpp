/*
 * Builds each vehicle in code from boxes, hulls, cylinders and spheres, with x across, y up, the
 * front towards +z and the tyres standing on y = 0. A request for a kind picks its builder, which
 * fills a body mesh and a list of wheel mounts, and the finished body then gets one ordering pass.
 * Wheels stay out of the body so that they can turn: a single unit-sized wheel mesh serves all
 * mounts, and a matrix made from the mount's centre, radius and width sizes and places it.
 */
#include "platform/render/vehicles.hpp"

#include <glm/gtc/matrix_transform.hpp>

namespace qv::render {

namespace {
// Colours that more than one model uses; a paint that belongs to one model stays inside its
// builder.
const glm::vec4 kGlass = rgb(0x1a2633);
const glm::vec4 kHeadlight = rgb(0xfff2c2);
const glm::vec4 kTaillight = rgb(0xd3161b);
const glm::vec4 kTrim = rgb(0x26272b);
const glm::vec4 kChrome = rgb(0xc9cace);
const glm::vec4 kWhite = rgb(0xf4f4f0);

// Both pairs share one height and one size, so models whose front and rear lamps differ add their
// own boxes. frontZ and rearZ are signed positions of the lamp centres; half of the 0.3 depth lies
// on either side of them.
void lights(MeshData& m, float halfSpacing, float y, float frontZ, float rearZ, glm::vec2 size) {
    for (const float x : {-halfSpacing, halfSpacing}) {
        addBox(m, {x, y, frontZ}, {size.x, size.y, 0.3f}, kHeadlight);
        addBox(m, {x, y, rearZ}, {size.x, size.y, 0.3f}, kTaillight);
    }
}

// Each centre sits at the height of its own radius, which rests the tyre on y = 0 even when front
// and rear differ in size. The order is front then rear for one side, then the other; streak()
// lists both fronts first, so tell the steered wheels by their flag and not by their index.
void fourWheels(VehicleModel& v, float x, float frontZ, float rearZ, float rFront, float rRear,
                float width) {
    for (const float side : {-x, x}) {
        v.wheels.push_back({{side, rFront, frontZ}, rFront, width, true});
        v.wheels.push_back({{side, rRear, rearZ}, rRear, width, false});
    }
}

// A low red wedge: sharp nose, cabin pushed back, wing on struts.
VehicleModel vortex() {
    VehicleModel v{"Vortex", {}, {}, {8, 18}};
    const glm::vec4 paint = rgb(0xd8261d);
    MeshData& m = v.body;
    // Four bottom corners, then the four above them in the same order. The top falls from 3.1 at
    // the tail to 1.6 at the nose over a level floor at 0.8, which makes the wedge.
    addHull(
        m,
        {glm::vec3(-3.8f, 0.8f, -8.5f), glm::vec3(3.8f, 0.8f, -8.5f), glm::vec3(3.6f, 0.8f, 8.6f),
         glm::vec3(-3.6f, 0.8f, 8.6f), glm::vec3(-3.7f, 3.1f, -8.2f), glm::vec3(3.7f, 3.1f, -8.2f),
         glm::vec3(3.3f, 1.6f, 8.6f), glm::vec3(-3.3f, 1.6f, 8.6f)},
        paint);
    addTaperedBox(m, {0, 3.6f, -1.8f}, {6.0f, 1.8f, 7.5f}, {0.9f, 2.8f, 1.6f}, kGlass);
    addBox(m, {0, 4.55f, -2.0f}, {4.0f, 0.15f, 2.6f}, paint);
    // The struts reach from y = 3.0, just inside the sloping deck, to 4.4, just inside the wing's
    // underside at 4.325. Move the wing and they have to follow.
    for (const float x : {-2.6f, 2.6f}) addBox(m, {x, 3.7f, -7.4f}, {0.35f, 1.4f, 0.6f}, kTrim);
    addTaperedBox(m, {0, 4.5f, -7.6f}, {8.2f, 0.35f, 2.0f}, {0, 0, 0.8f}, paint);
    for (const float x : {-3.85f, 3.85f}) addBox(m, {x, 1.8f, -1.5f}, {0.2f, 0.9f, 3.0f}, kTrim);
    lights(m, 2.4f, 1.5f, 8.5f, -8.5f, {1.8f, 0.35f});
    fourWheels(v, 3.7f, 5.7f, -5.6f, 1.45f, 1.55f, 1.3f);
    return v;
}

// A tall, boxy blue muscle car with white stripes and a hood scoop.
VehicleModel brute() {
    VehicleModel v{"Brute", {}, {}, {8.4f, 19}};
    const glm::vec4 paint = rgb(0x1f4fc8);
    MeshData& m = v.body;
    addTaperedBox(m, {0, 2.5f, 0}, {8.2f, 2.8f, 18.4f}, {0.25f, 0.3f, 0.3f}, paint);
    addTaperedBox(m, {0, 4.75f, -1.8f}, {7.0f, 1.7f, 7.4f}, {0.55f, 1.7f, 1.4f}, kGlass);
    addBox(m, {0, 5.62f, -2.0f}, {5.8f, 0.12f, 4.2f}, paint);
    addTaperedBox(m, {0, 4.15f, 4.8f}, {2.4f, 0.7f, 3.2f}, {0.2f, 1.0f, 0}, kTrim);
    // The body's top is at 2.5 + 1.4 = 3.9, and a stripe centred at 3.92 spans 3.89 to 3.95: sunk
    // a little, and proud enough not to share a plane with the paint. The roof stripes do the same
    // on the slab that ends at 5.68.
    for (const float x : {-0.8f, 0.8f}) {
        addBox(m, {x, 3.92f, 5.2f}, {0.7f, 0.06f, 8.2f}, kWhite);
        addBox(m, {x, 5.69f, -2.0f}, {0.7f, 0.06f, 4.2f}, kWhite);
        addBox(m, {x, 3.92f, -7.0f}, {0.7f, 0.06f, 3.8f}, kWhite);
    }
    addBox(m, {0, 2.3f, 9.25f}, {6.6f, 1.2f, 0.2f}, kTrim);
    addBox(m, {0, 1.2f, 9.35f}, {8.4f, 0.5f, 0.5f}, kChrome);
    addBox(m, {0, 1.2f, -9.35f}, {8.4f, 0.5f, 0.5f}, kChrome);
    lights(m, 3.0f, 2.5f, 9.25f, -9.25f, {1.2f, 0.8f});
    // Each pipe starts at z = -9.0 and runs back 0.9 to -9.9, which is 0.3 beyond the bumper's
    // rear face at -9.6.
    for (const float x : {-2.0f, 2.0f})
        addCylinder(m, {x, 1.0f, -9.0f}, {0, 0, -1}, 0.9f, 0.3f, 0.3f, 8, kChrome);
    fourWheels(v, 3.9f, 6.0f, -5.8f, 1.6f, 1.85f, 1.6f);
    return v;
}

// A yellow open-wheeler: thin tub, wings front and back, the wheels out in the air.
VehicleModel streak() {
    VehicleModel v{"Streak", {}, {}, {9.4f, 19}};
    const glm::vec4 paint = rgb(0xf6c31a);
    MeshData& m = v.body;
    addHull(
        m,
        {glm::vec3(-1.7f, 0.6f, -6.5f), glm::vec3(1.7f, 0.6f, -6.5f), glm::vec3(0.6f, 0.6f, 9.0f),
         glm::vec3(-0.6f, 0.6f, 9.0f), glm::vec3(-1.6f, 2.5f, -6.5f), glm::vec3(1.6f, 2.5f, -6.5f),
         glm::vec3(0.45f, 1.3f, 9.0f), glm::vec3(-0.45f, 1.3f, 9.0f)},
        paint);
    for (const float x : {-2.5f, 2.5f})
        addTaperedBox(m, {x, 1.35f, -1.8f}, {1.9f, 1.5f, 5.4f}, {0.3f, 1.4f, 0}, paint);
    addTaperedBox(m, {0, 3.2f, -3.8f}, {2.0f, 1.6f, 4.8f}, {0.4f, 2.2f, 0}, paint);
    addSphere(m, {0, 3.1f, 0.3f}, glm::vec3(0.95f), 5, 8, kWhite);
    addBox(m, {0, 3.25f, 1.05f}, {1.3f, 0.4f, 0.4f}, kTrim);
    addBox(m, {0, 0.75f, 9.3f}, {8.6f, 0.3f, 1.8f}, kTrim);
    for (const float x : {-4.3f, 4.3f}) addBox(m, {x, 1.1f, 9.3f}, {0.2f, 1.0f, 1.9f}, paint);
    addBox(m, {0, 4.5f, -7.3f}, {7.2f, 0.35f, 2.0f}, paint);
    for (const float x : {-3.6f, 3.6f}) addBox(m, {x, 3.7f, -7.3f}, {0.25f, 2.2f, 2.2f}, kTrim);
    addBox(m, {0, 3.3f, -7.0f}, {0.5f, 2.0f, 0.8f}, kTrim);
    addBox(m, {0, 1.8f, -6.7f}, {1.0f, 0.4f, 0.3f}, kTaillight);
    // Written out because fourWheels takes one x and one width for both axles, while here the rear
    // wheels are wider and set further out. Keep each centre's y equal to its radius.
    v.wheels = {{{-4.0f, 1.35f, 5.9f}, 1.35f, 1.5f, true},
                {{4.0f, 1.35f, 5.9f}, 1.35f, 1.5f, true},
                {{-4.2f, 1.7f, -5.2f}, 1.7f, 2.0f, false},
                {{4.2f, 1.7f, -5.2f}, 1.7f, 2.0f, false}};
    return v;
}

// A short green rally hatch: high on its springs, roof lights, mud flaps.
VehicleModel mudlark() {
    VehicleModel v{"Mudlark", {}, {}, {8, 15}};
    const glm::vec4 paint = rgb(0x2f9d46);
    MeshData& m = v.body;
    addTaperedBox(m, {0, 2.9f, 0}, {7.6f, 2.8f, 14.4f}, {0.3f, 0.9f, 0.2f}, paint);
    addTaperedBox(m, {0, 5.5f, -1.6f}, {7.0f, 2.4f, 9.6f}, {0.5f, 2.4f, 0.4f}, kGlass);
    addBox(m, {0, 6.75f, -1.9f}, {5.9f, 0.15f, 6.4f}, paint);
    addBox(m, {0, 7.1f, 1.0f}, {5.2f, 0.5f, 0.6f}, kTrim);
    // The lamps span z 1.25 to 1.45 and the bar behind them ends at 1.3, so they are seated in it
    // and stand out by 0.15.
    for (const float x : {-1.9f, -0.65f, 0.65f, 1.9f})
        addBox(m, {x, 7.1f, 1.35f}, {0.9f, 0.45f, 0.2f}, kHeadlight);
    for (const float x : {-3.82f, 3.82f}) addBox(m, {x, 3.2f, 0.2f}, {0.06f, 1.8f, 3.2f}, kWhite);
    addBox(m, {0, 1.9f, 7.3f}, {7.0f, 1.0f, 0.5f}, kTrim);
    for (const float x : {-3.3f, 3.3f}) addBox(m, {x, 1.3f, -6.4f}, {1.4f, 1.6f, 0.15f}, kTrim);
    lights(m, 2.6f, 3.3f, 7.22f, -7.22f, {1.4f, 0.7f});
    fourWheels(v, 3.7f, 4.6f, -4.4f, 1.8f, 1.8f, 1.4f);
    return v;
}

// A rounded orange coupe: egg-shaped body, a glass bubble and a shark fin.
VehicleModel orbit() {
    VehicleModel v{"Orbit", {}, {}, {8, 18}};
    const glm::vec4 paint = rgb(0xf07a1b);
    MeshData& m = v.body;
    // The sizes are radii, one per axis, not full lengths as for a box: this body reaches from y =
    // 0.8 to 3.8 and 8.6 either way along z.
    addSphere(m, {0, 2.3f, 0}, {3.9f, 1.5f, 8.6f}, 6, 12, paint);
    addSphere(m, {0, 3.4f, -0.9f}, {2.7f, 1.6f, 4.2f}, 5, 10, kGlass);
    addTaperedBox(m, {0, 4.0f, -6.3f}, {0.4f, 2.2f, 3.0f}, {0, 2.6f, 0}, paint);
    for (const float x : {-2.3f, 2.3f}) {
        addSphere(m, {x, 2.4f, 7.7f}, {0.8f, 0.5f, 0.6f}, 3, 6, kHeadlight);
        addBox(m, {x, 2.5f, -8.35f}, {1.5f, 0.35f, 0.3f}, kTaillight);
    }
    for (const float x : {-3.7f, 3.7f}) addBox(m, {x, 1.2f, 0}, {0.4f, 0.5f, 8.0f}, kTrim);
    fourWheels(v, 3.5f, 5.4f, -5.4f, 1.4f, 1.4f, 1.2f);
    return v;
}

// A teal cab pulling a long white box trailer on six wheels.
VehicleModel hauler() {
    VehicleModel v{"Hauler", {}, {}, {10.4f, 36}};
    const glm::vec4 cab = rgb(0x23867f);
    MeshData& m = v.body;
    addBox(m, {0, 1.9f, -1.0f}, {5.6f, 1.2f, 33.0f}, kTrim);
    addTaperedBox(m, {0, 5.1f, 12.2f}, {9.6f, 7.2f, 7.6f}, {0.2f, 0.4f, 0}, cab);
    addBox(m, {0, 6.9f, 15.95f}, {8.2f, 2.8f, 0.2f}, kGlass);
    for (const float x : {-4.75f, 4.75f}) addBox(m, {x, 6.9f, 14.2f}, {0.2f, 2.6f, 2.8f}, kGlass);
    addTaperedBox(m, {0, 9.6f, 11.4f}, {9.0f, 1.8f, 6.0f}, {0.4f, 3.2f, 0}, cab);
    addBox(m, {0, 3.6f, 16.05f}, {5.0f, 2.6f, 0.2f}, kChrome);
    addBox(m, {0, 1.7f, 16.3f}, {9.8f, 1.0f, 0.8f}, kTrim);
    for (const float x : {-3.8f, 3.8f}) addBox(m, {x, 2.9f, 16.1f}, {1.2f, 0.8f, 0.3f}, kHeadlight);
    for (const float x : {-5.0f, 5.0f})
        addCylinder(m, {x, 4.0f, 8.6f}, {0, 1, 0}, 7.5f, 0.3f, 0.3f, 6, kChrome);
    addBox(m, {0, 7.4f, -5.2f}, {10.2f, 9.2f, 24.6f}, rgb(0xe7e4dc));
    // The trailer's side is at x = 5.1 and the stripe spans 5.09 to 5.15, so it shows without
    // lying in the same plane.
    for (const float x : {-5.12f, 5.12f})
        addBox(m, {x, 5.0f, -5.2f}, {0.06f, 1.2f, 24.0f}, rgb(0xc8362e));
    for (const float x : {-3.8f, 3.8f})
        addBox(m, {x, 3.6f, -17.55f}, {1.4f, 0.6f, 0.2f}, kTaillight);
    // Three axles, so fourWheels does not fit: the cab's wheels steer and the two trailer axles do
    // not.
    for (const float side : {-4.4f, 4.4f}) {
        v.wheels.push_back({{side, 1.9f, 12.6f}, 1.9f, 1.6f, true});
        v.wheels.push_back({{side, 1.9f, -10.6f}, 1.9f, 1.6f, false});
        v.wheels.push_back({{side, 1.9f, -14.6f}, 1.9f, 1.6f, false});
    }
    return v;
}
}  // namespace

// Gives the name without building a mesh. The same strings stand in the builders, so a rename has
// to be made in both places. A value outside the enum gives an empty string.
const char* vehicleName(VehicleKind kind) {
    switch (kind) {
        case VehicleKind::Vortex:
            return "Vortex";
        case VehicleKind::Brute:
            return "Brute";
        case VehicleKind::Streak:
            return "Streak";
        case VehicleKind::Mudlark:
            return "Mudlark";
        case VehicleKind::Orbit:
            return "Orbit";
        case VehicleKind::Hauler:
            return "Hauler";
    }
    return "";
}

namespace {
// A new kind needs its case here and in vehicleName. A value outside the enum yields an empty
// model.
VehicleModel modelOf(VehicleKind kind) {
    switch (kind) {
        case VehicleKind::Vortex:
            return vortex();
        case VehicleKind::Brute:
            return brute();
        case VehicleKind::Streak:
            return streak();
        case VehicleKind::Mudlark:
            return mudlark();
        case VehicleKind::Orbit:
            return orbit();
        case VehicleKind::Hauler:
            return hauler();
    }
    return {};
}
}  // namespace

VehicleModel buildVehicle(VehicleKind kind) {
    VehicleModel v = modelOf(kind);
    // Done once here on the complete body, so a builder may add its parts in whatever order reads
    // best.
    orderPartsSmallestFirst(v.body);
    return v;
}

// Radius 1 and width 1, centred on the origin with the axle along x, which lets wheelTransform
// scale it directly by a mount's width and radius.
MeshData wheelMesh() {
    MeshData m;
    addCylinder(m, {-0.5f, 0, 0}, {1, 0, 0}, 1, 1, 1, 14, rgb(0x1d1d20));
    for (const float side : {-1.0f, 1.0f}) {
        const glm::vec3 face(side * 0.5f, 0, 0);
        addCylinder(m, face, {side, 0, 0}, 0.04f, 0.62f, 0.62f, 10, rgb(0xaeb0b5));
        // Two crossed bars make the spin visible. They are 1.1 long, so they stay within the hub
        // disc of radius 0.62, and they reach x = 0.585 where the disc ends at 0.54.
        addBox(m, face + glm::vec3(side * 0.06f, 0, 0), {0.05f, 1.1f, 0.22f}, rgb(0x505257));
        addBox(m, face + glm::vec3(side * 0.06f, 0, 0), {0.05f, 0.22f, 1.1f}, rgb(0x505257));
    }
    return m;
}

// GLM multiplies on the right, so a vertex meets these steps in reverse: scale, spin, steer, move.
// Spinning before steering keeps the spin about the wheel's own axle, and the equal y and z scale
// keeps it round. With a radius of 1.45 at centre (3.7, 1.45, 5.7), a spin of 90 and no steer, the
// top point (0, 1, 0) lands at (3.7, 1.45, 7.15): positive spin rolls towards the front.
glm::mat4 wheelTransform(const WheelMount& w, float spinDegrees, float steerDegrees) {
    glm::mat4 t = glm::translate(glm::mat4(1), w.centre);
    if (w.steers) t = glm::rotate(t, glm::radians(steerDegrees), glm::vec3(0, 1, 0));
    t = glm::rotate(t, glm::radians(spinDegrees), glm::vec3(1, 0, 0));
    return glm::scale(t, glm::vec3(w.width, w.radius, w.radius));
}

}  // namespace qv::render
