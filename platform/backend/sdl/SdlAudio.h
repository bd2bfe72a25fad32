#pragma once

#include <SDL.h>

#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/backend/Audio.h"

namespace pf {

class SdlChannel;
class SoundsAhead;
struct PitchShift;

/// The sound device through SDL_mixer. Sounds are <soundDir>/<soundFileName(symbol)>.wav.
///
/// The mixer reports a finished channel on its own audio thread; that report only goes
/// into a queue, and dispatchEvents() hands it to the game on its thread. A start offset
/// plays a chunk that begins at the offset inside the loaded sound, and a loop count
/// repeats that chunk, so every loop starts from the offset without a gap.
///
/// The mixer cannot change a chunk's pitch. A playback given a pitch (setPitch) gets a
/// channel effect that ignores what the mixer read and resamples the chunk itself, at its
/// own read position, looping over the chunk: fit for the engine loops, which play on
/// for as long as a race. The mixer's volume still applies after it.
class SdlAudio : public Audio {
public:
    /// nullptr when there is no audio device to open; the game then runs silent.
    static std::unique_ptr<SdlAudio> open(const std::string& soundDir);
    /// Whether the system shows a sound device or server at all, found without opening one:
    /// on a machine with none, SDL's probe costs a tenth of a second and the ALSA library
    /// prints its complaints, so it is better not made. A driver named in SDL_AUDIODRIVER
    /// counts as present.
    static bool devicePresent();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    std::shared_ptr<Sound> load(const std::string& symbol) override;
    std::shared_ptr<SoundChannel> play(const std::shared_ptr<Sound>& sound, double startMs, int loops,
                                       double volume) override;
    void stopAll() override;
    void dispatchEvents() override;

    /// Makes every sound of the folder ready ahead of its load(), about budgetMs a call
    /// (SoundsAhead); load() then takes the ready one. True once all are ready.
    bool loadAhead(double budgetMs);

private:
    explicit SdlAudio(std::string soundDir);
    static void channelFinished(int channel);

    std::string soundDir_;
    std::unique_ptr<SoundsAhead> ahead_;
    Uint16 format_ = 0;
    int channels_ = 0;
    int frequency_ = 0;
    int bytesPerFrame_ = 0;
    /// Per mixer channel, its playbacks in the order they were started there. Each one
    /// ends with exactly one finished report (played out or halted), in that order.
    std::vector<std::deque<std::weak_ptr<SdlChannel>>> started_;
    /// Per mixer channel, the state of its pitch effect (read on the audio thread).
    std::vector<std::unique_ptr<PitchShift>> pitch_;

    /// Filled on the audio thread, emptied on the game's.
    std::mutex finishedLock_;
    std::vector<int> finished_;
};

}  // namespace pf
