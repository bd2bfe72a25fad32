/*
 * Finds the catalogues in the asset folder's locale directory, loads one on request and supplies
 * display names. The language tag links the three steps: it comes from a file's stem, is turned
 * back into a file name for reading, and is the key for the name.
 */
#include "platform/text/Languages.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/text/LanguageChoice.h"

namespace pf {

namespace {

// Far above any catalogue of ours (tens of kilobytes): a bigger file is not one.
constexpr std::uintmax_t maxCatalogueBytes = 4u << 20;

}  // namespace

std::vector<std::string> installedLanguages(const std::string& assetDir) {
    std::vector<std::string> found;
    std::error_code ec;
    // With the error_code overloads a missing folder does not throw: the loop runs zero times and
    // the list holds just "en".
    for (std::filesystem::directory_iterator it(std::filesystem::path(assetDir) / "locale", ec), end;
         !ec && it != end; it.increment(ec)) {
        if (it->path().extension() != ".mo") continue;
        const std::string tag = normalisedLanguageTag(it->path().stem().string());
        if (!tag.empty() && tag != "en" && it->is_regular_file(ec)) found.push_back(tag);
    }
    std::sort(found.begin(), found.end());
    // English goes in after the sort, otherwise "de" would come before it.
    found.insert(found.begin(), "en");
    return found;
}

MessageCatalogue readLanguage(const std::string& assetDir, const std::string& language, std::string* error) {
    // A name with a slash or a dot differs from its normalised tag, so it does not become part of
    // a path. This return leaves `error` as it was.
    if (language == "en" || normalisedLanguageTag(language) != language) return {};
    const auto path = std::filesystem::path(assetDir) / "locale" / (language + ".mo");
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    std::ifstream in(path, std::ios::binary);
    // The size is tested before the content is read, so an oversized file is not loaded into
    // memory.
    if (ec || !in || size > maxCatalogueBytes) {
        if (error) *error = "cannot read " + path.string();
        return {};
    }
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string why;
    MessageCatalogue words = MessageCatalogue::fromMo(bytes, &why);
    // fromMo writes to `why` only when it fails, so an empty `why` means success.
    if (!why.empty() && error) *error = path.string() + ": " + why;
    return words;
}

std::string languageName(const std::string& language) {
    static const std::pair<const char*, const char*> names[] = {
        {"en", "English"},
        {"de", "Deutsch"},
        {"fr", "Français"},
        {"es", "Español"},
        {"pt_BR", "Português (Brasil)"},
        {"it", "Italiano"},
        {"pl", "Polski"},
        {"ro", "Română"},
        {"tr", "Türkçe"},
        {"ru", "Русский"},
        {"uk", "Українська"},
    };
    for (const auto& [tag, name] : names)
        if (language == tag) return name;
    return language;
}

}  // namespace pf
