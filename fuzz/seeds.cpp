// Writes the seed corpus of every fuzz target: fuzz-seeds DIR makes DIR/feed, DIR/picture,
// DIR/store, DIR/script, DIR/records, DIR/folder and DIR/course, each with a few small inputs of the kind
// the target reads, all made here (the pictures by the tests' own writers).
#include <sodium.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "code/BuildSettings.h"
#include "fuzz/FuzzKey.h"
#include "platform/backend/store/SealedValues.h"
#include "tests/TestJpeg.h"
#include "tests/TestPng.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps line endings and zero bytes exactly as given. A file already there is
// replaced, so the tool can run again over the same DIR.
void put(const fs::path& dir, const std::string& name, const std::string& bytes) {
    fs::create_directories(dir);
    std::ofstream(dir / name, std::ios::binary) << bytes;
}

std::string asText(const pf::sealed::Bytes& b) { return std::string(b.begin(), b.end()); }

// The type, category and ID 103 match the arguments the feed target passes to the reader, so the
// android entries are the ones asked for and the ios one is not.
const char* kFeed = R"(<?xml version="1.0"?>
<promo>
  <ads>
    <ad TYPE="android" ACTIVE="true"><cat NAME="car-bike">
      <image ID="7" URL="https://promo.example.invalid/a.png" LINK="https://store.example.invalid/a"/>
      <image ID="103" URL="https://promo.example.invalid/self.png" LINK="https://store.example.invalid/self"/>
    </cat></ad>
    <ad TYPE="ios" ACTIVE="true"><cat NAME="car-bike"><image ID="8" URL="u" LINK="l"/></cat></ad>
  </ads>
  <miniads>
    <ad TYPE="android" ACTIVE="true" DELAY="4"><cat NAME="car-bike">
      <image ID="9" URL="https://promo.example.invalid/m.jpg" LINK="https://store.example.invalid/m"/>
    </cat></ad>
  </miniads>
</promo>
)";

}  // namespace

