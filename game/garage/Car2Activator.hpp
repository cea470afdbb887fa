#pragma once
// Holds a car back for the first second of the scene, then reveals it.
#include "engine/runtime.hpp"

namespace qv {

class Car2Activator : public ComponentOf<Car2Activator> {
public:
    static constexpr std::string_view kTypeName = "Car2Activator";
    static void describe(SchemaBuilder<Car2Activator>& b);

    Handle<GameObject> Car;

    void onFirstFrame() override;
    void DummyCar();
};

}  // namespace qv
