/*
 * Reads a compiled message catalogue into a map from source text to translation and answers
 * lookups from that map. fromMo checks each offset before following it, takes the language and the
 * plural rule from the entry with the empty id, and stores the others. The lookups return either a
 * view of the caller's own argument or a view into the stored text. Such a view must not outlive
 * the text it points into, be it the argument or the catalogue.
 */
#include "platform/text/MessageCatalogue.h"

#include <cstdint>
#include <cstring>

namespace pf {

namespace {

// MessageCatalogues are small (a few hundred texts); anything claiming far more is not one of ours.
constexpr std::uint32_t maxEntries = 100000;

// Compares the name with the start of each header line, case included, and returns the rest
// without leading spaces, or "" when no line fits. Asking for the colon right after the name keeps
// "Language" from matching "Language-Team".
std::string headerField(std::string_view header, std::string_view name) {
    for (std::size_t at = 0; at < header.size();) {
        const std::size_t end = std::min(header.find('\n', at), header.size());
        const std::string_view line = header.substr(at, end - at);
        if (line.size() > name.size() && line.substr(0, name.size()) == name && line[name.size()] == ':') {
            std::string_view value = line.substr(name.size() + 1);
            while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
            return std::string(value);
        }
        at = end + 1;
    }
    return {};
}

// "nplurals=3; plural=(n==1 ? 0 : ...);" -> its plural expression.
std::string_view pluralExpression(std::string_view forms) {
    // The "=" keeps the search from stopping inside "nplurals=", where an "s" follows "plural".
    const std::size_t at = forms.find("plural=");
    if (at == std::string_view::npos) return {};
    std::string_view e = forms.substr(at + 7);
    const std::size_t end = e.find(';');
    return end == std::string_view::npos ? e : e.substr(0, end);
}

}  // namespace

MessageCatalogue MessageCatalogue::fromMo(std::string_view bytes, std::string* error) {
    MessageCatalogue c;
    auto fail = [&](const char* why) {
        if (error) *error = why;
        return MessageCatalogue{};
    };
    // The header fields read below end at byte 20, so read32 can do without a bounds check of its
    // own there.
    if (bytes.size() < 28) return fail("too short for a message catalogue");
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    // Builds the number from single bytes, so neither the machine's byte order nor the data's
    // alignment matters.
    auto read32 = [&](std::size_t at, bool big) -> std::uint32_t {
        const unsigned char* p = data + at;
        return big ? std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3]
                   : std::uint32_t(p[3]) << 24 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 | p[0];
    };
    bool big = false;
    // The magic number also reveals the byte order: if it matches only when read big-endian, all
    // later numbers are read that way too.
    if (read32(0, false) != 0x950412deU) {
        if (read32(0, true) != 0x950412deU) return fail("not a message catalogue (magic)");
        big = true;
    }
    if ((read32(4, big) >> 16) > 1) return fail("unknown catalogue revision");
    const std::uint32_t count = read32(8, big);
    const std::uint32_t originals = read32(12, big);
    const std::uint32_t translations = read32(16, big);
    if (count > maxEntries) return fail("too many entries");
    // Each table row takes 8 bytes, a length and an offset. The offset is tested first and then
    // subtracted, so the comparison cannot wrap: 3 rows at offset 28 need a file of at least 28 +
    // 24 = 52 bytes.
    const std::uint64_t tableBytes = std::uint64_t(count) * 8;
    if (originals > bytes.size() || tableBytes > bytes.size() - originals || translations > bytes.size() ||
        tableBytes > bytes.size() - translations)
        return fail("string table outside the file");
    auto stringAt = [&](std::uint32_t table, std::uint32_t i, std::string_view& out) {
        const std::uint32_t length = read32(table + i * 8, big);
        const std::uint32_t offset = read32(table + i * 8 + 4, big);
        // ">=" demands one byte beyond the string, where the format keeps its closing NUL.
        if (offset > bytes.size() || length >= bytes.size() - offset) return false;
        out = bytes.substr(offset, length);
        return true;
    };
    for (std::uint32_t i = 0; i < count; ++i) {
        std::string_view id, str;
        if (!stringAt(originals, i, id) || !stringAt(translations, i, str))
            return fail("string outside the file");
        if (id.empty()) {
            c.language_ = headerField(str, "Language");
            // When the expression is absent or does not parse, rule_ keeps its default.
            if (auto rule = PluralRule::parse(pluralExpression(headerField(str, "Plural-Forms"))))
                c.rule_ = std::move(*rule);
            continue;
        }
        // A plural entry's id is "singular\0plural": it is looked up by its singular.
        const std::size_t nul = id.find('\0');
        if (nul != std::string_view::npos) id = id.substr(0, nul);
        // An entry with no translation yet (fuzzy ones msgfmt kept, or empty) leaves English.
        if (str.empty() || str[0] == '\0') continue;
        // The translation is stored with its inner NULs, which trn needs to tell the forms apart.
        // If two entries reduce to the same id, emplace keeps the first.
        c.entries_.emplace(std::string(id), std::string(str));
    }
    return c;
}

std::string_view MessageCatalogue::tr(std::string_view msgid) const {
    const auto it = entries_.find(msgid);
    if (it == entries_.end()) return msgid;
    const std::string& s = it->second;
    // Cutting at the first NUL yields the first form when the entry is a plural one.
    return std::string_view(s).substr(0, std::strlen(s.c_str()));
}

std::string_view MessageCatalogue::trc(std::string_view context, std::string_view msgid) const {
    // The key is context, byte 4, msgid, just as the ids are stored. On a miss the msgid comes
    // back without its context; an entry for the bare msgid is not tried.
    std::string key;
    key.reserve(context.size() + 1 + msgid.size());
    key.append(context).push_back('\x04');
    key.append(msgid);
    const auto it = entries_.find(key);
    if (it == entries_.end()) return msgid;
    const std::string& s = it->second;
    return std::string_view(s).substr(0, std::strlen(s.c_str()));
}

std::string_view MessageCatalogue::trn(std::string_view singular, std::string_view pluralText,
                                       unsigned long n) const {
    const auto it = entries_.find(singular);
    // Without an entry the English choice applies: the singular for 1, the plural for all other
    // numbers, 0 included.
    if (it == entries_.end()) return n == 1 ? singular : pluralText;
    std::string_view forms = it->second;
    unsigned long form = rule_.formFor(n);
    // A form the translator did not give falls back to the first rather than to nothing.
    std::string_view pick;
    // Drops one form per round until number `form` is in front. With "plik", "pliki" and "plików"
    // stored, form 2 gives "plików", while form 3 runs out of text and gives "plik".
    for (unsigned long i = 0;; ++i) {
        const std::size_t nul = forms.find('\0');
        const std::string_view f = forms.substr(0, nul);
        if (i == 0) pick = f;
        if (i == form) return f.empty() ? pick : f;
        if (nul == std::string_view::npos) break;
        forms.remove_prefix(nul + 1);
    }
    return pick;
}

// Plural entries bring their NUL separators along, and a letter appears as often as the texts use
// it.
std::string MessageCatalogue::letters() const {
    std::string all;
    for (const auto& [id, str] : entries_) all += str;
    return all;
}

}  // namespace pf
