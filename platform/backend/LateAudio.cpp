/*
 * Stands in for an audio device that may open later. load() hands out wrapper sounds that remember
 * their symbol, so play() can load the real sound on the device ensureDevice() has opened by then.
 * Construction and play() try to open a device; load() does not.
 */
#include "platform/backend/LateAudio.h"

namespace pf {

/// What the game holds for a sound: its symbol, and the device's sound once there is one.
class LateAudio::LateSound : public Sound {
public:
    explicit LateSound(std::string symbol) : symbol(std::move(symbol)) {}
    double length() const override { return real ? real->length() : 0; }

    std::string symbol;
    std::shared_ptr<Sound> real;
    /// The device the real sound was loaded on (a later device loads it afresh).
    const Audio* from = nullptr;
};

LateAudio::LateAudio(Open open, std::function<bool()> present, std::function<double()> clockMs,
                     std::function<void()> missing, double retryMs)
    : open_(std::move(open)),
      present_(std::move(present)),
      clock_(std::move(clockMs)),
      missing_(std::move(missing)),
      retryMs_(retryMs) {
    ensureDevice();
}

LateAudio::~LateAudio() = default;

bool LateAudio::ensureDevice() {
    if (device_) return true;
    const double now = clock_();
    // With retryMs_ 3000 and a try at 10000, a call at 12000 gives up at once and one at 13000
    // tries again. A try counts even when present_() says no.
    if (tried_ && now - lastTryMs_ < retryMs_) return false;
    tried_ = true;
    lastTryMs_ = now;
    if (present_()) device_ = open_();
    if (!device_ && !told_) {
        told_ = true;
        if (missing_) missing_();
    }
    return device_ != nullptr;
}

std::shared_ptr<Sound> LateAudio::load(const std::string& symbol) {
    auto sound = std::make_shared<LateSound>(symbol);
    if (device_) {
        sound->real = device_->load(symbol);
        sound->from = device_.get();
    }
    return sound;
}

std::shared_ptr<SoundChannel> LateAudio::play(const std::shared_ptr<Sound>& sound, double startMs, int loops,
                                              double volume) {
    auto* late = dynamic_cast<LateSound*>(sound.get());
    // A null sound, or one that another Audio made, fails the cast and plays nothing.
    if (!late || !ensureDevice()) return nullptr;
    // True for a sound loaded before the device opened. from is set even when the load yields
    // nothing, so a failed load is not repeated at each play.
    if (late->from != device_.get()) {
        late->real = device_->load(late->symbol);
        late->from = device_.get();
    }
    if (!late->real) return nullptr;
    return device_->play(late->real, startMs, loops, volume);
}

void LateAudio::stopAll() {
    if (device_) device_->stopAll();
}

void LateAudio::dispatchEvents() {
    if (device_) device_->dispatchEvents();
}

}  // namespace pf
