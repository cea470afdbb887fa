// What the effects cost a frame: one 1280 x 720 picture drawn offscreen without effects, with
// each overlay, and with a row of flashes, finished on the GPU before the clock stops.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/headless/egl_surfaceless.hpp"
#include "platform/render/render_target.hpp"
#include "platform/render/renderer.hpp"

namespace {

using namespace qv::render;

// Both the render target and the render call take this size, so the measured frame covers the
// whole target.
constexpr int kWidth = 1280, kHeight = 720;

// Each step needs the one before it: a context, then a renderer, then a target. A failure leaves
// the later pointers null and the reason in `error`, so checking `target` alone is enough. Members
// are destroyed in reverse order, which releases the GL objects while the context still exists.
struct Offscreen {
    std::unique_ptr<qv::headless::EglSurfaceless> egl;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<RenderTarget> target;
    std::string error;
    Offscreen() {
        egl = qv::headless::EglSurfaceless::create(error);
        if (!egl) return;
        renderer = Renderer::create(&qv::headless::EglSurfaceless::procAddress, error);
        if (renderer) target = RenderTarget::create(renderer->gl(), kWidth, kHeight, error);
    }
};

enum Effects { kNone, kStreaks, kHaze, kFlashes };

void BM_EffectsFrame(benchmark::State& state) {
    // Static, so the four effect cases share one context and renderer instead of creating them
    // again for each run.
    static Offscreen screen;
    if (!screen.target) {
        state.SkipWithError(screen.error.c_str());
        return;
    }
    DrawList list;
    switch (state.range(0)) {
        case kStreaks:
            list.effects.overlays.push_back({OverlayKind::SpeedStreaks, 1, 0.5f, glm::vec4(1)});
            break;
        case kHaze:
            list.effects.overlays.push_back({OverlayKind::SlowMotionHaze, 1, 0.5f, glm::vec4(1)});
            break;
        case kFlashes:
            // Forty flashes in columns of eight: x runs from -24 to 18 in steps of 6, while z goes
            // from 30 to 69. Flash 9 sits at x = -18, z = 39.
            for (int i = 0; i < 40; ++i)
                list.effects.flares.push_back(
                    {{static_cast<float>(i % 8 - 4) * 6, 0, 30.0f + static_cast<float>(i)},
                     1.8f,
                     glm::vec4(1)});
            break;
        default:
            break;
    }
    screen.target->bind();
    for (auto _ : state) {
        screen.renderer->render(list, kWidth, kHeight);
        // Waits for the GPU; without it the clock would mostly see commands being queued.
        screen.renderer->gl().Finish();
    }
}
BENCHMARK(BM_EffectsFrame)
    ->ArgName("none0_streaks1_haze2_flashes3")
    ->DenseRange(kNone, kFlashes)
    ->Unit(benchmark::kMillisecond);

}  // namespace
