/*
 * Boots a full game runtime at a chosen scene and steps it in fixed frames of 1/60 s, so tests can
 * state times exactly. Stored keys go in before the scene starts, then the recorder takes the ad
 * manager's place before the first frame runs. Tests act through clicks and keys and read back the
 * scene, the store and the list of requested ads.
 */
#pragma once
// The boot, menu and level selection scenes, run frame by frame, with an ad manager stand-in
// that records what it was asked to show.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "content/catalogue.hpp"
#include "engine/runtime.hpp"
#include "engine/ui.hpp"
#include "game/ads/adsManagerInstance.hpp"

namespace qv::test {

struct AdsRecorder : ComponentOf<AdsRecorder> {
    static constexpr std::string_view kTypeName = "AdsRecorder";
    static void describe(SchemaBuilder<AdsRecorder>& b) {
        // The recorder is reached under the operation names the game uses for the ad manager, so
        // these strings must match the callers exactly.
        b.op("ShowBannerAdBottom", &AdsRecorder::banner)
            .op("ShowInterstitialAd", &AdsRecorder::interstitial);
    }
    std::vector<std::string> asked;
    void banner() { asked.push_back("banner"); }
    void interstitial() { asked.push_back("interstitial"); }
};

struct FlowRun {
    static constexpr double kDt = 1.0 / 60.0;
    Runtime rt{gameCatalogue()};
    AdsRecorder* ads = nullptr;

    explicit FlowRun(const std::string& scene,
                     const std::vector<std::pair<std::string, int>>& keys = {}) {
        prepareGameRuntime(rt);
        for (const auto& [k, v] : keys) rt.store.setInt(k, v);
        EXPECT_TRUE(rt.start(scene)) << rt.contentError();
        GameObject& keeper = rt.createObject("AdsManager");
        // Keeps the recorder alive over scene changes. `ads` stays valid and requests from the
        // boot scene and the menu end up in one list, in order.
        rt.dontDestroyOnLoad(keeper);
        ads = &keeper.add<AdsRecorder>();
        rt.global<adsManagerStatics>().Instance = ads;
        frames(1);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt.frame(kDt);
    }
    // Adding 0.5 rounds to the nearest frame; a product that lands just under 114 would otherwise
    // lose one.
    void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }
    void press(Key k) {
        rt.input.pressKey(k);
        frames(1);
        rt.input.releaseKey(k);
        frames(1);
    }
    void click(const std::string& path) {
        GameObject* o = rt.find(path);
        // A failed ASSERT leaves only this helper, so the calling test is marked as failed but
        // runs on.
        ASSERT_NE(o, nullptr) << path;
        Button* b = o->get<Button>();
        ASSERT_NE(b, nullptr) << path;
        ASSERT_TRUE(b->canPress()) << path;
        b->press();
        frames(1);
    }
    bool active(const std::string& path) {
        GameObject* o = rt.find(path);
        // A path that finds no object counts as not active.
        return o && o->activeInHierarchy();
    }
    int key(const std::string& k) { return rt.store.getInt(k); }
    // Runs until the scene changes (or `limit` frames pass) and returns the new name.
    std::string untilSceneChanges(int limit = 600) {
        // Watches the number of switches and not the name. If the limit runs out first, the name
        // of the old scene comes back, and the caller's comparison fails.
        const uint64_t before = rt.sceneSwitches();
        for (int i = 0; i < limit && rt.sceneSwitches() == before; ++i) frames(1);
        return rt.sceneName();
    }
};

}  // namespace qv::test
