/*
 * Checks the way from a picture file's bytes to a texture, one layer at a time. First come the
 * test for completeness and the decoding with its size limits, both called directly. Then comes
 * the decoder that takes jobs, perhaps on another thread, and hands results back only inside
 * deliver(). Last comes the loader, which reserves room in a budget before it gives a job to the
 * decoder and answers refusals at once. Pictures are made in memory, so no files are needed.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/app/PictureDecoder.h"
#include "platform/app/PictureLoader.h"
#include "platform/backend/ImageHeader.h"
#include "platform/backend/PictureDecoding.h"
#include "platform/backend/sdl/OffscreenRenderer.h"
#include "tests/CaseNames.h"
#include "tests/TestJpeg.h"
#include "tests/TestPng.h"

namespace pf {
namespace {

using tractor::testing::makePng;
using tractor::testing::smallJpeg;

// The pointer looks into the string itself and is good only while that string lives unchanged.
const std::uint8_t* bytesOf(const std::string& s) { return reinterpret_cast<const std::uint8_t*>(s.data()); }

/// A PNG of 105 bytes: a sound header, then a chunk that claims 16 MiB of data that never
/// comes. Handed to a decoder that trusts the length, it waits for the rest for good.
std::string pngClaimingALongChunk() {
    // 33 bytes are the 8 of the signature and the 25 of the header chunk: length, type, 13 bytes
    // of data and checksum.
    std::string png = makePng(2, 2, 0xff0000ff).substr(0, 33);
    // The length is big-endian, so 01 00 00 00 is 16777216. The explicit count of 8 is needed
    // because the literal contains zero bytes, at which the string would otherwise end.
    png += std::string("\x01\x00\x00\x00tEXt", 8);
    png.resize(105, 'x');
    return png;
}

struct Whole {
    const char* what;
    std::string bytes;
    bool whole;
};

// Prints the name alone, because the bytes are a binary file and would flood the output.
void PrintTo(const Whole& c, std::ostream* os) { *os << c.what; }

class PictureWhole : public ::testing::TestWithParam<Whole> {};

TEST_P(PictureWhole, OnlyAFileWithAllItsPartsIsWhole) {
    const Whole& c = GetParam();
    // The header must be readable even in the cut files. That way a refusal below comes from the
    // missing parts and not from a header that could not be read.
    const auto header = readImageHeader(bytesOf(c.bytes), c.bytes.size());
    ASSERT_TRUE(header);
    EXPECT_EQ(wholePicture(*header, bytesOf(c.bytes), c.bytes.size()), c.whole);
    EXPECT_EQ(decodePicture(c.bytes, {4096, 4096}).has_value(), c.whole);
}

const std::string kPng = makePng(5, 4, 0x3366ccff);
const std::string kJpeg = smallJpeg();

// The cuts follow the formats. A PNG's end chunk is 12 bytes (length, type, no data, checksum), so
// taking 30 removes it and 18 bytes of what precedes it. A JPEG's end marker is its last 2 bytes.
INSTANTIATE_TEST_SUITE_P(
    Files, PictureWhole,
    ::testing::Values(Whole{"png", kPng, true},
                      Whole{"png without its end chunk", kPng.substr(0, kPng.size() - 12), false},
                      Whole{"png cut inside its data", kPng.substr(0, kPng.size() - 30), false},
                      Whole{"png with a chunk longer than the file", pngClaimingALongChunk(), false},
                      Whole{"jpeg", kJpeg, true},
                      Whole{"jpeg cut inside its scan", kJpeg.substr(0, kJpeg.size() / 2 + 100), false},
                      Whole{"jpeg without its end marker", kJpeg.substr(0, kJpeg.size() - 2), false}),
    testnames::ByField<&Whole::what>());

// The limits are inclusive: 10 x 6 passes at exactly {10, 6}, and one pixel less in either
// direction refuses it. Scaling is not asked for here, so a picture that is too large gives
// nothing.
TEST(PictureDecoding, GivesStraightRgbaWithinTheLimits) {
    const auto png = decodePicture(makePng(10, 6, 0x3366ccff), {10, 6});
    ASSERT_TRUE(png);
    EXPECT_EQ(png->width, 10);
    EXPECT_EQ(png->height, 6);
    ASSERT_EQ(png->rgba.size(), 10u * 6 * 4);
    // The last pixel, to show that the rows are filled to the end and that the bytes run red,
    // green, blue, alpha.
    EXPECT_EQ((std::vector<std::uint8_t>(png->rgba.end() - 4, png->rgba.end())),
              (std::vector<std::uint8_t>{0x33, 0x66, 0xcc, 0xff}));
    EXPECT_FALSE(decodePicture(makePng(10, 6, 0x3366ccff), {9, 6}));
    EXPECT_FALSE(decodePicture(makePng(10, 6, 0x3366ccff), {10, 5}));
    // A header that lies about the size never decodes.
    EXPECT_FALSE(decodePicture(makePng(10, 6, 0x3366ccff, 10, 7), {4096, 4096}));

    const auto jpeg = decodePicture(kJpeg, {16, 8});
    ASSERT_TRUE(jpeg);
    EXPECT_EQ(jpeg->width, 16);
    EXPECT_EQ(jpeg->height, 8);
    ASSERT_EQ(jpeg->rgba.size(), 16u * 8 * 4);
    const std::uint8_t want[4] = {0x33, 0x66, 0xcc, 0xff};
    // Pixel 40 of a picture 16 wide is column 8 of row 2. JPEG is lossy, so each channel may be
    // off by a little.
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(jpeg->rgba[40 * 4 + i], want[i], 4) << i;
    EXPECT_FALSE(decodePicture(kJpeg, {15, 8}));
}

// A picture larger than its use asks for, within what is decoded at all, is scaled down to
// fit when the limits allow it: its shape kept, its colour and its see-through pixels too.
TEST(PictureDecoding, ALargerPictureIsScaledDownToFitWhenTheLimitsSaySo) {
    struct Case {
        const char* what;
        int w, h;
        std::uint32_t rgba;
        PictureLimits limits;
        int wantW, wantH;  // 0: refused
    };
    // One factor serves both sides, taken from the side that is further over. For 1600 x 150 it is
    // 1350 / 1600 = 0.84375, and 150 * 0.84375 = 126.56 is cut to 126. For 200 x 1200 it is 1050 /
    // 1200 = 0.875, which gives 175 x 1050. A picture that already fits is not enlarged.
    const Case cases[] = {
        {"wide, fitted to the width", 1600, 150, 0x3366ccff, {1350, 1050, true}, 1350, 126},
        {"tall, fitted to the height", 200, 1200, 0x3366ccff, {1350, 1050, true}, 175, 1050},
        {"half see-through keeps its colour", 40, 20, 0x3366cc80, {10, 10, true}, 10, 5},
        {"within the limits as it is", 90, 70, 0x3366ccff, {1350, 1050, true}, 90, 70},
        {"larger, not to be scaled", 2000, 500, 0x3366ccff, {1350, 1050, false}, 0, 0},
        {"beyond what is decoded at all", 5000, 10, 0x3366ccff, {1350, 1050, true}, 0, 0},
    };
    for (const Case& c : cases) {
        const auto got = decodePicture(makePng(c.w, c.h, c.rgba), c.limits);
        if (c.wantW == 0) {
            EXPECT_FALSE(got) << c.what;
            continue;
        }
        ASSERT_TRUE(got) << c.what;
        EXPECT_EQ(got->width, c.wantW) << c.what;
        EXPECT_EQ(got->height, c.wantH) << c.what;
        ASSERT_EQ(got->rgba.size(), std::size_t(c.wantW) * c.wantH * 4) << c.what;
        const std::uint8_t want[4] = {0x33, 0x66, 0xcc, static_cast<std::uint8_t>(c.rgba & 0xff)};
        // The first pixel, one in the middle and the last. Dividing by 4 and multiplying again
        // moves the middle offset back to the start of a pixel, as half the size falls inside one
        // when the number of pixels is odd.
        for (std::size_t at : {std::size_t{0}, got->rgba.size() / 2 / 4 * 4, got->rgba.size() - 4})
            for (int i = 0; i < 4; ++i) EXPECT_NEAR(got->rgba[at + i], want[i], 1) << c.what << " at " << at;
    }
}

// The game's thread hands a picture over and goes on: the decoding runs elsewhere, and
// the result comes back only when the game's thread asks for it.
TEST(PictureDecoderThread, DecodesElsewhereAndDeliversOnTheCallersThread) {
    // What the decoding function uses is declared before the decoder, so it is destroyed after it
    // and outlives any job still running.
    std::mutex m;
    std::condition_variable cv;
    bool release = false;
    std::atomic<bool> started{false};
    std::thread::id decodedOn;
    PictureDecoder decoder(true, [&](const std::string& bytes, const PictureLimits& limits) {
        // Written before started is set and read by the test only after it has seen started, so
        // the plain variable needs no lock.
        decodedOn = std::this_thread::get_id();
        started = true;
        std::unique_lock<std::mutex> lock(m);
        // The predicate is checked under the lock before waiting, so a release that comes before
        // the wait is not missed.
        cv.wait(lock, [&] { return release; });
        return decodePicture(bytes, limits);
    });
    std::optional<std::thread::id> deliveredOn;
    bool decoded = false;
    decoder.decode(makePng(3, 3, 0xffffffff), {8, 8}, [&](std::optional<DecodedPicture>& p) {
        deliveredOn = std::this_thread::get_id();
        decoded = p.has_value();
    });
    // One deadline for both waiting loops, so a decoder that never answers fails the test instead
    // of hanging it here.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!started && std::chrono::steady_clock::now() < until) std::this_thread::yield();
    ASSERT_TRUE(started);
    // The decoding is held up, and the game's thread is not.
    decoder.deliver();
    // deliver() has returned with the job still held up, so it neither waits for a running job nor
    // calls back early.
    EXPECT_FALSE(deliveredOn);
    EXPECT_NE(decodedOn, std::this_thread::get_id());
    {
        std::lock_guard<std::mutex> lock(m);
        release = true;
    }
    cv.notify_all();
    // The callback runs inside deliver(), so the test has to keep calling it; waiting alone would
    // never bring the result.
    while (!deliveredOn && std::chrono::steady_clock::now() < until) {
        decoder.deliver();
        std::this_thread::yield();
    }
    ASSERT_TRUE(deliveredOn);
    EXPECT_EQ(*deliveredOn, std::this_thread::get_id());
    EXPECT_TRUE(decoded);
    EXPECT_EQ(decoder.pending(), 0u);
}

TEST(PictureDecoderThread, ACancelledPictureIsNeverDelivered) {
    for (bool threaded : {true, false}) {
        PictureDecoder decoder(threaded);
        int delivered = 0;
        // Adds 10 where the other picture adds 1, so the total tells which callbacks ran: 1 is
        // right, 10 or 11 means the cancelled one was delivered.
        const auto dropped =
            decoder.decode(makePng(3, 3, 0xffffffff), {8, 8}, [&](auto&) { delivered += 10; });
        decoder.decode(makePng(3, 3, 0xffffffff), {8, 8}, [&](auto&) { ++delivered; });
        decoder.cancel(dropped);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (decoder.pending() && std::chrono::steady_clock::now() < until) decoder.deliver();
        EXPECT_EQ(delivered, 1) << threaded;
    }
}

// The order of the members matters. The loader is built from the decoder and the renderer, so both
// must be declared before it. The decoder runs without a thread, and its results still wait for
// deliver(), which lets the tests look at the state in between.
class PictureBudget : public ::testing::Test {
protected:
    std::unique_ptr<Renderer> renderer = makeOffscreenRenderer(8, 8);
    PictureDecoder decoder{false};
    /// Room for two pictures of 10 x 10.
    PictureLoader loader{decoder, *renderer, 2 * decodedBytes(10, 10)};
    const std::string picture = makePng(10, 10, 0x3366ccff);
    const PictureLimits limits{10, 10};

    /// Loads the picture; the texture lands in out.
    PictureLoader::Id load(std::shared_ptr<Texture>& out, bool& answered) {
        // Cleared before the call, because a refusal runs the callback inside load(). Clearing it
        // afterwards would wipe out that answer. Both references must stay valid until the
        // callback has run or the load is cancelled.
        answered = false;
        return loader.load(picture, limits, [&out, &answered](std::shared_ptr<Texture> t) {
            out = std::move(t);
            answered = true;
        });
    }
};

// Whatever a feed lists, the pictures it makes the game hold stay within the budget: one
// that does not fit is refused at once, and room comes back as pictures are let go.
TEST_F(PictureBudget, PicturesBeyondTheBudgetAreRefusedUntilRoomComesBack) {
    std::shared_ptr<Texture> a, b, c;
    bool answeredA, answeredB, answeredC;
    EXPECT_NE(load(a, answeredA), 0u);
    EXPECT_NE(load(b, answeredB), 0u);
    // Room is taken when a load is accepted, not when its texture exists: the third is refused
    // although neither of the first two has been decoded yet.
    EXPECT_EQ(load(c, answeredC), 0u);
    EXPECT_TRUE(answeredC);
    EXPECT_FALSE(c);
    EXPECT_FALSE(answeredA);
    decoder.deliver();
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->width, 10);
    EXPECT_EQ(loader.used(), 2 * decodedBytes(10, 10));
    // The test holds the only reference left, so this destroys the texture, and its room comes
    // back without a call to the loader.
    a.reset();
    EXPECT_EQ(loader.used(), decodedBytes(10, 10));
    const auto id = load(c, answeredC);
    EXPECT_NE(id, 0u);
    // A cancelled picture gives its room back at once.
    loader.cancel(id);
    EXPECT_EQ(loader.used(), decodedBytes(10, 10));
    decoder.deliver();
    // The cancelled load has given back its room and its callback must not run either.
    EXPECT_FALSE(answeredC);
}

TEST_F(PictureBudget, OnlyWholePicturesWithinTheLimitsAreDecoded) {
    // One pixel too wide, one too tall, a chunk longer than the file, a JPEG cut after 400 bytes,
    // and something that is no picture at all.
    for (const std::string& bad :
         {makePng(11, 10, 0x3366ccff), makePng(10, 11, 0x3366ccff), pngClaimingALongChunk(),
          smallJpeg().substr(0, 400), std::string("<html>no picture</html>")}) {
        bool answered = false;
        std::shared_ptr<Texture> t;
        EXPECT_EQ(loader.load(bad, limits,
                              [&](std::shared_ptr<Texture> got) {
                                  t = std::move(got);
                                  answered = true;
                              }),
                  0u);
        // Answered with no call to deliver(), so the refusal happens in load() itself, before any
        // job reaches the decoder.
        EXPECT_TRUE(answered);
        EXPECT_FALSE(t);
    }
    // A refusal must leave nothing reserved, or bad files would use up the budget bit by bit.
    EXPECT_EQ(loader.used(), 0u);
}

}  // namespace
}  // namespace pf
