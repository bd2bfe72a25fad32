/*
 * Wires the panel's buttons and switches, and applies each press to the settings it is shown for.
 * The frame script on frame 1 draws the present state and adds the listeners. Each later change
 * writes to the settings, then goes through changed(), which tells the host and redraws. Without a
 * host the switches work on unhosted_, and the language cannot be stepped.
 */
#include "screens/SettingsPanel.h"

#include <algorithm>

#include "code/hosts/SettingsHost.h"
#include "platform/display/TextField.h"
#include "platform/text/Languages.h"

namespace tractor {

SettingsPanel::SettingsPanel() {
    addFrameScript(1, [this] { setUp(); });
}

void SettingsPanel::setUp() {
    show();
    auto wire = [this](const char* name, void (SettingsPanel::*handler)(pf::Event&)) {
        if (auto* b = child(name)) b->addEventListener(pf::EventType::CLICK, this, handler);
    };
    wire("langPrev", &SettingsPanel::onPrev);
    wire("langNext", &SettingsPanel::onNext);
    wire("closeSettings", &SettingsPanel::onClose);
    for (const Switch& s : switches) wire(s.name, &SettingsPanel::onSwitch);
}

void SettingsPanel::show() {
    SettingsHost* host = SettingsHost::of(*this);
    const Settings& settings = host ? host->settings() : unhosted_;
    // A clip or text field the artwork lacks is skipped, as wire() does for buttons.
    for (const Switch& s : switches)
        if (auto* clip = childAs<pf::Clip>(s.name)) clip->gotoAndStop(settings.*s.value ? 1 : 2);
    if (auto* name = childAs<pf::TextField>("languageName"))
        name->text = pf::languageName(host ? host->languageShown() : std::string("en"));
}

void SettingsPanel::stepLanguage(int step) {
    SettingsHost* host = SettingsHost::of(*this);
    if (!host) return;
    const std::vector<std::string> all = host->languages();
    if (all.empty()) return;
    const auto at = std::find(all.begin(), all.end(), host->languageShown());
    const long n = static_cast<long>(all.size());
    // C++ keeps the sign of a negative remainder, so n is added before the last modulo: of 3
    // languages, -1 from index 0 gives (0 - 1 + 3) % 3 = 2, the last. A shown language that is not
    // in the list starts again at the first.
    const long i = at == all.end() ? 0 : ((at - all.begin()) + step % n + n) % n;
    host->settings().language = all[static_cast<std::size_t>(i)];
    changed();
}

void SettingsPanel::toggle(const std::string& switchName) {
    SettingsHost* host = SettingsHost::of(*this);
    // A reference, so the flip lands in the host's own settings or in unhosted_, not in a copy.
    Settings& settings = host ? host->settings() : unhosted_;
    for (const Switch& s : switches)
        if (switchName == s.name) settings.*s.value = !(settings.*s.value);
    changed();
}

void SettingsPanel::changed() {
    // The host hears of the change before the redraw, so show() reads languageShown() after the
    // host has acted on it.
    if (SettingsHost* host = SettingsHost::of(*this)) host->settingsChanged();
    show();
}

void SettingsPanel::onSwitch(pf::Event& e) {
    if (const auto* target = dynamic_cast<const pf::DisplayObject*>(e.currentTarget)) toggle(target->name);
}

void SettingsPanel::onClose(pf::Event&) {
    if (pf::Container* above = parent()) above->removeChild(this);
}

}  // namespace tractor
