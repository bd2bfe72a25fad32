#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/Audio.h"
#include "platform/backend/PlaybackTiming.h"

namespace pf {

/// A playback that only keeps time, on the clock its HeadlessAudio was given.
class HeadlessChannel : public SoundChannel {
public:
    HeadlessChannel(std::string symbol, PlaybackTiming timing, double volume, std::function<double()> clock);

    double position() const override;
    double volume() const override { return volume_; }
    void setVolume(double volume) override { volume_ = volume; }
    void setPitch(double rate, double gain) override {
        rate_ = rate;
        gain_ = gain;
    }
    double rate() const { return rate_; }
    double gain() const { return gain_; }
    void stop() override;
    bool playing() const override { return state_ == State::Playing; }

    const std::string& symbol() const { return symbol_; }
    const PlaybackTiming& timing() const { return timing_; }
    bool stopped() const { return state_ == State::Stopped; }
    bool ended() const { return state_ == State::Ended; }

private:
    friend class HeadlessAudio;
    enum class State { Playing, Stopped, Ended };
    std::string symbol_;
    PlaybackTiming timing_;
    double volume_;
    double rate_ = 1;
    double gain_ = 1;
    std::function<double()> clock_;
    State state_ = State::Playing;
    double frozenAt_ = 0;
    bool finishNow_ = false;
};

/// No device: sounds keep time and are recorded, so tests and headless runs can see
/// what would be heard. Positions and ends follow the clock given (the headless
/// backend's); finish() ends a playback at once.
class HeadlessAudio : public Audio {
public:
    /// Lengths come from the WAV files in soundDir when there are any; otherwise from
    /// setLength(), or defaultLength.
    explicit HeadlessAudio(std::function<double()> clock, std::string soundDir = "");

    std::shared_ptr<Sound> load(const std::string& symbol) override;
    std::shared_ptr<SoundChannel> play(const std::shared_ptr<Sound>& sound, double startMs, int loops,
                                       double volume) override;
    void stopAll() override;
    void dispatchEvents() override;

    /// Milliseconds; for sounds loaded from then on.
    void setLength(const std::string& symbol, double ms) { lengths_[symbol] = ms; }
    /// Long enough that nothing ends by itself unless a test says so.
    static constexpr double defaultLength = 60000;

    /// Ends a playback as if it had reached its end: its COMPLETE comes with the next dispatchEvents().
    void finish(SoundChannel& channel);

    /// Every playback started, oldest first.
    const std::vector<std::shared_ptr<HeadlessChannel>>& played() const { return played_; }
    /// The playbacks of a symbol still playing (every symbol when empty).
    std::vector<std::shared_ptr<HeadlessChannel>> playing(const std::string& symbol = "") const;
    int stopAllCount() const { return stopAllCount_; }
    void clearLog() { played_.clear(); }

private:
    std::function<double()> clock_;
    std::string soundDir_;
    std::map<std::string, double> lengths_;
    std::vector<std::shared_ptr<HeadlessChannel>> played_;
    /// Playbacks not yet ended, for time to end them.
    std::vector<std::shared_ptr<HeadlessChannel>> live_;
    int stopAllCount_ = 0;
};

}  // namespace pf
