// Milliseconds to make the game's pictures ready as a screen of a size draws them (what the
// picture worker does ahead of a screen, and a frame does for a picture not asked for
// ahead): each file decoded row by row into its resampled pixels, against the same file
// decoded whole and resampled by the library (readyPixels).
//
//   picture_ready_bench [WxH]
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/backend/ImageHeader.h"
#include "platform/backend/PictureDecoding.h"
#include "platform/backend/sdl/OffscreenRenderer.h"
#include "platform/backend/sdl/SdlPictures.h"

namespace {

namespace fs = std::filesystem;

/// The least of three rounds, a machine shared with others slowing some of them.
double leastMs(const std::function<void()>& work) {
    double least = 0;
    for (int round = 0; round < 3; ++round) {
        const auto start = std::chrono::steady_clock::now();
        work();
        const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
        least = round == 0 ? spent.count() : std::min(least, spent.count());
    }
    return least;
}

struct Picture {
    std::string path;
    int width, height, fileWidth, fileHeight;
};

}  // namespace

int main(int argc, char** argv) {
    int width = 1920, height = 1080;
    if (argc > 1 && std::sscanf(argv[1], "%dx%d", &width, &height) != 2) {
        std::fprintf(stderr, "usage: picture_ready_bench [WxH]\n");
        return 2;
    }
    // The game's own choice of set: the stage is 525 units high, a set is taken up to 5%
    // past its own scale.
    const double scale = height / 525.0;
    const int set = std::clamp(static_cast<int>(std::ceil(scale / 1.05 - 1e-9)), 1, 3);
    const std::string assets = std::string(TRACTOR_BINARY_DIR) + "/assets";
    std::vector<Picture> pictures;
    for (const auto& entry : fs::recursive_directory_iterator(assets + "/" + std::to_string(set) + "x")) {
        if (entry.path().extension() != ".png") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::uint8_t head[24] = {};
        if (!in.read(reinterpret_cast<char*>(head), sizeof head)) continue;
        const auto header = pf::readImageHeader(head, sizeof head);
        if (!header) continue;
        const int w = int(header->width), h = int(header->height);
        pictures.push_back({entry.path().string(), int(std::lround(w * scale / set)),
                            int(std::lround(h * scale / set)), w, h});
    }
    std::sort(pictures.begin(), pictures.end(), [](const Picture& a, const Picture& b) {
        return a.fileWidth * a.fileHeight > b.fileWidth * b.fileHeight;
    });
    auto renderer = pf::makeOffscreenRenderer(8, 8);
    if (!renderer || pictures.empty()) return 1;
    auto rows = [&](const Picture& p) { (void)renderer->preparePicture(p.path, p.width, p.height); };
    auto whole = [&](const Picture& p) {
        std::ifstream in(p.path, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto decoded = pf::decodePicture(bytes, {pf::kMaxDecodedSide, pf::kMaxDecodedSide});
        if (!decoded) return;
        pf::SurfacePtr wrapped(SDL_CreateRGBSurfaceWithFormatFrom(decoded->rgba.data(), decoded->width,
                                                                  decoded->height, 32, decoded->width * 4,
                                                                  SDL_PIXELFORMAT_RGBA32));
        (void)pf::readyPixels(wrapped.get(), p.width, p.height);
    };
    // The largest picture alone (a backdrop), then every picture of the set.
    const Picture& largest = pictures.front();
    std::printf("size=%dx%d set=%dx largest=%s %dx%d->%dx%d rows_ms=%.2f whole_ms=%.2f\n", width, height, set,
                fs::path(largest.path).filename().c_str(), largest.fileWidth, largest.fileHeight,
                largest.width, largest.height, leastMs([&] { rows(largest); }),
                leastMs([&] { whole(largest); }));
    std::printf("size=%dx%d set=%dx pictures=%zu all_rows_ms=%.1f all_whole_ms=%.1f\n", width, height, set,
                pictures.size(), leastMs([&] { std::for_each(pictures.begin(), pictures.end(), rows); }),
                leastMs([&] { std::for_each(pictures.begin(), pictures.end(), whole); }));
    return 0;
}
