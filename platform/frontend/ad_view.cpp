/*
 * Draws the ads a simulated network has up, as plain boxes and text appended to the draw list's
 * UI. addAds() takes the banners first and the full-screen ad after them, and each is laid out
 * from a rectangle shared with the ad layout code, then painted through Painter. Backgrounds are
 * added before what lies on them, so the order of calls matters. Y grows upwards: a rectangle's y
 * is its bottom edge, and k is the number of pixels in one dp.
 */
#include "platform/frontend/ad_view.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/ad_layout.hpp"
#include "engine/platform_services.hpp"
#include "engine/runtime.hpp"

namespace qv::frontend {

namespace {

using render::TextRun;
using render::UiQuad;

struct HouseAd {
    const char* title;
    const char* line;
    const char* action;
    glm::vec4 accent;
};

// This build advertises nothing but the game itself.
constexpr HouseAd kHouseAds[] = {
    {"QUORVEX GARAGE", "Five cars to buy with race cash", "OPEN GARAGE", {0.95f, 0.55f, 0.1f, 1}},
    {"DAILY WHEEL", "Spin once a day for free rewards", "SPIN NOW", {0.25f, 0.8f, 0.4f, 1}},
    {"SURVIVAL MODE", "Five levels. How long can you last?", "PLAY NOW", {0.9f, 0.25f, 0.25f, 1}},
    {"RACE CIRCUITS", "Two new circuits, five race levels", "RACE NOW", {0.3f, 0.6f, 1, 1}},
};

// The id wraps around the table, so one id gives the same ad in every frame: with four entries, id
// 6 shows entry 2.
const HouseAd& houseAd(AdId id) {
    return kHouseAds[id % (sizeof kHouseAds / sizeof kHouseAds[0])];
}

const glm::vec4 kInk(0.07f, 0.08f, 0.12f, 1), kPaper(0.96f, 0.97f, 1, 1),
    kMuted(0.75f, 0.78f, 0.86f, 1), kBadge(1, 0.82f, 0.1f, 1);

// Keeps a reference to the list, so it must not outlive it.
class Painter {
public:
    Painter(render::FontId font, render::DrawList& list) : font_(font), list_(list) {}

