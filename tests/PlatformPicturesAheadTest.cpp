#include <gtest/gtest.h>
#include <unistd.h>

#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "code/BuildSettings.h"
#include "platform/backend/sdl/OffscreenRenderer.h"
#include "platform/backend/sdl/SdlTexture.h"
#include "platform/display/PicturePreparer.h"
#include "platform/display/RenderContext.h"
#include "tests/TestPng.h"

namespace fs = std::filesystem;

namespace pf {
namespace {

/// A few of the game's own pictures (see-through edges, gradients) in all three sets, in
/// a folder of their own where files can be added or damaged.
class PlatformPicturesAhead : public ::testing::Test {
protected:
    static constexpr const char* kArts[] = {"ui/trophy", "hud/finish_banner", "pedals/tilt_back"};

    void SetUp() override {
        dir = fs::temp_directory_path() / ("pictures_ahead_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        const fs::path assets = tractor::BuildSettings::ASSET_DIR;
        for (int d = 1; d <= 3; ++d) {
            for (const char* art : kArts) {
                const fs::path to = dir / (std::to_string(d) + "x") / (std::string(art) + ".png");
                fs::create_directories(to.parent_path());
                fs::copy_file(assets / (std::to_string(d) + "x") / (std::string(art) + ".png"), to);
            }
        }
        renderer = makeOffscreenRenderer(64, 48);
        ASSERT_NE(renderer, nullptr);
    }
    void TearDown() override { fs::remove_all(dir); }

    void write(const std::string& file, const std::string& bytes) {
        fs::create_directories((dir / file).parent_path());
        std::ofstream(dir / file, std::ios::binary) << bytes;
    }

    fs::path dir;
    std::unique_ptr<Renderer> renderer;
};

/// A picture's pixels, copied out of it.
std::vector<std::uint8_t> pixelsOf(Texture* t) {
    if (!t) return {};
    SDL_Surface* s = static_cast<SdlTexture*>(t)->pixels();
    std::vector<std::uint8_t> out(std::size_t(s->w) * std::size_t(s->h) * 4);
    for (int y = 0; y < s->h; ++y)
        std::memcpy(out.data() + std::size_t(y) * std::size_t(s->w) * 4,
                    static_cast<const std::uint8_t*>(s->pixels) + std::ptrdiff_t(y) * s->pitch,
                    std::size_t(s->w) * 4);
    return out;
}

/// What is drawn of a picture: its size and pixels.
struct Shown {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;
    bool operator==(const Shown&) const = default;
};

Shown shown(Texture* t) { return t ? Shown{t->width, t->height, pixelsOf(t)} : Shown{}; }

/// The picture as a first showing loads it where nothing is asked for ahead.
Shown plainly(Renderer& r, const fs::path& dir, const std::string& art, double scale) {
    RenderContext plain(r, dir.string());
    plain.setScreenMatrix({scale, 0, 0, scale, 0, 0});
    return shown(plain.image(art));
}

/// Holds the worker up on one file until let go, and says when the worker took it up.
struct Gate {
    std::mutex mutex;
    std::condition_variable opened;
    bool open = false;
    std::promise<void> begun;
    std::string heldPath;

