#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

namespace synth {

using Buffer = std::vector<float>;

constexpr double kPi = 3.14159265358979323846;

/// Small deterministic generator: the same seed gives the same sounds on every machine
/// and standard library (std::uniform_real_distribution is not portable bit for bit).
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
    std::uint64_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return state_;
    }
    /// Uniform in [0, 1).
    double uniform() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
    /// Uniform in [-1, 1).
    double bipolar() { return uniform() * 2 - 1; }

private:
    std::uint64_t state_;
};

/// Second-order filter in the usual cookbook forms; frequencies in Hz.
class Biquad {
public:
    static Biquad lowPass(double rate, double freq, double q) { return make(rate, freq, q, Kind::Low); }
    static Biquad highPass(double rate, double freq, double q) { return make(rate, freq, q, Kind::High); }
    /// Unity gain at the centre.
    static Biquad bandPass(double rate, double freq, double q) { return make(rate, freq, q, Kind::Band); }

    float process(float x) {
        const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return static_cast<float>(y);
    }
    /// Moves the centre without losing the state (for sweeps).
    void retune(double rate, double freq, double q) {
        Biquad b = make(rate, freq, q, kind_);
        b0_ = b.b0_;
        b1_ = b.b1_;
        b2_ = b.b2_;
        a1_ = b.a1_;
        a2_ = b.a2_;
    }

private:
    enum class Kind { Low, High, Band };
    static Biquad make(double rate, double freq, double q, Kind kind) {
        const double w = 2 * kPi * freq / rate;
        const double alpha = std::sin(w) / (2 * q);
        const double c = std::cos(w);
        const double a0 = 1 + alpha;
        Biquad b;
        b.kind_ = kind;
        switch (kind) {
            case Kind::Low:
                b.b0_ = (1 - c) / 2 / a0;
                b.b1_ = (1 - c) / a0;
                b.b2_ = b.b0_;
                break;
            case Kind::High:
                b.b0_ = (1 + c) / 2 / a0;
                b.b1_ = -(1 + c) / a0;
                b.b2_ = b.b0_;
                break;
            case Kind::Band:
                b.b0_ = alpha / a0;
                b.b1_ = 0;
                b.b2_ = -alpha / a0;
                break;
        }
        b.a1_ = -2 * c / a0;
        b.a2_ = (1 - alpha) / a0;
        return b;
    }
    Kind kind_ = Kind::Low;
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

/// Exponential decay from 1 to 1/1000 (-60 dB) over t60 seconds, per sample.
inline double decayPerSample(double rate, double t60) { return std::pow(0.001, 1.0 / (t60 * rate)); }

inline double noteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

}  // namespace synth
