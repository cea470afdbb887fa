#pragma once
#include <cstdint>

namespace qv {

// One clock per runtime. Scaled time follows the global time scale; real time does not.
class Time {
public:
    float timeScale() const { return timeScale_; }
    void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }

    float deltaTime() const { return deltaTime_; }                  // scaled, this frame
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }  // real, this frame
    double time() const { return time_; }                           // scaled since start
    double realtimeSinceStartup() const { return realTime_; }
    uint64_t frameCount() const { return frameCount_; }  // 1 in the first frame

    float fixedDeltaTime = 0.02f;          // physics step, scaled seconds
    float maximumDeltaTime = 1.0f / 3.0f;  // a long hitch counts as at most this much

    void beginFrame(double realDt) {
        const double dt = realDt < 0 ? 0 : (realDt > maximumDeltaTime ? maximumDeltaTime : realDt);
        unscaledDeltaTime_ = static_cast<float>(dt);
        deltaTime_ = static_cast<float>(dt * timeScale_);
        realTime_ += dt;
        time_ += dt * timeScale_;
        ++frameCount_;
    }

private:
    float timeScale_ = 1;
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    double time_ = 0;
    double realTime_ = 0;
    uint64_t frameCount_ = 0;
};

}  // namespace qv
