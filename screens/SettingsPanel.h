#pragma once

#include <string>

#include "code/state/Settings.h"
#include "platform/display/Clip.h"
#include "platform/events/Event.h"

namespace tractor {

/// The settings over the title: the language (langPrev, langNext, languageName) and four
/// switches, each a two-frame clip (1 on, 2 off), and closeSettings. A change takes effect
/// at once through the game it is shown in (SettingsHost); shown under none it changes only
/// a set of its own.
class SettingsPanel : public pf::Clip {
public:
    SettingsPanel();

    /// The switches' clips, by instance name, and the setting each one turns.
    struct Switch {
        const char* name;
        bool Settings::*value;
    };
    static constexpr Switch switches[] = {
        {"clearMarkersBtn", &Settings::clearMarkers},
        {"reducedMotionBtn", &Settings::reducedMotion},
        {"largeButtonsBtn", &Settings::largeButtons},
        {"vibrationBtn", &Settings::vibration},
    };

    /// The next (+1) or previous (-1) language, round the list.
    void stepLanguage(int step);
    void toggle(const std::string& switchName);

private:
    void setUp();
    /// Every switch's frame and the language's name, as the settings stand.
    void show();
    void changed();
    void onPrev(pf::Event&) { stepLanguage(-1); }
    void onNext(pf::Event&) { stepLanguage(+1); }
    void onSwitch(pf::Event& e);
    void onClose(pf::Event&);

    Settings unhosted_;
};

}  // namespace tractor
