/*
 * Supplies eight laps of placement data to the base class, whose lap trigger lays an entry once
 * when the counter stands on its lap. Position in the table is the lap number less one, so order
 * matters.
 */
#include "game/items/CashPickUpManagerL3.hpp"

namespace qv {

namespace {
constexpr float S = kSideLane;
using Extra = CashLap::Extra;
using Revive = CashLap::Revive;
}  // namespace

const std::vector<CashLap>& CashPickUpManagerL3::layout() const {
    // The numbers after an extra bound its waypoint: 21, 25 draws one of five, while 25, 25 fixes
    // it and leaves just the lane to chance.
    static const std::vector<CashLap> laps = {
        {{{6, 8}, {91, 97, 2}, sideRow(35, 41, 2, S, -S)}, Extra::SlowMotion, 21, 25},
        {{{55, 57}, {73, 75}, sideRow(37, 40, 1, S, -S), sideRow(127, 133, 2, -S, S)},
         Extra::Boost,
         8,
         10},
        {{{33, 37, 2}, {59, 60}, {91, 93}, {124, 126}, sideRow(14, 20, 2, -S, S)},
         Extra::Boost,
         10,
         11},
        {{{60, 64, 2}, {103, 105}, {113, 115}, {135, 137}, sideRow(30, 32, 1, -S, S)},
         Extra::SlowMotion,
         50,
         60,
         Revive::Beside},
        {{{7, 9}, {60, 62}, {127, 129}, sideRow(22, 24, 1, -S, S)}, Extra::Boost, 121, 128},
        {{{9, 11}, {75, 77}, sideRow(34, 36, 1, -S, S)}, Extra::SlowMotion, 25, 25},
        {{{35, 37}, {53, 55}, sideRow(7, 8, 1, -S, S), sideRow(131, 133, 1, -S, S)},
         Extra::Boost,
         121,
         128},
        {{{10, 12}, {38, 40}, {61, 63}, {111, 113}, {134, 137}}, Extra::SlowMotion, 25, 25},
    };
    return laps;
}

}  // namespace qv
