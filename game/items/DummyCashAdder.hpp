#pragma once
// A button's way to fill the wallet: 10000 a press.
#include "engine/runtime.hpp"

namespace qv {

class DummyCashAdder : public ComponentOf<DummyCashAdder> {
public:
    static constexpr std::string_view kTypeName = "DummyCashAdder";
    static void describe(SchemaBuilder<DummyCashAdder>& b) {
        b.op("AddCash", &DummyCashAdder::AddCash);
    }

    static constexpr int kAmount = 10000;

    void AddCash() {
        SettingsStore& store = runtime().store;
        store.setInt("TOTAL_CASH", store.getInt("TOTAL_CASH", 0) + kAmount);
    }
};

}  // namespace qv
