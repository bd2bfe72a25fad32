#include "code/shell/GameSound.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "code/race/Truck.h"

namespace tractor {

namespace {

constexpr double kMusicVolume = 0.4;
constexpr double kIdleVolume = 0.8;
constexpr double kAccVolume = 0.3;
/// Milliseconds: the engine loops start a little into their sounds, and so repeat.
constexpr double kLoopStart = 10;
/// Longer than any race.
constexpr int kLoopCount = 99999;

/// The race's one-shot cues, heard at full volume like the pickups.
constexpr const char* kCues[] = {"Crunch", "Thud", "Horn", "Unlock"};

/// The contact listener's pickup sounds: one sound and one channel each, made with it.
struct PickupSounds {
    struct Entry {
        std::shared_ptr<pf::Sound> sound;
        std::shared_ptr<pf::SoundChannel> channel;
    };
    std::map<std::string, Entry> bySymbol;
};

}  // namespace

GameSound::GameSound(pf::Audio& audio, Settings& settings, const Controls& controls)
    : audio_(audio), settings_(settings), controls_(controls) {}

GameSound::~GameSound() {
    // The channel may outlive this object in the audio device.
    if (musicCh) musicCh->removeEventListener(pf::EventType::COMPLETE, this, &GameSound::soundComplete);
}

void GameSound::initiateSounds() {
    musicSnd = audio_.load("Music");
    accSnd = audio_.load("acc");
    idleSnd = audio_.load("idleSound");
    soundisplaying = false;
    for (const char* symbol : kCues) cueSounds_[symbol] = audio_.load(symbol);

    auto pickups = std::make_shared<PickupSounds>();
    for (const char* symbol : {"Colect", "Repair", "Acc", "SlowS", "MinaS"})
        pickups->bySymbol[symbol].sound = audio_.load(symbol);
    // The listener asks only while sound is on. A sound still ringing is not cut: its
    // playback runs out while the new one starts.
    pickupSound_ = [pickups, &device = audio_](const std::string& symbol) {
        auto it = pickups->bySymbol.find(symbol);
        if (it == pickups->bySymbol.end()) return;
        it->second.channel = device.play(it->second.sound, 0, 1, 1);
    };
}

std::shared_ptr<pf::SoundChannel> GameSound::playLoop(const std::shared_ptr<pf::Sound>& sound,
                                                      double volume) {
    return audio_.play(sound, kLoopStart, kLoopCount, volume);
}

void GameSound::startAccLoop(double duckedIdle) {
    accCh = playLoop(accSnd, kAccVolume);
    if (idleSndIsPlaying && idleCh) idleCh->setVolume(duckedIdle);
}

void GameSound::restartEngineLoops(bool idle, double duckedIdle) {
    if (idle) idleCh = playLoop(idleSnd, kIdleVolume);
    if (accIsPlaying) startAccLoop(duckedIdle);
}

void GameSound::playMusic() {
    if (soundisplaying || !settings_.soundOn) return;
    musicCh = audio_.play(musicSnd, pauseMusicPosition.value_or(0), 0, kMusicVolume);
    soundisplaying = true;
    if (musicCh) {
        musicCh->removeEventListener(pf::EventType::COMPLETE, this, &GameSound::soundComplete);
        musicCh->addEventListener(pf::EventType::COMPLETE, this, &GameSound::soundComplete);
    }
}

void GameSound::stopMusic() {
    if (musicCh) {
        pauseMusicPosition = musicCh->position();
        musicCh->stop();
    }
    soundisplaying = false;
    if (musicCh) musicCh->removeEventListener(pf::EventType::COMPLETE, this, &GameSound::soundComplete);
}

void GameSound::silenceAll() {
    stopMusic();
    audio_.stopAll();
}

void GameSound::soundComplete(pf::Event& e) {
    if (e.currentTarget)
        e.currentTarget->removeEventListener(pf::EventType::COMPLETE, this, &GameSound::soundComplete);
    // From the very beginning: only the first start after a stop resumes in the middle.
    musicCh = audio_.play(musicSnd, 0, 0, kMusicVolume);
    if (musicCh) musicCh->addEventListener(pf::EventType::COMPLETE, this, &GameSound::soundComplete);
}

void GameSound::switchSound() {
    if (!settings_.soundOn) {
        settings_.soundOn = true;
        playMusic();
        idleSndIsPlaying = true;
        // A pedal held while sound was off is heard at once; the next frame's engine step
        // stops it again if the pedal has been let go meanwhile.
        restartEngineLoops(true, kIdleUnderAcc);
    } else {
        settings_.soundOn = false;
        // The engine flags stay as they are, so switching on again rebuilds the loops.
        silenceAll();
    }
}

void GameSound::engineSound(const Truck* masina) {
    if (!settings_.soundOn) return;
    const bool up = controls_.held(Control::up);
    const bool down = controls_.held(Control::down);
    if ((up || down) && !accIsPlaying) {
        accIsPlaying = true;
        startAccLoop(kIdleUnderAcc);
    } else if (!up && !down && accIsPlaying) {
        accIsPlaying = false;
        if (accCh) accCh->stop();
        if (idleSndIsPlaying && idleCh) idleCh->setVolume(kIdleVolume);
    }
    followEngine(masina);
}

void GameSound::followEngine(const Truck* masina) {
    if (!settings_.juice || !masina || !masina->backWheel) return;
    // The note follows the wheels, not the pedal: it rises as the tractor gathers pace and
    // when the wheels spin free in the air, and settles back as they slow.
    const double top = std::max(1.0, masina->maxSpeed);
    const double spin = std::min(1.4, std::fabs(masina->backWheel->GetAngularVelocity()) / top);
    engineSpin_ += (spin - engineSpin_) * 0.25;
    if (idleCh) idleCh->setPitch(0.85 + 0.5 * engineSpin_, 0.85 + 0.3 * engineSpin_);
    if (accCh) accCh->setPitch(0.8 + 0.6 * engineSpin_, 0.8 + 0.35 * engineSpin_);
}

void GameSound::startIdleEngine() {
    engineSpin_ = 0;
    if (!settings_.soundOn) return;
    idleSndIsPlaying = true;
    idleCh = playLoop(idleSnd, kIdleVolume);
}

void GameSound::stopEngineSounds() {
    if (idleSndIsPlaying) {
        idleSndIsPlaying = false;
        if (idleCh) idleCh->stop();
    }
    if (accIsPlaying) {
        accIsPlaying = false;
        if (accCh) accCh->stop();
    }
}

void GameSound::playCue(const std::string& symbol) {
    if (!settings_.soundOn) return;
    auto it = cueSounds_.find(symbol);
    if (it != cueSounds_.end() && it->second) audio_.play(it->second, 0, 1, 1);
}

}  // namespace tractor
