#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pf {

/// The languages a player reads, best first, as the system says: `LANGUAGE` (a colon-separated
/// list), then `LC_ALL`, `LC_MESSAGES` and `LANG` (the first one set). Each comes back as a
/// tag such as "pt_BR" or "de" ("de_DE.UTF-8@euro" gives "de_DE"). A locale of "C" or
/// "POSIX" says nothing about a language. `get` reads one variable (null when unset).
std::vector<std::string> languagesFromEnvironment(const std::function<const char*(const char*)>& get);

/// "pt-BR", "pt_br.UTF-8" -> "pt_BR"; "" for a tag that is not a language ("C", "*", junk).
std::string normalisedLanguageTag(std::string_view tag);

/// The first of `wanted` that `available` has: the same tag, else the same language in
/// another region ("pt" takes "pt_BR" and "es_MX" takes "es"). "en" or any English ends the
/// search: English needs no catalogue. Returns "en" when nothing matches.
std::string chooseLanguage(const std::vector<std::string>& wanted, const std::vector<std::string>& available);

}  // namespace pf