    std::function<std::unique_ptr<PreparedPicture>(const std::string&, int, int)> around(Renderer& r) {
        return [this, &r](const std::string& path, int w, int h) {
            if (path.find(heldPath) != std::string::npos) {
                begun.set_value();
                std::unique_lock<std::mutex> lock(mutex);
                opened.wait(lock, [this] { return open; });
            }
            return r.preparePicture(path, w, h);
        };
    }
    void letGo() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            open = true;
        }
        opened.notify_all();
    }
};

TEST_F(PlatformPicturesAhead, APictureAskedForAheadIsDrawnAsOneLoadedWhenFirstShown) {
    // 0.5 takes the 1x set scaled down, 1.371 (1280 x 720) the 2x set scaled down, 2.743
    // (2560 x 1440) the 3x set scaled down a little; 1 and 2 take a set at its own size.
    for (bool threaded : {true, false}) {
        for (double scale : {0.5, 1.0, 1.371, 2.0, 2.743}) {
            SCOPED_TRACE(std::to_string(scale) + (threaded ? " threaded" : " unthreaded"));
            std::vector<Shown> expected;
            for (const char* art : kArts) expected.push_back(plainly(*renderer, dir, art, scale));
            RenderContext ctx(*renderer, dir.string());
            ctx.setScreenMatrix({scale, 0, 0, scale, 0, 0});
            // Each file goes once made ready: what is shown can only be what was made ahead.
            const fs::path copy = fs::temp_directory_path() / (dir.filename().string() + "_copy");
            fs::copy(dir, copy, fs::copy_options::recursive);
            ctx.decodeAhead(threaded, [this](const std::string& path, int w, int h) {
                auto picture = renderer->preparePicture(path, w, h);
                fs::remove(path);
                return picture;
            });
            ctx.prepareImages("next", {std::begin(kArts), std::end(kArts)});
            EXPECT_EQ(ctx.imagesAhead(), 3u);
            for (std::size_t i = 0; i < std::size(kArts); ++i) {
                const Shown ahead = shown(ctx.image(kArts[i]));
                EXPECT_GT(ahead.width, 0) << kArts[i];
                EXPECT_TRUE(ahead == expected[i]) << kArts[i];
            }
            EXPECT_EQ(ctx.imagesAhead(), 0u);
            fs::remove_all(dir);
            fs::rename(copy, dir);
        }
    }
}

TEST_F(PlatformPicturesAhead, APictureNotReadyWhenShownIsWaitedForOrMadeThere) {
    Gate gate;
    gate.heldPath = "ui/trophy";
    RenderContext ctx(*renderer, dir.string());
    ctx.setScreenMatrix({1.371, 0, 0, 1.371, 0, 0});
    ctx.decodeAhead(true, gate.around(*renderer));
    ctx.prepareImages("next", {"ui/trophy", "hud/finish_banner"});
    gate.begun.get_future().wait();
    // What would keep a frame waiting is told apart from what would not.
    EXPECT_FALSE(ctx.imageWaitless("ui/trophy")) << "being made";
    EXPECT_FALSE(ctx.imageWaitless("hud/finish_banner")) << "not begun";
    EXPECT_TRUE(ctx.imageWaitless("pedals/tilt_back")) << "not asked for";
    // The worker is held on the trophy: the banner, not begun, is made here and now.
    EXPECT_TRUE(shown(ctx.image("hud/finish_banner")) == plainly(*renderer, dir, "hud/finish_banner", 1.371));
    EXPECT_TRUE(ctx.imageWaitless("hud/finish_banner")) << "loaded";
    // The trophy is shown while the worker is on it: the drawing waits for it.
    Shown trophy;
    std::thread drawing([&] { trophy = shown(ctx.image("ui/trophy")); });
    gate.letGo();
    drawing.join();
    EXPECT_GT(trophy.width, 0);
    EXPECT_TRUE(trophy == plainly(*renderer, dir, "ui/trophy", 1.371));
    EXPECT_EQ(ctx.imagesAhead(), 0u);
}

TEST_F(PlatformPicturesAhead, ANewListOfAGroupLetsGoOfWhatItNoLongerHolds) {
    RenderContext ctx(*renderer, dir.string());
    ctx.setScreenMatrix({1, 0, 0, 1, 0, 0});
    ctx.decodeAhead(false);
    ctx.prepareImages("race", {"ui/trophy", "hud/finish_banner"});
    ctx.prepareImages("results", {"pedals/tilt_back"});
    auto bytes = [this](const char* art) {
        const Shown p = plainly(*renderer, dir, art, 1);
        return std::size_t(p.width) * std::size_t(p.height) * 4;
    };
    const std::size_t trophy = bytes("ui/trophy"), banner = bytes("hud/finish_banner"),
                      pedal = bytes("pedals/tilt_back");
    EXPECT_EQ(ctx.imagesAhead(), 3u);
    EXPECT_EQ(ctx.imageBytes(), trophy + banner + pedal);
    // Asked again, a picture is not asked twice; one left off is let go; other groups stay.
    ctx.prepareImages("race", {"hud/finish_banner"});
    EXPECT_EQ(ctx.imagesAhead(), 2u);
    EXPECT_EQ(ctx.imageBytes(), banner + pedal);
    ctx.prepareImages("race", {});
    EXPECT_EQ(ctx.imageBytes(), pedal);
    // Shown, it is an ordinary picture: a new list no longer touches it.
    ASSERT_NE(ctx.image("pedals/tilt_back"), nullptr);
    ctx.prepareImages("results", {});
    EXPECT_EQ(ctx.imagesAhead(), 0u);
    EXPECT_EQ(ctx.imageBytes(), pedal);
    EXPECT_TRUE(shown(ctx.image("pedals/tilt_back")) == plainly(*renderer, dir, "pedals/tilt_back", 1));
}

TEST_F(PlatformPicturesAhead, RequestsCancelledWhileQueuedOrBeingMadeAreDroppedAndTheRestStillCome) {
    Gate gate;
    gate.heldPath = "ui/trophy";
    PicturePreparer preparer(true, gate.around(*renderer));
    const std::string base = dir.string() + "/2x/";
    const auto held = preparer.ask(base + "ui/trophy.png", 0, 0);
    const auto queued = preparer.ask(base + "hud/finish_banner.png", 0, 0);
    const auto kept = preparer.ask(base + "pedals/tilt_back.png", 50, 55);
    gate.begun.get_future().wait();
    preparer.cancel(held);
    preparer.cancel(queued);
    EXPECT_EQ(preparer.pending(), 1u);
    gate.letGo();
    EXPECT_EQ(preparer.take(held), nullptr);
    EXPECT_EQ(preparer.take(queued), nullptr);
    const auto picture = preparer.take(kept);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width, 50);
    EXPECT_EQ(picture->height, 55);
    // Taken once only.
    EXPECT_EQ(preparer.take(kept), nullptr);
    EXPECT_EQ(preparer.pending(), 0u);
}

