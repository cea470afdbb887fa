/*
 * Holds six laps of placement data for the base class, which lays the current lap's entry once and
 * takes the number of laps from the table's size.
 */
#include "game/items/CashPickUpManager.hpp"

namespace qv {

namespace {
constexpr float S = kSideLane;
using Extra = CashLap::Extra;
using Revive = CashLap::Revive;
}  // namespace

const std::vector<CashLap>& CashPickUpManager::layout() const {
    // Built on the first call and kept, so the returned reference stays valid. The side row 38 to
    // 48 by 2 lays six packs, at S for odd patterns and -S for even.
    static const std::vector<CashLap> laps = {
        {{{7, 9},
          {28, 30},
          {68, 70},
          {91, 93},
          {121, 123},
          sideRow(38, 48, 2, S, -S),
          sideRow(136, 138, 1, -S, S)}},
        {{{17, 20},
          {78, 80},
          {102, 104},
          {136, 138},
          sideRow(38, 40, 1, -S, S),
          sideRow(127, 129, 1, -S, S)}},
        {{{2, 4}, {78, 82, 2}, sideRow(31, 41, 2, -S, S), sideRow(116, 118, 1, -S, S)},
         Extra::Boost,
         10,
         11},
        {{{52, 54}, {81, 83}, {113, 116}}, Extra::None, 0, 0, Revive::Beside},
        {{{9, 12}, {46, 50, 2}, sideRow(120, 122, 1, -S, S)}},
        {{{10, 16, 2}, {73, 76}, {120, 123}}},
    };
    return laps;
}

}  // namespace qv
