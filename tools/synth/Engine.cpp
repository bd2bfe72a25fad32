#include "tools/synth/Engine.h"

#include <algorithm>
#include <cmath>

#include "tools/synth/Master.h"

namespace synth {

Buffer Engine::renderLoop(int rate) const {
    constexpr int kCylinders = 3;
    // Firings come three per cycle (a cycle is two crank turns); the loop length is a
    // whole number of cycles so the rhythm runs on across the seam.
    const double cycleSeconds = 2 * 60.0 / rpm;
    const auto period = static_cast<std::size_t>(std::lround(cycleSeconds * cycles * rate));
    const double firingSamples = static_cast<double>(period) / (cycles * kCylinders);
    // No two cylinders are quite alike: that unevenness is what makes it chug.
    const double strength[kCylinders] = {1.0, 0.78, 0.9};

    Rng rng(seed);
    Buffer pulses(period + static_cast<std::size_t>(rate * 0.2), 0.0f);
    Buffer hiss(pulses.size(), 0.0f);
    Buffer knock(pulses.size(), 0.0f);
    const double thump = 0.006 - 0.002 * load;
    for (int f = 0; f < cycles * kCylinders; ++f) {
        const double jitter = rng.bipolar() * 0.012 * firingSamples;
        const auto start = static_cast<std::size_t>(std::max(0.0, f * firingSamples + jitter));
        const double amp = strength[f % kCylinders] * (1 + rng.bipolar() * 0.06);
        for (std::size_t i = 0; i < static_cast<std::size_t>(rate * 0.2) && start + i < pulses.size(); ++i) {
            const double t = static_cast<double>(i) / rate;
            const double rise = 1 - std::exp(-t / 0.0012);
            pulses[start + i] += static_cast<float>(amp * rise * std::exp(-t / thump));
            hiss[start + i] +=
                static_cast<float>(amp * rng.bipolar() * rise * std::exp(-t / (0.012 + 0.01 * load)));
            knock[start + i] += static_cast<float>(amp * rng.bipolar() * std::exp(-t / 0.0015));
        }
    }
    // Gears, injector pump and fan never stop: a low bed under the firings.
    Buffer bed(period);
    for (auto& b : bed) b = static_cast<float>(rng.bipolar());
    Buffer pulseLoop = fold(pulses, period);
    Buffer hissLoop = fold(hiss, period);
    Buffer knockLoop = fold(knock, period);

    // The exhaust pipe and the tin of the bonnet ring with each firing.
    Biquad pipe = Biquad::bandPass(rate, 85 + 20 * load, 3.5);
    Biquad pipe2 = Biquad::bandPass(rate, 210 + 40 * load, 3);
    Biquad body = Biquad::lowPass(rate, 380, 0.8);
    Biquad hissTone = Biquad::bandPass(rate, 900 + 500 * load, 0.9);
    Biquad knockTone = Biquad::bandPass(rate, 2600, 1.5);
    Biquad top = Biquad::lowPass(rate, 4000, 0.707);
    Biquad bedTone = Biquad::bandPass(rate, 160 + 80 * load, 0.8);
    Biquad dc = Biquad::highPass(rate, 30, 0.707);
    const double turboHz = 1150;
    // The turbo's whistle: a whole number of its periods fits the loop, so it joins too.
    const double turboCycles = std::round(turboHz * static_cast<double>(period) / rate);
    Buffer out = filterLoop(period, [&](std::size_t i) {
        const float p = pulseLoop[i];
        double s = 1.6 * pipe.process(p) + 0.9 * pipe2.process(p) + 0.8 * body.process(p);
        s += (0.25 + 0.45 * load) * hissTone.process(hissLoop[i]);
        s += (0.05 + 0.12 * load) * knockTone.process(knockLoop[i]);
        s += 0.06 * bedTone.process(bed[i]);
        s += load * 0.03 *
             std::sin(2 * kPi * turboCycles * static_cast<double>(i) / static_cast<double>(period));
        return dc.process(top.process(static_cast<float>(s)));
    });
    normalize(out, 0.8);
    return out;
}

}  // namespace synth
