// Writes every sound of the game as a WAV file named after its library symbol.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/backend/Audio.h"
#include "tools/synth/Effects.h"
#include "tools/synth/Engine.h"
#include "tools/synth/Master.h"
#include "tools/synth/Music.h"
#include "tools/synth/Wav.h"

namespace {

/// The engine loops are started 10 ms in and repeated from there: the file holds those
/// 10 ms twice, once before the loop and once at its end.
constexpr int kLoopRate = 44100;
constexpr std::size_t kLoopStart = kLoopRate / 100;

struct SoundFile {
    const char* symbol;
    int rate;
    std::function<synth::Buffer(int)> make;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: synth OUTPUT_DIR\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const std::vector<SoundFile> sounds = {
        // Long and heard under everything: half the rate keeps the file small.
        {"Music", 22050, synth::renderMusic},
        {"idleSound", kLoopRate,
         [](int rate) {
             return synth::withPreroll(synth::Engine{750, 10, 0, 7}.renderLoop(rate), kLoopStart);
         }},
        {"acc", kLoopRate,
         [](int rate) {
             return synth::withPreroll(synth::Engine{1500, 15, 1, 8}.renderLoop(rate), kLoopStart);
         }},
        {"Colect", 44100, synth::coinChime},
        {"Repair", 44100, synth::repairClank},
        {"Acc", 44100, synth::boostWhoosh},
        {"SlowS", 44100, synth::slowWobble},
        {"MinaS", 44100, synth::mineBoom},
        {"Crunch", 44100, synth::wreckCrunch},
        {"Thud", 44100, synth::landingThud},
        {"Horn", 44100, synth::finishHorn},
        {"Unlock", 44100, synth::unlockFanfare},
    };
    for (const SoundFile& s : sounds) {
        const std::string path = (dir / (pf::soundFileName(s.symbol) + ".wav")).string();
        if (!synth::writeWav(path, s.make(s.rate), s.rate)) {
            std::fprintf(stderr, "synth: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
