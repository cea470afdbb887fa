#pragma once
// A bare runtime with hand-made objects, stepped at a chosen frame time.
#include <gtest/gtest.h>

#include <string>

#include "engine/runtime.hpp"

namespace qv::test {

struct Bench {
    Runtime rt;
    double dt = 1.0 / 60.0;

    void frames(int n) {
        for (int i = 0; i < n; ++i) rt.frame(dt);
    }
    void seconds(double s) { frames(static_cast<int>(s / dt + 0.5)); }
    GameObject& make(const std::string& name, GameObject* parent = nullptr) {
        return rt.createObject(name, parent);
    }
};

// Counts the times its object was shown, to tell a restart from a plain show.
struct EnableCounter : ComponentOf<EnableCounter> {
    static constexpr std::string_view kTypeName = "EnableCounter";
    static void describe(SchemaBuilder<EnableCounter>&) {}
    int enables = 0;
    void onEnable() override { ++enables; }
};

}  // namespace qv::test
