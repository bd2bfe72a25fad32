#include "code/shell/Main.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

#include "app/CommandLine.h"
#include "app/GameClasses.h"
#include "app/HeadlessGame.h"
#include "app/KeysFile.h"
#include "app/LevelDump.h"
#include "app/PlayerFolders.h"
#include "app/RaceScriptCommands.h"
#include "app/ScriptRunner.h"
#include "app/WindowMemory.h"
#include "code/BuildSettings.h"
#include "code/courses/BuiltInCourses.h"
#include "code/courses/CourseReader.h"
#include "code/courses/CourseWriter.h"
#include "code/courses/LevelStore.h"
#include "code/courses/SvgCourse.h"
#include "platform/backend/Ads.h"
#include "platform/backend/LateAudio.h"
#include "platform/backend/curl/CurlHttp.h"
#include "platform/backend/headless/CannedHttp.h"
#include "platform/backend/headless/LinkRecorder.h"
#include "platform/backend/headless/MemoryStore.h"
#include "platform/backend/sdl/SdlAudio.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/backend/sdl/SdlLinks.h"
#include "platform/backend/store/EncryptedFileStore.h"
#include "platform/text/LanguageChoice.h"

namespace {

/// The PNGs, sounds and catalogue: in a build folder they sit beside the executable, in an
/// installation under ../share/games/tractor-race from games/, as Debian lays out games.
/// Both are found from the executable's own place, so a moved installation keeps working;
/// the build folder's absolute path is the last resort for an executable copied elsewhere.
std::string findAssetDir(const char* argv0) {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) exe = std::filesystem::absolute(argv0, ec);
    const auto bin = exe.parent_path();
    for (const auto& dir : {bin / "assets", bin.parent_path() / "share" / "games" / "tractor-race"}) {
        if (std::filesystem::exists(dir / "library.xml", ec)) return dir.string();
    }
    return tractor::BuildSettings::ASSET_DIR;
}

/// The player's folders: --data-dir for both, else for a windowed run the desktop's data
/// and config folders (empty when the system has none; a headless run has none either).
tractor::PlayerFolders foldersOf(const tractor::CommandLine& cl) {
    if (!cl.dataDir.empty() || cl.headless()) return tractor::PlayerFolders::inOne(cl.dataDir);
    return tractor::PlayerFolders::fromEnvironment([](const char* name) { return std::getenv(name); });
}

/// The player's keys.ini in the data folder, when there is one; each bad line is told.
std::map<int, int> playerKeys(const std::string& configDir) {
    if (configDir.empty()) return {};
    const tractor::KeysFile keys = tractor::KeysFile::load(configDir + "/keys.ini");
    for (const auto& problem : keys.problems) std::fprintf(stderr, "tractor-race: %s\n", problem.c_str());
    return keys.keyMap;
}

/// The saved progress: in --data-dir when given; otherwise a headless run keeps it in
/// memory (tests and screenshots never touch the player's files) and a windowed run in the
/// player's data directory, or for the run only when the system has none.
std::unique_ptr<pf::Store> makeStore(const tractor::CommandLine& cl) {
    const std::string dir = foldersOf(cl).data;
    if (dir.empty()) return std::make_unique<pf::MemoryStore>();
    // Saves run on a thread of their own: a slow disk never holds up a frame.
    pf::EncryptedFileStore::Options options;
    options.background = true;
    return std::make_unique<pf::EncryptedFileStore>(
        dir, [](const std::string& message) { std::fprintf(stderr, "tractor-race: %s\n", message.c_str()); },
        options);
}

/// The desktop asks the player before it reaches the internet for the offers (the devices
/// fetch them at start, as they always have); --offline does not even ask.
tractor::OfferConsent desktopOffers(const tractor::CommandLine& cl) {
    tractor::OfferConsent offers;
    offers.policy =
        cl.offline ? tractor::OfferConsent::Policy::never : tractor::OfferConsent::Policy::askPlayer;
    return offers;
}

/// The services of a run; they outlive the game that holds them.
tractor::GameServices services(const tractor::CommandLine& cl, pf::Store* store, pf::Links* links,
                               pf::Audio* audio, pf::Http* http, pf::Ads* ads,
                               tractor::OfferConsent* offers) {
    tractor::GameServices services;
    services.languages = pf::languagesFromEnvironment([](const char* name) { return std::getenv(name); });
    services.language = cl.language;
    services.offers = offers;
    services.store = store;
    services.links = links;
    services.audio = audio;
    services.http = http;
    services.ads = ads;
    // The player's own courses are files of their data, beside the progress.
    const std::string dir = foldersOf(cl).data;
    if (!dir.empty()) services.courseDir = dir + "/courses";
    services.startCourse = cl.course;
    services.recordsUrl = cl.recordsUrl;
    return services;
}

