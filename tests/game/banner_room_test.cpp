// Every screen of the game leaves room for the ads: at a desktop window's size and at a
// phone's, no button and no read-out of any scene (shown or waiting to be shown) lies under a
// banner at any of its six positions, nor, on the pause and end screens, under the rectangle
// banner the ad manager shows there; and no notice or label covers a button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/catalogue.hpp"
#include "engine/ad_layout.hpp"
#include "engine/runtime.hpp"
#include "engine/ui.hpp"
#include "game/fx/FPS.hpp"

namespace qv::test {
namespace {

bool under(const GameObject& obj, std::initializer_list<std::string_view> names) {
    for (const GameObject* o = &obj; o; o = o->parent())
        for (std::string_view n : names)
            if (o->name == n) return true;
    return false;
}

// What a player reads or presses: buttons, texts, bars and dials, the minimap.
bool readOutOrButton(const GameObject& o) {
    if (o.get<Button>() || o.get<Text>()) return true;
    const Image* img = o.get<Image>();
    return img && (img->fillMethod != FillMethod::None || o.name == "Minimap");
}

// The screen an object belongs to: the child of its canvas it lies under (a canvas's own
// children that are single widgets count as shown with every screen).
const GameObject* screenOf(const GameObject& obj) {
    const GameObject* o = &obj;
    while (o->parent() && o->parent()->parent() && !o->parent()->get<Canvas>()) o = o->parent();
    return o->parent() && o->parent()->get<Canvas>() ? o : nullptr;
}

std::string pathOf(const GameObject& obj) {
    std::string path = obj.name;
    for (const GameObject* o = obj.parent(); o; o = o->parent()) path = o->name + "/" + path;
    return path;
}

std::vector<std::string> overlaps(Runtime& rt) {
    struct Ad {
        const char* name;
        Rect rect;
        bool onEndScreensOnly;
    };
    std::vector<Ad> ads;
    for (int code = 0; code <= 5; ++code) {
        const AdPosition at = *adPositionFromCode(code);
        ads.push_back(
            {adPositionName(at).data(), bannerRect(at, kStandardBanner, rt.screen), false});
    }
    ads.push_back(
        {"rectangle", bannerRect(AdPosition::TopRight, kRectangleBanner, rt.screen), true});
    std::vector<std::string> found;
    // The frame-rate counter's window is drawn over every screen, the end screens included.
    for (const auto& o : rt.scene().objects()) {
        const FPS* counter = o->get<FPS>();
        if (!counter) continue;
        for (const Ad& ad : ads) {
            const Rect hit = intersect(counter->startRect, ad.rect);
            if (hit.width > 0.5f && hit.height > 0.5f)
                found.push_back(pathOf(*o) + "'s window under the " + ad.name + " banner");
        }
    }
    for (Scene* s : {&rt.scene(), &rt.persistentScene()}) {
        for (const auto& o : s->objects()) {
            // The banners' own backgrounds lie under the banners by design.
            if (under(*o, {"AdsCanvas"})) continue;
            if (!readOutOrButton(*o)) continue;
            const Rect r = uiScreenRect(*o);
            if (r.width <= 0 || r.height <= 0) continue;
            const bool endScreen =
                under(*o, {"PauseScreen", "LevelCompleteScreen", "LevelFailedScreen"});
            for (const Ad& ad : ads) {
                if (ad.onEndScreensOnly && !endScreen) continue;
                const Rect hit = intersect(r, ad.rect);
                if (hit.width > 0.5f && hit.height > 0.5f)
                    found.push_back(pathOf(*o) + " under the " + ad.name + " banner");
            }
        }
    }
    return found;
}

// Whether the object shows once its screen does: no switched-off group (one of two looks of
// a tile, say) lies between them.
bool showsWithItsScreen(const GameObject& obj) {
    const GameObject* screen = screenOf(obj);
    for (const GameObject* p = obj.parent(); p && p != screen; p = p->parent())
        if (!p->activeSelf()) return false;
    return true;
}

// Texts and read-outs that are not part of a button (nor a locked tile's look, which covers
// its tile on purpose) never lie over a button shown with them.
std::vector<std::string> textsOverButtons(Runtime& rt) {
    std::vector<const GameObject*> texts, buttons;
    for (const auto& o : rt.scene().objects()) {
        if (!showsWithItsScreen(*o)) continue;
        if (o->get<Button>()) buttons.push_back(o.get());
        bool caption = false;
        for (const GameObject* p = o.get(); p && !caption; p = p->parent())
            caption = p->get<Button>() != nullptr || p->name.starts_with("Locked");
        if (readOutOrButton(*o) && !o->get<Button>() && !caption) texts.push_back(o.get());
    }
    std::vector<std::string> found;
    // The counter's window shows with every screen and takes the touches that come down on it
    // (it can be dragged): it must leave every read-out readable and every button pressable.
    for (const auto& o : rt.scene().objects()) {
        const FPS* counter = o->get<FPS>();
        if (!counter) continue;
        for (const auto* list : {&buttons, &texts})
            for (const GameObject* b : *list) {
                const Rect hit = intersect(counter->startRect, uiScreenRect(*b));
                if (hit.width > 0.5f && hit.height > 0.5f)
                    found.push_back(pathOf(*o) + "'s window over " + pathOf(*b));
            }
    }
    for (const GameObject* t : texts) {
        const GameObject* screen = screenOf(*t);
        for (const GameObject* b : buttons) {
            const GameObject* other = screenOf(*b);
            if (screen && other && screen != other && screen->get<Text>() == nullptr &&
                other->get<Button>() == nullptr)
                continue;
            const Rect hit = intersect(uiScreenRect(*t), uiScreenRect(*b));
            if (hit.width > 0.5f && hit.height > 0.5f)
                found.push_back(pathOf(*t) + " over " + pathOf(*b));
        }
    }
    return found;
}

TEST(BannerRoom, NoReadOutOrButtonLiesUnderABannerOrANotice) {
    const Screen sizes[] = {{1280, 720}, {844, 390}};
    const SceneCatalogue catalogue = gameCatalogue();
    ASSERT_GT(catalogue.size(), 0);
    for (const Screen size : sizes) {
        for (int i = 0; i < catalogue.size(); ++i) {
            Runtime rt(gameCatalogue());
            prepareGameRuntime(rt);
            rt.screen = size;
            ASSERT_TRUE(rt.start(i)) << rt.contentError();
            for (int f = 0; f < 3; ++f) rt.frame(1.0 / 60);
            SCOPED_TRACE(rt.sceneName() + " at " + std::to_string(size.width) + "x" +
                         std::to_string(size.height));
            for (const std::string& o : overlaps(rt)) ADD_FAILURE() << o;
            for (const std::string& o : textsOverButtons(rt)) ADD_FAILURE() << o;
        }
    }
}

}  // namespace
}  // namespace qv::test