    void box(Rect r, glm::vec4 color) {
        UiQuad q;
        q.position = {r.x, r.y};
        q.size = {r.width, r.height};
        q.color = color;
        list_.ui.push_back(q);
    }
    // The strips lie inside the rectangle and overlap at the corners, which would show with a
    // translucent colour. The colours passed here are opaque.
    void frame(Rect r, float thickness, glm::vec4 color) {
        box({r.x, r.y, r.width, thickness}, color);
        box({r.x, r.y + r.height - thickness, r.width, thickness}, color);
        box({r.x, r.y, thickness, r.height}, color);
        box({r.x + r.width - thickness, r.y, thickness, r.height}, color);
    }
    void text(Rect r, const std::string& s, float size, glm::vec4 color,
              TextAlign align = TextAlign::Left, bool bold = true) {
        // Without a font the boxes are still drawn and only the words are left out.
        if (!font_.value || s.empty()) return;
        TextRun t;
        t.text = s;
        t.position = {r.x, r.y};
        t.box = {r.width, r.height};
        t.size = size;
        t.color = color;
        t.font = font_;
        t.face = bold ? "bold" : "regular";
        t.align = align;
        t.vertical = render::VerticalAlign::Middle;
        // Edges, not a size as in `box`: text too long for its rectangle is cut there.
        t.clip = {r.x, r.y, r.x + r.width, r.y + r.height};
        list_.ui.push_back(t);
    }
    // The small yellow "AD" tag every ad carries.
    void badge(float x, float y, float k) {
        const Rect r{x, y, 26 * k, 15 * k};
        box(r, kBadge);
        text(r, "AD", 11 * k, kInk, TextAlign::Centre);
    }
    // Three lanes seen from above: the game's own picture.
    void road(Rect r, float k, glm::vec4 accent) {
        box(r, {0.22f, 0.24f, 0.28f, 1});
        const float lane = r.width / 3;
        // Dashes are 8k long and start every 14k, and one that would reach the top edge is left
        // out. With k = 1 and a height of 40 they start at 3, 17 and 31. k must be positive, as it
        // is also the loop's step.
        for (int i = 1; i < 3; ++i) {
            for (float y = r.y + 3 * k; y + 8 * k < r.y + r.height; y += 14 * k)
                box({r.x + lane * static_cast<float>(i) - k, y, 2 * k, 8 * k}, kPaper);
        }
        // The car fills the middle half of the middle lane, from 1.25 to 1.75 lane widths.
        box({r.x + lane * 1.25f, r.y + r.height * 0.3f, lane * 0.5f, r.height * 0.4f}, accent);
    }

private:
    render::FontId font_;
    render::DrawList& list_;
};

void addBanner(Painter& p, const SimulatedAdNetwork::BannerState& b, Screen screen) {
    const Rect r = bannerRect(b.position, b.size, screen);
    const float k = adPixelsPerDp(screen);
    const HouseAd& ad = houseAd(b.id);
    p.box(r, kInk);
    p.frame(r, std::max(1.0f, k), ad.accent);
    // Chooses the layout by shape: 300x250 is tall, as 250 is at least 200, while 320x50 falls
    // well short of 213 and gets the strip below.
    const bool tall = b.size.height >= 2 * b.size.width / 3;
    if (tall) {
        // The rectangle banner: picture on top, words and action below.
        const float pad = 8 * k;
        p.road({r.x + pad, r.y + r.height * 0.5f, r.width - 2 * pad, r.height * 0.5f - pad}, k,
               ad.accent);
        // Lies on the picture, 4k in from its top left corner, so it has to come after the road.
        p.badge(r.x + pad + 4 * k, r.y + r.height - pad - 19 * k, k);
        p.text({r.x + pad, r.y + r.height * 0.33f, r.width - 2 * pad, 24 * k}, ad.title, 18 * k,
               kPaper);
        p.text({r.x + pad, r.y + r.height * 0.22f, r.width - 2 * pad, 18 * k}, ad.line, 11 * k,
               kMuted, TextAlign::Left, false);
        const Rect action{r.x + pad, r.y + pad, r.width - 2 * pad, 26 * k};
        p.box(action, ad.accent);
        p.text(action, ad.action, 13 * k, kInk, TextAlign::Centre);
        return;
    }
    const float pad = 5 * k;
    // Half of k keeps the lane dashes in proportion to this small picture.
    p.road({r.x + pad, r.y + pad, r.height * 0.9f, r.height - 2 * pad}, k * 0.5f, ad.accent);
    const float textX = r.x + pad * 2 + r.height * 0.9f;
    const float textW = r.x + r.width - textX - pad;
    p.badge(r.x + r.width - 26 * k - pad, r.y + r.height - 15 * k - pad, k);
    // The title gives up 28k of width to the badge in the top right corner. In a 320x50 strip with
    // k = 1 the text starts at 55 and is 260 wide, so the title ends at 287 and the badge begins
    // at 289. The line below passes under the badge and keeps the full width.
    p.text({textX, r.y + r.height * 0.48f, textW - 28 * k, r.height * 0.46f}, ad.title, 15 * k,
           kPaper);
    p.text({textX, r.y + pad * 0.5f, textW, r.height * 0.44f}, ad.line, 10.5f * k, kMuted,
           TextAlign::Left, false);
}

void addFullScreen(Painter& p, const SimulatedAdNetwork::Overlay& o, Screen screen) {
    const FullScreenAdLayout l = fullScreenAdLayout(screen);
    const float k = adPixelsPerDp(screen);
    const bool video = o.kind == SimulatedAdNetwork::FullScreen::RewardedVideo;
    // A rewarded video shows the first house ad whatever its id.
    const HouseAd& ad = video ? kHouseAds[0] : houseAd(o.ad);
    p.box(l.screen, {0.02f, 0.02f, 0.04f, 1});
    const Rect c = l.card;
    p.box(c, kInk);
    p.frame(c, 2 * k, ad.accent);
    p.road({c.x + c.width * 0.58f, c.y + 16 * k, c.width * 0.42f - 16 * k, c.height - 32 * k},
           1.6f * k, ad.accent);
    p.badge(c.x + 16 * k, c.y + c.height - 31 * k, k);
    p.text({c.x + 48 * k, c.y + c.height - 33 * k, c.width * 0.5f, 19 * k},
           video ? "REWARDED VIDEO" : "ADVERTISEMENT", 12 * k, kMuted, TextAlign::Left, false);
    // The words keep to the left 58% of the card, ending 16k short of the road picture.
    const float left = c.x + 16 * k, width = c.width * 0.58f - 32 * k;
    p.text({left, c.y + c.height * 0.55f, width, 48 * k}, ad.title, 30 * k, kPaper);
    p.text({left, c.y + c.height * 0.42f, width, 28 * k}, ad.line, 15 * k, kMuted, TextAlign::Left,
           false);
    const Rect action{left, c.y + c.height * 0.2f, std::min(width, 190 * k), 38 * k};
    p.box(action, ad.accent);
    p.text(action, ad.action, 17 * k, kInk, TextAlign::Centre);

    // Rounds up, so "1 s" stays until the time is really over. The tiny subtraction stops a
    // rounding error just above 3 from showing as 4.
    const int left_s = static_cast<int>(std::ceil(o.secondsLeft - 1e-6));
    std::string countdown;
    if (video)
        countdown = left_s > 0 ? "Reward in " + std::to_string(left_s) + " s"
                               : "Reward earned - close to collect";
    else
        countdown = left_s > 0 ? "Ad ends in " + std::to_string(left_s) + " s" : "Ad finished";
    p.text({left, c.y + 8 * k, width, 22 * k}, countdown, 13 * k, kBadge, TextAlign::Left, false);

    // Drawn the same during the countdown and after it; only the countdown text tells the two
    // apart.
    p.box(l.close, {0.2f, 0.22f, 0.28f, 1});
    p.frame(l.close, std::max(1.0f, k), kPaper);
    p.text(l.close, "X", 22 * k, kPaper, TextAlign::Centre);
}

}  // namespace

void addAds(const SimulatedAdNetwork& ads, Screen screen, render::FontId font,
            render::DrawList& list) {
    Painter p(font, list);
    for (const SimulatedAdNetwork::BannerState& b : ads.bannersOnScreen()) addBanner(p, b, screen);
    const SimulatedAdNetwork::Overlay o = ads.overlay();
    // Added after the banners so that its backdrop covers them.
    if (o.kind != SimulatedAdNetwork::FullScreen::None) addFullScreen(p, o, screen);
}

void addAds(Runtime& rt, render::FontId font, render::DrawList& list) {
    // With another kind of ad network the cast gives null and nothing is drawn.
    if (const auto* ads = dynamic_cast<const SimulatedAdNetwork*>(&platform(rt).ads()))
        addAds(*ads, rt.screen, font, list);
}

}  // namespace qv::frontend
