/*
 * Turns the promotion feed's XML into picture lists for one platform and category. The text is
 * parsed and checked for a single root, then the panel section and the mini-ad section are walked
 * in turn, both through the same entry filter and the same picture picker. Text that fails the
 * check gives no feed, whereas a sound document with nothing suitable gives an empty one, so
 * callers can tell the two apart.
 */
#include "clips/PromoFeed.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <pugixml.hpp>

namespace tractor {

namespace {

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    return s;
}

// Both attributes must be present, and the comparison is exact: an ACTIVE of "True" or "1" leaves
// the entry out.
bool used(const pugi::xml_node& ad, const std::string& typeDevice) {
    const pugi::xml_attribute type = ad.attribute("TYPE");
    const pugi::xml_attribute active = ad.attribute("ACTIVE");
    return type && active && typeDevice == type.value() && std::string(active.value()) == "true";
}

/// The used categories of an entry, each with its taken pictures.
std::vector<std::vector<PromoImage>> takenLists(const pugi::xml_node& ad, const std::string& category,
                                                const std::string& ownId) {
    std::vector<std::vector<PromoImage>> lists;
    for (const pugi::xml_node& cat : ad.children("cat")) {
        const pugi::xml_attribute name = cat.attribute("NAME");
        if (!name || category != name.value()) continue;
        std::vector<PromoImage> taken;
        for (const pugi::xml_node& image : cat.children("image")) {
            PromoImage p{image.attribute("ID").value(), image.attribute("URL").value(),
                         image.attribute("LINK").value()};
            // ownId must arrive in lower case, since only the feed's side is lowered here. The
            // skip comes before the limit check, so the game's own entries use up none of the
            // places.
            if (lower(p.id) == ownId) continue;
            if (taken.size() == kMaxPromoPictures) break;
            taken.push_back(std::move(p));
        }
        // A matching category is added even when no picture was taken, so a list may be empty.
        lists.push_back(std::move(taken));
    }
    return lists;
}

/// One root element and nothing but markup around it (text beside the root is only kept,
/// and so seen, when parsing as a fragment).
bool wellFormed(const pugi::xml_document& doc) {
    int elements = 0;
    for (const pugi::xml_node& n : doc.children()) {
        if (n.type() == pugi::node_element) ++elements;
        if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) return false;
    }
    return elements == 1;
}

}  // namespace

int feedInteger(const std::string& text) {
    const char* begin = text.c_str();
    while (*begin && std::isspace(static_cast<unsigned char>(*begin))) ++begin;
    if (!*begin) return 0;
    char* end = nullptr;
    const double v = std::strtod(begin, &end);
    while (end && *end && std::isspace(static_cast<unsigned char>(*end))) ++end;
    // Text left over after the number, as in "12abc", makes the whole value 0. Infinity and NaN
    // stop here too, before the remainder and the integer cast, which could not handle them.
    if (end == begin || (end && *end) || !std::isfinite(v)) return 0;
    // Fraction dropped, then wrapped the way a 32-bit integer takes a larger number.
    const double wrapped = std::fmod(std::trunc(v), 4294967296.0);
    // A negative remainder is raised by 2^32 first, so the value always fits the unsigned type.
    // 4294967297 becomes 1, 3000000000 becomes -1294967296, and -5 passes through 4294967291 back
    // to -5.
    const auto bits =
        static_cast<std::uint32_t>(static_cast<std::int64_t>(wrapped < 0 ? wrapped + 4294967296.0 : wrapped));
    return static_cast<int>(static_cast<std::int32_t>(bits));
}

std::optional<PromoFeed> readPromoFeed(const std::string& text, const std::string& typeDevice,
                                       const std::string& category, const std::string& trackId) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed =
        doc.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_fragment);
    if (!parsed || !wellFormed(doc)) return std::nullopt;
    const pugi::xml_node root = doc.document_element();
    const std::string ownId = lower(trackId);
    PromoFeed feed;
    for (const pugi::xml_node& ads : root.children("ads")) {
        for (const pugi::xml_node& ad : ads.children("ad")) {
            if (!used(ad, typeDevice)) continue;
            for (auto& list : takenLists(ad, category, ownId)) feed.panelLists.push_back(std::move(list));
        }
    }
    for (const pugi::xml_node& miniads : root.children("miniads")) {
        for (const pugi::xml_node& ad : miniads.children("ad")) {
            if (!used(ad, typeDevice)) continue;
            // The entry is kept even without pictures, so its delay still reaches the caller.
            feed.miniEntries.push_back(
                {feedInteger(ad.attribute("DELAY").value()), takenLists(ad, category, ownId)});
        }
    }
    return feed;
}

}  // namespace tractor
