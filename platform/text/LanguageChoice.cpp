/*
 * Turns the locale variables of the environment into an ordered list of tags and matches such a
 * list against the available languages. The variables pass through normalisedLanguageTag, and
 * chooseLanguage compares tags letter by letter, so both of its lists must already be in that
 * form.
 */
#include "platform/text/LanguageChoice.h"

#include <cctype>

namespace pf {

namespace {

std::string_view languageOf(std::string_view tag) { return tag.substr(0, tag.find('_')); }

}  // namespace

std::string normalisedLanguageTag(std::string_view tag) {
    // The codeset and modifier say nothing about the language.
    tag = tag.substr(0, tag.find_first_of(".@"));
    std::string out;
    bool region = false;
    for (char ch : tag) {
        const auto c = static_cast<unsigned char>(ch);
        if (ch == '-' || ch == '_') {
            // A second separator, or one with nothing before it, rejects the tag: "zh_Hant_TW"
            // gives "".
            if (region || out.empty()) return {};
            region = true;
            out.push_back('_');
        } else if (std::isalpha(c)) {
            out.push_back(static_cast<char>(region ? std::toupper(c) : std::tolower(c)));
        } else {
            return {};
        }
    }
    const std::string_view lang = languageOf(out);
    if (lang.size() < 2 || lang.size() > 3) return {};
    // What remains after the language and the underscore is the region: 5 - 2 - 1 = 2 letters for
    // "pt_BR", 0 for "pt_", which is refused.
    if (region && (out.size() - lang.size() - 1 < 2 || out.size() - lang.size() - 1 > 3)) return {};
    return out;
}

std::vector<std::string> languagesFromEnvironment(const std::function<const char*(const char*)>& get) {
    std::string locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = get(name); v && *v) {
            locale = v;
            break;
        }
    std::vector<std::string> out;
    // As gettext does, a locale set to C means "no translation", whatever LANGUAGE says;
    // an unset locale does not (a bare container), so LANGUAGE alone still counts.
    if (locale == "C" || locale == "POSIX" || locale.rfind("C.", 0) == 0) return out;
    if (const char* list = get("LANGUAGE"); list && *list) {
        const std::string_view s = list;
        // After the last item `end` is the list's size, so `at` lands one past it and the loop
        // stops. Items that do not normalise are dropped.
        for (std::size_t at = 0; at <= s.size();) {
            const std::size_t end = std::min(s.find(':', at), s.size());
            if (auto tag = normalisedLanguageTag(s.substr(at, end - at)); !tag.empty()) out.push_back(tag);
            at = end + 1;
        }
    }
    if (auto tag = normalisedLanguageTag(locale); !tag.empty()) out.push_back(tag);
    return out;
}

std::string chooseLanguage(const std::vector<std::string>& wanted,
                           const std::vector<std::string>& available) {
    // Each wanted language gets both tests before the next has its turn: "pt" then "de" against
    // "de" and "pt_BR" gives "pt_BR".
    for (const std::string& w : wanted) {
        if (languageOf(w) == "en") return "en";
        for (const std::string& a : available)
            if (a == w) return a;
        for (const std::string& a : available)
            if (languageOf(a) == languageOf(w)) return a;
    }
    return "en";
}

}  // namespace pf
