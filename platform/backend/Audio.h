#pragma once

#include <memory>
#include <string>

#include "platform/events/EventDispatcher.h"

namespace pf {

/// The file a sound symbol is kept in, without directory and extension. Two symbols may
/// differ only in case ("acc" and "Acc"), so each capital becomes '_' and its small letter:
/// the names stay apart on file systems that ignore case. The build writes the same names.
inline std::string soundFileName(const std::string& symbol) {
    std::string name;
    for (char c : symbol) {
        if (c >= 'A' && c <= 'Z') {
            name += '_';
            name += static_cast<char>(c - 'A' + 'a');
        } else {
            name += c;
        }
    }
    return name;
}

/// A sound of the library, loaded and ready to play any number of times at once.
class Sound {
public:
    virtual ~Sound() = default;
    /// Milliseconds.
    virtual double length() const = 0;
};

/// One playback of a sound. When it has played to its end (every loop of it) it sends
/// an Event of type EventType::COMPLETE, on the game's thread, between frames; a playback
/// cut off by stop() or Audio::stopAll() sends nothing.
class SoundChannel : public EventDispatcher {
public:
    /// Milliseconds into the sound: where it plays now, or where it was stopped or ended.
    virtual double position() const = 0;
    /// 0 (silent) to 1 (as recorded).
    virtual double volume() const = 0;
    virtual void setVolume(double volume) = 0;
    /// Playback rate (1 as recorded, 1.5 a fifth up and faster) and a gain multiplied on
    /// top of volume(), so an engine loop can follow the engine while volume() keeps the
    /// level the game ducks it to. A playback that cannot change pitch ignores it.
    virtual void setPitch(double rate, double gain) {
        (void)rate;
        (void)gain;
    }
    /// Silences this playback for good; nothing else is affected.
    virtual void stop() = 0;
    /// Neither stopped nor at its end.
    virtual bool playing() const = 0;
};

/// The sound device. Sounds are found by library symbol; a sound that is missing, and a
/// device that cannot be opened, leave the game silent but otherwise unchanged.
class Audio {
public:
    virtual ~Audio() = default;

    /// The library's sound of this symbol, or nullptr when there is none.
    virtual std::shared_ptr<Sound> load(const std::string& symbol) = 0;
    /// Starts `sound` startMs into it; it plays `loops` times in a row, each time from
    /// startMs (0 and 1 both play it once), at `volume` (0 to 1). nullptr when nothing can
    /// play (no sound, no device, every channel busy).
    virtual std::shared_ptr<SoundChannel> play(const std::shared_ptr<Sound>& sound, double startMs, int loops,
                                               double volume) = 0;
    /// Stops every playback at once; none of them reports an end.
    virtual void stopAll() = 0;
    /// Sends the end-of-sound events due since the last call. The application calls it
    /// on the game's thread with every batch of input, so handlers run between frames.
    virtual void dispatchEvents() = 0;
};

/// No sound device at all: nothing loads and nothing plays.
class NoAudio : public Audio {
public:
    std::shared_ptr<Sound> load(const std::string&) override { return nullptr; }
    std::shared_ptr<SoundChannel> play(const std::shared_ptr<Sound>&, double, int, double) override {
        return nullptr;
    }
    void stopAll() override {}
    void dispatchEvents() override {}
};

}  // namespace pf
