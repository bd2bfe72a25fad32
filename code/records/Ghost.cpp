/*
 * Turns a run into compact bytes and back. Both directions work in whole quantised steps:
 * encodeGhost rounds each pose first and stores differences between rounded values, and
 * decodeGhost sums those same integers, so rounding errors cannot pile up over the frames. put and
 * take mirror each other, high byte first, and the two functions must visit fields in the same
 * order. Failure is an empty vector on the way out and nullopt on the way in.
 */
#include "code/records/Ghost.h"

#include <cmath>
#include <limits>

namespace tractor {

namespace {

constexpr std::uint8_t kMagic[4] = {'T', 'R', 'G', 'H'};
constexpr std::uint8_t kVersion = 1;
constexpr std::size_t kHeaderBytes = 4 + 1 + 1 + 2;
// First frame: three poses of int32 x, int32 y, int16 rotation.
constexpr std::size_t kFirstFrameBytes = 3 * (4 + 4 + 2);
// Every later frame: three poses of int16 dx, dy, drotation.
constexpr std::size_t kDeltaFrameBytes = 3 * 6;
constexpr double kPositionSteps = 16;   // per pixel
constexpr double kRotationSteps = 100;  // per degree

struct Quantised {
    long long x, y, rotation;
};

/// Rotation in hundredths of a degree, folded into [-18000, 18000).
long long foldRotation(double degrees) {
    // The remainder keeps the sign of the angle and lies within 35999 either way, so one
    // correction is enough: 190 degrees gives 19000, then -17000.
    long long r = std::llround(degrees * kRotationSteps) % 36000;
    if (r >= 18000) r -= 36000;
    if (r < -18000) r += 36000;
    return r;
}

Quantised quantise(const GhostPose& p) {
    return {std::llround(p.x * kPositionSteps), std::llround(p.y * kPositionSteps), foldRotation(p.rotation)};
}

void put(std::vector<std::uint8_t>& out, long long v, int bytes) {
    const auto u = static_cast<unsigned long long>(v);
    // Only the low `bytes` bytes survive, so a value must be known to fit before it comes here.
    for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
}

bool fits(long long v, int bytes) {
    // For two bytes the limit is 32768, allowing -32768 to 32767, which is just under 2048 pixels
    // of movement between frames.
    const long long limit = 1LL << (8 * bytes - 1);
    return v >= -limit && v < limit;
}

/// Reads a big-endian signed integer of `bytes` bytes at `at`, advancing it.
long long take(const std::vector<std::uint8_t>& in, std::size_t& at, int bytes) {
    // There is no bounds check here: the caller must have made sure that `bytes` more bytes exist.
    unsigned long long u = 0;
    for (int i = 0; i < bytes; ++i) u = (u << 8) | in[at++];
    const unsigned long long sign = 1ULL << (8 * bytes - 1);
    // Extends the sign: for two bytes 0xFFFE becomes 0x7FFE after the xor, and subtracting 0x8000
    // gives -2.
    return static_cast<long long>((u ^ sign) - sign);
}

GhostPose pose(const Quantised& q) {
    return {static_cast<double>(q.x) / kPositionSteps, static_cast<double>(q.y) / kPositionSteps,
            static_cast<double>(q.rotation) / kRotationSteps};
}

}  // namespace

std::vector<std::uint8_t> encodeGhost(const GhostRun& run) {
    if (run.frames.empty() || run.frames.size() > GhostRun::kMaxFrames || run.car < 0 || run.car > 255)
        return {};
    std::vector<std::uint8_t> out(std::begin(kMagic), std::end(kMagic));
    out.push_back(kVersion);
    out.push_back(static_cast<std::uint8_t>(run.car));
    put(out, static_cast<long long>(run.frames.size()), 2);
    std::array<Quantised, 3> last{};
    for (std::size_t i = 0; i < 3; ++i) {
        last[i] = quantise(run.frames[0][i]);
        // Rotation needs no such test, since the folded range already fits two bytes.
        if (!fits(last[i].x, 4) || !fits(last[i].y, 4)) return {};
        put(out, last[i].x, 4);
        put(out, last[i].y, 4);
        put(out, last[i].rotation, 2);
    }
    for (std::size_t f = 1; f < run.frames.size(); ++f) {
        for (std::size_t i = 0; i < 3; ++i) {
            const Quantised q = quantise(run.frames[f][i]);
            const long long dx = q.x - last[i].x;
            const long long dy = q.y - last[i].y;
            // The shorter way round, so a wheel passing 180 degrees is a small step.
            long long dr = q.rotation - last[i].rotation;
            // From 179.5 to -179.5 degrees the raw difference is -35900, which becomes 100, a step
            // of one degree.
            if (dr >= 18000) dr -= 36000;
            if (dr < -18000) dr += 36000;
            if (!fits(dx, 2) || !fits(dy, 2)) return {};
            put(out, dx, 2);
            put(out, dy, 2);
            put(out, dr, 2);
            last[i] = {q.x, q.y, q.rotation};
        }
    }
    return out;
}

std::optional<GhostRun> decodeGhost(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() < kHeaderBytes + kFirstFrameBytes) return std::nullopt;
    for (std::size_t i = 0; i < 4; ++i) {
        if (bytes[i] != kMagic[i]) return std::nullopt;
    }
    if (bytes[4] != kVersion) return std::nullopt;
    GhostRun run;
    run.car = bytes[5];
    if (run.car > 3) return std::nullopt;
    std::size_t at = 6;
    // take returns a signed number; the mask brings back the unsigned count, so 40000 is seen as
    // 40000 and refused below.
    const auto count = static_cast<std::size_t>(take(bytes, at, 2) & 0xffff);
    if (count == 0 || count > GhostRun::kMaxFrames) return std::nullopt;
    // Two frames need exactly 8 + 30 + 18 = 56 bytes. This one test covers every later read, and
    // it relies on count being at least 1.
    if (bytes.size() != kHeaderBytes + kFirstFrameBytes + (count - 1) * kDeltaFrameBytes) return std::nullopt;
    run.frames.reserve(count);
    std::array<Quantised, 3> q{};
    GhostFrame frame;
    for (std::size_t i = 0; i < 3; ++i) {
        q[i].x = take(bytes, at, 4);
        q[i].y = take(bytes, at, 4);
        q[i].rotation = take(bytes, at, 2);
        frame[i] = pose(q[i]);
    }
    run.frames.push_back(frame);
    for (std::size_t f = 1; f < count; ++f) {
        for (std::size_t i = 0; i < 3; ++i) {
            q[i].x += take(bytes, at, 2);
            q[i].y += take(bytes, at, 2);
            // foldRotation expects degrees, hence the division. 17950 plus a step of 100 is 18050,
            // which folds to -17950 as the encoder had it.
            q[i].rotation =
                foldRotation(static_cast<double>(q[i].rotation + take(bytes, at, 2)) / kRotationSteps);
            frame[i] = pose(q[i]);
        }
        run.frames.push_back(frame);
    }
    return run;
}

}  // namespace tractor
