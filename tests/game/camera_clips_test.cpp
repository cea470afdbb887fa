// The level camera's clips (the opening sweeps and the moves at the lap line and in bends)
// never take the camera into the player's car, whichever lane the car is in or moving
// between, whichever of the five cars it drives.
#include <gtest/gtest.h>

#include <algorithm>

#include "content/catalogue.hpp"
#include "engine/animation.hpp"
#include "engine/runtime.hpp"
#include "platform/render/vehicles.hpp"

namespace qv::test {
namespace {

struct Box {
    Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    void add(Vec3 p) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    bool contains(Vec3 p) const {
        return p.x > lo.x && p.x < hi.x && p.y > lo.y && p.y < hi.y && p.z > lo.z && p.z < hi.z;
    }
};

// Every model the player's car can wear, in the model's frame.
Box everyBody() {
    Box b;
    for (const render::VehicleKind kind : render::kRaceCars) {
        const render::VehicleModel m = render::buildVehicle(kind);
        for (const render::Vertex& v : m.body.vertices)
            b.add({v.position.x, v.position.y, v.position.z});
        for (const render::WheelMount& w : m.wheels) {
            b.add({w.centre.x - w.width / 2, w.centre.y - w.radius, w.centre.z - w.radius});
            b.add({w.centre.x + w.width / 2, w.centre.y + w.radius, w.centre.z + w.radius});
        }
    }
    return b;
}

TEST(CameraClips, NoClipPutsTheCameraInsideTheCar) {
    Runtime rt(gameCatalogue());
    prepareGameRuntime(rt);
    ASSERT_TRUE(rt.start("level1")) << rt.contentError();
    GameObject* rig = rt.find("PlayerCar/CameraRig");
    GameObject* lane = rt.find("PlayerCar/CarLane");
    ASSERT_TRUE(rig && lane);
    GameObject* camera = rig->find("Main Camera");
    ASSERT_NE(camera, nullptr);

    // The body in the rig's frame, anywhere from the left lane to the right one, grown by
    // what the camera's near plane reaches beyond its position.
    const Box model = everyBody();
    const Vec3 at = lane->transform().localPosition() - rig->transform().localPosition();
    constexpr float kLane = 14, kNearReach = 0.6f;
    Box zone;
    zone.add(model.lo + Vec3{at.x - kLane - kNearReach, at.y - kNearReach, at.z - kNearReach});
    zone.add(model.hi + Vec3{at.x + kLane + kNearReach, at.y + kNearReach, at.z + kNearReach});

    struct Track {
        std::string clip;
        const std::vector<Vec3Key>* keys;
    };
    std::vector<Track> tracks;
    for (const GameObject* holder : {camera, rig}) {
        const Animation* anim = holder->get<Animation>();
        ASSERT_NE(anim, nullptr);
        for (const std::string& name : anim->clipNames()) {
            const AnimationClip* clip = anim->clip(name);
            for (const TransformTrack& t : clip->positions)
                if (t.path.empty() ? holder == camera : holder->find(t.path) == camera)
                    tracks.push_back({name, &t.keys});
        }
    }
    ASSERT_GE(tracks.size(), 15u) << "the openings, the moves and the lap clips";
    for (const Track& t : tracks) {
        const float end = t.keys->back().time;
        for (int i = 0; i <= 500; ++i) {
            const float time = end * static_cast<float>(i) / 500;
            const Vec3 p = sampleLinear(*t.keys, time);
            if (zone.contains(p)) {
                ADD_FAILURE() << t.clip << " at " << time << " s puts the camera at " << p.x << ", "
                              << p.y << ", " << p.z << ", inside the car";
                break;
            }
        }
    }
}

}  // namespace
}  // namespace qv::test