namespace qv::test {
namespace {

// The dark panel the ad manager shows behind a banner lies exactly where the banner is drawn.
TEST(BannerRoom, EachBannersBackgroundCoversItsBanner) {
    struct Case {
        const char* background;
        AdPosition at;
        AdSize size;
    };
    const Case cases[] = {
        {"TopBanner", AdPosition::Top, kStandardBanner},
        {"BottomBanner", AdPosition::Bottom, kStandardBanner},
        {"TopLeftBanner", AdPosition::TopLeft, kStandardBanner},
        {"TopRightBanner", AdPosition::TopRight, kStandardBanner},
        {"BottomLeftBanner", AdPosition::BottomLeft, kStandardBanner},
        {"BottomRightBanner", AdPosition::BottomRight, kStandardBanner},
        {"RectBanner", AdPosition::TopRight, kRectangleBanner},
    };
    for (const Screen size : {Screen{1280, 720}, Screen{844, 390}}) {
        Runtime rt(gameCatalogue());
        prepareGameRuntime(rt);
        rt.screen = size;
        ASSERT_TRUE(rt.start("DummyMenu")) << rt.contentError();
        rt.frame(1.0 / 60);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.background) + " at " + std::to_string(size.width));
            const GameObject* bg = rt.find(std::string("AdsManager/AdsCanvas/") + c.background);
            ASSERT_NE(bg, nullptr);
            const Rect got = uiScreenRect(*bg), want = bannerRect(c.at, c.size, size);
            EXPECT_NEAR(got.x, want.x, 1);
            EXPECT_NEAR(got.y, want.y, 1);
            EXPECT_NEAR(got.width, want.width, 1);
            EXPECT_NEAR(got.height, want.height, 1);
            EXPECT_FALSE(bg->get<Image>()->raycastTarget) << "it would swallow taps";
        }
    }
}

}  // namespace
}  // namespace qv::test