int runHeadless(const tractor::CommandLine& cl, const std::string& assetDir) {
    tractor::HeadlessGame game(cl.width, cl.height, assetDir);
    game.app.setKeyMap(playerKeys(cl.dataDir));
    // The services outlive the game that holds them.
    auto store = makeStore(cl);
    pf::LinkRecorder links;
    // No network: the promotion feed never arrives and the panel stays parked.
    pf::CannedHttp http;
    // As on the desktop: scripts and screenshots see the game without ads.
    pf::NoAds ads;
    // The headless audio keeps time on the headless clock, so the music repeats as it would
    // on a device.
    // As the desktop game shows itself, switch and all; a headless run has no network anyway,
    // but for a records server named on the command line (one on this machine, for the
    // tests), which is reached over the real network.
    tractor::OfferConsent offers = desktopOffers(cl);
    std::unique_ptr<pf::CurlHttp> recordsHttp;
    tractor::GameServices gameServices = services(cl, store.get(), &links, &game.audio, &http, &ads, &offers);
    if (!cl.recordsUrl.empty() && !cl.offline) {
        recordsHttp = std::make_unique<pf::CurlHttp>();
        gameServices.records = recordsHttp.get();
    }
    if (!game.boot(gameServices, tractor::HeadlessGame::Start::preloader)) {
        std::fprintf(stderr, "tractor-race: %s\n", game.error().c_str());
        return 1;
    }
    if (cl.drawFrames) game.drawEveryFrame();
    if (!cl.screenshot.empty()) {
        game.frames(cl.frames);
        if (!game.screenshot(cl.screenshot)) {
            std::fprintf(stderr, "tractor-race: cannot write %s\n", cl.screenshot.c_str());
            return 1;
        }
        return 0;
    }
    std::error_code ec;
    // A directory opens as a stream that reads nothing, which would run no line at all.
    std::ifstream script;
    if (!std::filesystem::is_directory(cl.script, ec)) script.open(cl.script);
    if (!script.is_open()) {
        std::fprintf(stderr, "tractor-race: cannot read the script %s\n", cl.script.c_str());
        return 2;
    }
    tractor::ScriptRunner runner(game);
    tractor::addRaceScriptCommands(runner);
    if (runner.run(script) != 0) {
        std::fprintf(stderr, "tractor-race: %s: %s\n", cl.script.c_str(), runner.error().c_str());
        return 1;
    }
    return 0;
}

int runWindowed(const tractor::CommandLine& cl, const std::string& assetDir) {
    // The window as the player left it last time, unless the command line says otherwise.
    const tractor::PlayerFolders folders = foldersOf(cl);
    // Earlier versions kept the settings with the progress: they move once.
    for (const std::string& line : folders.moveSettingsFromData())
        std::fprintf(stderr, "tractor-race: %s\n", line.c_str());
    const std::string& configDir = folders.config;
    const tractor::WindowMemory remembered = tractor::WindowMemory::load(configDir);
    pf::SdlBackend::Options options;
    const bool asked = cl.windowWidth > 0;
    options.fullscreen = !asked && remembered.fullscreen;
    options.windowWidth = asked ? cl.windowWidth : remembered.width;
    options.windowHeight = asked ? cl.windowHeight : remembered.height;
    if (!configDir.empty()) options.gamepadMappings = configDir + "/gamecontrollerdb.txt";
    options.appId = tractor::BuildSettings::APP_ID;
    options.iconPath = assetDir + "/icon.png";
    auto backend = pf::SdlBackend::create(options);
    if (!backend) {
        std::fprintf(stderr,
                     "tractor-race: no display to open a window on (for a headless run use --screenshot or "
                     "--script)\n");
        return 1;
    }
    auto seed = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    auto store = makeStore(cl);
    pf::SdlLinks links;
    // No sound device: the game plays silent, and takes one that turns up later.
    pf::LateAudio lateAudio(
        [soundDir = assetDir + "/sounds"]() -> std::unique_ptr<pf::Audio> {
            return pf::SdlAudio::open(soundDir);
        },
        &pf::SdlAudio::devicePresent, [b = backend.get()] { return b->nowMs(); },
        [] { std::fputs("no sound device: playing without sound\n", stderr); });
    pf::Audio* audio = &lateAudio;
    pf::CurlHttp http;
    tractor::OfferConsent offers = desktopOffers(cl);
    // A desktop has no mobile ad service.
    pf::NoAds ads;
    pf::Application app(*backend, assetDir, seed);
    app.setKeyMap(playerKeys(configDir));
    if (!app.library().loadCatalogue()) {
        std::fprintf(stderr, "tractor-race: cannot read the asset library in %s\n", assetDir.c_str());
        return 1;
    }
    app.setAudio(audio);
    app.setHttp(&http);
    tractor::registerGameClasses(app, services(cl, store.get(), &links, audio, &http, &ads, &offers));
    if (!tractor::startGame(app)) {
        std::fprintf(stderr, "tractor-race: the asset library has no root clip\n");
        return 1;
    }
    app.run();
    std::string why;
    if (folders.makeConfig(why)) {
        const tractor::WindowMemory left{backend->fullscreen(), backend->windowedWidth(),
                                         backend->windowedHeight()};
        // Only the copy that saves the progress remembers its window.
        if (store->saving() && !left.save(configDir, store.get())) {
            std::fprintf(stderr, "tractor-race: cannot remember the window in %s\n", configDir.c_str());
        }
    } else if (!configDir.empty()) {
        std::fprintf(stderr, "tractor-race: cannot remember the window in %s (%s)\n", configDir.c_str(),
                     why.c_str());
    }
    return 0;
}

