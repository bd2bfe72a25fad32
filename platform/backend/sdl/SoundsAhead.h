#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include <map>
#include <string>
#include <vector>

namespace pf {

/// A folder's sounds made ready for the mixer ahead of their use, a little at a time: each
/// read, then converted to the device's format in pieces, so that no single call takes
/// longer than asked. Converting a long sound all at once (the music, resampled to the
/// device's rate) takes a quarter of a second in a browser, which a frame cannot spare.
class SoundsAhead {
public:
    /// Every .wav file of soundDir, for a device of this rate, sample format and channel count.
    SoundsAhead(const std::string& soundDir, int frequency, Uint16 format, int channels);
    ~SoundsAhead();
    SoundsAhead(const SoundsAhead&) = delete;
    SoundsAhead& operator=(const SoundsAhead&) = delete;

    /// Goes on converting for about budgetMs; true once every sound is ready (or failed).
    bool work(double budgetMs);
    bool done() const { return next_ >= files_.size() && !stream_; }
    /// The ready chunk of this file (without its .wav), now the caller's to free with
    /// Mix_FreeChunk; nullptr when it is not ready, or was taken before.
    Mix_Chunk* take(const std::string& name);

private:
    /// Starts the next file; false when it could not be read.
    bool start();
    void finish();

    std::vector<std::string> files_;
    std::size_t next_ = 0;
    int frequency_;
    Uint16 format_;
    int channels_;
    std::map<std::string, Mix_Chunk*> ready_;
    // The file under way: its samples as read, how much of them went into the converter.
    std::string current_;
    Uint8* samples_ = nullptr;
    Uint32 length_ = 0;
    Uint32 fed_ = 0;
    SDL_AudioStream* stream_ = nullptr;
};

}  // namespace pf
