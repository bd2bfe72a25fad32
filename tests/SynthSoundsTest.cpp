/*
 * Checks the sound files found in the build directory by measuring their samples. A small WAV
 * reader turns each file into numbers from -1 to 1, and one parameterised test then judges length,
 * loudness, headroom and offset. Its last step depends on the kind of sound: a one-shot must begin
 * and end near zero, while a loop must join its end to its loop start without a jump.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "code/BuildSettings.h"
#include "platform/backend/Audio.h"

namespace {

struct Wav {
    int rate = 0;
    int channels = 0;
    int bits = 0;
    std::vector<double> samples;  // -1 to 1
};

// Builds the value from the highest byte down: the bytes 44 AC (hex) give AC, then AC44, which is
// 44100. At most 4 bytes fit the result.
std::uint32_t le(const unsigned char* p, int n) {
    std::uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = v << 8 | p[i];
    return v;
}

// Gives nothing for a missing file, a wrong signature, a format other than PCM, a chunk running
// past the end, or no 16-bit data chunk after the format.
std::optional<Wav> readWav(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 12 || std::string(bytes.begin(), bytes.begin() + 4) != "RIFF" ||
        std::string(bytes.begin() + 8, bytes.begin() + 12) != "WAVE")
        return std::nullopt;
    Wav w;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::string id(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                             bytes.begin() + static_cast<std::ptrdiff_t>(at + 4));
        const std::uint32_t size = le(&bytes[at + 4], 4);
        const unsigned char* body = &bytes[at + 8];
        // Has to come before the body is read: the lengths used below are the file's own claim.
        if (at + 8 + size > bytes.size()) return std::nullopt;
        if (id == "fmt " && size >= 16) {
            if (le(body, 2) != 1) return std::nullopt;  // PCM only
            w.channels = static_cast<int>(le(body + 2, 2));
            w.rate = static_cast<int>(le(body + 4, 4));
            w.bits = static_cast<int>(le(body + 14, 2));
        } else if (id == "data" && w.bits == 16) {
            // Stops before an odd last byte, which would be half a sample.
            for (std::uint32_t i = 0; i + 1 < size; i += 2)
                w.samples.push_back(static_cast<std::int16_t>(le(body + i, 2)) / 32768.0);
            return w;
        }
        // RIFF chunks are padded to an even length and the size leaves the padding out: a body of
        // 5 bytes advances 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    return std::nullopt;
}

struct SoundCase {
    const char* symbol;
    double minSeconds, maxSeconds;
    /// -1: a one-shot, which starts and ends at rest; otherwise the loop's start in
    /// milliseconds, from which it repeats end to start.
    double loopFrom;
};

class SynthSounds : public ::testing::TestWithParam<SoundCase> {};

TEST_P(SynthSounds, WrittenAudibleUnclippedAndSeamless) {
    const SoundCase& c = GetParam();
    const auto wav = readWav(std::string(tractor::BuildSettings::BUILD_DIR) + "/assets/sounds/" +
                             pf::soundFileName(c.symbol) + ".wav");
    ASSERT_TRUE(wav) << c.symbol;
    EXPECT_EQ(wav->channels, 1);
    EXPECT_TRUE(wav->rate == 44100 || wav->rate == 22050) << wav->rate;
    const auto& s = wav->samples;
    const double seconds = static_cast<double>(s.size()) / wav->rate;
    EXPECT_GE(seconds, c.minSeconds);
    EXPECT_LE(seconds, c.maxSeconds);

    double peak = 0, energy = 0, sum = 0;
    for (double v : s) {
        peak = std::max(peak, std::fabs(v));
        energy += v * v;
        sum += v;
    }
    const double rms = std::sqrt(energy / static_cast<double>(s.size()));
    // For scale, a steady sine reaches this level at an amplitude of about 0.042.
    EXPECT_GT(rms, 0.03) << "audible";
    EXPECT_LT(peak, 0.95) << "headroom, nothing clipped";
    EXPECT_LT(std::fabs(sum / static_cast<double>(s.size())), 0.005) << "no offset";

    // A jump no larger than the sound's own steps, sample to sample, is no click.
    std::vector<double> steps;
    for (std::size_t i = 1; i < s.size(); ++i) steps.push_back(std::fabs(s[i] - s[i - 1]));
    // Only the element at this index is in its sorted place afterwards. The 99th percentile is
    // used instead of the largest step, so that one stray click inside the sound cannot raise the
    // limit for the seam.
    std::nth_element(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 99 / 100),
                     steps.end());
    const double usualStep = steps[steps.size() * 99 / 100];
    if (c.loopFrom < 0) {
        EXPECT_LT(std::fabs(s.front()), 0.01);
        EXPECT_LT(std::fabs(s.back()), 0.01);
    } else {
        // 10 ms is sample 441 at 44100 Hz; at 22050 Hz it is 220.5, rounded to 221.
        const auto first = static_cast<std::size_t>(std::lround(c.loopFrom * wav->rate / 1000));
        // When looping, this sample is the one heard straight after the last.
        EXPECT_LE(std::fabs(s[first] - s.back()), usualStep) << "seam of the loop";
        EXPECT_LT(std::fabs(s.front()), 0.01) << "started from 0 it does not click either";
    }
}

INSTANTIATE_TEST_SUITE_P(SynthSounds, SynthSounds,
                         ::testing::Values(SoundCase{"Music", 30, 60, 0}, SoundCase{"idleSound", 1, 2, 10},
                                           SoundCase{"acc", 0.5, 2, 10}, SoundCase{"Colect", 0.2, 1.5, -1},
                                           SoundCase{"Repair", 0.3, 2, -1}, SoundCase{"Acc", 0.3, 2, -1},
                                           SoundCase{"SlowS", 0.3, 2, -1}, SoundCase{"MinaS", 0.5, 3, -1},
                                           SoundCase{"Crunch", 0.3, 1, -1}, SoundCase{"Thud", 0.1, 0.5, -1},
                                           SoundCase{"Horn", 0.3, 1.2, -1}, SoundCase{"Unlock", 0.6, 2, -1}),
                         // "acc" and "Acc" differ only in case, which test names do not keep apart.
                         [](const auto& info) {
                             // The suffix gives "accLoop" and "AccOnce", so symbols that differ
                             // only in case must also differ in kind.
                             return std::string(info.param.symbol) +
                                    (info.param.loopFrom < 0 ? "Once" : "Loop");
                         });

}  // namespace
