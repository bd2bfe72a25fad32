#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/app/Application.h"
#include "platform/app/Timer.h"
#include "platform/backend/Links.h"
#include "platform/display/Clip.h"
#include "platform/display/Picture.h"

namespace tractor {

class BigAdContainerHolder_6;

/// The mini ad placed inside screens: shows one of the mini-ad pictures the promotion
/// panel loaded, moves on to the next one every few seconds and opens the picture's link
/// when tapped. It reads the panel's state afresh at each use, so pictures that become
/// ready after its set-up still reach it; whether it shows anything at all is decided once,
/// at set-up.
class _mobileSmallAd_30 : public pf::Clip {
public:
    /// links may be null: taps then open nothing.
    _mobileSmallAd_30(pf::Application& app, pf::Links* links);

    void initAD();
    void firstTime();
    void TimerListener(pf::Event& e);
    void SetImage(int i);
    void MiniAd_MouseClickHandler(pf::Event& e);
    void deleteG(pf::Event& e);

    /// Interval of the rotation for a delay in seconds. A delay of 0 turns at most once a
    /// frame; a negative one is no rotation at all (none).
    static std::optional<double> rotationIntervalMs(int delaySeconds);

    std::unique_ptr<pf::Timer> _timer;
    bool isInit = false;
    int _next = 0;
    std::string _textMiniAd;
    std::shared_ptr<pf::Picture> newAD;
    std::shared_ptr<pf::Picture> lastAD;

private:
    /// The promotion panel on this clip's stage, or nullptr before it exists.
    BigAdContainerHolder_6* panel() const;

    pf::Application& app_;
    pf::Links* links_;
};

}  // namespace tractor
