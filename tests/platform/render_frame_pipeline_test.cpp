#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/headless/egl_surfaceless.hpp"
#include "platform/render/frame_pipeline.hpp"
#include "platform/render/renderer.hpp"

namespace qv::render {
namespace {

FrameStats numbered(int n) {
    FrameStats s;
    s.drawCalls = n;
    return s;
}

// Frames are told as shown in the order they were issued, each once, however the driver's
// fences behave; the one in flight is waited for when the pipeline goes.
TEST(FramePipeline, ShowsEachFrameOnceInOrderWithFencesOrWithout) {
    std::string error;
    const auto egl = headless::EglSurfaceless::create(error);
    if (!egl) GTEST_SKIP() << "no EGL: " << error;
    const auto renderer = Renderer::create(&headless::EglSurfaceless::procAddress, error);
    ASSERT_TRUE(renderer) << error;

    struct Case {
        const char* name;
        GetProcAddress getProc;
        std::vector<int> shownAfterEachSubmit;  // how many frames are shown by then
    };
    // A context without fences waits for each frame as it is issued.
    static GetProcAddress real = &headless::EglSurfaceless::procAddress;
    const GetProcAddress noFences = [](const char* name) -> void* {
        return std::strstr(name, "Sync") ? nullptr : real(name);
    };
    const Case cases[] = {{"fences", real, {0, 1, 2, 3}}, {"no fences", noFences, {1, 2, 3, 4}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> shown;
        {
            FramePipeline pipeline(c.getProc,
                                   [&](const FrameStats& f) { shown.push_back(f.drawCalls); });
            for (int n = 0; n < 4; ++n) {
                pipeline.submit(numbered(n));
                EXPECT_EQ(static_cast<int>(shown.size()), c.shownAfterEachSubmit[n]);
            }
        }
        EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3}));
    }
}

}  // namespace
}  // namespace qv::render
