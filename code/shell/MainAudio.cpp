#include <map>

#include "code/shell/Main.h"

namespace tractor {

namespace {

constexpr double kMusicVolume = 0.4;
constexpr double kIdleVolume = 0.8;
constexpr double kAccVolume = 0.3;
/// Milliseconds: the engine loops start a little into their sounds, and so repeat.
constexpr double kLoopStart = 10;
/// Longer than any race.
constexpr int kLoopCount = 99999;

/// The contact listener's pickup sounds: one sound and one channel each, made with it.
struct PickupSounds {
    struct Entry {
        std::shared_ptr<pf::Sound> sound;
        std::shared_ptr<pf::SoundChannel> channel;
    };
    std::map<std::string, Entry> bySymbol;
};

}  // namespace

void Main::initiateSounds() {
    musicSnd = audio().load("Music");
    accSnd = audio().load("acc");
    idleSnd = audio().load("idleSound");
    soundisplaying = false;
    loadCueSounds();

    auto pickups = std::make_shared<PickupSounds>();
    for (const char* symbol : {"Colect", "Repair", "Acc", "SlowS", "MinaS"})
        pickups->bySymbol[symbol].sound = audio().load(symbol);
    // The listener asks only while sound is on. A sound still ringing is not cut: its
    // playback runs out while the new one starts.
    pickupSound = [pickups, &device = audio()](const std::string& symbol) {
        auto it = pickups->bySymbol.find(symbol);
        if (it == pickups->bySymbol.end()) return;
        it->second.channel = device.play(it->second.sound, 0, 1, 1);
    };
}

std::shared_ptr<pf::SoundChannel> Main::playLoop(const std::shared_ptr<pf::Sound>& sound, double volume) {
    return audio().play(sound, kLoopStart, kLoopCount, volume);
}

void Main::startAccLoop(double duckedIdle) {
    accCh = playLoop(accSnd, kAccVolume);
    if (idleSndIsPlaying && idleCh) idleCh->setVolume(duckedIdle);
}

void Main::restartEngineLoops(bool idle, double duckedIdle) {
    if (idle) idleCh = playLoop(idleSnd, kIdleVolume);
    if (accIsPlaying) startAccLoop(duckedIdle);
}

void Main::playMusic() {
    if (soundisplaying || !soundOn) return;
    musicCh = audio().play(musicSnd, pauseMusicPosition.value_or(0), 0, kMusicVolume);
    soundisplaying = true;
    if (musicCh) {
        musicCh->removeEventListener(pf::EventType::COMPLETE, this, &Main::soundComplete);
        musicCh->addEventListener(pf::EventType::COMPLETE, this, &Main::soundComplete);
    }
}

void Main::stopMusic() {
    if (musicCh) {
        pauseMusicPosition = musicCh->position();
        musicCh->stop();
    }
    soundisplaying = false;
    if (musicCh) musicCh->removeEventListener(pf::EventType::COMPLETE, this, &Main::soundComplete);
}

void Main::silenceAll() {
    stopMusic();
    audio().stopAll();
}

void Main::soundComplete(pf::Event& e) {
    if (e.currentTarget)
        e.currentTarget->removeEventListener(pf::EventType::COMPLETE, this, &Main::soundComplete);
    // From the very beginning: only the first start after a stop resumes in the middle.
    musicCh = audio().play(musicSnd, 0, 0, kMusicVolume);
    if (musicCh) musicCh->addEventListener(pf::EventType::COMPLETE, this, &Main::soundComplete);
}

void Main::processSound(pf::Event&) {
    if (auto* button = dynamic_cast<pf::Clip*>(childOf(interfata, "soundBtn")))
        button->gotoAndStop(button->currentFrame() == 1 ? 2 : 1);
    if (!soundOn) {
        soundOn = true;
        playMusic();
        idleSndIsPlaying = true;
        // A pedal held while sound was off is heard at once; the next frame's engine step
        // stops it again if the pedal has been let go meanwhile.
        restartEngineLoops(true, kIdleUnderAcc);
    } else {
        soundOn = false;
        // The engine flags stay as they are, so switching on again rebuilds the loops.
        silenceAll();
    }
}

void Main::engineSound() {
    if (!soundOn) return;
    if ((isUp || isDown) && !accIsPlaying) {
        accIsPlaying = true;
        startAccLoop(kIdleUnderAcc);
    } else if (!isUp && !isDown && accIsPlaying) {
        accIsPlaying = false;
        if (accCh) accCh->stop();
        if (idleSndIsPlaying && idleCh) idleCh->setVolume(kIdleVolume);
    }
    followEngine();
}

void Main::startIdleEngine() {
    if (!soundOn) return;
    idleSndIsPlaying = true;
    idleCh = playLoop(idleSnd, kIdleVolume);
}

void Main::stopEngineSounds() {
    if (idleSndIsPlaying) {
        idleSndIsPlaying = false;
        if (idleCh) idleCh->stop();
    }
    if (accIsPlaying) {
        accIsPlaying = false;
        if (accCh) accCh->stop();
    }
}

}  // namespace tractor