/// --import-svg: the drawing turned into a course file, and what was made of it told.
int importSvg(const std::string& svgPath, const std::string& outPath) {
    std::ifstream in(svgPath, std::ios::binary);
    std::string svg;
    char buffer[65536];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        svg.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (svg.size() > 16 * 1024 * 1024) {
            std::fprintf(stderr, "tractor-race: %s is over 16 MiB\n", svgPath.c_str());
            return 1;
        }
    }
    if (!in.eof()) {
        std::fprintf(stderr, "tractor-race: cannot read %s\n", svgPath.c_str());
        return 1;
    }
    const tractor::SvgCourse made = tractor::courseFromSvg(svg, tractor::courseVocabulary());
    for (const std::string& note : made.notes) std::printf("%s\n", note.c_str());
    if (!made.error.empty()) {
        std::fprintf(stderr, "tractor-race: %s: %s\n", svgPath.c_str(), made.error.c_str());
        return 1;
    }
    std::ofstream out(outPath, std::ios::binary);
    out << tractor::writeCourse(made.course);
    out.close();
    if (!out) {
        std::fprintf(stderr, "tractor-race: cannot write %s\n", outPath.c_str());
        return 1;
    }
    std::printf("%s: \"%s\", %zu records\n", outPath.c_str(), made.course.name.c_str(),
                made.course.records.size());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto cl = tractor::parseCommandLine(argc, argv, error);
    if (!cl) {
        std::fprintf(stderr, "tractor-race: %s\n", error.c_str());
        return 2;
    }
    if (cl->help) {
        std::fputs(tractor::usageText().c_str(), stdout);
        return 0;
    }
    if (cl->version) {
        std::printf("tractor-race %s\n%s variant\n", tractor::BuildSettings::VERSION.c_str(),
                    tractor::BuildSettings::TYPE_DEVICE.c_str());
        return 0;
    }
    const std::string assetDir = findAssetDir(argv[0]);
    tractor::LevelStore::useCourseDir(assetDir + "/courses");
    if (!cl->importSvg.empty()) return importSvg(cl->importSvg, cl->importOutput);
    if (!cl->course.empty()) {
        // Refused before any window opens, with the file, line and record at fault.
        const tractor::CourseReading read = tractor::readCourseFile(cl->course, tractor::courseVocabulary());
        if (!read) {
            std::fprintf(stderr, "tractor-race: %s\n", read.error->text().c_str());
            return 1;
        }
    }
    if (cl->dumpLevel) {
        if (const tractor::CourseError* problem = tractor::LevelStore::problem(*cl->dumpLevel)) {
            std::fprintf(stderr, "tractor-race: level %u is unavailable: %s\n", *cl->dumpLevel,
                         problem->text().c_str());
            return 1;
        }
        if (*cl->dumpLevel < 1 || *cl->dumpLevel > tractor::LevelStore::lastLevel) {
            std::fprintf(stderr, "tractor-race: there are levels 1 to %u\n", tractor::LevelStore::lastLevel);
            return 2;
        }
        tractor::dumpLevelJson(*cl->dumpLevel, std::cout);
        return 0;
    }
    if (!cl->dataDir.empty()) {
        std::string why;
        // Owner-only, as the default location is: it holds the progress and its key.
        if (!pf::StoreDirectory(cl->dataDir).create(why)) {
            std::fprintf(stderr, "tractor-race: cannot use %s as data directory (%s)\n", cl->dataDir.c_str(),
                         why.c_str());
            return 2;
        }
    }
    return cl->headless() ? runHeadless(*cl, assetDir) : runWindowed(*cl, assetDir);
}
