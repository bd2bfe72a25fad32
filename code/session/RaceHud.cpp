#include "code/session/RaceHud.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "code/race/BodyUserData.h"
#include "code/race/Truck.h"
#include "platform/display/Clip.h"
#include "platform/display/Container.h"
#include "platform/display/MadeAheadClip.h"
#include "platform/display/TextField.h"

namespace tractor {

namespace {

/// Where the pins run on the strip's picture, from the start to the flag (HUD units).
constexpr double kStripFrom = 9;
constexpr double kStripTo = 226;
/// Frames: the bar empties over about a quarter second, the flash lasts a little longer.
constexpr double kEmptyPerFrame = 0.15;
constexpr int kFlashFrames = 12;
constexpr int kBannerPopFrames = 8;

const BodyUserData* chassisOf(const Truck& t) { return t.bodyB ? BodyUserData::of(t.bodyB) : nullptr; }

bool hasFinished(const Truck& t) {
    const BodyUserData* c = chassisOf(t);
    return c && c->finished;
}

}  // namespace

RaceHud::RaceHud(pf::Container& hud, const Truck& player, std::vector<const Truck*> rivals, double startX,
                 double finishX, const pf::MessageCatalogue& words)
    : hud_(hud),
      player_(player),
      rivals_(std::move(rivals)),
      words_(words),
      startX_(startX),
      finishX_(finishX) {
    // The places there can be: a new place costs the frame it is met in only the setting of
    // its letters, made ready before (the banner's while it waits hidden).
    std::string places;
    for (int place = 1; place <= static_cast<int>(rivals_.size()) + 1; ++place)
        places += placeName(place, words_) + placeLine(place, words_);
    for (const char* text : {"position", "finishBanner.place"})
        if (auto* field = hud_.childAs<pf::TextField>(text)) field->readyLetters = places;
    // The player's pin takes the colour of the tractor raced ("Bot0" to "Bot3": frames 1 to 4).
    if (auto* pin = hud_.childAs<pf::Clip>("progress.player"); pin && player_.tip.size() > 3) {
        const int type = std::atoi(player_.tip.c_str() + 3);
        if (type >= 0 && type < pin->totalFrames()) pin->gotoAndStop(type + 1);
    }
    // The banner's pictures are made ahead at the sizes it pops in at.
    if (auto* banner = hud_.childAs<pf::MadeAheadClip>("finishBanner")) {
        banner->showScales.clear();
        for (int frame = 0; frame < kBannerPopFrames; ++frame)
            banner->showScales.push_back(bannerScale(frame));
    }
}

double RaceHud::bannerScale(int frame) {
    // Pops in past its size and settles at the size its pictures are made at (a little
    // under the board's full size, clear of the tractor below it), where they are copied
    // instead of scaled each frame.
    const double t = std::min(1.0, static_cast<double>(frame) / kBannerPopFrames);
    return 0.3 + 0.7 * t + 0.25 * std::sin(3.14159265358979323846 * t);
}

std::string RaceHud::placeName(int place, const pf::MessageCatalogue& words) {
    // TRANSLATORS: a racer's place while racing, on the race display.
    if (place == 1) return std::string(words.tr("1st"));
    if (place == 2) return std::string(words.tr("2nd"));
    if (place == 3) return std::string(words.tr("3rd"));
    const int tens = place % 100;
    const char* suffix = "th";
    if (tens < 11 || tens > 13) {
        if (place % 10 == 1) suffix = "st";
        if (place % 10 == 2) suffix = "nd";
        if (place % 10 == 3) suffix = "rd";
    }
    return std::to_string(place) + suffix;
}

std::string RaceHud::placeLine(int place, const pf::MessageCatalogue& words) {
    // TRANSLATORS: the banner that pops up when the player crosses the finish line.
    if (place == 1) return std::string(words.tr("1st place"));
    if (place == 2) return std::string(words.tr("2nd place"));
    if (place == 3) return std::string(words.tr("3rd place"));
    return placeName(place, words);
}

int RaceHud::livePlace() const {
    const bool playerDone = hasFinished(player_);
    const double playerX = player_.bodyB ? player_.bodyB->GetPosition().x : 0;
    int ahead = 0;
    for (const Truck* rival : rivals_) {
        if (hasFinished(*rival)) {
            ++ahead;
        } else if (!playerDone && rival->bodyB && rival->bodyB->GetPosition().x > playerX) {
            ++ahead;
        }
    }
    return 1 + ahead;
}

void RaceHud::update(int place) {
    if (auto* field = hud_.childAs<pf::TextField>("position"))
        field->text = placeName(place > 0 ? place : livePlace(), words_);
    updateStrip();
    updateLifeBar();
    updateBanner(place);
}

void RaceHud::updateStrip() {
    auto* strip = hud_.childAs<pf::Container>("progress");
    if (!strip) return;
    const double span = finishX_ - startX_;
    auto place = [&](const char* pin, const Truck& t) {
        pf::DisplayObject* marker = strip->child(pin);
        if (!marker || !t.bodyB) return;
        double share = span > 0 ? (t.bodyB->GetPosition().x - startX_) / span : 0;
        if (hasFinished(t)) share = std::max(share, 1.0);
        marker->x = kStripFrom + (kStripTo - kStripFrom) * std::clamp(share, 0.0, 1.0);
    };
    for (std::size_t i = 0; i < rivals_.size(); ++i) place(i == 0 ? "rival1" : "rival2", *rivals_[i]);
    place("player", player_);
}

void RaceHud::markByShape(bool on) {
    for (const char* rival : {"progress.rival1", "progress.rival2"}) {
        auto* pin = hud_.childAs<pf::Container>(rival);
        if (!pin) continue;
        for (const auto& look : pin->children()) look->visible = (look->name == "shape") == on;
    }
}

void RaceHud::updateLifeBar() {
    const BodyUserData* chassis = chassisOf(player_);
    const double target = chassis ? std::clamp(chassis->life / player_.maxLife, 0.0, 1.0) : 1;
    if (target <= 0 && shownLife_ > 0 && flashLeft_ == 0) {
        if (!reducedMotion) flashLeft_ = kFlashFrames;
        if (wrecked && !wreckTold_) wrecked();
        wreckTold_ = true;
    }
    if (shownLife_ > target) {
        shownLife_ = std::max(target, shownLife_ - kEmptyPerFrame);
    } else {
        shownLife_ = target;
    }
    if (auto* fill = hud_.child("lifeBar.lifeFill")) {
        fill->scaleX = shownLife_;
        fill->visible = shownLife_ > 0;
    }
    if (auto* flash = hud_.child("lifeBar.lifeFlash"))
        flash->alpha = static_cast<double>(flashLeft_) / kFlashFrames;
    if (flashLeft_ > 0) --flashLeft_;
}

void RaceHud::updateBanner(int place) {
    pf::DisplayObject* banner = hud_.child("finishBanner");
    if (!banner || place <= 0) return;
    if (bannerFrames_ < 0) {
        bannerFrames_ = 0;
        banner->visible = true;
        if (auto* text = hud_.childAs<pf::TextField>("finishBanner.place"))
            text->text = placeLine(place, words_);
    }
    const double t = std::min(1.0, static_cast<double>(bannerFrames_) / kBannerPopFrames);
    const double scale = bannerScale(bannerFrames_);
    banner->scaleX = banner->scaleY = scale;
    banner->alpha = std::min(1.0, 0.3 + t);
    ++bannerFrames_;
}

}  // namespace tractor
