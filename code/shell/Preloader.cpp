#include "code/shell/Preloader.h"

#include <algorithm>
#include <cmath>

namespace tractor {

void Preloader::startPreloader() {
    root_.stop();
    timeP = 7;
    fpsP = 50;
    loadingTime = 0;
    // The application may outlive the root clip: the subscription holds this weakly.
    loaderInfo_.addEventListener(pf::EventType::PROGRESS, pf::ListenerKey::of(this, &Preloader::onProgress),
                                 [this, alive = std::weak_ptr<bool>(alive_)](pf::Event& e) {
                                     if (!alive.expired()) onProgress(e);
                                 });
    root_.addEventListener(pf::EventType::ENTER_FRAME, this, &Preloader::updatePreloader);
}

void Preloader::onProgress(pf::Event& e) {
    auto* p = e.as<pf::ProgressEvent>();
    if (!p || p->bytesTotal <= 0) return;
    // Halves round upward.
    percent = std::floor(p->bytesLoaded / p->bytesTotal * 100 + 0.5);
}

void Preloader::updatePreloader(pf::Event&) {
    loadingTime += 100 / (timeP * fpsP);
    auto* bar = root_.childAs<pf::Clip>("preloaderScreen.preloaderBar");
    if (!bar) return;
    if (percent && *percent < loadingTime) {
        // A reported 0 would ask for a frame before the first; the bar then shows its first.
        bar->gotoAndStop(std::max(1, static_cast<int>(*percent)));
    } else {
        bar->gotoAndStop(static_cast<int>(std::ceil(loadingTime)));
    }
    if (bar->currentFrame() >= 99) {
        root_.removeEventListener(pf::EventType::ENTER_FRAME, this, &Preloader::updatePreloader);
        loaderInfo_.removeEventListener(pf::EventType::PROGRESS, this, &Preloader::onProgress);
        root_.play();
    }
}

}  // namespace tractor
