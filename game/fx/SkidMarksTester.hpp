#pragma once
// Turning skid marks and their two squeals while the player car is in one of the bends, each
// bend a range of waypoint indices.
#include "engine/path_mover.hpp"
#include "engine/runtime.hpp"

namespace qv {

class SkidMarksTester : public ComponentOf<SkidMarksTester> {
public:
    static constexpr std::string_view kTypeName = "SkidMarksTester";
    static void describe(SchemaBuilder<SkidMarksTester>& b);
    static constexpr int kRanges = 8;

    Handle<GameObject> TurningSkidMarks;
    Handle<GameObject> TurningSkidMarksSound;
    Handle<GameObject> TurningSkidMarksSound2;
    Handle<PathMover> PlayerPathMover;
    // Low then high bound of each bend, both inclusive; 1000 is past every circuit's end.
    int Point1StartPos1 = 1000, Point1StartPos2 = 1000;
    int Point2StartPos1 = 1000, Point2StartPos2 = 1000;
    int Point3StartPos1 = 1000, Point3StartPos2 = 1000;
    int Point4StartPos1 = 1000, Point4StartPos2 = 1000;
    int Point5StartPos1 = 1000, Point5StartPos2 = 1000;
    int Point6StartPos1 = 1000, Point6StartPos2 = 1000;
    int Point7StartPos1 = 1000, Point7StartPos2 = 1000;
    int Point8StartPos1 = 1000, Point8StartPos2 = 1000;

    void setRange(int index, int low, int high);  // index 0 to 7; others are ignored

    void onFirstFrame() override;
    void onFrame() override;

    void OffSkidMarks();
    void ShowSkidMarks();
    void PlaySkidSound1();
    void PlaySkidSound2();

private:
    bool inBend(int waypoint) const;
};

}  // namespace qv
