/*
 * Stores a buffer of float samples as a mono 16-bit PCM WAV file. writeWav sends the header field
 * by field and then the samples, with put16 and put32 placing the low byte first whatever the
 * machine's own byte order.
 */
#include "tools/synth/Wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace synth {

namespace {

void put32(std::ofstream& out, std::uint32_t v) {
    const char b[4] = {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                       static_cast<char>(v >> 24)};
    out.write(b, 4);
}

void put16(std::ofstream& out, std::uint16_t v) {
    const char b[2] = {static_cast<char>(v), static_cast<char>(v >> 8)};
    out.write(b, 2);
}

}  // namespace

bool writeWav(const std::string& path, const Buffer& samples, int rate) {
    std::ofstream out(path, std::ios::binary);
    if (!out) return false;
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // The 36 counts the header bytes after this field, 4 + 24 + 8, so 100 samples give 236.
    put32(out, 36 + dataBytes);
    out.write("WAVE", 4);
    out.write("fmt ", 4);
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, static_cast<std::uint32_t>(rate));
    put32(out, static_cast<std::uint32_t>(rate * 2));
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, dataBytes);
    for (float s : samples) {
        // Clamping first keeps the value within 16 bits: 1.5 becomes 32767 and -1.0 becomes
        // -32767.
        const double v = std::clamp(static_cast<double>(s), -1.0, 1.0) * 32767.0;
        put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(v))));
    }
    // Stream errors persist, so one check covers the earlier writes.
    return static_cast<bool>(out);
}

}  // namespace synth
