/*
 * Turns raw renders into finished buffers. For a loop, voices are added with mixInto, which may
 * run past the period; fold wraps that excess back to the start, filterLoop runs filters that have
 * already settled, and normalize followed by limitLoop sets the level. The other functions trim
 * the edges or offset of a buffer, or put a lead-in before a loop.
 */
#include "tools/synth/Master.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace synth {

void mixInto(Buffer& dst, const Buffer& src, std::size_t at, float gain) {
    if (dst.size() < at + src.size()) dst.resize(at + src.size(), 0.0f);
    for (std::size_t i = 0; i < src.size(); ++i) dst[at + i] += src[i] * gain;
}

Buffer fold(const Buffer& render, std::size_t period) {
    Buffer loop(period, 0.0f);
    // With a period of 100, sample 230 is added to slot 30, so even a tail longer than a whole
    // period lands in place. The period must not be 0.
    for (std::size_t i = 0; i < render.size(); ++i) loop[i % period] += render[i];
    return loop;
}

Buffer filterLoop(std::size_t period, const std::function<float(std::size_t)>& chain) {
    for (std::size_t i = 0; i < period; ++i) chain(i);
    Buffer out(period);
    for (std::size_t i = 0; i < period; ++i) out[i] = chain(i);
    return out;
}

void normalize(Buffer& b, double peak) {
    float most = 0;
    for (float s : b) most = std::max(most, std::fabs(s));
    // Silence has no peak to scale from, so it is left as it is.
    if (most <= 0) return;
    const auto k = static_cast<float>(peak / most);
    for (float& s : b) s *= k;
}

void limitLoop(Buffer& loop, int rate, double ceiling) {
    const std::size_t n = loop.size();
    if (n == 0) return;
    const auto ahead = static_cast<std::size_t>(rate * 0.002);
    std::vector<double> wanted(n, 1.0);
    for (std::size_t i = 0; i < n; ++i) {
        const double a = std::fabs(loop[i]);
        if (a <= ceiling) continue;
        // Every sample from `ahead` before this peak on must be quiet enough for it.
        const double g = ceiling / a;
        for (std::size_t k = 0; k <= ahead; ++k) {
            // Adding n before subtracting keeps the unsigned index from wrapping below zero: a
            // peak at sample 0 marks the last samples of the loop.
            double& w = wanted[(i + n - k) % n];
            w = std::min(w, g);
        }
    }
    const double release = 1 - std::exp(-1.0 / (rate * 0.08));
    double gain = 1;
    std::vector<double> applied(n);
    // The gain reached at the end of the first pass carries into the second, which overwrites
    // `applied`, so a recovery under way at the end continues at the start.
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < n; ++i) {
            // The gain drops at once but recovers gradually, and never exceeds what is wanted: a
            // peak of 1.0 under a ceiling of 0.8 is multiplied by at most 0.8.
            gain = std::min(wanted[i], gain + (1 - gain) * release);
            applied[i] = gain;
        }
    }
    for (std::size_t i = 0; i < n; ++i) loop[i] = static_cast<float>(loop[i] * applied[i]);
}

void fadeEdges(Buffer& b, std::size_t in, std::size_t out) {
    in = std::min(in, b.size());
    out = std::min(out, b.size());
    for (std::size_t i = 0; i < in; ++i) b[i] *= static_cast<float>(i) / static_cast<float>(in);
    for (std::size_t i = 0; i < out; ++i)
        b[b.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

void removeDc(Buffer& b, int rate) {
    Biquad hp = Biquad::highPass(rate, 20, 0.707);
    for (float& s : b) s = hp.process(s);
}

Buffer withPreroll(const Buffer& loop, std::size_t preroll) {
    preroll = std::min(preroll, loop.size());
    // For a loop of ten samples and a preroll of 3 this takes samples 7, 8 and 9; the whole loop
    // follows, giving 13.
    Buffer out(loop.end() - static_cast<std::ptrdiff_t>(preroll), loop.end());
    for (std::size_t i = 0; i < preroll; ++i) out[i] *= static_cast<float>(i) / static_cast<float>(preroll);
    out.insert(out.end(), loop.begin(), loop.end());
    return out;
}

}  // namespace synth
