#include "tools/synth/Pluck.h"

#include <algorithm>
#include <cmath>

namespace synth {

Buffer Pluck::render(int rate) const {
    const double period = rate / freq;
    // The loop filter delays by `damping` samples and the all-pass takes the fraction, so
    // the pitch is exact and not rounded to whole samples (which is out of tune up high).
    const auto whole = static_cast<std::size_t>(std::max(2.0, std::floor(period - damping - 0.1)));
    const double fraction = period - damping - static_cast<double>(whole);
    const double allpass = (1 - fraction) / (1 + fraction);
    const double gain = std::pow(0.001, 1.0 / (t60 * freq));

    Rng rng(seed);
    Buffer line(whole);
    Biquad soften = Biquad::lowPass(rate, std::min(excitationHz, rate * 0.45), 0.707);
    Buffer burst(whole);
    for (auto& s : burst) s = soften.process(static_cast<float>(rng.bipolar()));
    const auto pick =
        static_cast<std::size_t>(std::max(1.0, std::round(pickPosition * static_cast<double>(whole))));
    double mean = 0;
    for (std::size_t i = 0; i < whole; ++i) {
        const double x = static_cast<double>(i) / static_cast<double>(whole);
        const double bent = x < pickPosition ? x / pickPosition : (1 - x) / (1 - pickPosition);
        const double scratch = burst[i] - (i >= pick ? burst[i - pick] : 0.0f);
        line[i] = static_cast<float>((1 - noise) * bent + noise * scratch);
        mean += line[i];
    }
    mean /= static_cast<double>(whole);
    for (auto& s : line) s = static_cast<float>(s - mean);

    const auto n = static_cast<std::size_t>(seconds * rate);
    Buffer out(n);
    std::size_t at = 0;
    // The filters start as if the shape had already gone round once, so the second pass
    // joins the first without a step.
    double previous = line[whole - 1], apIn = gain * line[whole - 1], apOut = line[whole - 1];
    for (std::size_t i = 0; i < n; ++i) {
        const double s = line[at];
        out[i] = static_cast<float>(s);
        const double filtered = gain * ((1 - damping) * s + damping * previous);
        previous = s;
        const double y = allpass * filtered + apIn - allpass * apOut;
        apIn = filtered;
        apOut = y;
        line[at] = static_cast<float>(y);
        at = (at + 1) % whole;
    }
    // The bent shape starts away from rest: a millisecond's rise keeps that from clicking.
    const std::size_t rise = std::min<std::size_t>(n, static_cast<std::size_t>(rate * 0.001));
    for (std::size_t i = 0; i < rise; ++i) out[i] *= static_cast<float>(i) / static_cast<float>(rise);
    // A short release so a note cut off by its length does not click.
    const std::size_t release = std::min<std::size_t>(n, static_cast<std::size_t>(rate * 0.02));
    for (std::size_t i = 0; i < release; ++i)
        out[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(release);
    return out;
}

}  // namespace synth
