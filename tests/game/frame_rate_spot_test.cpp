// The frame-rate counter's window kept on its spot of a canvas at every screen size, until the
// player drags it away.
#include "content/ui_kit.hpp"
#include "engine/ui.hpp"
#include "game/fx/FPS.hpp"
#include "game/ui/FrameRateSpot.hpp"
#include "utility_fixture.hpp"

namespace qv::test {
namespace {

TEST(FrameRateSpot, TheWindowFollowsItsSpotAcrossScreenSizesUntilDragged) {
    Bench b;
    b.rt.screen = {1280, 720};
    GameObject& counter = b.make("FrameRateCounter");
    auto& fps = counter.add<FPS>();
    auto& keeper = counter.add<FrameRateSpot>();
    keeper.Counter = &fps;
    // A spot 200 x 100 reference pixels from the bottom left of a canvas that keeps the width.
    GameObject& canvas = ui::canvas(b.rt.scene(), "Canvas");
    keeper.Spot = &ui::group(b.rt.scene(), canvas, "Spot", {{0, 0}, {200, 100}, {114, 76}});
    b.frames(2);
    EXPECT_EQ(fps.startRect, (Rect{162.5f, 75, 75, 50})) << "centred, its own size kept";

    b.rt.screen = {640, 360};  // half the reference width: the spot moves, the window keeps size
    b.frames(2);
    EXPECT_EQ(fps.startRect, (Rect{62.5f, 25, 75, 50}));

    b.rt.input.touchDown(1, {70, 30});
    b.frames(1);
    b.rt.input.touchMove(1, {370, 230});
    b.frames(1);
    b.rt.input.touchUp(1, {370, 230});
    b.frames(1);
    EXPECT_EQ(fps.startRect, (Rect{362.5f, 225, 75, 50}));
    EXPECT_TRUE(keeper.Dragged);
    b.rt.screen = {1280, 720};
    b.frames(3);
    EXPECT_EQ(fps.startRect, (Rect{362.5f, 225, 75, 50})) << "left where the player put it";
}

}  // namespace
}  // namespace qv::test
