#pragma once
// Building blocks of the sound generator: oscillators, seeded noise, envelopes, filters and
// mixing, all on float samples at the clips' rate. Nothing here reads the clock or a global
// random source, so every clip comes out the same on every build.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace qv::soundgen {

using Samples = std::vector<float>;

constexpr double kRate = 22050.0;
constexpr double kTau = 6.283185307179586;

inline double timeAt(size_t i) { return static_cast<double>(i) / kRate; }
inline size_t sampleAt(double seconds) { return static_cast<size_t>(seconds * kRate + 0.5); }

// xorshift32: the same stream for the same seed on every machine.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    float white();                      // uniform in [-1, 1)
    float uniform(float lo, float hi);  // uniform in [lo, hi)

private:
    uint32_t state_;
};

// Second-order filter in the usual biquad form (coefficients after Robert Bristow-Johnson's
// cookbook).
class Biquad {
public:
    static Biquad lowPass(double hz, double q = 0.707);
    static Biquad highPass(double hz, double q = 0.707);
    static Biquad bandPass(double hz, double q);
    float step(float x);
    void retune(const Biquad& other);  // new coefficients, same state: for sweeps

private:
    static Biquad fromCoefficients(double b0, double b1, double b2, double a0, double a1, double a2);

    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Runs a filter over a loop twice and keeps the second pass, so the filter's memory at the
// start is what the end of the loop left: the seam is as smooth as the rest.
Samples filterLoop(const Samples& in, Biquad filter);

// Envelopes, all 0 outside [0, length].
float attackDecay(double t, double attack, double decay);  // linear rise, exponential fall
float attackRelease(double t, double attack, double hold, double release);  // a held note

float softClip(float x);  // tanh-like saturation that keeps |x| < 1

// Adds `src` times `gain` into `dst` from `offset`, cut at the end of `dst`; with `wrap` the
// part past the end goes round to the start (echoes of a loop).
void mixInto(Samples& dst, const Samples& src, size_t offset, float gain, bool wrap = false);

void scaleToPeak(Samples& s, float peak);
void fadeEdges(Samples& s, double fadeIn, double fadeOut);

// A struck bell-like note: partials at the given ratios, higher ones dying faster.
Samples bell(double hz, double seconds, double decay, const std::vector<double>& ratios);

// A band-limited sawtooth-ish tone with an exponential pitch glide from `fromHz` to `toHz`.
Samples glide(double fromHz, double toHz, double seconds, int harmonics);

}  // namespace qv::soundgen
