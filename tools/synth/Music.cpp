/*
 * Builds a tune from note tables and synthesised voices. form() lays the bars out in playing
 * order, and renderMusic walks them slot by slot, turning note names and chords into pitches and
 * adding each voice to one long mix. The finished mix is folded to the loop length, sent through
 * Room and a high-pass filter, and then levelled. The timing generator, the seed counter and the
 * roll counter run through the whole walk, so adding or removing a voice also changes the notes
 * after it.
 */
#include "tools/synth/Music.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tools/synth/Master.h"
#include "tools/synth/Pluck.h"

namespace synth {

namespace {

constexpr int kSlotsPerBar = 8;  // eighth notes

// A melody must split into at least eight tokens, because renderMusic reads slots 0 to 7 without
// checking, and the chord must be a name chordOf knows.
struct Bar {
    const char* chord;
    /// Eight eighth-note slots: a note ("F#5"), "-" for a held slot the banjo fills with a
    /// roll, "." for silence.
    const char* melody;
};

// A: the theme; A2: the theme with a lead-in to the bridge; B: the bridge; A3: the theme
// closing on the tonic, which leads straight back to the top.
const std::vector<Bar> kA = {
    {"G", "B4 - D5 - G5 - D5 B4"},  {"G", "A4 B4 G4 - D4 - G4 A4"},  {"C", "C5 - E5 - G5 - E5 C5"},
    {"G", "B4 - A4 G4 B4 - D5 -"},  {"G", "G5 - F#5 E5 D5 - B4 D5"}, {"D", "E5 D5 C5 A4 F#4 - A4 -"},
    {"D", "D5 - C5 - A4 - F#4 A4"},
};
// The theme in kA has only seven bars; each of these endings supplies the eighth.
const Bar kEndA1 = {"G", "G4 - - - B4 D5 G5 -"};
const Bar kEndA2 = {"G", "G4 - B4 - D5 - E5 F#5"};
const Bar kEndA3 = {"G", "G4 - - - G4 - . ."};
const std::vector<Bar> kB = {
    {"C", "G5 - E5 - E5 D5 C5 -"},   {"G", "D5 - B4 - G4 A4 B4 -"},   {"C", "C5 E5 G5 E5 C5 - E5 -"},
    {"G", "D5 - - B4 D5 - G5 -"},    {"Em", "E5 - D5 B4 G4 - E4 G4"}, {"C", "A4 - C5 - E5 - C5 A4"},
    {"D", "D5 - F#5 - A5 - F#5 D5"}, {"G", "G5 - - - D5 - B4 A4"},
};

// Gives 32 bars: two themes of 7 + 1, the eight-bar bridge, and the theme of 7 + 1 again. The loop
// length is taken from this count, so a change here changes the length of the tune.
std::vector<Bar> form() {
    std::vector<Bar> bars;
    for (const Bar* end : {&kEndA1, &kEndA2}) {
        bars.insert(bars.end(), kA.begin(), kA.end());
        bars.push_back(*end);
    }
    bars.insert(bars.end(), kB.begin(), kB.end());
    bars.insert(bars.end(), kA.begin(), kA.end());
    bars.push_back(kEndA3);
    return bars;
}

// Turns a note name into a MIDI number. "F#5" starts at 5 for F, the sharp makes it 6, and octave
// 5 adds 12 * 6, giving 78. Only sharps are understood: a flat such as "Bb4" makes std::stoi
// throw, and an unknown letter makes the map lookup throw.
int midiOf(const std::string& name) {
    static const std::map<char, int> steps = {{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5},
                                              {'G', 7}, {'A', 9}, {'B', 11}};
    int semis = steps.at(name[0]);
    std::size_t i = 1;
    if (name[i] == '#') {
        ++semis;
        ++i;
    }
    return 12 * (std::stoi(name.substr(i)) + 1) + semis;
}

// Splits on whitespace, so extra spaces between tokens do not create empty slots.
std::vector<std::string> slots(const char* melody) {
    std::istringstream in(melody);
    std::vector<std::string> out;
    for (std::string t; in >> t;) out.push_back(t);
    return out;
}

struct Chord {
    /// Bass root and fifth (octave 2), the strummed voicing, the tones the rolls pick from.
    int root, fifth;
    // Listed from low to high, the order in which renderMusic sounds them, so the strum sweeps
    // upward.
    std::vector<int> strum;
    std::vector<int> roll;
};

// The table is static, so the returned reference stays valid while renderMusic uses it. An unknown
// chord name throws. For C and D the fifth is placed below the root, so the bass steps down
// between them.
const Chord& chordOf(const std::string& name) {
    static const std::map<std::string, Chord> chords = {
        {"G", {43, 50, {55, 59, 62, 67}, {67, 62, 71}}},
        {"C", {48, 43, {55, 60, 64, 67}, {67, 64, 72}}},
        {"D", {50, 45, {57, 62, 66, 69}, {69, 66, 74}}},
        {"Em", {40, 47, {52, 55, 59, 64}, {67, 64, 71}}},
    };
    return chords.at(name);
}

/// A kick drum: a sine falling in pitch.
Buffer kick(int rate) {
    Buffer b(static_cast<std::size_t>(rate * 0.35));
    double phase = 0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        // The phase is summed step by step because the frequency keeps changing: it starts at 118
        // Hz, is near 74 Hz after 30 ms and settles towards 48 Hz.
        phase += 2 * kPi * (48 + 70 * std::exp(-t / 0.03)) / rate;
        const double attack = std::min(1.0, t / 0.002);
        b[i] = static_cast<float>(std::sin(phase) * std::exp(-t / 0.12) * attack);
    }
    return b;
}

/// Filtered noise with a fast attack and an exponential decay.
Buffer noiseHit(int rate, Biquad filter, double decay, double seconds, std::uint64_t seed) {
    Rng rng(seed);
    Buffer b(static_cast<std::size_t>(rate * seconds));
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        const double env = std::min(1.0, t / 0.003) * std::exp(-t / decay);
        // The filter was passed by value, so each hit advances its own copy and leaves the
        // caller's untouched. The envelope comes before the filter, which therefore also smooths
        // the onset.
        b[i] = filter.process(static_cast<float>(rng.bipolar() * env));
    }
    return b;
}

