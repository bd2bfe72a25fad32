#pragma once

#include <memory>
#include <optional>

#include "platform/display/Clip.h"
#include "platform/events/EventDispatcher.h"

namespace tractor {

/// The root clip's first frame: the loading bar fills at least as slowly as its own
/// clock (timeP seconds at fpsP frames per second) and no faster than the content loads,
/// then the root plays on to the title.
class Preloader {
public:
    /// `root` holds the preloader screen and plays on once the bar is full; `loaderInfo`
    /// reports the load progress of the program's own content.
    Preloader(pf::Clip& root, pf::EventDispatcher& loaderInfo) : root_(root), loaderInfo_(loaderInfo) {}
    Preloader(const Preloader&) = delete;
    Preloader& operator=(const Preloader&) = delete;

    void startPreloader();
    void onProgress(pf::Event& e);
    void updatePreloader(pf::Event& e);

    double timeP = 7;
    double fpsP = 50;
    double loadingTime = 0;
    /// No value until the first load-progress event.
    std::optional<double> percent;

private:
    pf::Clip& root_;
    pf::EventDispatcher& loaderInfo_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace tractor