// The feed, picture, script and course targets read a whole file as their input. The store, folder
// and records targets take the first byte as a selector, so their seeds carry one in front; its
// value must stay in step with the target's switch.
int main(int argc, char** argv) {
    // libsodium has to be initialised before anything is sealed below. It returns 1 when that was
    // already done, so only a negative result is a failure.
    if (argc != 2 || sodium_init() < 0) {
        std::fprintf(stderr, "usage: fuzz-seeds DIR\n");
        return 2;
    }
    const fs::path out = argv[1];
    using tractor::testing::makePng;
    using tractor::testing::smallJpeg;

    put(out / "feed", "feed.xml", kFeed);
    put(out / "feed", "inactive.xml", R"(<r><ads><ad TYPE="android" ACTIVE="True"/></ads><miniads/></r>)");
    // The feed target also hands its whole input to the integer reader, which this seed is for.
    put(out / "feed", "number.txt", "0x7fffffff");

    put(out / "picture", "small.png", makePng(5, 4, 0x3366ccff));
    put(out / "picture", "lying.png", makePng(5, 4, 0x3366ccff, 5000, 4));
    put(out / "picture", "small.jpg", smallJpeg());

    // Each value is a whole number in four bytes, most significant first: {0, 0, 0, 3} is 3.
    const pf::StoreBatch progress{{"currentLevel", {0, 0, 0, 3}},
                                  {"selectableLevel", {0, 0, 0, 3}},
                                  {"currentCar", {0, 0, 0, 1}},
                                  {"selectableCar", {0, 0, 0, 2}}};
    // The selector is 0, so it is built by count and character; a string literal would end at that
    // byte.
    put(out / "store", "records",
        std::string(1, tractor::fuzz::records) + asText(pf::sealed::serialise(progress)));
    // The store target opens with the same fuzzKey(), so this seed gets as far as the values
    // inside.
    put(out / "store", "sealed",
        std::string(1, tractor::fuzz::sealedFile) +
            asText(pf::sealed::seal(progress, tractor::fuzz::fuzzKey())));

    // The save before the last, as progress.dat.previous holds it: sealed the same way.
    const pf::StoreBatch before{{"currentLevel", {0, 0, 0, 2}}, {"selectableLevel", {0, 0, 0, 2}}};
    put(out / "store", "previous",
        std::string(1, tractor::fuzz::sealedFile) +
            asText(pf::sealed::seal(before, tractor::fuzz::fuzzKey())));

    using tractor::fuzz::FolderFile;
    // The target takes the selector modulo 3, so the kinds 0, 1 and 2 reach their readers
    // unchanged.
    auto folder = [&out](const char* name, FolderFile kind, const std::string& text) {
        put(out / "folder", name, std::string(1, static_cast<char>(kind)) + text);
    };
    // Mixes letter cases, names brake twice and ends on a line with no value.
    folder("keys.ini", FolderFile::keysIni,
           "# WASD driving, pause on Space\naccelerate = W\nbrake = s\nlift = A\ntip = D\npause = SPACE\n"
           "jump = J\nbrake = F11\ntip\n");
    folder("window.ini", FolderFile::windowIni, "fullscreen=0\nwidth=1280\nheight=720\n");
    // Whatever the file says, the target insists on sides of at least 16 after parsing; the height
    // of -3 puts that to the test.
    folder("window-odd.ini", FolderFile::windowIni, "fullscreen=yes\r\nwidth=99999\nheight=-3\n=\n");
    folder("gamecontrollerdb.txt", FolderFile::gamepadMappings,
           "# a pad\n03000000de2800000112000001000000,Odd stick,a:b2,b:b3,start:b0,leftx:a0,righttrigger:a1,"
           "platform:Linux,\nxinput,XInput Controller,a:b0,b:b1,\nnot a mapping\n");

    // Waits here must keep to one or two characters: the target drops a line such as "wait 100"
    // before the runner sees it.
    put(out / "script", "menus.txt",
        "wait 3\nexpect-screen TitleScreen\nclick playTitle\nwait 2\nkey down UP\nkey up UP\n"
        "touch begin 1 350 260\ntouch end 1 350 260\nfocus lost\nfocus gained\n");
    put(out / "script", "pad.txt",
        "# gamepad\npad down A\npad axis LEFTX -0.5\npad up A\nexpect-focus playTitle\n");
    // Each line is wrong in its own way: a negative count, an unknown key, a missing argument,
    // words for numbers. "wait -1" still passes the target's filter, since "-1" is two characters
    // long.
    put(out / "script", "bad.txt", "wait -1\nkey down NOPE\nclick\ntouch begin x y z\n");
    put(out / "records", "run.json",
        std::string(1, '\0') +
            R"({"course":"c72865cc62c81716dca5983faabd1519","tractor":1,"version":"0.1.0","frames":5,)"
            R"("timeMs":100,"controls":"YBFx"})");
    put(out / "records", "name.json", std::string(1, '\1') + R"({"name":"Green Acres"})");
    put(out / "records", "auth.txt",
        std::string(1, '\2') + "Player " + std::string(32, 'a') + ":" + std::string(64, 'b'));
    // The length of 7 counts the selector, so it changes with the literal. The six bytes after it
    // are tried as packed controls and then as base64 text.
    put(out / "records", "controls.bin", std::string("\3\x60\x71\x05\x70\x90\x01", 7));
    std::ifstream level(std::string(tractor::BuildSettings::ASSET_DIR) + "/courses/level15.xml",
                        std::ios::binary);
    put(out / "course", "level15.xml", std::string(std::istreambuf_iterator<char>(level), {}));
    // Holds one of each element it names, which gives the fuzzer all those tags and attributes to
    // vary from one short file.
    put(out / "course", "kinds.xml",
        "<course format=\"1\" name=\"K\" look=\"Noon Fields\"><start x=\"1\" y=\"2\"/>"
        "<medals gold=\"1\" silver=\"2\" bronze=\"3\"/><wall x=\"0\" y=\"9\" width=\"5\" rotation=\"0\"/>"
        "<polygon points=\"0,15 9,15 9,20 0,20\"/><spikes x=\"3\" y=\"14\" width=\"1\" rotation=\"-1.5\"/>"
        "<mine x=\"4\" y=\"14\" half=\"0.3\"/><crate x=\"5\" y=\"14\"/><boost x=\"6\" y=\"14\" half=\"0.4\" "
        "picture=\"Key\"/><loose x=\"7\" y=\"14\" width=\"1\" rotation=\"0\"/><record type=\"rectangle\" "
        "name=\"gate\" x=\"1\" y=\"2\" width=\"3\" height=\"4\" rotation=\"0\" sensor=\"true\"/>"
        "<finish x=\"8\" y=\"11\" width=\"6\" height=\"1.5\"/></course>");
    // Ends inside the start tag, so reading is refused; the course target then requires the error
    // to have a text.
    put(out / "course", "cut.xml", "<course format=\"1\" name=\"C\" look=\"Noon Fields\"><start x=\"1\"");
    return 0;
}