/// A small room: parallel damped combs into two all-passes.
class Room {
public:
    explicit Room(int rate) {
        // The delay lengths below are in samples at 44100 Hz. Scaling them keeps the echo times
        // the same at other rates: 1116 samples, about 25 ms, become 558 at 22050 Hz.
        const double k = rate / 44100.0;
        for (int d : {1116, 1188, 1277, 1356})
            combs_.push_back({Buffer(static_cast<std::size_t>(d * k)), 0, 0});
        for (int d : {556, 341}) passes_.push_back({Buffer(static_cast<std::size_t>(d * k)), 0, 0});
    }
    float process(float x) {
        double sum = 0;
        for (auto& c : combs_) {
            // The slot at `at` holds the oldest sample, so it must be read before it is
            // overwritten. The low-pass state dulls each trip and the 0.8 feedback makes it fade:
            // a single 1.0 comes out whole after one trip and starts the next as 0.56.
            const float out = c.line[c.at];
            c.state = out * 0.7f + c.state * 0.3f;
            c.line[c.at] = x + c.state * 0.8f;
            c.at = (c.at + 1) % c.line.size();
            sum += out;
        }
        auto y = static_cast<float>(sum / 4);
        // Each all-pass smears the echoes in time without favouring any frequency. A lone 1.0
        // leaves as -0.5 at once and as 0.75 one delay later.
        for (auto& a : passes_) {
            const float delayed = a.line[a.at];
            const float in = y + delayed * 0.5f;
            a.line[a.at] = in;
            a.at = (a.at + 1) % a.line.size();
            y = delayed - in * 0.5f;
        }
        return y;
    }

private:
    // A circular delay line. Only the combs use `state`; in the all-passes it stays 0.
    struct Line {
        Buffer line;
        std::size_t at;
        float state;
    };
    std::vector<Line> combs_;
    std::vector<Line> passes_;
};

}  // namespace

