#pragma once
// Which of the five bodies the player drives for a stored "OPPONENT_CAR". The garage writes 1
// to 5; an install that never opened it holds 0, and a value the garage never writes must
// still leave a car to drive, so both give car 1.
namespace qv {

inline int drivenCar(int stored) {
    return stored >= 1 && stored <= 5 ? stored : 1;
}

}  // namespace qv
