/*
 * Records a run's controls as one byte per frame and turns them into compact bytes and base64
 * text, and back. On the way out, add fills frames, encodeControls folds equal neighbours into
 * runs and toBase64 makes the text; fromBase64 and decodeControls undo this in reverse order. Both
 * decoders return nullopt for input they refuse, never a partial result. Empty input is valid in
 * both directions and gives empty output.
 */
#include "code/race/RunControls.h"

#include <array>

namespace tractor {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// A run longer than this cannot be accepted anyway; the length number is bounded by it,
// so a hostile length cannot make the decoder allocate.
constexpr std::uint64_t kMaxRun = RunControls::kMaxFrames;
// A frame's byte leaves three bits free: runs of one to three frames are told there; the
// value 3 says a base-128 length follows.
constexpr int kLengthShift = 5;
constexpr std::size_t kShortRuns = 3;

}  // namespace

void RunControls::add(bool up, bool down, bool left, bool right, bool started) {
    frames.push_back(static_cast<std::uint8_t>((up ? kUp : 0) | (down ? kDown : 0) | (left ? kLeft : 0) |
                                               (right ? kRight : 0) | (started ? kStarted : 0)));
}

std::size_t RunControls::startedFrames() const {
    std::size_t n = 0;
    for (std::uint8_t f : frames) n += (f & kStarted) ? 1 : 0;
    return n;
}

std::int64_t RunControls::raceMs() const {
    const auto n = static_cast<std::int64_t>(startedFrames());
    // Adding half the divisor rounds to the nearest millisecond: 1 frame gives 33 and 2 frames
    // give 67.
    return (n * 1000 + 15) / 30;
}

std::vector<std::uint8_t> encodeControls(const RunControls& run) {
    std::vector<std::uint8_t> out;
    std::size_t i = 0;
    while (i < run.frames.size()) {
        std::size_t j = i;
        while (j < run.frames.size() && run.frames[j] == run.frames[i]) ++j;
        const std::size_t length = j - i;
        if (length <= kShortRuns) {
            // The length is stored less one, so three frames of value 17 become 17 | (2 << 5) =
            // 81. Frame values must stay within the low five bits, as add makes them, or they
            // would run into the length.
            out.push_back(static_cast<std::uint8_t>(run.frames[i] | ((length - 1) << kLengthShift)));
        } else {
            out.push_back(static_cast<std::uint8_t>(run.frames[i] | (kShortRuns << kLengthShift)));
            // Seven bits go out at a time, lowest first, with the top bit set while more follow:
            // 200 frames of value 17 become the bytes 113, 200, 1.
            std::uint64_t rest = length;
            do {
                const auto low = static_cast<std::uint8_t>(rest & 0x7f);
                rest >>= 7;
                out.push_back(rest ? static_cast<std::uint8_t>(low | 0x80) : low);
            } while (rest);
        }
        i = j;
    }
    return out;
}

std::optional<RunControls> decodeControls(const std::vector<std::uint8_t>& bytes) {
    RunControls run;
    std::size_t i = 0;
    while (i < bytes.size()) {
        const std::uint8_t head = bytes[i++];
        const std::uint8_t value = head & RunControls::kAllBits;
        // The top three bits plus one: 1 to 3 is the length itself, while 4 or more means that the
        // length is read from the bytes that follow.
        std::uint64_t length = (head >> kLengthShift) + 1;
        if (length > kShortRuns) {
            length = 0;
            int shift = 0;
            while (true) {
                // Shifts 0, 7, 14 and 21 allow four length bytes; a fifth, or input that stops
                // inside the number, is refused.
                if (i >= bytes.size() || shift > 21) return std::nullopt;
                const std::uint8_t b = bytes[i++];
                length |= static_cast<std::uint64_t>(b & 0x7f) << shift;
                shift += 7;
                if (!(b & 0x80)) break;
            }
            // One meaning for each run: a short one never takes the long form.
            if (length <= kShortRuns) return std::nullopt;
        }
        // Checked before the insert, so a refused run never grows the vector.
        if (length > kMaxRun || run.frames.size() + length > RunControls::kMaxFrames) return std::nullopt;
        run.frames.insert(run.frames.end(), length, value);
    }
    return run;
}

std::string toBase64(const std::vector<std::uint8_t>& bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::uint32_t a = bytes[i];
        const std::uint32_t b = i + 1 < bytes.size() ? bytes[i + 1] : 0;
        const std::uint32_t c = i + 2 < bytes.size() ? bytes[i + 2] : 0;
        // Absent bytes count as zero: the single byte 255 gives indexes 63 and 48, written as /w==
        // with the padding.
        const std::uint32_t triple = (a << 16) | (b << 8) | c;
        out += kAlphabet[(triple >> 18) & 63];
        out += kAlphabet[(triple >> 12) & 63];
        out += i + 1 < bytes.size() ? kAlphabet[(triple >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? kAlphabet[triple & 63] : '=';
    }
    return out;
}

std::optional<std::vector<std::uint8_t>> fromBase64(const std::string& text, std::size_t maxBytes) {
    // The allowance of 2 is for padding, which can take two bytes off the last group; the exact
    // limit is tested once the output is complete.
    if (text.size() % 4 != 0 || text.size() / 4 * 3 > maxBytes + 2) return std::nullopt;
    std::array<int, 256> value;
    value.fill(-1);
    for (int k = 0; k < 64; ++k) value[static_cast<unsigned char>(kAlphabet[k])] = k;
    std::vector<std::uint8_t> out;
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        // Only the last group may be padded. Elsewhere, or as a third character without a fourth,
        // the equals sign has no value in the table and the text is refused.
        const int pad = last ? (text[i + 3] == '=') + (text[i + 2] == '=' && text[i + 3] == '=') : 0;
        std::uint32_t triple = 0;
        for (int k = 0; k < 4; ++k) {
            const unsigned char ch = static_cast<unsigned char>(text[i + k]);
            if (k >= 4 - pad) {
                if (ch != '=') return std::nullopt;
                triple <<= 6;
                continue;
            }
            if (value[ch] < 0) return std::nullopt;
            triple = (triple << 6) | static_cast<std::uint32_t>(value[ch]);
        }
        out.push_back(static_cast<std::uint8_t>(triple >> 16));
        if (pad < 2) out.push_back(static_cast<std::uint8_t>(triple >> 8));
        if (pad < 1) out.push_back(static_cast<std::uint8_t>(triple));
        // Padding bits must be zero, so each text has one meaning.
        if ((pad == 1 && (triple & 0xff)) || (pad == 2 && (triple & 0xffff))) return std::nullopt;
    }
    if (out.size() > maxBytes) return std::nullopt;
    return out;
}

}  // namespace tractor
