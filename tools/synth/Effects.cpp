/*
 * Builds the game's short sound effects from arithmetic alone: each public function takes a sample
 * rate and returns a buffer of floats. Chime-like sounds are struck notes mixed into one buffer at
 * set offsets, while the rougher ones are computed sample by sample from oscillators, filtered
 * noise and decaying envelopes. Both kinds end in finish, which sets the final peak, so levels
 * inside a function matter only relative to each other. Nothing is shared between calls and the
 * noise seeds are fixed, so the noise repeats on every run. The rate must be positive and more
 * than twice the highest filter frequency used.
 */
#include "tools/synth/Effects.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>

#include "tools/synth/Master.h"

namespace synth {

namespace {

// Rounds down to whole samples: 0.075 s at 44100 Hz is 3307.5, giving 3307. Seconds must not be
// negative, as the result is unsigned.
std::size_t samples(int rate, double seconds) { return static_cast<std::size_t>(rate * seconds); }

/// A struck bell: a few partials (ratio to the fundamental, level, decay in seconds).
Buffer bell(int rate, double freq, double seconds, std::initializer_list<std::array<double, 3>> partials) {
    Buffer b(samples(rate, seconds));
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        double s = 0;
        // The third value is a time constant, not a -60 dB time: a partial is down to 37% after
        // p[2] seconds and needs about 6.9 times that to fall 60 dB.
        for (const auto& p : partials) s += p[1] * std::sin(2 * kPi * freq * p[0] * t) * std::exp(-t / p[2]);
        // The 1.5 ms ramp starts the note from zero, so the strike does not click.
        b[i] = static_cast<float>(s * std::min(1.0, t / 0.0015));
    }
    return b;
}

Buffer chimeNote(int rate, double freq, double seconds) {
    return bell(rate, freq, seconds,
                {{1.0, 1.0, 0.28}, {2.0, 0.35, 0.12}, {3.01, 0.12, 0.06}, {4.2, 0.05, 0.03}});
}

// The order matters: removing an offset after the fades would lift the faded ends off zero, and
// fading after normalizing could lower the peak just set.
void finish(Buffer& b, int rate, double peak) {
    removeDc(b, rate);
    fadeEdges(b, samples(rate, 0.002), samples(rate, 0.03));
    normalize(b, peak);
}

}  // namespace

Buffer coinChime(int rate) {
    Buffer b;
    mixInto(b, chimeNote(rate, noteHz(83), 0.12), 0, 0.8f);  // B5, cut short by the next
    // At 0.12 s the fundamental is still at about 65% (exp(-0.12/0.28)), so a bare cut would
    // click. The fade has to come before the second note is mixed in, while the end of the buffer
    // is still the end of the first.
    fadeEdges(b, 0, samples(rate, 0.01));
    mixInto(b, chimeNote(rate, noteHz(88), 0.7), samples(rate, 0.075));  // E6
    finish(b, rate, 0.8);
    return b;
}

Buffer repairClank(int rate) {
    Buffer b;
    // Steel on steel: inharmonic partials that die fast, and a scrape of noise.
    mixInto(b,
            bell(rate, 410, 0.4, {{1.0, 1.0, 0.18}, {2.41, 0.7, 0.1}, {3.87, 0.5, 0.06}, {5.3, 0.35, 0.04}}),
            0, 0.7f);
    Rng rng(11);
    Biquad scrape = Biquad::bandPass(rate, 3500, 1.2);
    Buffer hit(samples(rate, 0.05));
    for (std::size_t i = 0; i < hit.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        // The decay is applied before the filter, so the filter's own ringing is left to die away
        // naturally.
        hit[i] = scrape.process(static_cast<float>(rng.bipolar() * std::exp(-t / 0.01)));
    }
    mixInto(b, hit, 0, 1.2f);
    const int rising[] = {84, 88, 91, 96};  // C6 E6 G6 C7
    // The notes start at 0.20, 0.27, 0.34 and 0.41 s, while the clank is still ringing, and the
    // longer last one ends at 1.11 s.
    for (int k = 0; k < 4; ++k) {
        mixInto(b, chimeNote(rate, noteHz(rising[k]), k == 3 ? 0.7 : 0.35), samples(rate, 0.2 + 0.07 * k),
                0.45f);
    }
    finish(b, rate, 0.8);
    return b;
}

