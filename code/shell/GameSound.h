#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "code/state/Controls.h"
#include "code/state/Settings.h"
#include "platform/backend/Audio.h"

namespace tractor {

class Truck;

/// Everything the game plays: the music, the two engine loops, the race's cues and the
/// pickup sounds, all under the player's one sound switch (Settings::soundOn). Sound state
/// is kept as flags of what ought to be heard, so every path that brings sound back
/// rebuilds the channels from them.
class GameSound {
public:
    GameSound(pf::Audio& audio, Settings& settings, const Controls& controls);
    ~GameSound();
    GameSound(const GameSound&) = delete;
    GameSound& operator=(const GameSound&) = delete;

    /// The idle loop's volume while the accelerate loop plays over it.
    static constexpr double kIdleUnderAcc = 0.01;

    /// The sounds of the run and the contact listener's pickup sounds (initiateOnce).
    void initiateSounds();
    void playMusic();
    /// Remembers where the music was and stops it.
    void stopMusic();
    /// Stops the music (remembering where it was) and every other sound still playing.
    void silenceAll();
    /// The music played to its end: it starts again from its beginning.
    void soundComplete(pf::Event& e);
    /// The sound switch turned: on, the music and the engine loops come back; off, all stops.
    void switchSound();
    /// The main loop's engine-sound step: the accelerate loop follows the up and down
    /// controls, the idle loop ducking under it; the note follows the player's wheels.
    void engineSound(const Truck* masina);
    /// Leaving a race: each engine loop whose flag is set stops, and its flag is cleared.
    void stopEngineSounds();
    /// A race's set-up: the idle loop starts, while sound is on, and the note is at rest.
    void startIdleEngine();
    /// Rebuilds the engine loops from their flags after sound was stopped: the idle loop
    /// when asked, the accelerate loop while accIsPlaying, with the idle loop ducked to
    /// duckedIdle under it.
    void restartEngineLoops(bool idle, double duckedIdle);
    /// A one-shot cue (Crunch, Thud, Horn, Unlock), heard while sound is on.
    void playCue(const std::string& symbol);
    /// The contact rules' pickup sounds, made once by initiateSounds and given to every race.
    const std::function<void(const std::string& symbol)>& pickupSound() const { return pickupSound_; }

    std::shared_ptr<pf::Sound> musicSnd;
    std::shared_ptr<pf::SoundChannel> musicCh;
    bool soundisplaying = false;
    /// Milliseconds into the music where it was last stopped; none before the first stop.
    std::optional<double> pauseMusicPosition;
    std::shared_ptr<pf::Sound> idleSnd;
    std::shared_ptr<pf::SoundChannel> idleCh;
    std::shared_ptr<pf::Sound> accSnd;
    std::shared_ptr<pf::SoundChannel> accCh;
    bool accIsPlaying = false;
    bool idleSndIsPlaying = false;

private:
    /// The engine loops' pitch and gain follow the player's wheels (after the ducking step).
    void followEngine(const Truck* masina);
    /// An engine loop: 10 ms in, 99999 times over, at this volume.
    std::shared_ptr<pf::SoundChannel> playLoop(const std::shared_ptr<pf::Sound>& sound, double volume);
    /// Starts the accelerate loop, ducking the idle loop (when it plays) to duckedIdle.
    void startAccLoop(double duckedIdle);

    pf::Audio& audio_;
    Settings& settings_;
    const Controls& controls_;
    std::map<std::string, std::shared_ptr<pf::Sound>> cueSounds_;
    std::function<void(const std::string& symbol)> pickupSound_;
    /// The wheels' spin as the engine note follows it, smoothed (0 at rest, 1 at top speed).
    double engineSpin_ = 0;
};

}  // namespace tractor