TEST_F(PlatformPicturesAhead, MissingAndDamagedFilesComeOutAsOnAFirstShowing) {
    // A damaged 2x file with a whole 3x one: the 3x picture stands in, asked ahead or not.
    write("2x/ui/trophy.png", "\x89PNG\r\n\x1a\n not a picture at all");
    write("1x/ui/broken.png", tractor::testing::makePng(10, 10, 0xff0000ffu).substr(0, 60));
    write("2x/ui/broken.png", "garbage");
    write("3x/ui/broken.png", "garbage");
    for (bool threaded : {true, false}) {
        SCOPED_TRACE(threaded);
        RenderContext ctx(*renderer, dir.string());
        ctx.setScreenMatrix({1.371, 0, 0, 1.371, 0, 0});
        ctx.decodeAhead(threaded);
        ctx.prepareImages("next", {"ui/missing", "ui/broken", "ui/trophy"});
        // Nothing to make of a file that is not there.
        EXPECT_EQ(ctx.imagesAhead(), 2u);
        EXPECT_EQ(ctx.image("ui/missing"), nullptr);
        EXPECT_EQ(ctx.image("ui/broken"), nullptr);
        const Shown trophy = shown(ctx.image("ui/trophy"));
        EXPECT_GT(trophy.width, 0);
        EXPECT_TRUE(trophy == plainly(*renderer, dir, "ui/trophy", 1.371));
        EXPECT_EQ(ctx.imageBytes(), std::size_t(trophy.width) * std::size_t(trophy.height) * 4);
    }
}

TEST_F(PlatformPicturesAhead, PicturesAskedForCountAgainstTheBudgetAndNeverPushOutWhatIsShown) {
    for (const char* art : {"a", "b", "c", "d", "e"})
        write(std::string("1x/") + art + ".png", tractor::testing::makePng(10, 10, 0x336699ffu));
    const std::size_t picture = 10 * 10 * 4;
    RenderContext ctx(*renderer, dir.string());
    ctx.setScreenMatrix({1, 0, 0, 1, 0, 0});
    ctx.decodeAhead(true);
    ctx.setImageBudget(3 * picture);
    ctx.setShownArt([] { return std::vector<std::string>{"a"}; });
    Texture* a = ctx.image("a");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(ctx.image("b"), nullptr);
    // c fits, b (not on screen) going for d; e would take a's room and is not asked for.
    ctx.prepareImages("next", {"c", "d", "e"});
    EXPECT_EQ(ctx.imagesAhead(), 2u);
    EXPECT_EQ(ctx.imageBytes(), 3 * picture);
    // A picture shown now needs room: the one asked for last goes before what is shown.
    ctx.setShownArt([] { return std::vector<std::string>{"a", "b"}; });
    ASSERT_NE(ctx.image("b"), nullptr);
    EXPECT_EQ(ctx.imagesAhead(), 1u);
    EXPECT_EQ(ctx.imageBytes(), 3 * picture);
    EXPECT_EQ(ctx.image("a"), a);
    // e, never asked for, still loads when shown, within the budget.
    ASSERT_NE(ctx.image("e"), nullptr);
    EXPECT_LE(ctx.imageBytes(), 3 * picture);
}