Buffer boostWhoosh(int rate) {
    const double length = 0.85;
    Buffer b(samples(rate, length));
    Rng rng(23);
    Biquad band = Biquad::bandPass(rate, 300, 1.4);
    Biquad band2 = Biquad::bandPass(rate, 600, 2.0);
    double phase = 0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        const double x = t / length;
        // Sweeps by equal ratios, as pitch is heard: 250 Hz at the start, about 837 Hz at x =
        // 0.375, then 2800 Hz from x = 0.75 on.
        const double centre = 250 * std::pow(2800.0 / 250.0, std::min(1.0, x / 0.75));
        band.retune(rate, centre, 1.4);
        band2.retune(rate, centre * 1.3, 2.0);
        // Capping x at 1 keeps the sine from going negative, where a power of 1.5 would give NaN.
        const double env = std::pow(std::sin(kPi * std::min(1.0, x)), 1.5);
        const double n = rng.bipolar();
        // The pitch changes with each sample (180 to 900 Hz), so phase is summed step by step;
        // multiplying the current frequency by t would bend the sweep away from its intended
        // pitch.
        phase += 2 * kPi * (180 * std::pow(5.0, x)) / rate;
        const double tone = 0.12 * std::sin(phase + 0.8 * std::sin(phase * 2));
        b[i] = static_cast<float>(
            env * (band.process(static_cast<float>(n)) * 1.5 + band2.process(static_cast<float>(n)) + tone));
    }
    finish(b, rate, 0.8);
    return b;
}

Buffer slowWobble(int rate) {
    const double length = 0.9;
    Buffer b(samples(rate, length));
    double phase = 0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        const double x = t / length;
        // The glide from 700 to 160 Hz passes about 335 Hz halfway, with a 7% vibrato seven times
        // a second on top.
        const double freq = 700 * std::pow(160.0 / 700.0, x) * (1 + 0.07 * std::sin(2 * kPi * 7 * t));
        phase += 2 * kPi * freq / rate;
        const double tone = std::sin(phase) + 0.15 * std::sin(2 * phase) + 0.28 * std::sin(3 * phase) +
                            0.08 * std::sin(5 * phase);
        // This only falls to half by the end; the closing fade in finish brings the tone to
        // silence.
        const double env = std::min(1.0, t / 0.01) * (1 - 0.5 * x);
        b[i] = static_cast<float>(tone * env);
    }
    Biquad soft = Biquad::lowPass(rate, 2500, 0.707);
    for (float& s : b) s = soft.process(s);
    // A steady tone sounds far louder than a burst of the same peak.
    finish(b, rate, 0.4);
    return b;
}

Buffer mineBoom(int rate) {
    const double length = 1.7;
    Buffer b(samples(rate, length));
    Rng rng(31);
    Biquad rumble = Biquad::lowPass(rate, 3000, 0.8);
    // Despite its name this filter shapes the debris clicks; the crack itself goes through
    // crackSoft.
    Biquad crackTone = Biquad::highPass(rate, 1500, 0.707);
    Biquad crackSoft = Biquad::lowPass(rate, 5000, 0.707);
    double phase = 0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        // The pitch drops from 104 Hz towards 34 Hz and is near 60 Hz after 0.09 s.
        phase += 2 * kPi * (34 + 70 * std::exp(-t / 0.09)) / rate;
        const double boom = std::sin(phase) * std::exp(-t / 0.45) * std::min(1.0, t / 0.003);
        rumble.retune(rate, 150 + 2800 * std::exp(-t / 0.12), 0.8);
        const double roar = rumble.process(static_cast<float>(rng.bipolar())) * std::exp(-t / 0.5);
        const double crack = crackSoft.process(static_cast<float>(rng.bipolar())) * std::exp(-t / 0.008);
        // Debris: sparse clicks thinning out.
        double debris = 0;
        // The chance is per sample, so the density of clicks follows the rate: at 44100 Hz about
        // 160 a second at 0.05 s and 65 at 0.5 s. All noise here draws on one generator, so an
        // added or removed draw changes all the noise after it.
        if (t > 0.05 && rng.uniform() < 0.004 * std::exp(-t / 0.5)) debris = rng.bipolar() * 4;
        const double s =
            1.3 * boom + 1.1 * roar + 0.6 * crack + 0.25 * crackTone.process(static_cast<float>(debris));
        // A little saturation gives it weight without clipping.
        b[i] = static_cast<float>(std::tanh(1.6 * s));
    }
    finish(b, rate, 0.85);
    return b;
}

