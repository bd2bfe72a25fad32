/*
 * Builds display trees from catalogue text and checks what comes out: children, frames, styles,
 * and the art and texts a symbol may need. The fixture first writes a small art folder, then loads
 * a shared catalogue, and the first four tests create symbols from it by name and look up their
 * children. Classes and code-built symbols are registered after loading and affect what is made
 * from then on. The last two tests load catalogues of their own over the same folder, so the
 * symbols of the fixture stay out of their results.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/display/Bitmap.h"
#include "platform/display/Button.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "platform/library/Library.h"

namespace pf {
namespace {

// The tests rely on details here: "back" has no size of its own, "ui/ok" has one but no file on
// disk, "off" covers a range of frames, and "Counter" names a class that is not registered at
// first.
const char* kCatalogue = R"(<library>
  <symbol name="Screen">
    <image art="ui/back" x="5" y="6"/>
    <button name="okBtn" x="100" y="50"><image art="ui/ok" anchor="center" width="80" height="20"/></button>
    <text name="time" x="10" y="8" width="200" height="30" size="22" color="#ff8000" align="right" text="00:00"/>
    <marker name="carPosition" x="120" y="400"/>
    <sprite name="panel" rotation="90" alpha="0.5" visible="false">
      <clip name="soundBtn" stop="true" hand="true">
        <frame n="1"><rect name="on" width="10" height="10" color="#00ff00"/></frame>
        <frame n="2" to="3"><rect name="off" width="10" height="10"/></frame>
      </clip>
    </sprite>
    <instance symbol="Counter" name="counter" x="350" y="200"/>
  </symbol>
  <symbol name="Counter" class="Countdown" frames="121"/>
  <symbol name="Plain" frames="4"/>
</library>)";

class Countdown : public Clip {
public:
    // The script is added during construction, before the library gets the object from its factory
    // and can give it the 121 frames of the catalogue.
    Countdown() {
        addFrameScript(121, [this] { stop(); });
    }
};

class PlatformLibrary : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time apart. Tests within one
        // process share the path, so each must remove the folder before the next fills it.
        dir = std::filesystem::temp_directory_path() / ("pf-lib-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "1x" / "ui");
        // The header of a 64 x 32 PNG is all the library reads.
        const unsigned char png[24] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13,
                                       'I',  'H', 'D', 'R', 0,    0,    0,    64,   0, 0, 0, 32};
        // Bytes 16 to 19 hold the width and 20 to 23 the height, highest byte first. The temporary
        // stream closes at the end of this statement, so the file is complete before the library
        // is made.
        std::ofstream(dir / "1x" / "ui" / "back.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png), 24);
        lib = std::make_unique<Library>(dir.string());
        // A fatal failure here skips the test body, which would otherwise work on an empty
        // library; TearDown still runs.
        ASSERT_TRUE(lib->loadCatalogueText(kCatalogue));
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
    std::unique_ptr<Library> lib;
};

TEST_F(PlatformLibrary, BuildsNamedChildrenOfEveryKind) {
    auto screen = lib->createAs<Clip>("Screen");
    ASSERT_TRUE(screen);
    // The root does not take its symbol's name; only names given to elements inside it are set.
    EXPECT_EQ(screen->name, "");
    auto* back = dynamic_cast<Bitmap*>(screen->getChildAt(0));
    ASSERT_TRUE(back);
    // The element gives no size, so this one comes from the PNG header.
    EXPECT_EQ(back->artWidth, 64);
    EXPECT_EQ(back->artHeight, 32);
    EXPECT_EQ(back->x, 5);
    auto* ok = screen->childAs<Button>("okBtn");
    ASSERT_TRUE(ok);
    // The centred image is 80 wide, so its left edge is 40 left of the button's origin: 100 - 40 =
    // 60.
    EXPECT_DOUBLE_EQ(ok->getBounds(screen.get()).x, 60);
    auto* time = screen->childAs<TextField>("time");
    ASSERT_TRUE(time);
    EXPECT_EQ(time->text, "00:00");
    EXPECT_EQ(time->style.size, 22);
    EXPECT_EQ(time->style.color.g, 0x80);
    EXPECT_EQ(time->style.align, TextAlign::Right);
    EXPECT_EQ(screen->child("carPosition")->y, 400);
    auto* panel = screen->child("panel");
    EXPECT_EQ(panel->rotation, 90);
    EXPECT_FALSE(panel->visible);
    // A dotted path steps down through named children, here through a panel that is hidden.
    auto* sound = screen->childAs<Clip>("panel.soundBtn");
    ASSERT_TRUE(sound);
    EXPECT_TRUE(sound->buttonMode);
    EXPECT_FALSE(sound->isPlaying());
    // The last frame element runs from 2 to 3, so the clip has three frames though only two
    // elements.
    EXPECT_EQ(sound->totalFrames(), 3);
    EXPECT_TRUE(sound->child("on"));
    EXPECT_FALSE(sound->child("off"));
    // Frame 3 is the far end of that range, which shows that "to" is inclusive.
    sound->gotoAndStop(3);
    EXPECT_FALSE(sound->child("on"));
    EXPECT_TRUE(dynamic_cast<Shape*>(sound->child("off")));
}

TEST_F(PlatformLibrary, ClassesMakeTheirInstancesAlsoWhenNested) {
    // Unregistered: a plain clip with the catalogue's frames.
    auto plainCounter = lib->createAs<Clip>("Counter");
    // A class name nobody registered is not an error.
    ASSERT_TRUE(plainCounter);
    EXPECT_FALSE(dynamic_cast<Countdown*>(plainCounter.get()));
    // Registered after the catalogue was loaded, the class still applies, because the factory is
    // looked up when a symbol is created.
    lib->registerClass("Countdown", [] { return std::make_shared<Countdown>(); });
    auto screen = lib->createAs<Clip>("Screen");
    auto* counter = screen->childAs<Countdown>("counter");
    ASSERT_TRUE(counter);
    // The position comes from the instance element in "Screen", the frame count from the symbol
    // "Counter".
    EXPECT_EQ(counter->x, 350);
    EXPECT_EQ(counter->totalFrames(), 121);
    // This call asks for playing, so a stopped clip afterwards means the script of frame 121 ran
    // within it.
    counter->gotoAndPlay(121);
    EXPECT_FALSE(counter->isPlaying());
}

TEST_F(PlatformLibrary, EachCreateIsFreshAndUnknownNamesGiveNothing) {
    auto a = lib->createAs<Clip>("Screen");
    auto b = lib->createAs<Clip>("Screen");
    // Both screens are still held, so different addresses do mean different buttons; freed memory
    // could have been used again.
    EXPECT_NE(a->child("okBtn"), b->child("okBtn"));
    EXPECT_EQ(lib->create("Nothing"), nullptr);
    EXPECT_EQ(lib->createAs<Clip>("Plain")->totalFrames(), 4);
    // The elements are left unclosed, and loading reports that by its result.
    EXPECT_FALSE(lib->loadCatalogueText("<library><symbol name='x'>"));
}

TEST_F(PlatformLibrary, CodeBuiltSymbolsWinAndArtIsListed) {
    // The catalogue has a "Plain" too; the name set in the builder tells which of the two was
    // used.
    lib->registerSymbol("Plain", [] {
        auto s = std::make_shared<Shape>();
        s->name = "fromCode";
        return s;
    });
    EXPECT_EQ(lib->create("Plain")->name, "fromCode");
    EXPECT_TRUE(lib->has("Plain"));
    // Art is listed by its mention in the catalogue, so "ui/ok" appears without a file, and its
    // size is then zero.
    EXPECT_EQ(lib->artFiles(), (std::vector<std::string>{"ui/back", "ui/ok"}));
    EXPECT_EQ(lib->artSize("ui/ok").x, 0);
}

TEST_F(PlatformLibrary, ASymbolsArtIsWhatAnyOfItsFramesNestedSymbolsAndHiddenPartsMayShow) {
    Library art(dir.string());
    ASSERT_TRUE(art.loadCatalogueText(R"(<library>
      <symbol name="Race">
        <image art="hud/plaque"/>
        <clip name="light" stop="true">
          <frame n="1"><image art="light/red"/></frame>
          <frame n="2"><image art="light/green"/></frame>
        </clip>
        <sprite name="banner" visible="false"><image art="hud/banner"/></sprite>
        <instance symbol="Pedal"/>
        <instance symbol="Pedal"/>
        <instance symbol="Course"/>
      </symbol>
      <symbol name="Pedal"><image art="pedals/acc"/><image art="hud/plaque"/></symbol>
    </library>)"));
    // A symbol made by code is built to find out.
    art.registerSymbol("Course", [] {
        // The catalogue only refers to "Course" by an instance element, so its picture can be
        // found only by running this builder.
        auto course = std::make_shared<Clip>();
        course->addChild(std::make_shared<Bitmap>("level/sun", 10, 10));
        return course;
    });
    using Arts = std::vector<std::string>;
    // Each name comes once, in the order first met: "hud/plaque" is used by "Race" and by both
    // pedals, yet is listed only at the start.
    EXPECT_EQ(art.artOf("Race"),
              (Arts{"hud/plaque", "light/red", "light/green", "hud/banner", "pedals/acc", "level/sun"}));
    EXPECT_EQ(art.artOf("Unknown"), Arts{});
    // Built: everything it may show, or only what it shows as it stands.
    auto race = art.create("Race");
    ASSERT_TRUE(race);
    Arts all, now;
    // Unlike artOf, this keeps repeats: two pedals with two pictures each bring the six names to
    // nine.
    race->collectArt(all);
    // With false, the frame not current and the hidden banner are left out, so "light/green" and
    // "hud/banner" go and seven names remain.
    race->collectArt(now, false);
    EXPECT_EQ(all, (Arts{"hud/plaque", "light/red", "light/green", "hud/banner", "pedals/acc", "hud/plaque",
                         "pedals/acc", "hud/plaque", "level/sun"}));
    EXPECT_EQ(now, (Arts{"hud/plaque", "light/red", "pedals/acc", "hud/plaque", "pedals/acc", "hud/plaque",
                         "level/sun"}));
}

TEST_F(PlatformLibrary, ASymbolsTextsAreThoseOfAnyOfItsFramesNestedSymbolsAndHiddenParts) {
    Library texts(dir.string());
    ASSERT_TRUE(texts.loadCatalogueText(R"(<library>
      <symbol name="Hud">
        <text size="20" outline="#000000" text="Time"/>
        <clip name="count" stop="true">
          <frame n="1"><text size="30" text="3"/></frame>
          <frame n="2"><text size="30" text="GO"/></frame>
        </clip>
        <sprite name="banner" visible="false"><text size="40" font="body" text="FINISH"/></sprite>
        <text size="20" text=""/>
        <instance symbol="Plate"/>
      </symbol>
      <symbol name="Plate"><text size="26" text="Level 1"/></symbol>
    </library>)"));
    const auto found = texts.textsOf("Hud");
    // Fatal on a mismatch, since the loop below indexes the expected lists by the number found.
    ASSERT_EQ(found.size(), 5u) << "an empty text has no letters";
    const std::vector<std::string> words{"Time", "3", "GO", "FINISH", "Level 1"};
    const std::vector<double> sizes{20, 30, 30, 40, 26};
    for (std::size_t i = 0; i < found.size(); ++i) {
        EXPECT_EQ(found[i].second, words[i]);
        EXPECT_DOUBLE_EQ(found[i].first.size, sizes[i]);
    }
    // The outline is black, so only its alpha tells it from no outline: 255 when given, 0 when
    // not.
    EXPECT_EQ(found[0].first.outline.a, 255);
    EXPECT_EQ(found[1].first.outline.a, 0);
    EXPECT_EQ(found[3].first.font, "body");
    EXPECT_TRUE(texts.textsOf("Unknown").empty());
}

}  // namespace
}  // namespace pf
