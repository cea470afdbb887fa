#pragma once
// The one-shot pickup placer of the lap-less levels: on the first frame it lays every kind of
// pickup once, at the waypoint indices listed per kind, each scattered a little sideways.
#include <vector>

#include "engine/runtime.hpp"

namespace qv {

class PickUpManager : public ComponentOf<PickUpManager> {
public:
    static constexpr std::string_view kTypeName = "PickUpManager";
    static void describe(SchemaBuilder<PickUpManager>& b);

    Handle<GameObject> PathParent;  // replaced on the first frame by the scene's player path
    Handle<GameObject> Stars;
    Handle<GameObject> Cash;
    Handle<GameObject> Fuel;
    Handle<GameObject> HealthPack;
    Handle<GameObject> SlowMotion;
    Handle<GameObject> Boost;
    Handle<GameObject> Revive;
    std::vector<int> StarPoints;
    std::vector<int> CashPoints;
    std::vector<int> FuelPoints;
    std::vector<int> HealthPoints;
    std::vector<int> SlowMPoints;
    std::vector<int> BoostPoints;
    std::vector<int> RevivePoints;

    // Sideways scatter: a whole number from -15 up to 14.
    static constexpr int kScatterLow = -15;
    static constexpr int kScatterHigh = 15;  // left out

    void onFirstFrame() override;

private:
    Random rng_;

    void layAll(const Handle<GameObject>& original, const std::vector<int>& indices);
};

}  // namespace qv