Buffer wreckCrunch(int rate) {
    // Sheet metal folding on wood: a dull knock, a burst of crackle and a rattle of loose parts.
    const double length = 0.6;
    Buffer b(samples(rate, length));
    Rng rng(43);
    Biquad body = Biquad::lowPass(rate, 900, 0.9);
    Biquad metal = Biquad::bandPass(rate, 2400, 3.5);
    Biquad rattle = Biquad::bandPass(rate, 5200, 6);
    double phase = 0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        phase += 2 * kPi * (60 + 90 * std::exp(-t / 0.04)) / rate;
        const double knock = std::sin(phase) * std::exp(-t / 0.09) * std::min(1.0, t / 0.002);
        // One draw feeds both the body and metal filters, so crunch and scrape are two colourings
        // of the same noise.
        const double noise = rng.bipolar();
        const double crunch = body.process(static_cast<float>(noise)) * std::exp(-t / 0.12);
        const double scrape =
            metal.process(static_cast<float>(noise)) * std::exp(-t / 0.18) * (0.6 + 0.4 * std::sin(t * 90));
        double click = 0;
        if (t > 0.03 && rng.uniform() < 0.01 * std::exp(-t / 0.2)) click = rng.bipolar() * 6;
        // The rattle filter runs on silent samples too, which lets each click ring on after its
        // single sample.
        const double s =
            1.2 * knock + 1.4 * crunch + 2.2 * scrape + 0.5 * rattle.process(static_cast<float>(click));
        b[i] = static_cast<float>(std::tanh(1.8 * s));
    }
    finish(b, rate, 0.8);
    return b;
}

Buffer landingThud(int rate) {
    // Tyres and springs taking the weight: a short low bump with a little grit.
    const double length = 0.25;
    Buffer b(samples(rate, length));
    Rng rng(47);
    Biquad grit = Biquad::lowPass(rate, 600, 0.7);
    double phase = 0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        // Falls from 88 towards 48 Hz, lower than the wreck's knock.
        phase += 2 * kPi * (48 + 40 * std::exp(-t / 0.03)) / rate;
        const double bump = std::sin(phase) * std::exp(-t / 0.06) * std::min(1.0, t / 0.002);
        const double dirt = grit.process(static_cast<float>(rng.bipolar())) * std::exp(-t / 0.04);
        b[i] = static_cast<float>(std::tanh(1.5 * (bump + 0.8 * dirt)));
    }
    finish(b, rate, 0.75);
    return b;
}

Buffer finishHorn(int rate) {
    // A tractor's two-note horn, twice: reedy, a little out of tune with itself.
    Buffer b;
    for (int honk = 0; honk < 2; ++honk) {
        const double seconds = honk == 0 ? 0.16 : 0.34;
        Buffer note(samples(rate, seconds));
        double p1 = 0, p2 = 0;
        // Made anew for each honk, so the second does not start with the first one's filter state.
        Biquad tone = Biquad::lowPass(rate, 2200, 0.9);
        for (std::size_t i = 0; i < note.size(); ++i) {
            const double t = static_cast<double>(i) / rate;
            p1 += 2 * kPi * 392 * (1 + 0.004 * std::sin(t * 38)) / rate;
            p2 += 2 * kPi * 494 / rate;
            // Square-ish reeds: a clipped sine keeps the buzz without aliasing much.
            const double reed = std::tanh(4 * std::sin(p1)) + 0.8 * std::tanh(4 * std::sin(p2));
            // Full level lasts from 12 ms until 30 ms before the end, for the first honk from
            // 0.012 to 0.13 s.
            const double env = std::min(1.0, t / 0.012) * std::min(1.0, (seconds - t) / 0.03);
            note[i] = tone.process(static_cast<float>(reed * env));
        }
        // The first honk ends at 0.16 s, leaving 60 ms of silence before the second.
        mixInto(b, note, samples(rate, honk == 0 ? 0.0 : 0.22));
    }
    finish(b, rate, 0.7);
    return b;
}

Buffer unlockFanfare(int rate) {
    // A bright arpeggio up two octaves and a held chord on top, with a glitter of high
    // notes: something new in the shed.
    Buffer b;
    const int notes[] = {72, 76, 79, 84, 88};  // C5 E5 G5 C6 E6
    for (int k = 0; k < 5; ++k) {
        // Notes start 0.09 s apart but last 0.45 s, so all five sound together from 0.36 s and
        // pile up into a chord.
        mixInto(b, chimeNote(rate, noteHz(notes[k]), k == 4 ? 0.9 : 0.45), samples(rate, 0.09 * k), 0.8f);
    }
    // The top note is about 4186 Hz and its highest partial 4.2 times that, some 17.6 kHz, so a
    // rate below about 35.2 kHz would alias it.
    const int glitter[] = {96, 100, 103, 108};  // C7 E7 G7 C8
    for (int k = 0; k < 4; ++k) {
        mixInto(b, chimeNote(rate, noteHz(glitter[k]), 0.18), samples(rate, 0.5 + 0.06 * k), 0.25f);
    }
    finish(b, rate, 0.75);
    return b;
}

}  // namespace synth
