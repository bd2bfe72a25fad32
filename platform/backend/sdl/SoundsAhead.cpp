/*
 * Turns a folder's .wav files into mixer chunks in slices of limited time. Each call of work()
 * picks up where the last one stopped: start() loads a file and opens its converter, pieces of its
 * samples are fed in, and finish() drains the result into ready_, from which take() hands it out.
 * A non-null stream_ marks a file under way between calls.
 */
#include "platform/backend/sdl/SoundsAhead.h"

#include <algorithm>
#include <filesystem>

namespace pf {

namespace {

/// A piece of input small enough to convert in a millisecond or two.
constexpr Uint32 kPieceBytes = 16 * 1024;

}  // namespace

SoundsAhead::SoundsAhead(const std::string& soundDir, int frequency, Uint16 format, int channels)
    : frequency_(frequency), format_(format), channels_(channels) {
    std::error_code ec;
    for (std::filesystem::directory_iterator it(soundDir, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() == ".wav") files_.push_back(it->path().string());
    }
    // The longest first: it is the one a late start would miss most.
    std::sort(files_.begin(), files_.end(), [](const std::string& a, const std::string& b) {
        // A file whose size cannot be read counts as the largest possible, so it sorts to the
        // front.
        std::error_code e;
        return std::filesystem::file_size(a, e) > std::filesystem::file_size(b, e);
    });
}

SoundsAhead::~SoundsAhead() {
    if (stream_) SDL_FreeAudioStream(stream_);
    if (samples_) SDL_FreeWAV(samples_);
    // Only chunks nobody took are still here; taken ones belong to the caller.
    for (auto& [name, chunk] : ready_) Mix_FreeChunk(chunk);
}

bool SoundsAhead::start() {
    // Needs a file left, which work() ensures through done(). The index moves on before loading,
    // so a file that fails is passed over and not tried again.
    const std::string path = files_[next_++];
    current_ = std::filesystem::path(path).stem().string();
    SDL_AudioSpec read;
    if (!SDL_LoadWAV(path.c_str(), &read, &samples_, &length_)) return false;
    stream_ = SDL_NewAudioStream(read.format, read.channels, read.freq, format_,
                                 static_cast<Uint8>(channels_), frequency_);
    fed_ = 0;
    if (!stream_) {
        SDL_FreeWAV(samples_);
        samples_ = nullptr;
        return false;
    }
    return true;
}

void SoundsAhead::finish() {
    SDL_AudioStreamFlush(stream_);
    const int size = SDL_AudioStreamAvailable(stream_);
    auto* out = static_cast<Uint8*>(SDL_malloc(static_cast<std::size_t>(std::max(size, 1))));
    const int got = out ? SDL_AudioStreamGet(stream_, out, size) : -1;
    SDL_FreeAudioStream(stream_);
    stream_ = nullptr;
    SDL_FreeWAV(samples_);
    samples_ = nullptr;
    Mix_Chunk* chunk = got > 0 ? Mix_QuickLoad_RAW(out, static_cast<Uint32>(got)) : nullptr;
    if (!chunk) {
        SDL_free(out);
        return;
    }
    // The chunk owns its samples, as one from Mix_LoadWAV does: Mix_FreeChunk frees them.
    chunk->allocated = 1;
    ready_[current_] = chunk;
}

bool SoundsAhead::work(double budgetMs) {
    const Uint64 began = SDL_GetPerformanceCounter();
    const double perMs = static_cast<double>(SDL_GetPerformanceFrequency()) / 1000.0;
    auto spent = [&] { return static_cast<double>(SDL_GetPerformanceCounter() - began) / perMs; };
    while (!done()) {
        if (!stream_ && !start()) continue;
        while (fed_ < length_) {
            // A file of 40000 bytes goes in as 16384, 16384 and 7232.
            const Uint32 piece = std::min(kPieceBytes, length_ - fed_);
            if (SDL_AudioStreamPut(stream_, samples_ + fed_, static_cast<int>(piece)) != 0) {
                // After a refused piece the rest counts as fed, so finish() still runs and closes
                // the file with what went in.
                fed_ = length_;
                break;
            }
            fed_ += piece;
            // The time is checked after a piece, so even a budget of 0 makes progress; stream_ and
            // fed_ keep the place.
            if (spent() >= budgetMs) return false;
        }
        finish();
        if (spent() >= budgetMs) return done();
    }
    return true;
}

Mix_Chunk* SoundsAhead::take(const std::string& name) {
    auto it = ready_.find(name);
    if (it == ready_.end()) return nullptr;
    Mix_Chunk* chunk = it->second;
    ready_.erase(it);
    return chunk;
}

}  // namespace pf
