/*
 * Holds fixed colours, a seeded number source and a colour blend, all defined inline so that
 * several sources can include them. ArtRandom carries its whole state in one 32-bit word, so the
 * same seed and the same order of calls give the same numbers.
 */
#pragma once

#include <cstdint>

#include "platform/backend/Renderer.h"

namespace tractor::levelart {

/// The farm-country colours the level art shares with the menu screens.
namespace palette {
inline const pf::Color outline = pf::Color::rgb(0x3b2a1a);
inline const pf::Color skyTop = pf::Color::rgb(0x5db8ec);
inline const pf::Color skyMid = pf::Color::rgb(0xa9dcf2);
inline const pf::Color skyHaze = pf::Color::rgb(0xffe9b8);
inline const pf::Color farHillTop = pf::Color::rgb(0xb9dd98);
inline const pf::Color farHillLow = pf::Color::rgb(0x9ccb7a);
inline const pf::Color midHillTop = pf::Color::rgb(0x8fcf68);
inline const pf::Color midHillLow = pf::Color::rgb(0x6aad48);
inline const pf::Color grassTop = pf::Color::rgb(0x6cc040);
inline const pf::Color grassLow = pf::Color::rgb(0x4f9a2e);
inline const pf::Color grassLip = pf::Color::rgb(0x3f7a25);
inline const pf::Color earthTop = pf::Color::rgb(0xa8703c);
inline const pf::Color earthDeep = pf::Color::rgb(0x74461f);
inline const pf::Color earthLayer = pf::Color::rgb(0x8a5a2e);
inline const pf::Color stone = pf::Color::rgb(0xc2ab8c);
inline const pf::Color woodLight = pf::Color::rgb(0xdca56a);
inline const pf::Color woodDark = pf::Color::rgb(0xb0733a);
inline const pf::Color woodShine = pf::Color::rgb(0xf3cd94);
inline const pf::Color woodSeam = pf::Color::rgb(0x6b4423);
inline const pf::Color red = pf::Color::rgb(0xe0402c);
inline const pf::Color white = pf::Color::rgb(0xfff7e8);
inline const pf::Color black = pf::Color::rgb(0x2a2018);
}  // namespace palette

/// A small deterministic generator, so a level's art is the same in every run.
class ArtRandom {
public:
    // Unsigned wrap-around scatters neighbouring seeds. The added constant makes seed 0 start from
    // 12345 instead of 0, a state the shifts in next() could not leave.
    explicit ArtRandom(std::uint32_t seed) : state_(seed * 2654435761u + 12345u) {}
    /// Uniform in [0, 1).
    double next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // The low 24 bits divided by 2^24 give at most 1 - 2^-24, so 1 itself is not reached.
        return (state_ & 0xFFFFFF) / double(0x1000000);
    }
    double between(double lo, double hi) { return lo + (hi - lo) * next(); }

private:
    std::uint32_t state_;
};

// Blends each channel, alpha included, from a at t = 0 to b at t = 1; t must stay in that range to
// fit a byte. Adding 0.5 rounds: 100 and 50 at 0.5 give 75.
inline pf::Color mix(pf::Color a, pf::Color b, double t) {
    auto m = [t](std::uint8_t x, std::uint8_t y) { return std::uint8_t(x + (double(y) - x) * t + 0.5); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

}  // namespace tractor::levelart
