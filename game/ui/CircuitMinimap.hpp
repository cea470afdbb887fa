#pragma once
// The play screen's minimap: the circuit's outline drawn as a chain of small marks, with the
// player's car and every opponent as dots that follow them round. It lays itself out inside
// its own rectangle on the first frame and moves the dots every frame.
#include "engine/runtime.hpp"
#include "engine/ui.hpp"

namespace qv {

class CircuitMinimap : public ComponentOf<CircuitMinimap> {
public:
    static constexpr std::string_view kTypeName = "CircuitMinimap";
    static void describe(SchemaBuilder<CircuitMinimap>& b);

    Handle<GameObject> Path;    // the waypoints' parent: its children trace the circuit
    Handle<GameObject> Player;  // the car the big dot follows
    std::string OpponentTag = "Opponent";
    int OutlineMarks = 72;

    void onFirstFrame() override;
    void onFrame() override;

    // Where a world position falls on the map, in reference pixels from its centre.
    Vec2 toMap(Vec3 world) const;

private:
    GameObject& dot(const std::string& name, float size, Color color);

    Vec2 centre_, scale_{0, 0};
    Handle<GameObject> playerDot_;
    std::vector<Handle<GameObject>> opponents_, opponentDots_;
};

}  // namespace qv
