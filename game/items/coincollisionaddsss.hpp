#pragma once
// Counts the cash pickups its object touches, with a line in the log for each.
#include "engine/collider.hpp"
#include "engine/runtime.hpp"

namespace qv {

class coincollisionaddsss : public ComponentOf<coincollisionaddsss> {
public:
    static constexpr std::string_view kTypeName = "coincollisionaddsss";
    static void describe(SchemaBuilder<coincollisionaddsss>& b) {
        b.field("coinscounter", &coincollisionaddsss::coinscounter);
    }

    int coinscounter = 0;

    void onContact(const Collision& c) override {
        if (c.gameObject) count(*c.gameObject);
    }
    void onTriggerEnter(Collider& other) override { count(other.object()); }

private:
    void count(const GameObject& other) {
        if (other.tag != "CashPickUp") return;
        runtime().log.write("Coins Colllectsssssss");
        ++coinscounter;
    }
};

}  // namespace qv
