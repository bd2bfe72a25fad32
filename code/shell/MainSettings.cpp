#include "code/shell/Main.h"
#include "platform/text/Languages.h"

namespace tractor {

std::vector<std::string> Main::languages() const { return pf::installedLanguages(app_.library().assetDir()); }

std::string Main::languageShown() const {
    const std::string& shown = words().language();
    return shown.empty() ? "en" : shown;
}

void Main::openSettings(pf::Event&) {
    if (!titleScreen() || childOf(titleScreen(), "settings")) return;
    if (auto panel = app_.library().create("SettingsPanel")) {
        panel->name = "settings";
        if (auto* title = dynamic_cast<pf::Container*>(titleScreen().get())) title->addChild(panel);
    }
}

void Main::settingsChanged() {
    // A language picked on the panel is the player's from now on, over the command line's.
    if (!settings_.language.empty() && settings_.language != languageShown()) services_.language.clear();
    applyLanguage();
    // The next race lays its pedals and buttons out at the size asked for.
    metrics_.largeButtons = settings_.largeButtons;
    // Only the settings are written: progress reaches the store with a won race alone.
    if (services_.store) {
        pf::StoreBatch batch;
        settings_.addTo(batch);
        services_.store->write(batch);
    }
}

}  // namespace tractor
