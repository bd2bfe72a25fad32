// Prints what the title's first frame costs, the one a player waits on between the
// preloader's full bar and the title: the frame's own step (the one-time set-up, the saved
// progress read, the title made) and its drawing on the software renderer. Each run is a
// fresh process (forked), as a start is: nothing read or drawn by an earlier run helps.
//
//   title_first_frame_bench [WIDTH HEIGHT [RUNS]]
//
// The preloader's frames are drawn as a window draws them, so the art it loads is there.
// The store is a real one in a folder of its own, empty as on a first start.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/HeadlessGame.h"
#include "code/BuildSettings.h"
#include "platform/backend/store/EncryptedFileStore.h"

namespace {

double msSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

struct Figures {
    double stepMs = -1;
    double drawMs = -1;
    double secondMs = -1;  // the title's second frame, step and draw: the next race's pictures asked for
    double preloaderFrameMs = 0;  // the preloader's slowest frame, step and draw
};

std::string topName(tractor::HeadlessGame& game) {
    const auto& root = *game.root;
    return root.numChildren() ? root.getChildAt(root.numChildren() - 1)->name : "";
}

Figures oneStart(int width, int height, const std::filesystem::path& storeDir) {
    Figures f;
    pf::EncryptedFileStore store(storeDir);
    tractor::GameServices services;
    services.store = &store;
    tractor::HeadlessGame game(width, height, tractor::BuildSettings::ASSET_DIR);
    if (!game.boot(services, tractor::HeadlessGame::Start::preloader)) {
        std::fprintf(stderr, "title_first_frame_bench: %s\n", game.error().c_str());
        return f;
    }
    for (int frame = 0; frame < 2000; ++frame) {
        auto t0 = std::chrono::steady_clock::now();
        game.frames(1);
        const double step = msSince(t0);
        auto t1 = std::chrono::steady_clock::now();
        game.app.draw();
        const double draw = msSince(t1);
        if (topName(game) == "TitleScreen") {
            f.stepMs = step;
            f.drawMs = draw;
            auto t2 = std::chrono::steady_clock::now();
            game.frames(1);
            game.app.draw();
            f.secondMs = msSince(t2);
            return f;
        }
        f.preloaderFrameMs = std::max(f.preloaderFrameMs, step + draw);
    }
    std::fprintf(stderr, "title_first_frame_bench: no title after 2000 frames\n");
    return f;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const int width = argc > 1 ? std::atoi(argv[1]) : 1920;
    const int height = argc > 2 ? std::atoi(argv[2]) : 1080;
    const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 5;
    const auto base =
        std::filesystem::temp_directory_path() / ("title-first-frame-" + std::to_string(::getpid()));
    std::vector<double> steps, draws, seconds, preloader;
    for (int run = 0; run < runs; ++run) {
        int pipeEnds[2];
        if (::pipe(pipeEnds) != 0) return 1;
        const pid_t child = ::fork();
        if (child < 0) return 1;
        if (child == 0) {
            ::close(pipeEnds[0]);
            const Figures f = oneStart(width, height, base / std::to_string(run));
            const bool sent = ::write(pipeEnds[1], &f, sizeof f) == static_cast<ssize_t>(sizeof f);
            ::_exit(sent && f.stepMs >= 0 ? 0 : 1);
        }
        ::close(pipeEnds[1]);
        Figures f;
        const bool got = ::read(pipeEnds[0], &f, sizeof f) == static_cast<ssize_t>(sizeof f);
        ::close(pipeEnds[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        if (!got || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::filesystem::remove_all(base);
            return 1;
        }
        steps.push_back(f.stepMs);
        draws.push_back(f.drawMs);
        seconds.push_back(f.secondMs);
        preloader.push_back(f.preloaderFrameMs);
    }
    std::filesystem::remove_all(base);
    std::vector<double> totals;
    for (std::size_t i = 0; i < steps.size(); ++i) totals.push_back(steps[i] + draws[i]);
    std::printf(
        "title's first frame at %dx%d over %d starts (median): step %.2f ms, draw %.2f ms, total %.2f ms "
        "(worst %.2f ms); its second frame %.2f ms; the preloader's slowest frame %.2f ms\n",
        width, height, runs, median(steps), median(draws), median(totals),
        *std::max_element(totals.begin(), totals.end()), median(seconds), median(preloader));
    return 0;
}
