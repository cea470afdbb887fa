#include "game/items/CashPickUpManager0.hpp"

namespace qv {

namespace {
constexpr float S = kSideLane;
constexpr float None = CashRow::kNoRow;
using Extra = CashLap::Extra;
using Revive = CashLap::Revive;
}  // namespace

// The odd and even patterns do not mirror each other here: on laps 1 to 3 they get side rows
// at different waypoints.
const std::vector<CashLap>& CashPickUpManager0::layout() const {
    static const std::vector<CashLap> laps = {
        {{{7, 9},
          {28, 30},
          {68, 70},
          {91, 93},
          {105, 109, 2},
          sideRow(38, 48, 2, S, -S),
          sideRow(91, 95, 2, None, S)}},
        {{{17, 20},
          {55, 59, 2},
          {78, 80},
          {102, 104},
          sideRow(38, 40, 1, -S, S),
          sideRow(101, 105, 2, -S, None),
          sideRow(85, 89, 2, None, S)},
         Extra::SlowMotion,
         21,
         25,
         Revive::Ahead},
        {{{2, 4},
          {78, 82, 2},
          sideRow(31, 41, 2, -S, S),
          sideRow(116, 118, 1, -S, None),
          sideRow(72, 76, 2, None, S)}},
        {{{52, 54}, {81, 83}, {113, 116}}},
    };
    return laps;
}

}  // namespace qv
