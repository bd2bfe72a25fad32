/*
 * Gathers the wanted language tags in order of priority to choose among the installed ones, and
 * replaces the library's words when the choice is not already showing.
 */
#include "code/shell/GameLanguage.h"

#include <algorithm>
#include <cstdio>

#include "platform/text/LanguageChoice.h"
#include "platform/text/Languages.h"

namespace tractor {

std::string gameLanguage(const GameServices& services, const Settings& settings,
                         const std::vector<std::string>& installed) {
    std::vector<std::string> wanted;
    if (!services.language.empty()) wanted.push_back(pf::normalisedLanguageTag(services.language));
    if (!settings.language.empty()) wanted.push_back(settings.language);
    wanted.insert(wanted.end(), services.languages.begin(), services.languages.end());
    // Empty tags are dropped, so chooseLanguage sees none.
    wanted.erase(std::remove(wanted.begin(), wanted.end(), std::string()), wanted.end());
    return pf::chooseLanguage(wanted, installed);
}

void showLanguage(pf::Library& library, const std::string& language) {
    // English with no words loaded counts as already shown; going back to it from another language
    // still loads a catalogue.
    if (library.words().language() == language || (language == "en" && library.words().empty())) return;
    std::string error;
    pf::MessageCatalogue words = pf::readLanguage(library.assetDir(), language, &error);
    if (!error.empty()) std::fprintf(stderr, "tractor-race: %s: showing English\n", error.c_str());
    library.setWords(std::move(words));
}

}  // namespace tractor
