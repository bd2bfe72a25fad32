/*
 * Holds decoding row by row to the result of decoding the same file whole. PNG files of many kinds
 * are encoded on the spot from repeatable noise, and some are then damaged at chosen bytes. A
 * collecting receiver takes the rows and notes whether they came in order. The later tests go
 * through the renderer's preparePicture at many sizes and compare its pixels with a whole decode
 * followed by readyPixels. Those need real files, so they use a temporary directory, and one test
 * reads built assets.
 */
#include <gtest/gtest.h>
#include <spng.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "code/BuildSettings.h"
#include "platform/backend/ImageHeader.h"
#include "platform/backend/PictureDecoding.h"
#include "platform/backend/sdl/OffscreenRenderer.h"
#include "platform/backend/sdl/SdlPictures.h"
#include "tests/CaseNames.h"

namespace pf {
namespace {

namespace fs = std::filesystem;

/// A kind of PNG file: how its pixels are stored.
struct Kind {
    const char* what;
    std::uint8_t colourType;
    std::uint8_t depth;
    bool interlaced;
    /// A tRNS chunk: palette entries see-through, or for grey and colour one value that is.
    bool trns;
};

// The first entry must stay the plain 8-bit RGBA one, because later tests take it by index. The
// names also become test names and file names, so they have to differ from each other.
const Kind kKinds[] = {
    {"rgba", SPNG_COLOR_TYPE_TRUECOLOR_ALPHA, 8, false, false},
    {"rgb", SPNG_COLOR_TYPE_TRUECOLOR, 8, false, false},
    {"rgb with a see-through colour", SPNG_COLOR_TYPE_TRUECOLOR, 8, false, true},
    {"palette with see-through entries", SPNG_COLOR_TYPE_INDEXED, 8, false, true},
    {"four-bit palette", SPNG_COLOR_TYPE_INDEXED, 4, false, false},
    {"grey", SPNG_COLOR_TYPE_GRAYSCALE, 8, false, false},
    {"one-bit grey", SPNG_COLOR_TYPE_GRAYSCALE, 1, false, false},
    {"grey with alpha", SPNG_COLOR_TYPE_GRAYSCALE_ALPHA, 8, false, false},
    {"sixteen-bit rgba", SPNG_COLOR_TYPE_TRUECOLOR_ALPHA, 16, false, false},
    {"interlaced rgba", SPNG_COLOR_TYPE_TRUECOLOR_ALPHA, 8, true, false},
    {"interlaced palette", SPNG_COLOR_TYPE_INDEXED, 8, true, true},
};

/// A PNG of that kind, width x height, encoded by the PNG library: noise, with see-through
/// blocks (where the kind has alpha) so that edges are bled.
std::string pngOf(const Kind& kind, int width, int height) {
    // One channel covers both grey and palette images, whose samples are a level or an index.
    int channels = 1;
    if (kind.colourType == SPNG_COLOR_TYPE_TRUECOLOR) channels = 3;
    if (kind.colourType == SPNG_COLOR_TYPE_TRUECOLOR_ALPHA) channels = 4;
    if (kind.colourType == SPNG_COLOR_TYPE_GRAYSCALE_ALPHA) channels = 2;
    const int bytesPer = kind.depth == 16 ? 2 : 1;
    // The bits of a row rounded up to whole bytes. A four-bit row of 37 pixels has 148 bits and
    // takes (148 + 7) / 8 = 19 bytes.
    const std::size_t rowBytes = (std::size_t(width) * channels * kind.depth + 7) / 8;
    std::vector<std::uint8_t> image(rowBytes * std::size_t(height), 0);
    // A fixed seed gives the same picture for the same kind and size in each run, so a failure can
    // be repeated.
    std::uint32_t seed = 12345;
    auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    const bool alpha = channels == 2 || channels == 4;
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = image.data() + rowBytes * std::size_t(y);
        // Pixels share bytes here, so whole bytes are filled with noise. Any value is valid: a
        // four-bit index reaches at most 15, and that palette has 16 entries.
        if (kind.depth < 8) {
            for (std::size_t i = 0; i < rowBytes; ++i) row[i] = static_cast<std::uint8_t>(next());
            continue;
        }
        for (int x = 0; x < width; ++x) {
            // Blocks of 5 x 4 pixels, a third of them holes, shifted from one band to the next so
            // that they have edges in both directions.
            const bool hole = ((x / 5) + (y / 4)) % 3 == 0;
            for (int c = 0; c < channels; ++c) {
                // Indexes stay below 16 because the palette written below has only 16 entries,
                // even at a depth of 8.
                std::uint32_t v = kind.colourType == SPNG_COLOR_TYPE_INDEXED ? next() % 16 : next();
                // Multiplying by 257 repeats the byte in both halves, so one value serves both
                // depths. At x = 5, y = 0 it is 185 * 257 = 0xb9b9: an 8-bit sample keeps 0xb9 and
                // a 16-bit one takes it all.
                if (alpha && c == channels - 1) v = hole ? 0 : (x * 37 + y * 11) % 256 * 257;
                std::uint8_t* at = row + (std::size_t(x) * channels + c) * bytesPer;
                if (bytesPer == 2) {
                    const auto v16 = static_cast<std::uint16_t>(v);
                    // Samples of 16 bits go in the machine's own byte order, which is what
                    // SPNG_FMT_PNG takes; the library turns them round for the file.
                    std::memcpy(at, &v16, 2);
                } else {
                    *at = static_cast<std::uint8_t>(v);
                }
            }
        }
    }
    spng_ctx* ctx = spng_ctx_new(SPNG_CTX_ENCODER);
    // Has to be set before encoding, or there would be no buffer to fetch at the end.
    spng_set_option(ctx, SPNG_ENCODE_TO_BUFFER, 1);
    spng_ihdr ihdr{std::uint32_t(width),
                   std::uint32_t(height),
                   kind.depth,
                   kind.colourType,
                   0,
                   0,
                   std::uint8_t(kind.interlaced ? SPNG_INTERLACE_ADAM7 : SPNG_INTERLACE_NONE)};
    spng_set_ihdr(ctx, &ihdr);
    if (kind.colourType == SPNG_COLOR_TYPE_INDEXED) {
        spng_plte plte{};
        // 16 entries for either depth used here, since 1 << 4 is the most this gives.
        plte.n_entries = 1u << std::min<int>(kind.depth, 4);
        for (std::uint32_t i = 0; i < plte.n_entries; ++i)
            plte.entries[i] = {std::uint8_t(i * 16), std::uint8_t(255 - i * 9), std::uint8_t(i * 5), 255};
        spng_set_plte(ctx, &plte);
    }
    if (kind.trns) {
        spng_trns trns{};
        if (kind.colourType == SPNG_COLOR_TYPE_INDEXED) {
            // Only the first 8 entries get an alpha: the odd ones 0, the even ones 0, 60, 120 and
            // 180. Entries past the end of the list are opaque by the PNG standard.
            trns.n_type3_entries = 8;
            for (int i = 0; i < 8; ++i) trns.type3_alpha[i] = std::uint8_t(i % 2 ? 0 : i * 30);
        } else {
            // The colour of the first pixel: at least one pixel is see-through.
            trns.red = image[0], trns.green = image[1], trns.blue = image[2];
        }
        spng_set_trns(ctx, &trns);
    }
    std::string out;
    // When encoding fails, out stays empty, and that is the only sign the caller gets.
    if (spng_encode_image(ctx, image.data(), image.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE) == 0) {
        std::size_t size = 0;
        int error = 0;
        // The buffer now belongs to the caller, so it is copied and then released with free;
        // freeing the context would not do it.
        if (void* png = spng_get_png_buffer(ctx, &size, &error)) {
            out.assign(static_cast<const char*>(png), size);
            std::free(png);
        }
    }
    spng_ctx_free(ctx);
    return out;
}

/// The rows as they come, and whether they came in order, each once.
struct Collected final : PictureRows {
    bool start(int w, int h) override {
        width = w, height = h, done = 0;
        rgba.assign(std::size_t(w) * std::size_t(h) * 4, 0);
        return true;
    }
    std::uint8_t* rowFor(int y) override {
        inOrder = inOrder && y == done;
        return rgba.data() + std::size_t(y) * std::size_t(width) * 4;
    }
    // inOrder never goes back to true, and once it is false the short circuit also stops done from
    // counting.
    void rowDone(int y) override { inOrder = inOrder && y == done++; }
    int width = 0, height = 0, done = 0;
    bool inOrder = true;
    std::vector<std::uint8_t> rgba;
};

class PictureRowsKinds : public ::testing::TestWithParam<Kind> {};

// 37 x 23 divides by neither 8 nor 4, so packed rows end inside a byte and the interlaced passes
// have uneven sizes.
TEST_P(PictureRowsKinds, RowsAsDecodedAreThePictureDecodedWhole) {
    const std::string png = pngOf(GetParam(), 37, 23);
    ASSERT_FALSE(png.empty());
    const auto whole = decodePicture(png, {4096, 4096});
    ASSERT_TRUE(whole);
    Collected rows;
    ASSERT_TRUE(decodePictureRows(png, {4096, 4096}, rows));
    EXPECT_TRUE(rows.inOrder);
    EXPECT_EQ(rows.done, 23);
    EXPECT_EQ(rows.width, whole->width);
    EXPECT_EQ(rows.height, whole->height);
    EXPECT_TRUE(rows.rgba == whole->rgba);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PictureRowsKinds, ::testing::ValuesIn(kKinds),
                         testnames::ByField<&Kind::what>());

// The CRC-32 that PNG uses, one bit at a time. Subtracting the low bit from 0 gives a mask of all
// ones or all zeros, so the polynomial is applied only when the bit shifted out is set.
std::uint32_t crcOf(const std::string& data) {
    std::uint32_t c = 0xffffffffu;
    for (unsigned char b : data) {
        c ^= b;
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
    }
    return c ^ 0xffffffffu;
}

/// Where the first chunk of a type begins (its length field), or npos.
std::size_t chunkAt(const std::string& png, const std::string& type) {
    // Starts behind the 8-byte signature. Each step is the data length plus 12 for length, type
    // and checksum, so from the header chunk at 8 it goes to 8 + 12 + 13 = 33. The loop's
    // condition keeps the length and type inside the file.
    for (std::size_t at = 8; at + 8 <= png.size();) {
        const auto* p = reinterpret_cast<const std::uint8_t*>(png.data() + at);
        const std::size_t length =
            std::size_t(p[0]) << 24 | std::size_t(p[1]) << 16 | std::size_t(p[2]) << 8 | p[3];
        if (png.compare(at + 4, 4, type) == 0) return at;
        at += 12 + length;
    }
    return std::string::npos;
}

/// The file with the byte at `offset` inside a chunk's data changed; its checksum made to
/// agree again when `fixCrc`, so that only the data is at fault.
std::string damaged(std::string png, const std::string& type, std::size_t offset, bool fixCrc) {
    const std::size_t at = chunkAt(png, type);
    const auto* p = reinterpret_cast<const std::uint8_t*>(png.data() + at);
    const std::size_t length =
        std::size_t(p[0]) << 24 | std::size_t(p[1]) << 16 | std::size_t(p[2]) << 8 | p[3];
    // An offset past the data means its last byte. The mask is not zero, so the byte really
    // changes.
    png[at + 8 + std::min(offset, length - 1)] ^= 0x5a;
    if (fixCrc) {
        // The checksum covers the type and the data but not the length field, and is stored most
        // significant byte first.
        const std::uint32_t crc = crcOf(png.substr(at + 4, 4 + length));
        for (int i = 0; i < 4; ++i) png[at + 8 + length + i] = char(crc >> (24 - 8 * i));
    }
    return png;
}

TEST(PictureRows, ADamagedFileFailsAsItDoesDecodedWholeAndRowsComeBeforeTheDamage) {
    for (const bool interlaced : {false, true}) {
        const Kind kind{"", SPNG_COLOR_TYPE_TRUECOLOR_ALPHA, 8, interlaced, false};
        const std::string png = pngOf(kind, 120, 90);
        const std::size_t idat = chunkAt(png, "IDAT");
        // The distance from one chunk to the next, less the 12 bytes around the data. This is the
        // data's length only when the end chunk follows directly.
        const std::size_t idatLength = chunkAt(png, "IEND") - idat - 12;
        // One data chunk: its last bytes are the stream's checksum.
        ASSERT_EQ(chunkAt(png.substr(idat + 12 + idatLength), "IDAT"), std::string::npos);
        // Each case fails at a different check. An unmended checksum fails the chunk, a mended one
        // lets the fault reach the decompressor, and the last data byte belongs to the stream's
        // own checksum. Byte 6 of the header lies in the height, and turns 90 (0x005a) into
        // 0x5a5a, or 23130 rows. Bytes after the end chunk must do no harm.
        struct Damage {
            const char* what;
            std::string bytes;
            bool decodes;
        } damages[] = {
            {"data checksum", damaged(png, "IDAT", idatLength / 2, false), false},
            {"compressed data", damaged(png, "IDAT", idatLength * 3 / 4, true), false},
            {"stream checksum", damaged(png, "IDAT", idatLength - 1, true), false},
            {"cut short", png.substr(0, idat + idatLength / 2), false},
            {"a header claiming more rows", damaged(png, "IHDR", 6, true), false},
            {"bytes past the end", png + "trailing", true},
        };
        for (const Damage& d : damages) {
            SCOPED_TRACE(std::string(d.what) + (interlaced ? ", interlaced" : ""));
            const auto whole = decodePicture(d.bytes, {4096, 4096});
            EXPECT_EQ(whole.has_value(), d.decodes);
            Collected rows;
            // False can come after rows have been handed over, so a receiver must not treat its
            // rows as a picture until this returns true.
            EXPECT_EQ(decodePictureRows(d.bytes, {4096, 4096}, rows), d.decodes);
            EXPECT_TRUE(rows.inOrder);
            if (whole) {
                EXPECT_TRUE(rows.rgba == whole->rgba);
            }
            // Rows come as they are decoded, up to the damage; an interlaced picture is
            // whole before any comes.
            if (std::string(d.what) == "compressed data") {
                // The damage sits three quarters into the data, so a plain picture has rows before
                // it. Interlaced rows are complete only after the last pass, which the damage
                // prevents.
                if (interlaced) {
                    EXPECT_EQ(rows.done, 0);
                } else {
                    EXPECT_GT(rows.done, 0);
                }
            }
        }
    }
}

TEST(PictureRows, PicturesOverTheLimitsComeOnlyWhenShrunkToFit) {
    const std::string png = pngOf(kKinds[0], 40, 20);
    Collected rows;
    // One column too many and no leave to shrink: refused before a row is finished. The next call
    // allows shrinking, and 40 x 20 becomes 20 x 10 by one factor.
    EXPECT_FALSE(decodePictureRows(png, {39, 20}, rows));
    EXPECT_EQ(rows.done, 0);
    ASSERT_TRUE(decodePictureRows(png, {20, 20, true}, rows));
    EXPECT_EQ(rows.width, 20);
    EXPECT_EQ(rows.height, 10);
    EXPECT_TRUE(rows.rgba == decodePicture(png, {20, 20, true})->rgba);
}

/// Pictures made ready from files, against the same file decoded whole and made ready by
/// the library's own resampler (readyPixels): row by row must not change a pixel.
class SizedPictures : public ::testing::Test {
protected:
    void SetUp() override {
        // The process number keeps test processes that run at the same time out of each other's
        // files.
        dir = fs::temp_directory_path() / ("sized_pictures_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        renderer = makeOffscreenRenderer(8, 8);
        ASSERT_TRUE(renderer);
    }
    void TearDown() override { fs::remove_all(dir); }

    /// ARGB pixels a row after another, or empty when there is no picture.
    static std::vector<std::uint32_t> pixelsOf(SDL_Surface* s) {
        std::vector<std::uint32_t> out;
        if (!s) return out;
        // Goes by pitch, which is in bytes and may include padding after a row; copying w pixels a
        // row leaves the padding out, so two surfaces with different pitches can be compared.
        for (int y = 0; y < s->h; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(
                static_cast<const std::uint8_t*>(s->pixels) + std::ptrdiff_t(y) * s->pitch);
            out.insert(out.end(), row, row + s->w);
        }
        return out;
    }

    // Builds the expected surface from the whole decode, lets the renderer prepare the same file,
    // and compares the two pixel by pixel. A width and height of 0 ask for the picture's own size.
    void expectSameAsWhole(const std::string& path, int width, int height) {
        SCOPED_TRACE(path + " at " + std::to_string(width) + "x" + std::to_string(height));
        std::ifstream in(path, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        auto whole = decodePicture(bytes, {kMaxDecodedSide, kMaxDecodedSide});
        ASSERT_TRUE(whole);
        // The surface uses the decoded pixels in place without copying or owning them, so whole
        // has to outlive it; being declared first, it does.
        SurfacePtr wrapped(SDL_CreateRGBSurfaceWithFormatFrom(whole->rgba.data(), whole->width, whole->height,
                                                              32, whole->width * 4, SDL_PIXELFORMAT_RGBA32));
        const SurfacePtr expected = readyPixels(wrapped.get(), width, height);
        ASSERT_TRUE(expected);
        auto made = renderer->preparePicture(path, width, height);
        ASSERT_TRUE(made);
        // The general interface does not give out pixels, so the test looks at the SDL type behind
        // it.
        auto* own = dynamic_cast<SdlPreparedPicture*>(made.get());
        ASSERT_TRUE(own && own->pixels);
        EXPECT_EQ(own->pixels->w, expected->w);
        EXPECT_EQ(own->pixels->h, expected->h);
        const auto got = pixelsOf(own->pixels.get()), want = pixelsOf(expected.get());
        std::size_t differ = 0;
        // Runs only over the shorter of the two, since the size checks above do not stop the test.
        // Counting the differences gives one number to report, not one failure per pixel.
        for (std::size_t i = 0; i < std::min(got.size(), want.size()); ++i) differ += got[i] != want[i];
        EXPECT_EQ(differ, 0u);
    }

    fs::path dir;
    std::unique_ptr<Renderer> renderer;
};

TEST_F(SizedPictures, EveryKindAtItsOwnSizeLargerAndSmallerIsAsIfDecodedWhole) {
    struct Size {
        int width, height;
    };
    // Its own; a little larger, as the 2x set at 1080p; smaller, as the 3x set at 1440p;
    // a third; stretched one way and squeezed the other; a single row and column.
    const Size sizes[] = {{0, 0}, {38, 24}, {53, 33}, {34, 21}, {12, 7}, {70, 9}, {1, 40}, {37, 1}};
    for (const Kind& kind : kKinds) {
        const std::string path = (dir / (std::string(kind.what) + ".png")).string();
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before it is read back.
        std::ofstream(path, std::ios::binary) << pngOf(kind, 51, 32);
        for (const Size& s : sizes) expectSameAsWhole(path, s.width, s.height);
    }
    // A picture of one pixel, and of one row, made larger.
    const std::string dot = (dir / "dot.png").string();
    // The smallest case: there is no neighbour to blend with on any side. Its one pixel lies in a
    // see-through block, as (0 + 0) % 3 is 0.
    std::ofstream(dot, std::ios::binary) << pngOf(kKinds[0], 1, 1);
    expectSameAsWhole(dot, 5, 3);
    const std::string line = (dir / "line.png").string();
    std::ofstream(line, std::ios::binary) << pngOf(kKinds[0], 9, 1);
    expectSameAsWhole(line, 20, 4);
}

TEST_F(SizedPictures, ABackdropAtTheSizesAScreenDrawsItIsAsIfDecodedWhole) {
    const std::string assets = std::string(tractor::BuildSettings::BUILD_DIR) + "/assets";
    // The title's backdrop as a 1920x1080 screen (the 2x set made 2.057 times its design
    // size) and a 2560x1440 one (the 3x set at 2.743) draw it.
    for (const auto& [set, scale] : {std::pair{2, 1080.0 / 525}, std::pair{3, 1440.0 / 525}}) {
        const std::string path = assets + "/" + std::to_string(set) + "x/screens/backdrop_title.png";
        std::ifstream in(path, std::ios::binary);
        // 24 bytes reach just to the end of the height: 8 of signature, 8 of chunk length and
        // type, 4 of width and 4 of height.
        std::uint8_t head[24] = {};
        ASSERT_TRUE(in.read(reinterpret_cast<char*>(head), sizeof head)) << path;
        const auto header = readImageHeader(head, sizeof head);
        ASSERT_TRUE(header);
        expectSameAsWhole(path, int(std::lround(header->width / double(set) * scale)),
                          int(std::lround(header->height / double(set) * scale)));
    }
}

TEST_F(SizedPictures, ADamagedOrMissingFileMakesNoPicture) {
    const std::string png = pngOf(kKinds[0], 60, 40);
    const std::string path = (dir / "damaged.png").string();
    // The chunk's checksum is mended, so the fault comes to light only while the data is being
    // decompressed, when rows may already have been made.
    std::ofstream(path, std::ios::binary) << damaged(png, "IDAT", 200, true);
    EXPECT_FALSE(renderer->preparePicture(path, 70, 50));
    // The picture's own size is tried as well as a scaled one; both must give nothing, not a part
    // of a picture.
    EXPECT_FALSE(renderer->preparePicture(path, 0, 0));
    EXPECT_FALSE(renderer->preparePicture((dir / "missing.png").string(), 70, 50));
}

}  // namespace
}  // namespace pf
