/*
 * Turns lifecycle hooks into text events that a test can look up by name and frame number. Probes
 * on one runtime share the ProbeLog held as that runtime's global, so events from different
 * components stand in the order they happened. The small catalogue and runFrames give tests a
 * runtime to add probes to and a way to step it.
 */
#pragma once
// A small component for runtime tests: it records its hooks and offers named operations.
#include <string>
#include <vector>

#include "engine/runtime.hpp"

namespace qv::test {

struct ProbeLog {
    std::vector<std::string> events;  // "<name>:<hook>@<frame>"
    // The whole string has to match, including the frame: boot:destroy@2 does not count an event
    // from frame 3.
    int count(const std::string& e) const {
        int n = 0;
        for (const auto& x : events) n += x == e;
        return n;
    }
    bool has(const std::string& e) const { return count(e) > 0; }
};

class Probe : public ComponentOf<Probe> {
public:
    static constexpr std::string_view kTypeName = "Probe";
    // Names given here are how the engine finds a member: schedule("Hit", 0.5f) reaches Hit()
    // through its registered string.
    static void describe(SchemaBuilder<Probe>& s) {
        s.field("label", &Probe::label)
            .field("hits", &Probe::hits)
            .field("speed", &Probe::speed)
            .field("armed", &Probe::armed)
            .field("target", &Probe::target)
            .field("buddy", &Probe::buddy)
            .op("Hit", &Probe::Hit)
            .op("Add", &Probe::Add);
    }
    // Read each time an event is noted, so a new label applies to later events and leaves earlier
    // ones as they were.
    std::string label = "probe";
    int hits = 0;
    float speed = 1.5f;
    bool armed = false;
    Handle<GameObject> target;
    Handle<Probe> buddy;

    void Hit() {
        ++hits;
        note("Hit");
    }
    // Leaves no event, so a test sees it through hits alone.
    void Add(int n) { hits += n; }

    void onCreate() override { note("create"); }
    void onEnable() override { note("enable"); }
    void onDisable() override { note("disable"); }
    void onFirstFrame() override { note("first"); }
    void onFrame() override { note("frame"); }
    void afterFrame() override { note("after"); }
    void onGui() override { note("gui"); }
    void onDestroy() override { note("destroy"); }

    void note(const std::string& what) {
        runtime().global<ProbeLog>().events.push_back(label + ":" + what + "@" +
                                                      std::to_string(runtime().time.frameCount()));
    }
};

// A runtime whose first scene holds nothing; tests add objects to it.
inline SceneCatalogue emptyCatalogue() {
    SceneCatalogue c;
    c.add("Empty", [](SceneBuild&) {});
    // A second scene gives tests something to switch to.
    c.add("Other", [](SceneBuild& b) { b.scene.create("OtherThing"); });
    return c;
}

constexpr double kDt = 1.0 / 60.0;

inline void runFrames(Runtime& rt, int n, double dt = kDt) {
    for (int i = 0; i < n; ++i) rt.frame(dt);
}

}  // namespace qv::test
