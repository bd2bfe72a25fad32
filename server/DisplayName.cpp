/*
 * Decides whether a player's chosen name may be kept, and in what form. The name is trimmed first,
 * and every later test runs on the trimmed text: length, then characters, then a search for words
 * in a simplified reading of it. The first rule broken sets the reason and ends the check.
 */
#include "server/DisplayName.h"

#include <array>
#include <cctype>

namespace records {

namespace {

// Words no name may contain, and names that would pass for the game's own people.
constexpr std::array<const char*, 14> kWordsNotAllowed = {
    "fuck", "shit", "cunt",  "bitch",     "whore",    "nazi",  "hitler",
    "rape", "porn", "admin", "moderator", "official", "staff", "tractorrace",
};

// The letters a name is read as: lower case, digits that stand for letters turned back,
// separators left out, so "F.u-c_k" and "5h1t" are seen for what they are.
std::string skeleton(const std::string& name) {
    std::string out;
    for (char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isalpha(u)) {
            out += static_cast<char>(std::tolower(u));
            continue;
        }
        switch (c) {
            case '0':
                out += 'o';
                break;
            case '1':
                out += 'i';
                break;
            case '3':
                out += 'e';
                break;
            case '4':
                out += 'a';
                break;
            case '5':
                out += 's';
                break;
            case '7':
                out += 't';
                break;
            default:
                // Other characters add nothing, so the letters on either side of them join up:
                // "4d-m1n" is read as "admin".
                break;
        }
    }
    return out;
}

}  // namespace

std::optional<std::string> DisplayName::check(const std::string& name, std::string& why) {
    std::size_t first = name.find_first_not_of(' ');
    std::size_t last = name.find_last_not_of(' ');
    // A name that is empty or all spaces has no first character to find, becomes empty and is
    // refused as too short.
    const std::string kept =
        first == std::string::npos ? std::string() : name.substr(first, last - first + 1);
    if (kept.size() < kMinLength) {
        why = "the name is shorter than 3 characters";
        return std::nullopt;
    }
    if (kept.size() > kMaxLength) {
        why = "the name is longer than 16 characters";
        return std::nullopt;
    }
    for (std::size_t i = 0; i < kept.size(); ++i) {
        const auto c = static_cast<unsigned char>(kept[i]);
        // isalnum follows the C locale in force, which may count bytes above 127 as letters; the
        // 0x80 test refuses them whatever the locale.
        const bool allowed = std::isalnum(c) || c == ' ' || c == '-' || c == '_' || c == '.';
        if (!allowed || c >= 0x80) {
            why = "the name may hold only letters, digits, spaces, '-', '_' and '.'";
            return std::nullopt;
        }
        // Reading one past i stays in bounds: trimming leaves no space at the end, so a space has
        // a character after it.
        if (c == ' ' && kept[i + 1] == ' ') {
            why = "the name has two spaces together";
            return std::nullopt;
        }
    }
    const std::string letters = skeleton(kept);
    // The match may begin anywhere in the reading, so "Bob_4dmin" is refused through "bobadmin".
    // New words must be in lower-case letters only, as the reading holds nothing else.
    for (const char* word : kWordsNotAllowed) {
        if (letters.find(word) != std::string::npos) {
            why = "the name holds a word that is not allowed";
            return std::nullopt;
        }
    }
    // The trimmed name is returned with its own case, digits and separators; the reading serves
    // the search only.
    return kept;
}

}  // namespace records
