#include "platform/backend/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <map>

#include "platform/backend/PlaybackTiming.h"
#include "platform/backend/sdl/SoundsAhead.h"

namespace pf {

namespace {

/// Channels mixed at once: music, two engine loops and pickups overlapping.
constexpr int kChannels = 24;

/// The mixer's finished callback carries no context: the one open device.
SdlAudio* openDevice = nullptr;

double nowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

int mixerVolume(double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * MIX_MAX_VOLUME)); }

class SdlSound : public Sound {
public:
    SdlSound(Mix_Chunk* whole, int frequency, int bytesPerFrame)
        : whole_(whole), frequency_(frequency), bytesPerFrame_(bytesPerFrame) {}
    ~SdlSound() override {
        // The chunks from an offset borrow the whole sound's samples: they go first.
        for (auto& [offset, chunk] : fromOffset_) Mix_FreeChunk(chunk);
        Mix_FreeChunk(whole_);
    }
    double length() const override {
        return whole_->alen / static_cast<double>(bytesPerFrame_) * 1000.0 / frequency_;
    }
    /// The part of the sound from startMs on, as a chunk of its own (made once per offset).
    Mix_Chunk* from(double startMs) {
        const auto frames = static_cast<Uint32>(std::max(0.0, std::round(startMs * frequency_ / 1000.0)));
        const Uint32 offset = std::min(frames * static_cast<Uint32>(bytesPerFrame_), whole_->alen);
        if (offset == 0) return whole_;
        auto& chunk = fromOffset_[offset];
        if (!chunk) chunk = Mix_QuickLoad_RAW(whole_->abuf + offset, whole_->alen - offset);
        return chunk;
    }

private:
    Mix_Chunk* whole_;
    int frequency_;
    int bytesPerFrame_;
    std::map<Uint32, Mix_Chunk*> fromOffset_;
};

}  // namespace

/// What the pitch effect of one mixer channel reads: the chunk it loops over and where
/// it is in it. The game's thread sets rate and gain; the rest is the audio thread's once
/// the effect is registered.
struct PitchShift {
    const Sint16* samples = nullptr;
    /// Stereo frames in the chunk.
    std::size_t frames = 0;
    double phase = 0;
    std::atomic<float> rate{1};
    std::atomic<float> gain{1};

    static void apply(int, void* stream, int len, void* udata) {
        auto& p = *static_cast<PitchShift*>(udata);
        if (!p.samples || p.frames < 2) return;
        auto* out = static_cast<Sint16*>(stream);
        const std::size_t outFrames = static_cast<std::size_t>(len) / (2 * sizeof(Sint16));
        const double rate = std::clamp(static_cast<double>(p.rate.load()), 0.25, 4.0);
        const double gain = std::clamp(static_cast<double>(p.gain.load()), 0.0, 2.0);
        const double frames = static_cast<double>(p.frames);
        for (std::size_t i = 0; i < outFrames; ++i) {
            const auto at = static_cast<std::size_t>(p.phase);
            const std::size_t next = at + 1 < p.frames ? at + 1 : 0;
            const double frac = p.phase - static_cast<double>(at);
            for (std::size_t c = 0; c < 2; ++c) {
                const double a = p.samples[at * 2 + c], b = p.samples[next * 2 + c];
                const double v = (a + (b - a) * frac) * gain;
                out[i * 2 + c] = static_cast<Sint16>(std::clamp(v, -32768.0, 32767.0));
            }
            p.phase += rate;
            if (p.phase >= frames) p.phase -= frames * std::floor(p.phase / frames);
        }
    }
};

class SdlChannel : public SoundChannel {
public:
    SdlChannel(int mixer, PlaybackTiming timing, double volume, Mix_Chunk* chunk, PitchShift* pitch)
        : mixer_(mixer), timing_(timing), volume_(volume), chunk_(chunk), pitch_(pitch) {}

    double position() const override { return playing_ ? timing_.positionAt(nowMs()) : frozenAt_; }
    double volume() const override { return volume_; }
    void setVolume(double volume) override {
        volume_ = volume;
        if (playing_) Mix_Volume(mixer_, mixerVolume(volume));
    }
    void stop() override {
        if (!playing_) return;
        release(timing_.positionAt(nowMs()));
        Mix_HaltChannel(mixer_);
    }
    bool playing() const override { return playing_; }
    void setPitch(double rate, double gain) override {
        if (!playing_ || !pitch_) return;
        pitch_->rate = static_cast<float>(rate);
        pitch_->gain = static_cast<float>(gain);
        if (shifting_) return;
        // From here on the effect reads the chunk itself, from where the mixer is now.
        pitch_->samples = reinterpret_cast<const Sint16*>(chunk_->abuf);
        pitch_->frames = chunk_->alen / (2 * sizeof(Sint16));
        const double intoChunk = std::max(0.0, timing_.positionAt(nowMs()) - timing_.startAt);
        const double share = timing_.span() > 0 ? std::min(1.0, intoChunk / timing_.span()) : 0;
        pitch_->phase = std::floor(share * static_cast<double>(pitch_->frames > 0 ? pitch_->frames - 1 : 0));
        // Effects go when the channel stops or ends, so the next playback there starts plain.
        shifting_ = Mix_RegisterEffect(mixer_, &PitchShift::apply, nullptr, pitch_) != 0;
    }

