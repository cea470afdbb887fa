#pragma once
// A small process for the ad code: scenes that each make the ad manager on demand, the local
// ad network with chosen fill and delay, recorded analytics and toasts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/ads_prefab.hpp"
#include "engine/ads.hpp"
#include "engine/analytics.hpp"
#include "engine/platform_services.hpp"
#include "engine/runtime.hpp"
#include "game/ads/AdsDisplll.hpp"
#include "game/ads/adsManager.hpp"

namespace qv::test {

inline SceneCatalogue adsCatalogue() {
    SceneCatalogue c;
    c.add("Boot", [](SceneBuild& b) { ensureAdsManager(b); });
    // A later scene that brings its own manager, as a scene made to be started alone would.
    c.add("Second", [](SceneBuild& b) { b.scene.create("AdsManager").add<adsManager>(); });
    c.add("DummyMenu", [](SceneBuild& b) {
        ensureAdsManager(b);
        GameObject& quit = b.scene.create("QuitPanel");
        quit.setActive(false);
        addAdsDisplay(b.scene.create("Menu")).quitobjcgo = &quit;
    });
    c.add("levelraceone", [](SceneBuild&) {});
    c.add("levelracetwo", [](SceneBuild&) {});
    return c;
}

struct AdsRun {
    static constexpr double kDt = 1.0 / 60.0;
    Runtime rt;
    SimulatedAdNetwork& ads;
    LocalAnalytics& analytics;

    explicit AdsRun(AdSimSettings sim = {}, std::string scene = "Boot",
                    DependencyStatus status = DependencyStatus::Available)
        : rt(adsCatalogue()),
          ads(platform(rt).install(std::make_unique<SimulatedAdNetwork>(rt, sim))),
          analytics(platform(rt).install(std::make_unique<LocalAnalytics>(rt))) {
        analytics.checkResult = status;
        rt.store.setInt("accepted", 1);  // analytics wait for the privacy notice's acceptance
        EXPECT_TRUE(rt.start(scene));
        frames(1);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt.frame(kDt);
    }
    void seconds(double s) { frames(static_cast<int>(s / kDt + 0.5)); }
    adsManager& manager() { return *adsManager::Instance(rt); }
    std::vector<std::string> events() const {
        std::vector<std::string> names;
        for (const auto& e : analytics.events()) names.push_back(e.name);
        return names;
    }
    int eventCount(const std::string& name) const {
        const auto names = events();
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }
    const std::vector<std::string>& toasts() {
        return static_cast<HeadlessToaster&>(platform(rt).toaster()).shown;
    }
    std::vector<std::string> opened() {
        return static_cast<HeadlessUrlOpener&>(platform(rt).urlOpener()).opened;
    }
    std::vector<std::string> shared() {
        return static_cast<HeadlessSharer&>(platform(rt).sharer()).shared;
    }
};

inline AdSimSettings sim(double fill, double delay, AdViewer viewer = AdViewer::Watch) {
    AdSimSettings s;
    s.fillRate = fill;
    s.loadDelay = delay;
    s.viewer = viewer;
    return s;
}

}  // namespace qv::test
