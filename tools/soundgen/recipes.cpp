/*
 * Synthesises the game's sound clips from sums of sines, filtered noise and time envelopes. A
 * recipe takes the clip's length in samples and typically fills a base layer, mixes others in at
 * their start times and shapes or soft-clips the sum. kRecipes ties these functions to clip names,
 * and callers reach them through recipes or findRecipe. Recipes meant to loop rely on whole
 * numbers of hertz, filterLoop or wrapped mixing, so that the end runs into the start. Noise seeds
 * are fixed numbers.
 */
#include "tools/soundgen/recipes.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace qv::soundgen {
namespace {

template <typename F>
Samples fill(size_t n, F f) {
    Samples out(n);
    for (size_t i = 0; i < n; ++i) out[i] = static_cast<float>(f(timeAt(i)));
    return out;
}

// Places a sound at a time in seconds. With wrap, what runs past the end of dst carries on from
// its start, as a loop needs.
void addAt(Samples& dst, double at, const Samples& src, float gain, bool wrap = false) {
    mixInto(dst, src, sampleAt(at), gain, wrap);
}

// The filter is taken by value, so its running state ends with this call. It starts from rest,
// which leaves an onset that a loop would expose; the looping engine and squeal recipes use
// filterLoop for that reason.
Samples filtered(const Samples& in, Biquad f) {
    Samples out(in.size());
    std::transform(in.begin(), in.end(), out.begin(), [&](float x) { return f.step(x); });
    return out;
}

Samples whiteNoise(size_t n, uint32_t seed) {
    Noise noise(seed);
    Samples out(n);
    for (float& x : out) x = noise.white();
    return out;
}

Samples shaped(Samples s, double attack, double decay) {
    for (size_t i = 0; i < s.size(); ++i) s[i] *= attackDecay(timeAt(i), attack, decay);
    return s;
}

// Equal temperament around note 69 at 440 Hz: 12 more doubles the pitch, so 81 is 880 Hz and 57 is
// 220 Hz.
double midiHz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// A harmonic-rich engine tone at a whole number of hertz, so that it repeats over any loop of
// whole seconds; `roughness` is the depth of the cylinder-to-cylinder wobble.
Samples engineTone(size_t n, int hz, int harmonics, int wobbleHz, double roughness) {
    return fill(n, [=](double t) {
        double v = 0;
        // Harmonics at or above half the sample rate would fold back as false lower tones, so the
        // sum stops short of them.
        for (int k = 1; k <= harmonics && hz * k < kRate / 2; ++k) {
            // Even harmonics are weakened, and each one has its own phase offset so that the peaks
            // do not all coincide. The second comes out at 0.6 / 1.80 = 0.33 of the first.
            const double odd = (k % 2) ? 1.0 : 0.6;
            v += odd * std::sin(kTau * hz * k * t + 0.37 * k * k) / std::pow(k, 0.85);
        }
        return v * (1.0 + roughness * std::sin(kTau * wobbleHz * t));
    });
}

// Band-limited mechanical noise that pulses with the firing rate; periodic over the loop.
Samples engineNoise(size_t n, int firingHz, double centreHz, uint32_t seed) {
    Samples noise = filterLoop(whiteNoise(n, seed), Biquad::bandPass(centreHz, 0.8));
    // The gain swings between 0 and 1, firingHz times a second. It follows the filter, which would
    // otherwise smear the pulses.
    for (size_t i = 0; i < n; ++i) {
        noise[i] *= static_cast<float>(0.5 + 0.5 * std::sin(kTau * firingHz * timeAt(i)));
    }
    return noise;
}

// The wobble is a quarter of the 56 Hz tone. Soft clipping comes last, as a low-pass after it
// would take off some of the harmonics that it adds.
Samples engineLoop(size_t n) {
    Samples s = engineTone(n, 56, 24, 14, 0.15);
    mixInto(s, engineNoise(n, 56, 900, 11), 0, 0.35f);
    s = filterLoop(s, Biquad::lowPass(3000));
    for (float& x : s) x = softClip(x * 0.8f);
    return s;
}

Samples truckEngineLoop(size_t n) {
    Samples s = engineTone(n, 36, 30, 9, 0.3);
    mixInto(s, engineNoise(n, 72, 600, 12), 0, 0.6f);
    s = filterLoop(s, Biquad::lowPass(2200));
    for (float& x : s) x = softClip(x * 1.2f);
    return s;
}

// A harmonic tone whose pitch follows `hzAt(t)`, phase accumulated so the glide is smooth.
template <typename F>
Samples sweptHarmonics(size_t n, int harmonics, F hzAt) {
    Samples out(n);
    // Counted in cycles. Multiplying the current pitch by the elapsed time instead would make the
    // phase jump whenever the pitch changes.
    double phase = 0;
    for (size_t i = 0; i < n; ++i) {
        const double hz = hzAt(timeAt(i));
        phase += hz / kRate;
        double v = 0;
        for (int k = 1; k <= harmonics && hz * k < kRate / 2; ++k) {
            v += std::sin(kTau * phase * k + 0.37 * k * k) / std::pow(k, 0.85);
        }
        out[i] = static_cast<float>(v);
    }
    return out;
}

Samples engineRev(size_t n) {
    const double length = timeAt(n);
    // A quarter sine lifts the pitch from 50 to 130 Hz in 0.45 s, and the decay starts from 60 +
    // 70 = 130 Hz, so the two halves meet without a step.
    Samples s = sweptHarmonics(n, 20, [](double t) {
        return t < 0.45 ? 50 + 80 * std::sin(t / 0.45 * kTau / 4)
                        : 60 + 70 * std::exp(-(t - 0.45) / 0.3);
    });
    Samples noise = filtered(whiteNoise(n, 21), Biquad::bandPass(800, 0.8));
    mixInto(s, noise, 0, 0.3f);
    // Attack, hold and release add up to length - 0.02, so the sound ends just before the clip
    // does. The clip has to last longer than 0.5 s for the hold to be positive.
    for (size_t i = 0; i < n; ++i)
        s[i] = softClip(s[i] * attackRelease(timeAt(i), 0.03, length - 0.5, 0.45));
    return s;
}

Samples gearChange(size_t n) {
    Samples s = sweptHarmonics(n, 12, [](double t) { return 120 - 40 * std::min(t / 0.2, 1.0); });
    s = shaped(s, 0.01, 0.08);
    addAt(s, 0.0, shaped(filtered(whiteNoise(n, 31), Biquad::bandPass(3000, 2)), 0.001, 0.01), 1.2f);
    addAt(s, 0.0, shaped(fill(n, [](double t) { return std::sin(kTau * 90 * t); }), 0.002, 0.04), 0.9f);
    return s;
}

// Noise through a band-pass whose centre moves from `fromHz` to `toHz` over the clip.
Samples sweptNoise(size_t n, double fromHz, double toHz, double q, uint32_t seed) {
    const Samples noise = whiteNoise(n, seed);
    Samples out(n);
    Biquad f = Biquad::bandPass(fromHz, q);
    for (size_t i = 0; i < n; ++i) {
        if (i % 32 == 0) {
            // A geometric sweep, covering equal intervals in equal times: from 300 to 5000 Hz it
            // stands at about 1225 Hz halfway.
            const double u = static_cast<double>(i) / static_cast<double>(n);
            f.retune(Biquad::bandPass(fromHz * std::pow(toHz / fromHz, u), q));
        }
        out[i] = f.step(noise[i]);
    }
    return out;
}

Samples boostStart(size_t n) {
    const double length = timeAt(n);
    Samples s = sweptNoise(n, 300, 5000, 1.5, 41);
    addAt(s, 0.0, glide(180, 900, length, 6), 0.15f);
    // The envelope is applied before the thud is added; its slow 0.25 s attack would otherwise
    // swallow the thud.
    for (size_t i = 0; i < n; ++i) s[i] *= attackRelease(timeAt(i), 0.25, 0.3, length - 0.55);
    // The phase 70 * t - 30 * t * t has the slope 70 - 60 * t, so the thud starts at 70 Hz and is
    // at 40 Hz after half a second.
    addAt(s, 0.0,
          shaped(fill(n, [](double t) { return std::sin(kTau * (70 - 30 * t) * t); }), 0.005, 0.12),
          0.8f);
    return s;
}

Samples slowStart(size_t n) {
    const double length = timeAt(n);
    Samples s = glide(1400, 110, length, 6);
    Samples noise = sweptNoise(n, 3000, 200, 2, 51);
    mixInto(s, noise, 0, 1.2f);
    s = filtered(s, Biquad::lowPass(2500));
    for (size_t i = 0; i < n; ++i) s[i] *= attackRelease(timeAt(i), 0.02, 0.4, length - 0.42);
    return s;
}

// Partial ratios for bell. Whole multiples, as in kSoft, blend into one note, while uneven ones
// sound struck or metallic. These vectors are built during start-up, so recipes must not run from
// another file's static initialiser.
const std::vector<double> kBright{1, 2.76, 5.4, 8.93};
const std::vector<double> kSoft{1, 2, 3};
const std::vector<double> kMetal{1, 2.41, 3.83, 5.2, 6.8};

Samples pickupCash(size_t n) {
    Samples s(n);
    addAt(s, 0.0, bell(midiHz(95), 0.12, 0.05, kBright), 0.8f);
    addAt(s, 0.035, bell(midiHz(100), 0.12, 0.07, kBright), 1.0f);
    return s;
}

Samples pickupFuel(size_t n) {
    Samples s = shaped(filtered(whiteNoise(n, 61), Biquad::lowPass(1200)), 0.05, 0.5);
    for (int b = 0; b < 6; ++b) {
        const double base = 180 + 40 * b;
        Samples bubble = fill(sampleAt(0.12), [=](double t) {
            // The slope of this phase is base * (1 + 75 * t): a bubble's pitch has risen to four
            // times its base after 0.04 s, from 180 to 720 Hz for the first.
            return std::sin(kTau * (base * t + base * 1.5 * t * t / 0.04));
        });
        addAt(s, 0.04 + 0.15 * b, shaped(bubble, 0.004, 0.04), 1.4f);
    }
    return s;
}

Samples pickupHealth(size_t n) {
    Samples s(n);
    const std::array<int, 4> notes{72, 76, 79, 84};
    for (size_t k = 0; k < notes.size(); ++k) {
        addAt(s, 0.12 * static_cast<double>(k), bell(midiHz(notes[k]), 1.2, 0.45, kSoft), 1.0f);
    }
    Samples pad = fill(n, [](double t) {
        return (std::sin(kTau * midiHz(60) * t) + std::sin(kTau * midiHz(67) * t)) *
               attackRelease(t, 0.4, 0.4, 0.7);
    });
    mixInto(s, pad, 0, 0.25f);
    return s;
}

Samples pickupGift(size_t n) {
    Samples s(n);
    Noise pick(71);
    const std::array<int, 5> pentatonic{0, 2, 4, 7, 9};
    for (int k = 0; k < 24; ++k) {
        // The notes are 0.058 s apart and the random delay is at most 0.04 s, so they keep their
        // order while sounding uneven.
        const double at = 1.4 * k / 24.0 + pick.uniform(0, 0.04f);
        // Stopping at 4.99 and 1.99 keeps the truncated values to 0..4, the valid indexes, and
        // 0..1, the octave.
        const int note = 84 + pentatonic[static_cast<size_t>(pick.uniform(0, 4.99f))] +
                         12 * static_cast<int>(pick.uniform(0, 1.99f));
        addAt(s, at, bell(midiHz(note), 0.5, 0.15, kBright), 0.5f * (1.0f - k / 30.0f));
    }
    for (const int note : {72, 76, 79}) addAt(s, 0.0, bell(midiHz(note), 2.0, 0.6, kSoft), 0.5f);
    return s;
}

Samples pickupBoost(size_t n) {
    Samples s = glide(220, 1760, 0.35, 8);
    // Extends the 0.35 s glide to the full clip with zeros, which the loop below overwrites with
    // the held note and its fifth.
    s.resize(n);
    for (size_t i = sampleAt(0.35); i < n; ++i) {
        s[i] = static_cast<float>(0.5 * std::sin(kTau * 1760 * timeAt(i)) +
                                  0.2 * std::sin(kTau * 2640 * timeAt(i)));
    }
    for (size_t i = 0; i < n; ++i) s[i] *= attackRelease(timeAt(i), 0.02, 0.3, timeAt(n) - 0.32);
    return filtered(s, Biquad::lowPass(5000));
}

Samples pickupSlow(size_t n) {
    const double length = timeAt(n);
    double phase = 0;
    Samples s(n);
    for (size_t i = 0; i < n; ++i) {
        const double t = timeAt(i);
        const double hz = 1200 * std::pow(0.25, t / length) * (1 + 0.04 * std::sin(kTau * 8 * t));
        phase += hz / kRate;
        s[i] = static_cast<float>(std::sin(kTau * phase) + 0.3 * std::sin(2 * kTau * phase)) *
               attackRelease(t, 0.01, 0.35, length - 0.36);
    }
    return s;
}

Samples thump(size_t n, double hz, double decay) {
    // The pitch sinks as hz * (1 - 0.8 * t): a 110 Hz thump is at 88 Hz after 0.25 s.
    return shaped(fill(n, [=](double t) { return std::sin(kTau * hz * t * (1 - 0.4 * t)); }), 0.003,
                  decay);
}

Samples pickupRevive(size_t n) {
    Samples s(n);
    addAt(s, 0.0, thump(sampleAt(0.3), 60, 0.06), 1.0f);
    addAt(s, 0.18, thump(sampleAt(0.3), 55, 0.07), 0.9f);
    for (const int note : {69, 73, 76, 81}) {
        Samples swell = fill(sampleAt(0.7), [=](double t) {
            return std::sin(kTau * midiHz(note) * t) * attackRelease(t, 0.3, 0.1, 0.3);
        });
        addAt(s, 0.3, swell, 0.25f);
    }
    return s;
}

Samples pickupStar(size_t n) {
    Samples s(n);
    const std::array<int, 5> notes{88, 92, 95, 100, 104};
    for (size_t k = 0; k < notes.size(); ++k) {
        addAt(s, 0.04 * static_cast<double>(k), bell(midiHz(notes[k]), 0.45, 0.12, kBright), 0.7f);
    }
    return s;
}

Samples pickupCheckpoint(size_t n) {
    Samples s(n);
    addAt(s, 0.0, bell(midiHz(79), 0.5, 0.25, kSoft), 0.8f);
    addAt(s, 0.1, bell(midiHz(86), 0.4, 0.25, kSoft), 1.0f);
    return s;
}

// An impact: a falling low thud, a burst of noise and the ring of bent metal.
Samples impact(size_t n, uint32_t seed, double metalHz) {
    // The pitch is 140 - 160 * t, about 121 Hz after 0.12 s. It would reach zero at 0.875 s, but
    // the decay has all but silenced the thud by then.
    Samples s = fill(n, [](double t) { return std::sin(kTau * (140 * t - 80 * t * t)); });
    s = shaped(s, 0.002, 0.12);
    addAt(s, 0.0, shaped(filtered(whiteNoise(n, seed), Biquad::lowPass(2500)), 0.001, 0.05), 1.2f);
    addAt(s, 0.0, bell(metalHz, timeAt(n), 0.25, kMetal), 0.5f);
    for (float& x : s) x = softClip(x * 2.0f);
    fadeEdges(s, 0, 0.05);
    return s;
}

Samples hit(size_t n) { return impact(n, 81, 410); }

Samples crash(size_t n) {
    Samples s(n);
    const std::array<double, 4> at{0.0, 0.07, 0.18, 0.35};
    for (size_t k = 0; k < at.size(); ++k) {
        addAt(s, at[k], impact(sampleAt(0.6), 91 + static_cast<uint32_t>(k), 300 + 170.0 * k),
              1.0f - 0.18f * static_cast<float>(k));
    }
    Noise debris(97);
    for (int k = 0; k < 40; ++k) {
        // The power of 1.5 spreads the debris out as it dies down: before the random delay, k = 0
        // falls at 0.4 s, k = 20 near 0.72 s and k = 39 near 1.27 s.
        const double when = 0.4 + 0.9 * std::pow(k / 40.0, 1.5) + debris.uniform(0, 0.02f);
        Samples rattle = shaped(filtered(whiteNoise(sampleAt(0.03), 100 + k),
                                         Biquad::bandPass(debris.uniform(1500, 5000), 3)),
                                0.001, 0.006);
        addAt(s, when, rattle, 0.5f * (1.0f - k / 45.0f));
    }
    for (float& x : s) x = softClip(x * 1.5f);
    return s;
}

// A tyre squeal: a high tone with vibrato plus narrow band noise; periodic over whole seconds.
Samples squeal(size_t n, int hz, int vibratoHz, double vibratoDepthHz, int chatterHz, uint32_t seed) {
    Samples s = fill(n, [=](double t) {
        // Vibrato is added to the phase, and dividing by vibratoHz makes the depth come out in
        // hertz: with 60 and 6 the pitch swings 60 Hz either side of hz.
        const double phase = kTau * hz * t + vibratoDepthHz / vibratoHz * std::sin(kTau * vibratoHz * t);
        return (std::sin(phase) + 0.25 * std::sin(2 * phase)) *
               (1 + 0.25 * std::sin(kTau * chatterHz * t));
    });
    mixInto(s, filterLoop(whiteNoise(n, seed), Biquad::bandPass(hz * 1.4, 3)), 0, 1.5f);
    return s;
}

Samples skidLoop(size_t n) { return squeal(n, 1800, 6, 60, 13, 111); }
Samples skidLoop2(size_t n) { return squeal(n, 1500, 5, 80, 11, 112); }

Samples crashSkid(size_t n) {
    const double length = timeAt(n);
    double phase = 0;
    Samples s(n);
    for (size_t i = 0; i < n; ++i) {
        const double t = timeAt(i);
        const double hz = (1900 - 700 * t / length) * (1 + 0.03 * std::sin(kTau * 7 * t));
        phase += hz / kRate;
        s[i] = static_cast<float>(std::sin(kTau * phase) + 0.3 * std::sin(2 * kTau * phase));
    }
    mixInto(s, filtered(whiteNoise(n, 121), Biquad::bandPass(2500, 3)), 0, 1.5f);
    for (size_t i = 0; i < n; ++i) s[i] *= attackRelease(timeAt(i), 0.02, length - 0.42, 0.4);
    return s;
}

// A square-ish tone (odd harmonics) held between `from` and `to` seconds.
Samples alarmTone(size_t n, double hz, double from, double to) {
    return fill(n, [=](double t) {
        const double v =
            std::sin(kTau * hz * t) + std::sin(3 * kTau * hz * t) / 3 + std::sin(5 * kTau * hz * t) / 5;
        // Before from, the envelope gets a negative time, and lowHealthWarning counts on silence
        // there: its 660 Hz tone must not sound until the 880 Hz one ends. The three times add up
        // to to - from, which must exceed 0.03 s.
        return v * attackRelease(t - from, 0.01, to - from - 0.03, 0.02);
    });
}

Samples lowHealthWarning(size_t n) {
    Samples s = alarmTone(n, 880, 0.0, 0.5);
    mixInto(s, alarmTone(n, 660, 0.5, 1.0), 0, 1.0f);
    return s;
}

Samples lowHealthBeep(size_t n) { return alarmTone(n, 1000, 0.0, 0.1); }

Samples countdownBeep(size_t n) {
    return fill(n, [](double t) {
        return (std::sin(kTau * 1200 * t) + 0.2 * std::sin(kTau * 2400 * t)) *
               attackRelease(t, 0.005, 0.115, 0.025);
    });
}

Samples coinCountLoop(size_t n) {
    Samples s(n);
    // Wrapping carries whatever part of a bell outlasts the clip over to its start, so the repeat
    // has no cut.
    addAt(s, 0.0, bell(midiHz(98), 0.25, 0.035, {1, 2.4}), 1.0f, true);
    addAt(s, 0.06, bell(midiHz(103), 0.25, 0.04, {1, 2.4}), 0.8f, true);
    return s;
}

// A brassy note: harmonics through a low-pass, held with a soft attack.
Samples brass(double hz, double hold, double release) {
    const size_t n = sampleAt(0.02 + hold + release);
    Samples s = fill(n, [=](double t) {
        double v = 0;
        for (int k = 1; k <= 10 && hz * k < kRate / 2; ++k) v += std::sin(kTau * hz * k * t) / k;
        return v * attackRelease(t, 0.02, hold, release);
    });
    return filtered(s, Biquad::lowPass(2500));
}

Samples levelComplete(size_t n) {
    Samples s(n);
    const std::array<int, 4> run{72, 76, 79, 84};
    for (size_t k = 0; k < run.size(); ++k)
        addAt(s, 0.15 * static_cast<double>(k), brass(midiHz(run[k]), 0.1, 0.05), 0.6f);
    for (const int note : {72, 76, 79, 84}) addAt(s, 0.65, brass(midiHz(note), 1.1, 0.6), 0.35f);
    for (int k = 0; k < 6; ++k)
        addAt(s, 0.7 + 0.12 * k, bell(midiHz(96 + (k % 3) * 4), 0.6, 0.15, kBright), 0.15f);
    return s;
}

Samples fireworks(size_t n) {
    Samples s(n);
    Noise crackle(131);
    const std::array<double, 3> launches{0.0, 0.8, 1.5};
    for (size_t r = 0; r < launches.size(); ++r) {
        // The whistle's pitch is 800 + 3400 * t, so it reaches 2500 Hz at 0.5 s, the moment of the
        // burst.
        Samples whistle =
            fill(sampleAt(0.5), [](double t) { return std::sin(kTau * (800 * t + 1700 * t * t)); });
        addAt(s, launches[r], shaped(whistle, 0.2, 0.3), 0.15f);
        const double burst = launches[r] + 0.5;
        addAt(s, burst,
              shaped(filtered(whiteNoise(sampleAt(1.0), 140 + static_cast<uint32_t>(r)),
                              Biquad::lowPass(1800)),
                     0.002, 0.25),
              1.0f);
        for (int k = 0; k < 30; ++k) {
            // The pops' noise is the same for each rocket; their times and gains come from
            // crackle, which runs on, so the rockets differ.
            Samples pop = shaped(filtered(whiteNoise(sampleAt(0.01), 200 + k), Biquad::highPass(3000)),
                                 0.0005, 0.002);
            addAt(s, burst + 0.1 + crackle.uniform(0, 0.8f), pop, crackle.uniform(0.3f, 0.8f));
        }
    }
    return s;
}

// A saw note through a low-pass that opens and closes once: the "wah" of a losing sting.
Samples wah(double hz, double seconds, double vibrato) {
    const size_t n = sampleAt(seconds);
    Samples s = fill(n, [=](double t) {
        double v = 0;
        const double f = hz * (1 + vibrato * std::sin(kTau * 5 * t));
        for (int k = 1; k <= 12 && f * k < kRate / 2; ++k) v += std::sin(kTau * f * k * t) / k;
        return v * attackRelease(t, 0.03, seconds - 0.13, 0.1);
    });
    // The cut-off rises from 300 to 1800 Hz at the middle of the note and returns, following half
    // a sine; it is renewed every 32 samples, as in sweptNoise.
    Biquad f = Biquad::lowPass(300, 2);
    for (size_t i = 0; i < n; ++i) {
        if (i % 32 == 0)
            f.retune(Biquad::lowPass(300 + 1500 * std::sin(kTau / 2 * timeAt(i) / seconds), 2));
        s[i] = f.step(s[i]);
    }
    return s;
}

Samples levelFailed(size_t n) {
    Samples s(n);
    // Four notes falling by semitones. The first three last 0.33 s but are spaced 0.35 s, which
    // leaves a short gap after each.
    addAt(s, 0.0, wah(midiHz(67), 0.33, 0), 1.0f);
    addAt(s, 0.35, wah(midiHz(66), 0.33, 0), 1.0f);
    addAt(s, 0.7, wah(midiHz(65), 0.33, 0), 1.0f);
    addAt(s, 1.05, wah(midiHz(64), 0.74, 0.012), 1.0f);
    return s;
}

Samples buttonClick(size_t n) {
    Samples s = shaped(filtered(whiteNoise(n, 151), Biquad::highPass(2000)), 0.0005, 0.004);
    addAt(s, 0.0, shaped(fill(n, [](double t) { return std::sin(kTau * 1800 * t); }), 0.0005, 0.008),
          0.8f);
    return s;
}

Samples wheelTick(size_t n) {
    Samples s = shaped(filtered(whiteNoise(n, 161), Biquad::bandPass(1200, 4)), 0.0005, 0.006);
    addAt(s, 0.0, shaped(fill(n, [](double t) { return std::sin(kTau * 900 * t); }), 0.0005, 0.01),
          0.5f);
    return s;
}

// Menu music: four bars at 120 beats a minute over Am F C G, with bass, a plucked arpeggio
// with a wrapped echo, a soft pad, kick and hats. Every tail wraps round to the loop's start.
Samples menuMusic(size_t n) {
    Samples s(n);
    // Four bars of four beats come to 8 s, so the clip must be that long for wrapped tails to land
    // in time.
    constexpr double beat = 0.5;
    const std::array<std::array<int, 3>, 4> chords{
        {{57, 60, 64}, {53, 57, 60}, {60, 64, 67}, {55, 59, 62}}};
    for (size_t c = 0; c < chords.size(); ++c) {
        const double bar = 4 * beat * static_cast<double>(c);
        for (const int note : chords[c]) addAt(s, bar, brass(midiHz(note), 1.4, 0.55), 0.10f, true);
        for (const int b : {0, 2}) {
            Samples bass = filtered(brass(midiHz(chords[c][0] - 12), 0.35, 0.1), Biquad::lowPass(600));
            addAt(s, bar + b * beat, bass, 0.45f, true);
        }
        for (int k = 0; k < 8; ++k) {
            // Cycles through the chord an octave up, and two octaves up from k = 6. Over A minor
            // this gives 69, 72, 76, 69, 72, 76, 81, 84.
            const int note = chords[c][static_cast<size_t>(k % 3)] + 12 * (1 + k / 6);
            const Samples pluck = bell(midiHz(note), 0.6, 0.18, kSoft);
            const double at = bar + k * beat / 2;
            addAt(s, at, pluck, 0.22f, true);
            addAt(s, at + 0.375, pluck, 0.08f, true);
            addAt(s, at + 0.75, pluck, 0.03f, true);
        }
    }
    for (int b = 0; b < 16; ++b) {
        addAt(s, b * beat, thump(sampleAt(0.25), 110, 0.08), 0.5f, true);
        addAt(
            s, b * beat + beat / 2,
            shaped(filtered(whiteNoise(sampleAt(0.05), 170 + b), Biquad::highPass(6000)), 0.001, 0.015),
            0.2f, true);
    }
    return s;
}

// Names have to match synth clips of the manifest, since synthAll fails on a recipe without one.
// The array takes its size from the rows.
constexpr std::array kRecipes{
    Recipe{"engine_loop", engineLoop, 0.7f},
    Recipe{"truck_engine_loop", truckEngineLoop, 0.7f},
    Recipe{"engine_rev", engineRev, 0.8f},
    Recipe{"gear_change", gearChange, 0.7f},
    Recipe{"boost_start", boostStart, 0.85f},
    Recipe{"slow_start", slowStart, 0.8f},
    Recipe{"pickup_cash", pickupCash, 0.7f},
    Recipe{"pickup_fuel", pickupFuel, 0.8f},
    Recipe{"pickup_health", pickupHealth, 0.8f},
    Recipe{"pickup_gift", pickupGift, 0.8f},
    Recipe{"pickup_boost", pickupBoost, 0.75f},
    Recipe{"pickup_slow", pickupSlow, 0.75f},
    Recipe{"pickup_revive", pickupRevive, 0.8f},
    Recipe{"pickup_star", pickupStar, 0.75f},
    Recipe{"pickup_checkpoint", pickupCheckpoint, 0.75f},
    Recipe{"hit", hit, 0.9f},
    Recipe{"crash", crash, 0.9f},
    Recipe{"crash_skid", crashSkid, 0.7f},
    Recipe{"skid_loop", skidLoop, 0.6f},
    Recipe{"skid_loop_2", skidLoop2, 0.6f},
    Recipe{"low_health_warning", lowHealthWarning, 0.6f},
    Recipe{"low_health_beep", lowHealthBeep, 0.6f},
    Recipe{"countdown_beep", countdownBeep, 0.6f},
    Recipe{"coin_count_loop", coinCountLoop, 0.6f},
    Recipe{"level_complete", levelComplete, 0.85f},
    Recipe{"fireworks", fireworks, 0.85f},
    Recipe{"level_failed", levelFailed, 0.8f},
    Recipe{"button_click", buttonClick, 0.6f},
    Recipe{"wheel_tick", wheelTick, 0.5f},
    Recipe{"menu_music", menuMusic, 0.7f},
};

}  // namespace

// The table is static, so the span, and pointers from findRecipe, stay valid throughout the
// program.
std::span<const Recipe> recipes() { return kRecipes; }

// Compares names in table order; a name without a recipe gives null, which the caller must test.
const Recipe* findRecipe(std::string_view name) {
    for (const Recipe& r : kRecipes) {
        if (r.name == name) return &r;
    }
    return nullptr;
}

}  // namespace qv::soundgen
