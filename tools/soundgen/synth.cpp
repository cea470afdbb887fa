/*
 * Generates and shapes float sample buffers. Noise and Biquad carry state from one sample to the
 * next, so the order of calls determines their output. The envelopes depend only on the time
 * passed in, while the mixing, scaling and fading helpers change a buffer in place. bell and glide
 * build whole notes from sine partials, leaving out those at or above half the sample rate, which
 * would alias.
 */
#include "tools/soundgen/synth.hpp"

#include <algorithm>
#include <cmath>

namespace qv::soundgen {

float Noise::white() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The top 24 bits fit a float exactly: 0 gives -1, 8388608 gives 0 and 16777215 gives just
    // under 1.
    return static_cast<float>(state_ >> 8) / 8388608.0f - 1.0f;
}

float Noise::uniform(float lo, float hi) { return lo + (hi - lo) * (white() + 1.0f) * 0.5f; }

Biquad Biquad::lowPass(double hz, double q) {
    const double w = kTau * hz / kRate, alpha = std::sin(w) / (2 * q), cw = std::cos(w);
    return fromCoefficients((1 - cw) / 2, 1 - cw, (1 - cw) / 2, 1 + alpha, -2 * cw, 1 - alpha);
}

Biquad Biquad::highPass(double hz, double q) {
    const double w = kTau * hz / kRate, alpha = std::sin(w) / (2 * q), cw = std::cos(w);
    return fromCoefficients((1 + cw) / 2, -(1 + cw), (1 + cw) / 2, 1 + alpha, -2 * cw, 1 - alpha);
}

Biquad Biquad::bandPass(double hz, double q) {
    const double w = kTau * hz / kRate, alpha = std::sin(w) / (2 * q), cw = std::cos(w);
    return fromCoefficients(alpha, 0, -alpha, 1 + alpha, -2 * cw, 1 - alpha);
}

// Dividing by a0 here spares step a division per sample. The new filter starts with zeroed
// history.
Biquad Biquad::fromCoefficients(double b0, double b1, double b2, double a0, double a1, double a2) {
    Biquad f;
    f.b0_ = static_cast<float>(b0 / a0);
    f.b1_ = static_cast<float>(b1 / a0);
    f.b2_ = static_cast<float>(b2 / a0);
    f.a1_ = static_cast<float>(a1 / a0);
    f.a2_ = static_cast<float>(a2 / a0);
    return f;
}

// The history x1_ to y2_ stays as it is; clearing it in mid-sound would make the output jump.
void Biquad::retune(const Biquad& other) {
    b0_ = other.b0_;
    b1_ = other.b1_;
    b2_ = other.b2_;
    a1_ = other.a1_;
    a2_ = other.a2_;
}

float Biquad::step(float x) {
    const float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
}

Samples filterLoop(const Samples& in, Biquad filter) {
    // The output is dropped, but `filter` keeps its history for the pass below. It is a by-value
    // copy, so the caller's filter does not advance.
    for (const float x : in) filter.step(x);
    Samples out(in.size());
    std::transform(in.begin(), in.end(), out.begin(), [&](float x) { return filter.step(x); });
    return out;
}

float attackDecay(double t, double attack, double decay) {
    if (t < 0) return 0;
    if (t < attack) return static_cast<float>(t / attack);
    // `decay` is a time constant, not a length: that long after the attack the level is about
    // 0.37, and it never quite ends.
    return static_cast<float>(std::exp(-(t - attack) / decay));
}

float attackRelease(double t, double attack, double hold, double release) {
    if (t < 0 || t > attack + hold + release) return 0;
    if (t < attack) return static_cast<float>(t / attack);
    if (t < attack + hold) return 1;
    const double r = (t - attack - hold) / release;
    // Half a cosine falls from 1 to 0, flat at both ends so the level has no corner; halfway
    // through the release it is 0.5.
    return static_cast<float>(0.5 + 0.5 * std::cos(r * kTau / 2));
}

float softClip(float x) { return static_cast<float>(std::tanh(x)); }

void mixInto(Samples& dst, const Samples& src, size_t offset, float gain, bool wrap) {
    if (dst.empty()) return;
    for (size_t i = 0; i < src.size(); ++i) {
        size_t at = offset + i;
        if (at >= dst.size()) {
            if (!wrap) return;
            // With 100 samples in `dst` and an offset of 90, source sample 10 lands at 0 and
            // sample 29 at 19. A source longer than `dst` goes round repeatedly.
            at %= dst.size();
        }
        dst[at] += src[i] * gain;
    }
}

void scaleToPeak(Samples& s, float peak) {
    float most = 0;
    for (const float x : s) most = std::max(most, std::abs(x));
    // Silence stays silent, as there is no peak to divide by.
    if (most <= 0) return;
    for (float& x : s) x *= peak / most;
}

void fadeEdges(Samples& s, double fadeIn, double fadeOut) {
    const size_t in = std::min(sampleAt(fadeIn), s.size());
    const size_t out = std::min(sampleAt(fadeOut), s.size());
    // The gain starts at exactly 0; over 44 samples it runs 0, 1/44 up to 43/44. A zero fade time
    // skips the loop, and with it the division.
    for (size_t i = 0; i < in; ++i) s[i] *= static_cast<float>(i) / static_cast<float>(in);
    for (size_t i = 0; i < out; ++i)
        s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

Samples bell(double hz, double seconds, double decay, const std::vector<double>& ratios) {
    Samples out(sampleAt(seconds));
    for (size_t k = 0; k < ratios.size(); ++k) {
        const double f = hz * ratios[k];
        if (f >= kRate / 2) continue;
        // Level and decay follow the position in `ratios`, not the ratio itself: with a decay of
        // 0.6, the third entry gets 0.2 and a third of the level. Reordering the list changes the
        // timbre.
        const double d = decay / (1.0 + static_cast<double>(k));
        const double amp = 1.0 / (1.0 + static_cast<double>(k));
        for (size_t i = 0; i < out.size(); ++i) {
            const double t = timeAt(i);
            out[i] += static_cast<float>(amp * std::sin(kTau * f * t)) * attackDecay(t, 0.002, d);
        }
    }
    fadeEdges(out, 0, 0.01);  // a note cut before it has died away would click
    return out;
}

Samples glide(double fromHz, double toHz, double seconds, int harmonics) {
    Samples out(sampleAt(seconds));
    double phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double u = static_cast<double>(i) / static_cast<double>(out.size());
        // Equal times cover equal pitch intervals: from 200 to 800 Hz the midpoint is 400, not
        // 500. Both ends must be above zero.
        const double hz = fromHz * std::pow(toHz / fromHz, u);
        // Phase is summed in cycles because the frequency keeps changing; working it out from the
        // current `hz` and the time would bend the pitch off course.
        phase += hz / kRate;
        double v = 0;
        for (int k = 1; k <= harmonics && hz * k < kRate / 2; ++k) v += std::sin(kTau * phase * k) / k;
        out[i] = static_cast<float>(v * 0.6);
    }
    return out;
}

}  // namespace qv::soundgen