    /// No longer ours to play: nothing more is said about it.
    void release(double position) {
        frozenAt_ = position;
        playing_ = false;
    }
    /// The mixer played it out.
    void ended() {
        release(timing_.length);
        Event complete(EventType::COMPLETE);
        dispatchEvent(complete);
    }

private:
    int mixer_;
    PlaybackTiming timing_;
    double volume_;
    bool playing_ = true;
    double frozenAt_ = 0;
    Mix_Chunk* chunk_;
    /// nullptr when the device's format is not one the effect resamples.
    PitchShift* pitch_;
    bool shifting_ = false;
};

bool SdlAudio::devicePresent() {
    namespace fs = std::filesystem;
    std::error_code ec;
    const char* driver = SDL_getenv("SDL_AUDIODRIVER");
    if ((driver && *driver) || SDL_getenv("PULSE_SERVER")) return true;
    // A sound server of the session.
    if (const char* run = SDL_getenv("XDG_RUNTIME_DIR")) {
        for (const char* socket : {"pulse/native", "pipewire-0"}) {
            if (fs::exists(fs::path(run) / socket, ec)) return true;
        }
    }
    // A sound card of the machine: ALSA's playback devices.
    for (fs::directory_iterator it("/dev/snd", ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind("pcmC", 0) == 0 && name.back() == 'p') return true;
    }
    return false;
}

std::unique_ptr<SdlAudio> SdlAudio::open(const std::string& soundDir) {
    if (openDevice) return nullptr;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlAudio> audio(new SdlAudio(soundDir));
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&audio->frequency_, &format, &channels);
    audio->format_ = format;
    audio->channels_ = channels;
    audio->bytesPerFrame_ = channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
    Mix_AllocateChannels(kChannels);
    audio->started_.resize(kChannels);
    // The effect resamples 16-bit stereo, which is what the device is opened with.
    if (format == AUDIO_S16SYS && channels == 2) {
        for (int c = 0; c < kChannels; ++c) audio->pitch_.push_back(std::make_unique<PitchShift>());
    }
    openDevice = audio.get();
    Mix_ChannelFinished(&SdlAudio::channelFinished);
    return audio;
}

SdlAudio::SdlAudio(std::string soundDir) : soundDir_(std::move(soundDir)) {}

SdlAudio::~SdlAudio() {
    Mix_ChannelFinished(nullptr);
    Mix_HaltChannel(-1);
    openDevice = nullptr;
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::channelFinished(int channel) {
    // The audio thread: only the queue is touched here.
    if (!openDevice) return;
    std::lock_guard<std::mutex> hold(openDevice->finishedLock_);
    openDevice->finished_.push_back(channel);
}

bool SdlAudio::loadAhead(double budgetMs) {
    if (!ahead_) ahead_ = std::make_unique<SoundsAhead>(soundDir_, frequency_, format_, channels_);
    return ahead_->work(budgetMs);
}

std::shared_ptr<Sound> SdlAudio::load(const std::string& symbol) {
    const std::string name = soundFileName(symbol);
    Mix_Chunk* chunk = ahead_ ? ahead_->take(name) : nullptr;
    if (!chunk) chunk = Mix_LoadWAV((soundDir_ + "/" + name + ".wav").c_str());
    if (!chunk) return nullptr;
    return std::make_shared<SdlSound>(chunk, frequency_, bytesPerFrame_);
}

std::shared_ptr<SoundChannel> SdlAudio::play(const std::shared_ptr<Sound>& sound, double startMs, int loops,
                                             double volume) {
    auto* s = dynamic_cast<SdlSound*>(sound.get());
    if (!s) return nullptr;
    // A free channel is chosen here rather than by the mixer, so its volume is set before
    // the first sample is mixed. A channel whose end has not been handed to the game yet is
    // not free: a stop() of its old playback must not halt a new one.
    int free = -1;
    for (int c = 0; c < kChannels && free < 0; ++c) {
        if (!Mix_Playing(c) && started_[static_cast<std::size_t>(c)].empty()) free = c;
    }
    if (free < 0) return nullptr;
    // Nothing is left to play past the end: the mixer cannot play an empty chunk, and
    // what follows an end (a start from the beginning) is what it would lead to anyway.
    const double start = startMs < s->length() ? startMs : 0;
    Mix_Volume(free, mixerVolume(volume));
    Mix_Chunk* chunk = s->from(start);
    if (Mix_PlayChannel(free, chunk, std::max(1, loops) - 1) < 0) return nullptr;
    PitchShift* pitch = pitch_.empty() ? nullptr : pitch_[static_cast<std::size_t>(free)].get();
    auto channel = std::make_shared<SdlChannel>(free, PlaybackTiming{s->length(), start, loops, nowMs()},
                                                volume, chunk, pitch);
    started_[static_cast<std::size_t>(free)].push_back(channel);
    return channel;
}

void SdlAudio::stopAll() {
    for (auto& queue : started_) {
        for (auto& weak : queue) {
            if (auto c = weak.lock(); c && c->playing()) c->release(c->position());
        }
    }
    Mix_HaltChannel(-1);
}

void SdlAudio::dispatchEvents() {
    std::vector<int> finished;
    {
        std::lock_guard<std::mutex> hold(finishedLock_);
        finished.swap(finished_);
    }
    for (int mixer : finished) {
        if (mixer < 0 || mixer >= kChannels) continue;
        auto& queue = started_[static_cast<std::size_t>(mixer)];
        if (queue.empty()) continue;
        std::shared_ptr<SdlChannel> channel = queue.front().lock();
        queue.pop_front();
        // Stopped ones were released when stopped; only a playback that ran out reports.
        if (channel && channel->playing()) channel->ended();
    }
}

}  // namespace pf
