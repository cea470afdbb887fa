// Timed sequences: coroutines waiting in scaled time, real time and frames.
#include <gtest/gtest.h>

#include "probe.hpp"

namespace qv::test {
namespace {

// Runs coroutines that wait in scaled seconds, real seconds or frames, and checks the frame or
// order in which they resume. The fixture runs one frame after adding the component, so a test
// starts with it already in the world. A test starts sequences on it, steps frames and compares
// the text or frame numbers they left in its fields.
class Typist : public ComponentOf<Typist> {
public:
    static constexpr std::string_view kTypeName = "Typist";
    static void describe(SchemaBuilder<Typist>& s) { s.field("text", &Typist::text); }
    std::string text;
    std::vector<uint64_t> stamps;

    Sequence appendAfter(double seconds, std::string piece) {
        co_await waitScaled(seconds);
        text += piece;
    }
    Sequence realTicks(int n) {
        for (int i = 0; i < n; ++i) {
            // The wait comes before the stamp, so at 60 fps the stamps fall 30 frames apart: f0 +
            // 30, then f0 + 60.
            co_await waitReal(0.5);
            stamps.push_back(runtime().time.frameCount());
        }
    }
    Sequence everyFrame(int n) {
        for (int i = 0; i < n; ++i) {
            // The stamp comes before the wait, so the first one carries the frame of the call
            // itself.
            stamps.push_back(runtime().time.frameCount());
            co_await nextFrame();
        }
    }
};

struct Sequences : ::testing::Test {
    Runtime rt{emptyCatalogue()};
    Typist* typist = nullptr;
    void SetUp() override {
        rt.start(0);
        typist = &rt.createObject("T").add<Typist>();
        rt.frame(kDt);
    }
};

TEST_F(Sequences, EqualDelaysResumeInTheOrderTheyWereStarted) {
    const std::pair<double, const char*> pieces[] = {{0.0, "E"}, {0.1, "N"}, {0.2, "J"}, {0.3, "O"},
                                                     {0.4, "Y"}, {0.4, " "}, {0.5, "T"}, {0.6, "H"},
                                                     {0.7, "E"}, {0.7, " "}, {0.8, "R"}, {0.8, "A"},
                                                     {0.9, "C"}, {1.0, "E"}, {1.0, "!"}};
    for (const auto& [delay, piece] : pieces)
        typist->startSequence(typist->appendAfter(delay, piece));
    EXPECT_EQ(typist->text, "");  // even a zero wait resumes in a later frame
    // Thirty frames make half a second, so the 0.5 s piece is just in and the 0.6 s one is not.
    runFrames(rt, 30);
    EXPECT_EQ(typist->text, "ENJOY T");
    runFrames(rt, 31);
    EXPECT_EQ(typist->text, "ENJOY THE RACE!");
    EXPECT_EQ(rt.runningSequences(), 0u);
}

TEST_F(Sequences, RealTimeWaitsRunWhileTheTimeScaleIsZeroScaledOnesDoNot) {
    rt.time.setTimeScale(0);
    const uint64_t f0 = rt.time.frameCount();
    typist->startSequence(typist->realTicks(2));
    typist->startSequence(typist->appendAfter(0.1, "x"));
    runFrames(rt, 61);
    EXPECT_EQ(typist->stamps, (std::vector<uint64_t>{f0 + 30, f0 + 60}));
    EXPECT_EQ(typist->text, "");
    rt.time.setTimeScale(1);
    // A wait of 0.1 s takes six frames, with one to spare. The 61 frames at scale zero count for
    // nothing.
    runFrames(rt, 7);
    EXPECT_EQ(typist->text, "x");
}

TEST_F(Sequences, NextFrameResumesOncePerFrameStartingWithTheCall) {
    const uint64_t f0 = rt.time.frameCount();
    typist->startSequence(typist->everyFrame(3));  // runs up to its first wait at once
    EXPECT_EQ(typist->stamps, std::vector<uint64_t>{f0});
    runFrames(rt, 5);
    EXPECT_EQ(typist->stamps, (std::vector<uint64_t>{f0, f0 + 1, f0 + 2}));
}

TEST_F(Sequences, ASequenceEndsWithItsComponent) {
    typist->startSequence(typist->appendAfter(0.5, "late"));
    typist->startSequence(typist->everyFrame(1000));
    EXPECT_EQ(rt.runningSequences(), 2u);
    rt.destroy(typist->object());
    runFrames(rt, 60);  // nothing resumes into the freed component
    EXPECT_EQ(rt.runningSequences(), 0u);
}

}  // namespace
}  // namespace qv::test
