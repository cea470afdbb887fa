#pragma once
// The main menu with its daily deal panel, run frame by frame on a clock the test sets.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/catalogue.hpp"
#include "engine/platform_services.hpp"
#include "engine/runtime.hpp"
#include "engine/ui.hpp"
#include "game/daily/rotate_wheel.hpp"

namespace qv::test {

struct DailyRun {
    static constexpr double kDt = 1.0 / 60.0;
    static constexpr const char* kPanel = "Canvas/DailyDeal";
    static constexpr const char* kWheel = "Canvas/DailyDeal/WheelStand/Wheel";
    Runtime rt{gameCatalogue()};
    HeadlessClock& clock;

    explicit DailyRun(LocalDateTime at = makeDateTime(2024, 3, 5, 10))
        : clock(platform(rt).install(std::make_unique<HeadlessClock>(rt.time, at))) {
        prepareGameRuntime(rt);
    }
    void start() {
        EXPECT_TRUE(rt.start("DummyMenu")) << rt.contentError();
        frames(1);
    }
    // Another visit of the menu at that time, with the store as the last one left it.
    void visit(LocalDateTime at) {
        clock.set(at);
        rt.loadScene("DummyMenu");
        frames(2);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt.frame(kDt);
    }
    GameObject& at(const std::string& path) {
        GameObject* o = rt.find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    template <class T>
    T& get(const std::string& path) {
        T* c = at(path).get<T>();
        EXPECT_NE(c, nullptr) << path;
        return *c;
    }
    void click(const std::string& path) {
        get<Button>(path).press();
        frames(1);
    }
    void openPanel() { click("Canvas/MainPanel/DailyDealButton"); }
    bool active(const std::string& path) { return at(path).activeInHierarchy(); }
    int chances() { return rt.store.getInt("daily_deals_chances", 0); }
    rotate_wheel& wheel() { return get<rotate_wheel>(kWheel); }
    // Until the wheel has stopped and paid (or `limit` frames pass).
    void untilStopped(int limit = 2000) {
        for (int i = 0; i < limit && (wheel().spinning() || wheel().wheel_is_rotated); ++i)
            frames(1);
    }
};

}  // namespace qv::test
