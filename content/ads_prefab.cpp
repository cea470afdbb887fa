/*
 * Creates the object that runs the ads and the per-scene display component that carries the
 * outbound links. The manager is built only when the runtime has no instance registered yet, so
 * scenes can ask for it without making a second one. Its identifiers and banner backgrounds are
 * filled in straight after the component is added. The display component can be added on its own,
 * as it needs only the links.
 */
#include "content/ads_prefab.hpp"

#include "content/ui_kit.hpp"
#include "engine/runtime.hpp"
#include "game/ads/AdsDisplll.hpp"
#include "game/ads/AdsFacade.hpp"
#include "game/ads/adsManager.hpp"
#include "game/ads/adsManagerInstance.hpp"

namespace qv {

namespace {

// This build's placement names with the local ad network; none of them is a secret.
void setAdIdentifiers(adsManager& m) {
    m.AdmobAppID = "quorvex-app";
    m.BannerAdID = "quorvex-banner";
    m.InterstitialAdID = "quorvex-interstitial-a";
    m.InterstitialAdID2 = "quorvex-interstitial-b";
    m.RewardedVideoAdID = "quorvex-rewarded";
    m.RectBannerAdID = "quorvex-rect-banner";
    m.TestAppID = "test-app";
    m.TestBannerAdID = "test-banner";
    m.TestInterstitialAdID = "test-interstitial";
    m.TestRewardedVideoAdID = "test-rewarded";
    m.MediationTestSuiteAppID = "quorvex-mediation-check";
    m.MediationNetwork = "secondary-network";
    m.AnalyticsUserID = "quorvex-player";
    m._FloatValues = {{"AdRetryDelay", 5, 5}};
    m._StringValues = {{"Greeting", "", ""}};
    m._BoleanValues = {{"RemoteConfigTestButton", false, false}};
}

// Plain dark panels behind the network's banners, hidden until a banner is up.
void addBackgrounds(Scene& s, GameObject& owner, adsManager& m) {
    GameObject& canvas = ui::canvas(s, "AdsCanvas");
    // Hangs the canvas under the manager's object, so the backgrounds belong to it rather than to
    // the scene's own screens.
    canvas.setParent(&owner, false);
    const Color shade{0.05f, 0.05f, 0.08f, 0.85f};
    const Vec2 banner{400, 62};
    // Makes one hidden panel and returns a handle for the manager to keep, so each banner position
    // has its own panel to switch on.
    auto bg = [&](const char* name, Vec2 anchor, Vec2 offset, Vec2 size) {
        GameObject& o = ui::panel(s, canvas, name, {anchor, offset, size}, shade).object();
        o.setActive(false);
        return Handle<GameObject>(&o);
    };
    // Offsets are half the panel's size, so each panel sits flush with its edge or corner: 31 is
    // half of 62 and 200 half of 400. The rectangular one uses 150 and 125 for 300 by 250.
    m.topbannerbackground = bg("TopBanner", {0.5f, 1}, {0, -31}, banner);
    m.bottomBannerBackground = bg("BottomBanner", {0.5f, 0}, {0, 31}, banner);
    m.topLeftbannerBackground = bg("TopLeftBanner", {0, 1}, {200, -31}, banner);
    m.topRightBannerbackground = bg("TopRightBanner", {1, 1}, {-200, -31}, banner);
    m.bottomLeftBannerBackground = bg("BottomLeftBanner", {0, 0}, {200, 31}, banner);
    m.BottomRightBannerBackground = bg("BottomRightBanner", {1, 0}, {-200, 31}, banner);
    m.rectbannerBackground = bg("RectBanner", {1, 1}, {-150, -125}, {300, 250});
}

}  // namespace

// Filled by position, so the order here must follow the order of the struct's fields.
OutboundLinks outboundLinks() {
    return {
        "https://store.quorvex.example/app/quorvex", "https://store.quorvex.example/dev/quorvex",
        "https://video.quorvex.example/channel/quorvex",
        "https://video.quorvex.example/channel/quorvex-races", "https://quorvex.example/privacy"};
}

void ensureAdsManager(SceneBuild& build) {
    // The check reads state kept by the runtime, not by the scene, so a manager made for an
    // earlier scene also counts.
    if (build.runtime.global<adsManagerStatics>().Instance) return;
    Scene& s = build.scene;
    GameObject& obj = s.create("AdsManager");
    auto& m = obj.add<adsManager>();
    setAdIdentifiers(m);
    addBackgrounds(s, obj, m);
    // A different type from `adsManager` above, told apart only by the first letter's case; the
    // object carries both.
    obj.add<AdsManager>();
}

// Returns the component so the caller can set `quitobjcgo`, which is not filled in here. Four of
// the five links are copied; the privacy link is not.
AdsDisplll& addAdsDisplay(GameObject& gameManager) {
    auto& display = gameManager.add<AdsDisplll>();
    const OutboundLinks links = outboundLinks();
    display.StorePageLink = links.storePage;
    display.DeveloperPageLink = links.developerPage;
    display.VideoChannelLink = links.videoChannel;
    display.SecondVideoChannelLink = links.secondVideoChannel;
    return display;
}

}  // namespace qv
