/*
 * Attaches ad components to screens built elsewhere, and builds one whole scene for trying ads by
 * hand. Buttons reach their components by text, an object path plus "Type.method", so object
 * names, added components and those strings have to change together. The menu's banners and the
 * test scene's buttons are both made from tables. Loading covers come from one helper, which hands
 * the percent label back to the caller to wire to the component that uses it.
 */
#include "content/ad_triggers_prefab.hpp"

#include "content/ads_prefab.hpp"
#include "content/ui_kit.hpp"
#include "game/ads/AdsDisplll.hpp"
#include "game/ads/FakeLoadingAds.hpp"
#include "game/ads/MainLoadingAd.hpp"
#include "game/ads/PromotionAdCalling.hpp"
#include "game/ads/adtest.hpp"
#include "game/ads/banneroffscripts.hpp"
#include "game/ads/banrroffmodeselectn.hpp"
#include "game/ads/loadingAds.hpp"
#include "game/ads/mainmenuadsss.hpp"
#include "game/ads/quitads.hpp"
#include "game/ads/test.hpp"
#include "game/core/CheckPref.hpp"

namespace qv {

namespace {

constexpr Color kNight{0.05f, 0.07f, 0.12f, 1};
constexpr Color kPale{0.8f, 0.85f, 0.95f, 1};

struct Promotion {
    const char* name;
    const char* caption;
    Color color;
    const char* link;
};
// Table order is also the order of the rotator's list, and the first entry is the one shown at the
// start.
constexpr Promotion kPromotions[] = {
    {"PromoDrift",
     "DRIFT KINGS\nFREE GAME",
     {0.55f, 0.2f, 0.75f, 1},
     "https://store.quorvex.example/app/drift-kings"},
    {"PromoTrucks",
     "TRUCK HILL\nPLAY NOW",
     {0.2f, 0.5f, 0.3f, 1},
     "https://store.quorvex.example/app/truck-hill"},
    {"PromoBikes",
     "MOTO DASH\nNEW!",
     {0.75f, 0.3f, 0.15f, 1},
     "https://store.quorvex.example/app/moto-dash"},
};

// The strip carries the rotator, and each banner's click is sent back to that same strip, which is
// why the path is `main`'s own path with the strip's name added. Renaming the strip means changing
// that path too.
void promotionBanners(Scene& s, GameObject& main) {
    GameObject& strip = ui::group(s, main, "Promotions", {{0.12f, 0.5f}, {0, 0}, {230, 110}});
    auto& rotator = strip.add<PromotionAdCalling>();
    bool first = true;
    for (const Promotion& p : kPromotions) {
        Button& b = ui::button(s, strip, p.name, p.caption, ui::kFill, main.path() + "/Promotions",
                               "PromotionAdCalling.CallingMethod");
        // Fills in the argument of the click call that ui::button() set up, so one method serves
        // all the banners and each passes its own link. front() relies on that call already being
        // in the list.
        b.onClick.front().arg = Value(std::string(p.link));
        // Replaces the colour the button was created with, using the entry's own.
        b.object().get<Image>()->color = p.color;
        b.object().setActive(first);  // the rotation starts from banner 0 on show
        first = false;
        rotator.PromotionlBanners.emplace_back(&b.object());
    }
}

// Returns the cover, still active, and sets `percent` to its number label. Callers have to hide
// the cover themselves if it should not show at once.
GameObject& loadingScreen(Scene& s, GameObject& canvas, const std::string& name, Text*& percent) {
    GameObject& cover = ui::panel(s, canvas, name, ui::kFill, {0.03f, 0.03f, 0.06f, 1}).object();
    ui::label(s, cover, "Caption", "LOADING", {{0.5f, 0.6f}, {0, 0}, {600, 80}}, 48, kPale);
    percent = &ui::label(s, cover, "Percent", "0%", {{0.5f, 0.45f}, {0, 0}, {400, 90}}, 64);
    return cover;
}

}  // namespace

// All five pointers are dereferenced without a check, so each must be set. The display component
// is told which panel is for quitting, and that same panel also gets its own trigger.
void addMenuAds(Scene& s, const MenuAdsPlaces& at) {
    addAdsDisplay(*at.manager).quitobjcgo = at.quitPanel;
    at.quitPanel->add<quitads>();
    at.loading->add<MainLoadingAd>();
    at.daily->add<mainmenuadsss>();
    promotionBanners(s, *at.main);
}

// Both objects must exist already; this only adds components and creates nothing.
void addLevelSelectionAds(GameObject& screen, GameObject& loading) {
    screen.add<banrroffmodeselectn>();
    loading.add<MainLoadingAd>();
}

void buildAdTestScene(SceneBuild& b) {
    Scene& s = b.scene;
    s.create("Main Camera").tag = "MainCamera";
    GameObject& canvas = ui::canvas(s, "Canvas");
    ui::panel(s, canvas, "Backdrop", ui::kFill, kNight);
    GameObject& panelObj = ui::group(s, canvas, "AdTestPanel");
    // The button table below calls methods of `test` and `adtest` on this panel, so both
    // components must stay on it.
    panelObj.add<banneroffscripts>();
    auto& tester = panelObj.add<test>();
    panelObj.add<adtest>();
    ui::label(s, panelObj, "Title", "AD TEST", ui::belowTopBand(0.5f, 4, {600, 70}), ui::kTitleSize,
              {1, 0.6f, 0.1f, 1});

    struct Row {
        const char* name;
        const char* caption;
        const char* op;
    };
    // The part of `op` before the dot names the component type, the rest its method.
    constexpr Row kButtons[] = {
        {"TopBanner", "TOP BANNER", "test.bannerShow"},
        {"HideBanner", "HIDE BANNER", "test.bannerhide"},
        {"Interstitial", "INTERSTITIAL", "test.interstitialshow"},
        {"Rewarded", "REWARDED VIDEO", "test.rewardedVideo"},
        {"TestSuite", "MEDIATION SUITE", "test.ShowMediationTestSuite"},
        {"Remote", "REMOTE CONFIG", "test.Remoteconfigurationbtn"},
        {"FacadeInterstitial", "FIRST INTERSTITIAL", "adtest.showinterstial"},
        {"FacadeBanner", "BOTTOM BANNER", "adtest.showbannerww"},
    };
    for (size_t i = 0; i < std::size(kButtons); ++i) {
        const float x = i % 2 == 0 ? 0.33f : 0.67f;
        // Four rows between the banners' bands, spread over the middle of the screen.
        const float y = 1.5f - static_cast<float>(i / 2);
        // Even entries go in the left column and odd ones in the right. The rows lie at 108, 36,
        // -36 and -108 from the middle, which leaves 12 between buttons 60 high. Entry 5 is in the
        // right column at -36. A ninth entry would start a fifth row at -180.
        ui::button(s, panelObj, kButtons[i].name, kButtons[i].caption,
                   {{x, 0.5f}, {0, y * 72}, {360, 60}}, "Canvas/AdTestPanel", kButtons[i].op);
    }
    GameObject& remote =
        ui::label(s, panelObj, "RemoteObject", "REMOTE SWITCH ON",
                  ui::aboveBottomBand(0.5f, 4, {600, 36}), ui::kCaptionSize, {0.4f, 1, 0.5f, 1})
            .object();
    // Starts hidden; `tester` gets the pointer so that it can reach the label.
    remote.setActive(false);
    tester.remoteobje = &remote;
    Text& adSwitch = ui::label(s, panelObj, "CanShowAds", "0",
                               ui::belowTopBand(0.08f, 4, {120, 44}), 30, {0.8f, 0.85f, 0.95f, 1});
    // The component sits on the very label it is given, so the two live and go together.
    adSwitch.object().add<CheckPref>().Pref = &adSwitch;

    // Leaving goes through a timed loading screen with its interstitial.
    Text* backPercent = nullptr;
    // This call sets `backPercent`, so it must come before the pointer is handed on below.
    GameObject& leaving = loadingScreen(s, canvas, "BackLoading", backPercent);
    auto& back = leaving.add<FakeLoadingAds>();
    back.LoadingText = backPercent;
    back.NextScene = "DummyMenu";
    leaving.add<MainLoadingAd>();
    // Hidden only after its components are in place; the display component below holds it as its
    // quit object.
    leaving.setActive(false);
    GameObject& manager = s.create("AdTestManager");
    // Here the quit object is the loading cover itself, whereas the menu passes a panel that asks
    // first.
    addAdsDisplay(manager).quitobjcgo = &leaving;
    // The target path must match the name given to the manager object above.
    ui::button(s, panelObj, "BackButton", "MENU", ui::belowTopBand(0.9f, 4, {180, 64}),
               "AdTestManager", "AdsDisplll.onquitpress");

    Text* coverPercent = nullptr;
    // Unlike the leaving cover, this one is left active, so the scene opens with it showing.
    GameObject& cover = loadingScreen(s, canvas, "ArrivalLoading", coverPercent);
    cover.add<loadingAds>().LoadingText = coverPercent;
}

}  // namespace qv
