#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tractor {

/// The controls of a run, one byte a frame of the race loop from the race's set-up to the
/// frame that showed its result: the four driving controls and whether the race had been
/// started (the countdown over) in that frame. Raced again on the same course with the
/// same tractor, it gives the same race, frame for frame: this is what a device sends to
/// the records server and what a downloaded record's ghost is raced from.
struct RunControls {
    static constexpr std::uint8_t kUp = 1;
    static constexpr std::uint8_t kDown = 2;
    static constexpr std::uint8_t kLeft = 4;
    static constexpr std::uint8_t kRight = 8;
    static constexpr std::uint8_t kStarted = 16;
    static constexpr std::uint8_t kAllBits = 31;

    /// The longest run kept or accepted: the countdown and two and a half minutes of
    /// racing at 30 frames per second (a winning run takes well under a minute).
    static constexpr std::size_t kMaxFrames = 121 + 150 * 30;

    std::vector<std::uint8_t> frames;

    void add(bool up, bool down, bool left, bool right, bool started);
    /// Frames in which the race had started: the race clock runs in these.
    std::size_t startedFrames() const;
    /// The race clock of a run that ended in its last frame, in whole milliseconds: the
    /// started frames at 30 a second. It does not depend on how fast the device drew.
    std::int64_t raceMs() const;
};

/// The compact form: runs of equal frames, each a byte (the frame's bits, and in its top
/// bits a run of one to three frames, or a longer run whose length follows as a
/// little-endian base-128 number). A player's run of a minute takes a few hundred bytes.
std::vector<std::uint8_t> encodeControls(const RunControls& run);
/// nullopt for anything that is not such a form, has unknown bits, a zero-length run, or
/// more than RunControls::kMaxFrames frames.
std::optional<RunControls> decodeControls(const std::vector<std::uint8_t>& bytes);

/// Standard base64 with padding, for carrying the compact form in JSON.
std::string toBase64(const std::vector<std::uint8_t>& bytes);
/// nullopt for text that is not exactly such base64 (or longer than `maxBytes` decoded).
std::optional<std::vector<std::uint8_t>> fromBase64(const std::string& text, std::size_t maxBytes);

}  // namespace tractor
