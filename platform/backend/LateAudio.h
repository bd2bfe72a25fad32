#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/backend/Audio.h"

namespace pf {

/// A sound device that may not be there yet. Without one the game plays silent; once one
/// can be opened (a headset plugged in, a sound server started) the next sound the game
/// plays opens it, so switching sound on with the race display's button works then.
///
/// Looking is cheap (`present`, a check of the system); opening is not (a device probe),
/// so it is tried only where `present` says yes, and then at most every retryMs.
class LateAudio : public Audio {
public:
    using Open = std::function<std::unique_ptr<Audio>()>;
    /// `missing` is told once, the first time no device can be had.
    LateAudio(Open open, std::function<bool()> present, std::function<double()> clockMs,
              std::function<void()> missing, double retryMs = 3000);
    ~LateAudio() override;

    std::shared_ptr<Sound> load(const std::string& symbol) override;
    std::shared_ptr<SoundChannel> play(const std::shared_ptr<Sound>& sound, double startMs, int loops,
                                       double volume) override;
    void stopAll() override;
    void dispatchEvents() override;

    /// The device, once opened (nullptr until then).
    Audio* device() const { return device_.get(); }

private:
    class LateSound;
    /// Opens the device when it is missing and may be there now.
    bool ensureDevice();

    Open open_;
    std::function<bool()> present_;
    std::function<double()> clock_;
    std::function<void()> missing_;
    double retryMs_;
    bool told_ = false;
    bool tried_ = false;
    double lastTryMs_ = 0;
    std::unique_ptr<Audio> device_;
};

}  // namespace pf