Buffer renderMusic(int rate) {
    const std::vector<Bar> bars = form();
    // An eighth note at 140 beats a minute, 9450 samples at 44100 Hz. Rounding the slot first and
    // multiplying afterwards makes the period an exact number of slots, so the grid meets itself
    // at the seam.
    const auto slot = static_cast<std::size_t>(std::lround(rate * 60.0 / 140.0 / 2.0));
    const std::size_t period = slot * kSlotsPerBar * bars.size();
    Buffer mix(period, 0.0f);
    Rng feel(2024);
    // Players are never exactly on the grid: a few milliseconds and a little loudness.
    auto at = [&](std::size_t s) {
        // Everything sits 3 ms late so the earliest note of the loop is not pushed before its start.
        const double jitter = (0.003 + feel.bipolar() * 0.002) * rate;
        // With draws from -1 to 1 the delay lies between 1 and 5 ms, so the position stays
        // positive, as the unsigned conversion needs.
        return static_cast<std::size_t>(static_cast<double>(s * slot) + jitter);
    };
    auto velocity = [&] { return static_cast<float>(1 + feel.bipolar() * 0.1); };

    // The kick has no random part, so one render serves every beat, while the plucks and noise
    // hits are rendered anew with the next seed.
    const Buffer kickHit = kick(rate);
    std::uint64_t seed = 1;
    // Counts held slots only and is not reset at a bar line, so the roll carries its pattern into
    // the next chord. On a G chord, steps 0 to 5 give 67, 67, 62, 67, 71, 67.
    int rollStep = 0;
    for (std::size_t b = 0; b < bars.size(); ++b) {
        const Chord& chord = chordOf(bars[b].chord);
        const std::vector<std::string> melody = slots(bars[b].melody);
        for (std::size_t s = 0; s < kSlotsPerBar; ++s) {
            const std::size_t i = b * kSlotsPerBar + s;
            const std::string& note = melody[s];
            // A "." skips both melody branches, but the bass, strum and drums below still play.
            if (note != "-" && note != ".") {
                const Pluck banjo{.freq = noteHz(midiOf(note)),
                                  .t60 = 1.0,
                                  .damping = 0.28,
                                  .pickPosition = 0.1,
                                  .excitationHz = 5500,
                                  .noise = 0.35,
                                  .seconds = 1.2,
                                  .seed = seed++};
                mixInto(mix, banjo.render(rate), at(i), 0.65f * velocity());
            } else if (note == "-") {
                // The roll: chord tones and the high drone string take turns under a held note.
                const int tone = rollStep % 2
                                     ? 67
                                     : chord.roll[static_cast<std::size_t>(rollStep / 2) % chord.roll.size()];
                ++rollStep;
                const Pluck roll{.freq = noteHz(tone),
                                 .t60 = 0.7,
                                 .damping = 0.3,
                                 .pickPosition = 0.14,
                                 .excitationHz = 4500,
                                 .noise = 0.3,
                                 .seconds = 0.8,
                                 .seed = seed++};
                mixInto(mix, roll.render(rate), at(i), 0.24f * velocity());
            }
            // Beats one and three: the root falls on slot 0 and the fifth on slot 4, each with a
            // kick.
            if (s == 0 || s == 4) {
                const Pluck bass{.freq = noteHz(s == 0 ? chord.root : chord.fifth),
                                 .t60 = 0.9,
                                 .damping = 0.5,
                                 .pickPosition = 0.3,
                                 .excitationHz = 700,
                                 .noise = 0.1,
                                 .seconds = 0.9,
                                 .seed = seed++};
                mixInto(mix, bass.render(rate), at(i), 0.55f * velocity());
                mixInto(mix, kickHit, at(i), 0.18f * velocity());
            }
            if (s == 2 || s == 6) {
                // Drawn once so that all the strings share one timing offset and keep their even 7
                // ms spacing; the fourth starts about 21 ms after the first.
                const std::size_t strumAt = at(i);
                for (std::size_t k = 0; k < chord.strum.size(); ++k) {
                    const Pluck string{.freq = noteHz(chord.strum[k]),
                                       .t60 = 0.2,
                                       .damping = 0.45,
                                       .pickPosition = 0.2,
                                       .excitationHz = 3000,
                                       .noise = 0.25,
                                       .seconds = 0.35,
                                       .seed = seed++};
                    mixInto(mix, string.render(rate), strumAt + k * static_cast<std::size_t>(rate * 0.007),
                            0.22f);
                }
                mixInto(mix, noiseHit(rate, Biquad::bandPass(rate, 3200, 0.8), 0.07, 0.3, seed++), at(i),
                        0.16f * velocity());
            }
            // A short, bright tick on every slot, twice as loud on the odd ones, between the
            // beats.
            mixInto(mix, noiseHit(rate, Biquad::highPass(rate, 6500, 0.707), 0.02, 0.1, seed++), at(i),
                    (s % 2 ? 0.10f : 0.05f) * velocity());
        }
    }

    // Notes near the end ring past the period and have lengthened the mix. Folding comes before
    // the room so that those tails feed the reverb at the start of the loop too.
    Buffer loop = fold(mix, period);
    // The room and the high-pass live outside the lambda so that their memory lasts through both
    // passes of filterLoop. The room returns only the reverb, which is why the dry sample is added
    // beside it.
    Room room(rate);
    Biquad dc = Biquad::highPass(rate, 25, 0.707);
    Buffer out = filterLoop(
        period, [&](std::size_t i) { return dc.process(loop[i] + 0.18f * room.process(loop[i])); });
    // Plucks start with a burst far above the note that follows; holding those bursts
    // down 4 dB lets the tune sit louder without a harsh edge.
    normalize(out, 0.85 * 1.6);
    // The scaling above leaves a peak of 1.36, beyond full scale, so this step has to follow it:
    // the highest peak needs a gain of 0.625 to come down to 0.85.
    limitLoop(out, rate, 0.85);
    return out;
}

}  // namespace synth
