/*
 * Shows the mini-ad pictures held by the promotion panel, one at a time. The first frame's script
 * resets the state and runs the set-up, which hides the slot, attaches the tap and removal
 * handlers and starts a timer; each tick steps the index and swaps the picture. The panel is
 * looked up at each use and may be missing, so every user checks for null. Leaving the stage
 * detaches the handlers and stops the timer.
 */
#include "clips/_mobileSmallAd_30.h"

#include "clips/BigAdContainerHolder_6.h"
#include "code/state/PromoPanel.h"

namespace tractor {

_mobileSmallAd_30::_mobileSmallAd_30(pf::Application& app, pf::Links* links) : app_(app), links_(links) {
    addFrameScript(1, [this] {
        // The old timer goes before a new set-up, and clearing isInit lets firstTime attach the
        // handlers again.
        _timer.reset();
        isInit = false;
        _next = 0;
        initAD();
    });
}

BigAdContainerHolder_6* _mobileSmallAd_30::panel() const {
    pf::Container* holder = PromoPanel::on(*this);
    return holder ? holder->childAs<BigAdContainerHolder_6>("container") : nullptr;
}

std::optional<double> _mobileSmallAd_30::rotationIntervalMs(int delaySeconds) {
    if (delaySeconds < 0) return std::nullopt;
    if (delaySeconds == 0) return 1000.0 / 30.0;
    return delaySeconds * 1000.0;
}

void _mobileSmallAd_30::initAD() {
    for (const char* name : {"adHolder", "frame"}) {
        if (pf::DisplayObject* o = child(name)) o->visible = false;
    }
    // The border is drawn over the picture: a tap on the picture passes through it.
    if (auto* border = childAs<pf::Container>("frame")) {
        border->mouseEnabled = false;
        border->mouseChildren = false;
    }
    BigAdContainerHolder_6* p = panel();
    if (!p || !p->mMiniAdsActive || !p->offersAllowed()) return;
    firstTime();
    if (p->mMiniAdsReady) {
        // randomNumber includes both ends, hence the -1 to stay within the list.
        _next = p->randomNumber(0, p->_totalMiniAd - 1);
        SetImage(_next);
    }
    const auto interval = rotationIntervalMs(p->_delayMiniAds);
    // A negative delay still creates the timer, with 0 as a filler interval, but it is never
    // started.
    _timer = std::make_unique<pf::Timer>(app_, interval.value_or(0));
    _timer->addEventListener(pf::EventType::TIMER, this, &_mobileSmallAd_30::TimerListener);
    if (interval) _timer->start();
}

void _mobileSmallAd_30::firstTime() {
    // Both initAD and SetImage call this; the flag keeps the handlers from being attached twice.
    if (isInit) return;
    isInit = true;
    addEventListener(pf::EventType::REMOVED_FROM_STAGE, this, &_mobileSmallAd_30::deleteG);
    if (auto* holder = childAs<pf::Container>("adHolder")) {
        holder->addEventListener(pf::EventType::CLICK, this, &_mobileSmallAd_30::MiniAd_MouseClickHandler);
        holder->buttonMode = true;
    }
}

void _mobileSmallAd_30::TimerListener(pf::Event&) {
    BigAdContainerHolder_6* p = panel();
    // A single picture has nothing to rotate to. Pictures not yet ready only skip this tick, and a
    // later one picks them up.
    if (!p || !p->mMiniAdsReady || p->_totalMiniAd <= 1) return;
    _next += 1;
    if (_next >= p->_totalMiniAd) _next = 0;
    SetImage(_next);
}

void _mobileSmallAd_30::SetImage(int i) {
    BigAdContainerHolder_6* p = panel();
    auto* holder = childAs<pf::Container>("adHolder");
    // The index is used on both lists, so it is checked against each.
    if (!p || !holder || i < 0 || i >= static_cast<int>(p->_loadersMiniAd.size()) ||
        i >= static_cast<int>(p->_imagesMiniAd.size()))
        return;
    firstTime();
    lastAD = newAD;
    newAD = std::make_shared<pf::Picture>(p->_loadersMiniAd[i]);
    // The new picture goes in before the old one leaves, so the holder is not empty in between.
    holder->addChild(newAD);
    if (lastAD) holder->removeChild(lastAD.get());
    holder->visible = true;
    if (pf::DisplayObject* border = child("frame")) border->visible = true;
    // Applied after the swap, so the box size is set with the new picture inside, whatever its own
    // dimensions.
    holder->setWidth(254);
    holder->setHeight(194);
    // Stored with the picture, so a tap opens the link of the one in view.
    _textMiniAd = p->_imagesMiniAd[i].link;
}

void _mobileSmallAd_30::MiniAd_MouseClickHandler(pf::Event&) {
    if (links_) links_->open(_textMiniAd);
}

void _mobileSmallAd_30::deleteG(pf::Event&) {
    removeEventListener(pf::EventType::REMOVED_FROM_STAGE, this, &_mobileSmallAd_30::deleteG);
    if (auto* holder = childAs<pf::Container>("adHolder"))
        holder->removeEventListener(pf::EventType::CLICK, this, &_mobileSmallAd_30::MiniAd_MouseClickHandler);
    if (_timer) {
        _timer->removeEventListener(pf::EventType::TIMER, this, &_mobileSmallAd_30::TimerListener);
        _timer->stop();
    }
}

}  // namespace tractor
