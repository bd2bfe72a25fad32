#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "code/BuildSettings.h"
#include "code/hosts/ControlsHost.h"
#include "code/hosts/CountdownHost.h"
#include "code/hosts/GamepadHost.h"
#include "code/hosts/GarageHost.h"
#include "code/hosts/LevelSelectHost.h"
#include "code/hosts/SettingsHost.h"
#include "code/hosts/StageHost.h"
#include "code/race/RunControls.h"
#include "code/race/Units.h"
#include "code/records/Records.h"
#include "code/shell/GameAds.h"
#include "code/shell/GameServices.h"
#include "code/shell/GameSound.h"
#include "code/shell/MissingServices.h"
#include "code/shell/PauseFlags.h"
#include "code/shell/Preloader.h"
#include "code/shell/RaceSession.h"
#include "code/shell/ScreenStack.h"
#include "code/shell/ScreenViews.h"
#include "code/shell/TractorStats.h"
#include "code/state/Progress.h"
#include "code/state/Progression.h"
#include "code/state/PromoPanel.h"
#include "code/state/Settings.h"
#include "code/state/StageMetrics.h"
#include "code/state/Tuning.h"
#include "platform/app/Application.h"
#include "platform/display/Clip.h"

class b2World;
class b2Body;

namespace tractor {

class GamepadControls;
class LevelBuilder;
class Race;
class RaceEffects;
class RaceHud;
class RaceLayout;
class GhostRecorder;
class GhostCar;
class WorldRecords;
class WorldGhosts;
class TractorGreeting;
struct CrateFixture;
struct RaceEnd;

/// The root clip: owns every screen, the race and the game state (a fresh root is a fresh
/// game; screens see what they may touch through their hosts). Its operations are split by
/// concern over several files (MainStartup.cpp for start-up and scaling, ...).
class Main : public pf::Clip,
             public CountdownHost,
             public LevelSelectHost,
             public GarageHost,
             public ControlsHost,
             public GamepadHost,
             public StageHost,
             public SettingsHost {
    // Ahead of the names that refer into them.
    Progress progress_;
    Settings settings_;
    Controls controls_;
    StageMetrics metrics_;
    RaceSession session_{*this};
    ScreenStack screens_{*this};
    ScreenViews views_;
    PauseFlags pause_;
    friend class RaceSession;

public:
    Main(pf::Application& app, GameServices services);
    ~Main() override;

    // Display scaling (resize(), StageMetrics.h).
    static constexpr int STAGEWIDTH = StageMetrics::STAGEWIDTH;
    static constexpr int STAGEHEIGHT = StageMetrics::STAGEHEIGHT;
    const StageMetrics& stageMetrics() const override { return metrics_; }
    int& STAGEWIDTHScale() { return metrics_.STAGEWIDTHScale; }
    int& STAGEHEIGHTScale() { return metrics_.STAGEHEIGHTScale; }
    int& STAGEOFFSETTO0() { return metrics_.STAGEOFFSETTO0; }
    double& rescaleRatio() { return metrics_.rescaleRatio; }

    // Build settings, by the names the rest of the game knows them by (BuildSettings.h).
    static inline const std::string& ANDROID_DEVICE = BuildSettings::ANDROID_DEVICE;
    static inline const std::string& iOS_DEVICE = BuildSettings::iOS_DEVICE;
    static inline const std::string& TYPE_DEVICE = BuildSettings::TYPE_DEVICE;
    static inline const std::string& TYPE_CATEGORY = BuildSettings::TYPE_CATEGORY;
    static inline const std::string& TRACK_ID = BuildSettings::TRACK_ID;
    static inline const std::string& PUBLISHER_NAME = BuildSettings::PUBLISHER_NAME;
    static inline const std::string& ARTIST_ID = BuildSettings::ARTIST_ID;
    static inline const std::string& SOCIAL_PAGE_URL = BuildSettings::SOCIAL_PAGE_URL;
    static inline const std::string& FEED_BASE_URL = BuildSettings::FEED_BASE_URL;
    static inline const std::string& ANDROID_BANNER_ID = BuildSettings::ANDROID_BANNER_ID;
    static inline const std::string& ANDROID_INTERSTITIAL_ID = BuildSettings::ANDROID_INTERSTITIAL_ID;
    static inline const std::string& iOS_BANNER_ID = BuildSettings::iOS_BANNER_ID;
    static inline const std::string& iOS_INTERSTITIAL_ID = BuildSettings::iOS_INTERSTITIAL_ID;

    /// The promotion container, on the stage above the root for the whole run (PromoPanel.h).
    std::shared_ptr<pf::DisplayObject> bigAdContainer;

    /// The game's controls (Controls.h), which keys, pedals, gamepad and the reference driver
    /// feed, and their flags by name, read-only: every source feeds them through controls().
    Controls& controls() override { return controls_; }
    const bool& isUp() { return controls_.flag(Control::up); }
    const bool& isDown() { return controls_.flag(Control::down); }
    const bool& isLeft() { return controls_.flag(Control::left); }
    const bool& isRight() { return controls_.flag(Control::right); }
    const bool& spacePress() { return controls_.flag(Control::space); }
    const bool& controlPress() { return controls_.flag(Control::control); }

    /// The game's progress (Progress.h), what Save writes and Load reads, and its values by name.
    Progress& progress() override { return progress_; }
    std::vector<int> statPips(int tractor) override { return stats_->pips(tractor, progress_.upgrades); }
    const Progress& progress() const override { return progress_; }
    const std::vector<CustomTile>& customTiles() const override { return customTiles_; }
    bool racedCustom() const override;
    bool canOpenCourseFile() const override { return static_cast<bool>(services_.openCourseFile); }
    void openCourseFile() override {
        if (services_.openCourseFile) services_.openCourseFile();
    }
    /// A course file has come into the courses folder while the game runs (the browser's
    /// picker): the Custom board lists it.
    void courseFilesChanged();
    double& currentLevel() { return progress_.currentLevel; }
    double& currentCar() { return progress_.currentCar; }
    double& selectableLevel() { return progress_.selectableLevel; }
    double& totalLevels() { return progress_.totalLevels; }
    double& selectableCar() { return progress_.selectableCar; }
    double& totalPoints() { return progress_.totalPoints; }
    std::vector<double>& upgrades() { return progress_.upgrades; }
    std::vector<double>& pretMasini() { return progress_.pretMasini; }
    std::vector<double>& pretMotor() { return progress_.pretMotor; }
    HarvestProgress& harvest() { return progress_.harvest; }

    static constexpr double world_scale = kPixelsPerMetre;

    /// The player's switches (Settings.h) by their names: all sound on or off, and the
    /// race's looks and cues beyond what play needs.
    bool& soundOn() { return settings_.soundOn; }
    bool& juice() { return settings_.juice; }

    // Start-up (MainStartup.cpp; the first frame's loading bar, Preloader.h).
    Preloader& preloader() { return *preloader_; }
    void resize();
    /// Shows the game in the language the command line, the player or the system asks for.
    void applyLanguage();
    /// The settings panel over the title (its gear button).
    void openSettings(pf::Event& e);
    Settings& settings() override { return settings_; }
    std::vector<std::string> languages() const override;
    std::string languageShown() const override;
    void settingsChanged() override;
    /// The lost screen's message for a race lost, in the language shown.
    std::string lostLine(const Race& lost) const;
    /// The translations of the language shown.
    const pf::MessageCatalogue& words() const { return app_.library().words(); }
    /// The screen's unsafe edges (Application::safeArea) in design units, into the metrics.
    void placeSafeArea();
    void showTitle(bool first = true);
    void initiateOnce();
    std::shared_ptr<pf::DisplayObject> addStage(const std::string& name);
    static void removeAllChilds(pf::Container& container);

    // Screen flow (MainScreens.cpp; each screen wires its own buttons, TitleScreen.h, ...),
    // and each screen's view by its name (ScreenViews.h).
    std::shared_ptr<pf::DisplayObject>& titleScreen() { return views_.titleScreen; }
    std::shared_ptr<pf::DisplayObject>& instructionScreen() { return views_.instructionScreen; }
    std::shared_ptr<pf::DisplayObject>& selectScreen() { return views_.selectScreen; }
    std::shared_ptr<pf::DisplayObject>& selectLevelScreen() { return views_.selectLevelScreen; }
    std::shared_ptr<pf::DisplayObject>& winScreen() { return views_.winScreen; }
    std::shared_ptr<pf::DisplayObject>& lostScreen() { return views_.lostScreen; }
    std::shared_ptr<pf::DisplayObject>& congraScreen() { return views_.congraScreen; }
    std::shared_ptr<pf::DisplayObject>& exitScreen() { return views_.exitScreen; }
    void showInstructions();
    void showSelect();
    void showLevelSelect();
    /// The screens on the root and the changes of screen asked for (ScreenStack.h).
    ScreenStack& screens() { return screens_; }
    /// What the level select's Play races: the current course of the board on show.
    double boardLevel() const;
    /// A level tile: a race of `level` once the tap is over.
    void startLevel(double level) override;
    /// The win screen's next: the garage after an unlock, else the next race.
    void nextFromWin();
    /// The pause panel's menu button: the race left for the garage.
    void menuFromPause();
    /// The race display's restart: the same course from its start.
    void restartRace();

    // Race lifecycle and main loop (MainRace.cpp).
    void initiateGame(double level) override;
    double raceLevel() const;  ///< The level last set up (a restart races it), else currentLevel.
    void startRace() override;
    void Update(pf::Event& e);
    void resetLevel();
    static void removeAllBodies(b2World& world);
    void resetKeys();
    void initiateEveryTime();
    /// The session's outcome: the result is set, the result screen shown, the engines stopped.
    void raceOver(const RaceEnd& end);
    /// The race under way, from initiateGame to resetLevel (RaceSession.h).
    RaceSession& session() { return session_; }

    // Level builder (code/courses/LevelBuilder.h builds; this is the spot the race's set-up
    // calls it from). The builder works on the current race's bodies and level container.
    LevelBuilder levelBuilder();
    void constructLevel(b2World& world);

    // HUD and race clock (MainHud.cpp).
    void updateInterface();
    /// A race time in milliseconds as minutes:seconds:hundredths ("01:05:43").
    static std::string raceTime(double ms);

    // Records (MainRecords.cpp): best times, medals and the ghost of the best run.
    /// The Win screen's stars, medal, best time and record badge.
    void showWinRecord(double level, bool newRecord);
    /// Each won tile's stars and best time on the level select.
    void showTileRecords();
    /// Reads the player's courses folder again (GameServices::courseDir): the Custom
    /// board's tiles, each course under its number, with its records.
    void refreshCustomCourses();
    /// The player's course after `level` on the Custom board; 0 after the last.
    double nextCustomLevel(double level) const;
    /// A course file given to start with (GameServices::startCourse): read, and raced at
    /// once; false (and said why) when it is refused.
    bool raceStartCourse();
    void showGhostSwitch();
    /// Click handler of the title's ghostBtn.
    void toggleGhost(pf::Event& e);
    /// The ghost a race of `level` shows: the world record's, when that switch is on and
    /// its run is here, or else the player's best.
    const GhostRun* ghostToRace(int level) const;

    // World records (MainWorldRecords.cpp): off until the player turns them on.
    void makeWorldRecords();
    WorldRecords& worldRecords();
    /// Every frame: the records' own network answers, a retry now and then, and at most one
    /// downloaded record raced into its ghost (in the menus only).
    void worldRecordsTick(pf::Event& e);
    void showWorldSwitch();
    /// Click handler of the title's worldBtn.
    void toggleWorldRecords(pf::Event& e);
    /// A won race's run goes to the records server (in the background; kept while offline).
    void offerWorldRun(double level, bool won);
    /// The Win screen's world rank and the level tiles' world records, as far as known.
    void showWorldRecords();
    /// The line under each level tile: the best time, or in its turn the world record.
    void showTileWorldRecords();
    /// The level select asks the server for the courses' records.
    void askWorldRecords();
    void fetchWorldGhosts();

    // The offers from the internet (MainOffers.cpp).
    /// The title's offersBtn: shown where the player is asked (the desktop), on or off.
    void showOffersSwitch();
    /// Click handler of the title's offersBtn: turns the offers on or off, and saves it.
    void toggleOffers(pf::Event& e);

    // Sound (GameSound.h): the music, the engine loops, the cues and the pickups.
    GameSound& sound() { return *sound_; }
    /// Click handler of the race display's soundBtn: switches all sound on or off.
    void processSound(pf::Event& e);

    // Pause (MainPause.cpp): the pause, the exit popup and the focus (PauseFlags.h).
    bool& pauzaOn() { return pause_.pauzaOn; }
    bool& exitScreenPop() { return pause_.exitScreenPop; }
    bool& stageFocus() { return pause_.stageFocus; }
    /// Click handler of pauseBtn and resumeBtn: pauses, or resumes when paused.
    void doPause(pf::Event& e) override;

    // Focus loss and the Back key (MainFocus.cpp), and what the gamepad sees of them.
    bool raceShown() const override;
    bool raceStarted() const override;
    bool paused() const override { return pause_.pauzaOn; }
    bool exitAsked() const override { return pause_.exitScreenPop; }
    bool focused() const override { return pause_.stageFocus; }
    void onActivate(pf::Event& e);
    void onDeactivate(pf::Event& e);
    /// Every key press at application level; the Back key opens the exit popup.
    void onBackBtn(pf::Event& e);
    /// Click handler of pausedRecipient: the screen is drawn again right after the event.
    void uae(pf::Event& e);
    /// The exit popup's yes button: sound stops and the application quits.
    void exitYes();
    /// The exit popup's no button: back to the game below it.
    void exitNo();

    // Results and progression (MainResults.cpp).
    void showResults();
    /// Where a won race leads: "Win", or the season's congratulations after its last course.
    std::string winScreenName() const;
    // Pictures made ready ahead (MainPictures.cpp): a level's race; the race's result screen.
    void prepareRacePictures(double level, bool nextFrame = false);

    // Progress persistence (MainPersistence.cpp): the progress and the records in one write.
    void Save();
    void Load();
    /// The saved progress keys, in the order of writing and reading (Progress::saved).
    static std::vector<std::string> saveData() { return Progress::saveData(); }

    // Outside links (MainLinks.cpp).
    /// The more-games link of every moreg button: the publisher's listing in the store app.
    void openStoreLink();
    /// The store link for a device variant (ANDROID_DEVICE or iOS_DEVICE).
    static std::string storeLink(const std::string& typeDevice);

    // Ads (GameAds.h).
    GameAds& gameAds() { return *ads_; }
    /// The banner request: shows the banner unless it is up already.
    void addAds() { ads_->addAds(); }

    // Keyboard (MainControls.cpp).
    void keyPressed_handler(pf::Event& e);
    void keyReleased_handler(pf::Event& e);

    pf::Application& app() const { return app_; }
    const GameServices& services() const { return services_; }

    // Game state set once per run.
    std::string result = "undef";
    /// The race's constants (Tuning.h).
    const Tuning tuning;

    // Race (RaceSession.h: set up by initiateGame, torn down by resetLevel), by the names
    // the rest of the game knows. The race itself, its world, bodies, tractors, camera and
    // clock, stays after its teardown until the next set-up replaces it, so the result
    // screens can read it.
    std::unique_ptr<Race>& race() { return session_.race; }
    std::shared_ptr<pf::Clip>& levelContainer() { return session_.levelContainer; }
    std::shared_ptr<pf::DisplayObject>& levelGraphics() { return session_.levelGraphics; }
    std::shared_ptr<pf::DisplayObject>& screencontrol() { return session_.screencontrol; }
    std::shared_ptr<pf::DisplayObject>& interfata() { return session_.interfata; }
    bool goToGarage = false;
    Records records;
    std::vector<CustomTile> customTiles_;
    /// The rules a race's outcome applies to the progress and the records.
    Progression progression_{progress_, records, [this] { Save(); }};
    std::unique_ptr<WorldRecords> worldRecords_;
    int worldRetryFrames_ = 0;
    /// Frames the level select has shown: the tiles' lines take turns by it.
    int worldTileFrames_ = 0;
    /// The world records' runs raced into ghosts (WorldGhosts.h).
    std::unique_ptr<WorldGhosts> worldGhosts_;

    /// Never on screen: a click sent to it makes the platform redraw (uae).
    std::shared_ptr<pf::Clip> pausedRecipient;
    /// The gamepads' controls and menu focus, from the first title on.
    std::unique_ptr<GamepadControls> gamepad;

private:
    /// A descendant of a screen by dotted instance path ("chenarPauza.resumeBtn"), or nullptr.
    pf::DisplayObject* childOf(const std::shared_ptr<pf::DisplayObject>& screen,
                               const std::string& path) const;
    /// The millisecond clock in whole milliseconds, as the race clock counts.
    double clockMs() const;
    /// Sets the text of a text field; anything else is left alone.
    static void setText(pf::DisplayObject* field, const std::string& text);
    /// The activate, deactivate and Back-key subscriptions and the redraw object, once per run.
    void subscribeApplicationEvents();
    /// Puts the new state on screen at once, even when no frame follows: a click sent to
    /// pausedRecipient.
    void redrawNow();

    pf::Application& app_;
    GameServices services_;
    MissingServices missing_;
    std::unique_ptr<GameSound> sound_;
    std::unique_ptr<GameAds> ads_;
    std::unique_ptr<Preloader> preloader_;
    /// The garage's greeting of a tractor just unlocked (TractorGreeting.h).
    std::unique_ptr<TractorGreeting> greeting_;
    std::unique_ptr<TractorStats> stats_;
};

}  // namespace tractor