// A screen's worth of pictures let go at once would cost the frame that asked for the next
// screen's their unmapping: they are handed back one a frame from then on.
TEST_F(PlatformPicturesAhead, PicturesLetGoAreHandedBackOneAFrame) {
    const std::vector<std::string> arts{"a", "b", "c", "d", "e", "f", "g", "h"};
    for (const std::string& art : arts)
        write("1x/" + art + ".png", tractor::testing::makePng(10, 10, 0x336699ffu));
    const std::size_t picture = 10 * 10 * 4;
    RenderContext ctx(*renderer, dir.string());
    ctx.setScreenMatrix({1, 0, 0, 1, 0, 0});
    ctx.setImageBudget(4 * picture);
    ctx.setShownArt([] { return std::vector<std::string>{}; });
    std::vector<std::weak_ptr<Texture>> held;
    for (std::size_t i = 0; i < 4; ++i) {
        Texture* t = ctx.image(arts[i]);
        ASSERT_NE(t, nullptr);
        held.push_back(t->shared_from_this());
    }
    // The next screen's two push out the two least lately used.
    ctx.setShownArt([] { return std::vector<std::string>{"e", "f"}; });
    ASSERT_NE(ctx.image("e"), nullptr);
    ASSERT_NE(ctx.image("f"), nullptr);
    EXPECT_EQ(ctx.imageBytes(), 4 * picture) << "counted as gone at once";
    EXPECT_FALSE(held[0].expired());
    EXPECT_FALSE(held[1].expired());
    ctx.beginFrame();
    EXPECT_TRUE(held[0].expired()) << "the first let go, first";
    EXPECT_FALSE(held[1].expired());
    ctx.beginFrame();
    EXPECT_TRUE(held[1].expired());
    EXPECT_FALSE(held[2].expired()) << "still loaded";
    ctx.beginFrame();
    EXPECT_FALSE(held[2].expired());

    // A stream of them (a loader's) is not held up behind: at most half the budget waits.
    ctx.setShownArt([] { return std::vector<std::string>{"e", "f", "g", "h"}; });
    ASSERT_NE(ctx.image("g"), nullptr);
    EXPECT_FALSE(held[2].expired());
    ASSERT_NE(ctx.image("h"), nullptr);
    EXPECT_FALSE(held[2].expired()) << "two pictures are half the budget";
    ASSERT_NE(ctx.image("a"), nullptr) << "shown again, a picture let go loads anew";
    EXPECT_TRUE(held[2].expired()) << "the third let go hands back the first";

    // A frame that builds a screen anyway hands back all that waits.
    RenderContext fresh(*renderer, dir.string());
    fresh.setScreenMatrix({1, 0, 0, 1, 0, 0});
    fresh.setImageBudget(2 * picture);
    fresh.setShownArt([] { return std::vector<std::string>{}; });
    std::vector<std::weak_ptr<Texture>> gone;
    for (const char* art : {"b", "c", "d"}) {
        Texture* t = fresh.image(art);
        ASSERT_NE(t, nullptr);
        gone.push_back(t->shared_from_this());
    }
    EXPECT_FALSE(gone[0].expired()) << "waiting";
    fresh.releaseLetGo();
    EXPECT_TRUE(gone[0].expired());
    EXPECT_FALSE(gone[1].expired()) << "those loaded stay";
    EXPECT_FALSE(gone[2].expired()) << "the one loaded stays";
}

// What waits to be handed back is at most a screen's worth, however large the budget: a
// screen change lets go of the last screen's pictures while it loads the next one's, and
// both held at once would be the game's peak of memory.
TEST_F(PlatformPicturesAhead, PicturesLetGoWaitAScreensWorthAtMost) {
    const std::vector<std::string> arts{"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k"};
    // Half the 64 x 48 screen each.
    for (const std::string& art : arts)
        write("1x/" + art + ".png", tractor::testing::makePng(32, 48, 0x336699ffu));
    const std::size_t picture = 32 * 48 * 4;
    RenderContext ctx(*renderer, dir.string());
    ctx.setScreenMatrix({1, 0, 0, 1, 0, 0});
    // Half of it is four screens.
    ctx.setImageBudget(8 * picture);
    ctx.setShownArt([] { return std::vector<std::string>{}; });
    std::vector<std::weak_ptr<Texture>> held;
    for (std::size_t i = 0; i < 8; ++i) {
        Texture* t = ctx.image(arts[i]);
        ASSERT_NE(t, nullptr);
        held.push_back(t->shared_from_this());
    }
    ctx.setShownArt([] { return std::vector<std::string>{"i", "j", "k"}; });
    ASSERT_NE(ctx.image("i"), nullptr);
    ASSERT_NE(ctx.image("j"), nullptr);
    EXPECT_FALSE(held[0].expired()) << "two halves are a screen: both wait";
    EXPECT_FALSE(held[1].expired());
    ASSERT_NE(ctx.image("k"), nullptr);
    EXPECT_TRUE(held[0].expired()) << "a third would be more than a screen: the first goes";
    EXPECT_FALSE(held[1].expired());
    EXPECT_FALSE(held[2].expired());
    EXPECT_EQ(ctx.imageBytes(), 8 * picture);
}

}  // namespace
}  // namespace pf
