#pragma once

#include <string>
#include <vector>

#include "platform/text/MessageCatalogue.h"

namespace pf {

/// The languages the game can be played in: "en", then each catalogue of
/// <assetDir>/locale (LL.mo or LL_RR.mo), in the order of their tags.
std::vector<std::string> installedLanguages(const std::string& assetDir);

/// The translations into `language` from <assetDir>/locale; an empty catalogue (English)
/// for "en", or with `error` set when its file cannot be read or is not a catalogue.
MessageCatalogue readLanguage(const std::string& assetDir, const std::string& language,
                              std::string* error = nullptr);

/// The language's own name for itself ("Deutsch", "Polski"), as a player looks for it in a
/// list whatever language the game shows; the tag itself for one it does not know.
std::string languageName(const std::string& language);

}  // namespace pf
