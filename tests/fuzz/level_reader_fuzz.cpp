// The level and circuit readers: any file is taken or refused with a ContentError, and what is
// taken puts everything at finite places, lanes and waypoints where the track has them.
#include <cmath>
#include <string>

#include "content/level_data.hpp"
#include "engine/scene.hpp"
#include "fuzz_target.hpp"

namespace {

bool finite(qv::Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

void checkCircuit(const qv::Circuit& c) {
    QV_FUZZ_CHECK(!c.waypoints.empty());
    for (const qv::Vec3& w : c.waypoints) QV_FUZZ_CHECK(finite(w));
    QV_FUZZ_CHECK(std::isfinite(c.length));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // The first byte says which file the rest is: a circuit, or a level on the built-in ones.
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    try {
        if (data[0] % 2 == 0) {
            checkCircuit(qv::loadCircuit(
                qv::DataSource(qv::DataSource::Files{{"circuits/fuzz.json", text}}), "fuzz"));
            return 0;
        }
        for (const char* scene : {"level3", "level5", "levelraceone"}) {
            const qv::DataSource source(
                qv::DataSource::Files{{std::string("levels/") + scene + ".json", text}});
            qv::LevelData level;
            try {
                level = qv::loadLevel(source, scene);
            } catch (const qv::ContentError&) {
                continue;
            }
            checkCircuit(level.circuit);
            const int count = static_cast<int>(level.circuit.waypoints.size());
            for (const auto& cam : level.finishCameras)
                QV_FUZZ_CHECK(finite(cam.position) && finite(cam.angles));
            for (const auto& o : level.opponents) {
                QV_FUZZ_CHECK(o.lane >= -1 && o.lane <= 1);
                QV_FUZZ_CHECK(o.startingPoint >= 0 && o.startingPoint < count);
                QV_FUZZ_CHECK(std::isfinite(o.speed));
            }
            for (const auto* turns : {&level.speedTurns, &level.rightTurns, &level.leftTurns})
                for (const auto& t : *turns)
                    QV_FUZZ_CHECK(0 <= t.from && t.from <= t.to && t.to < count);
            QV_FUZZ_CHECK(std::isfinite(level.maxSpeed) && std::isfinite(level.turnYaw));
        }
    } catch (const qv::ContentError&) {
    }
    return 0;
}
