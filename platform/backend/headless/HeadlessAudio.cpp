/*
 * Plays sounds as bookkeeping on a clock passed in from outside. load() settles a length, play()
 * turns it into a timed channel kept in both a log and a live list, and dispatchEvents() retires
 * the channels whose time is up and sends their COMPLETE. Nothing ends between those calls, so
 * dispatchEvents() has to be called regularly for playbacks to finish.
 */
#include "platform/backend/headless/HeadlessAudio.h"

#include <algorithm>
#include <cstdint>
#include <fstream>

namespace pf {

namespace {

class HeadlessSound : public Sound {
public:
    HeadlessSound(std::string symbol, double length) : symbol(std::move(symbol)), length_(length) {}
    double length() const override { return length_; }
    std::string symbol;

private:
    double length_;
};

// Reads a little-endian number by starting at the last byte: 0x10 0x27 gives 0x27, then 0x2710,
// which is 10000. At most 4 bytes fit the result.
std::uint32_t le(const unsigned char* p, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | p[i];
    return v;
}

/// The length of a PCM WAV file in milliseconds, or a negative number when it is not one.
double wavLength(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char head[12];
    if (!in.read(reinterpret_cast<char*>(head), 12) || std::string(head, head + 4) != "RIFF" ||
        std::string(head + 8, head + 12) != "WAVE")
        return -1;
    // Stays 0 until a "fmt " chunk is read, so a "data" chunk that comes first makes the file
    // count as unreadable.
    double bytesPerSecond = 0;
    unsigned char chunk[8];
    while (in.read(reinterpret_cast<char*>(chunk), 8)) {
        const std::string id(chunk, chunk + 4);
        const std::uint32_t size = le(chunk + 4, 4);
        if (id == "fmt ") {
            unsigned char fmt[16];
            if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16)) return -1;
            bytesPerSecond = le(fmt + 8, 4);
            // Skips what is left of the chunk, plus the pad byte that follows an odd size: a size
            // of 18 leaves 2 bytes to skip.
            in.seekg(size - 16 + (size & 1), std::ios::cur);
        } else if (id == "data") {
            // 176400 bytes at 88200 bytes per second give 2000 ms.
            return bytesPerSecond > 0 ? size * 1000.0 / bytesPerSecond : -1;
        } else {
            in.seekg(size + (size & 1), std::ios::cur);
        }
    }
    return -1;
}

}  // namespace

HeadlessChannel::HeadlessChannel(std::string symbol, PlaybackTiming timing, double volume,
                                 std::function<double()> clock)
    : symbol_(std::move(symbol)), timing_(timing), volume_(volume), clock_(std::move(clock)) {}

double HeadlessChannel::position() const {
    return state_ == State::Playing ? timing_.positionAt(clock_()) : frozenAt_;
}

void HeadlessChannel::stop() {
    // A channel already stopped or ended keeps the position it froze at.
    if (state_ != State::Playing) return;
    frozenAt_ = timing_.positionAt(clock_());
    state_ = State::Stopped;
}

HeadlessAudio::HeadlessAudio(std::function<double()> clock, std::string soundDir)
    : clock_(std::move(clock)), soundDir_(std::move(soundDir)) {}

std::shared_ptr<Sound> HeadlessAudio::load(const std::string& symbol) {
    double length = defaultLength;
    // A length set by hand wins over the file, which is then not even opened.
    if (auto it = lengths_.find(symbol); it != lengths_.end()) {
        length = it->second;
    } else if (!soundDir_.empty()) {
        const double fromFile = wavLength(soundDir_ + "/" + soundFileName(symbol) + ".wav");
        // With a sound folder given, a missing or unreadable file fails the load instead of
        // falling back to defaultLength.
        if (fromFile < 0) return nullptr;
        length = fromFile;
    }
    return std::make_shared<HeadlessSound>(symbol, length);
}

std::shared_ptr<SoundChannel> HeadlessAudio::play(const std::shared_ptr<Sound>& sound, double startMs,
                                                  int loops, double volume) {
    auto* s = dynamic_cast<HeadlessSound*>(sound.get());
    // Null, or a sound that another Audio made, cannot be played here.
    if (!s) return nullptr;
    const PlaybackTiming timing{s->length(), startMs, loops, clock_()};
    auto channel = std::make_shared<HeadlessChannel>(s->symbol, timing, volume, clock_);
    played_.push_back(channel);
    live_.push_back(channel);
    return channel;
}

void HeadlessAudio::stopAll() {
    ++stopAllCount_;
    // Stopped channels leave the live list without a COMPLETE.
    for (auto& c : live_) c->stop();
    live_.clear();
}

void HeadlessAudio::finish(SoundChannel& channel) {
    // Only marks the channel, and only while it plays; dispatchEvents() does the ending.
    if (auto* c = dynamic_cast<HeadlessChannel*>(&channel)) c->finishNow_ = c->playing();
}

void HeadlessAudio::dispatchEvents() {
    const double now = clock_();
    std::vector<std::shared_ptr<HeadlessChannel>> due;
    std::vector<std::shared_ptr<HeadlessChannel>> still;
    for (auto& c : live_) {
        // Channels stopped one by one are still in the list and are dropped here, without an
        // event.
        if (!c->playing()) continue;
        if (c->finishNow_ || c->timing_.endedAt(now)) {
            // An ended channel reports the full length as its position, even when finish() cut it
            // short.
            c->frozenAt_ = c->timing_.length;
            c->state_ = HeadlessChannel::State::Ended;
            due.push_back(c);
        } else {
            still.push_back(c);
        }
    }
    // Must come before the handlers run: a play() inside one appends to live_, and assigning
    // afterwards would lose that playback.
    live_ = std::move(still);
    // Handlers may start new playbacks; those wait for their own end.
    for (auto& c : due) {
        Event complete(EventType::COMPLETE);
        c->dispatchEvent(complete);
    }
}

std::vector<std::shared_ptr<HeadlessChannel>> HeadlessAudio::playing(const std::string& symbol) const {
    std::vector<std::shared_ptr<HeadlessChannel>> out;
    for (const auto& c : live_) {
        // live_ may still hold channels stopped since the last dispatchEvents(), hence the check.
        if (c->playing() && (symbol.empty() || c->symbol() == symbol)) out.push_back(c);
    }
    return out;
}

}  // namespace pf
