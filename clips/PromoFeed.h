#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace tractor {

/// One picture of the promotion feed: the advertised game's identifier, the picture's
/// address and the address a tap on it opens. All three come from the network as they are.
struct PromoImage {
    std::string id;
    std::string url;
    std::string link;
};

/// What the promotion feed offers this build, in document order.
struct PromoFeed {
    /// The taken pictures of each used category under the panel's section.
    std::vector<std::vector<PromoImage>> panelLists;
    /// A used mini-ad entry: its rotation delay in seconds and the taken pictures of each
    /// of its used categories (possibly none).
    struct MiniEntry {
        int delay = 0;
        std::vector<std::vector<PromoImage>> lists;
    };
    std::vector<MiniEntry> miniEntries;
};

/// A section never takes more pictures than this: the rest of a longer list is left out,
/// so a hostile feed cannot make the game fetch and hold without bound.
constexpr std::size_t kMaxPromoPictures = 16;

/// Reads the feed for a platform, category and own identifier; none when the text is not
/// a well-formed XML document. Elements and attributes that are not looked for are ignored.
std::optional<PromoFeed> readPromoFeed(const std::string& text, const std::string& typeDevice,
                                       const std::string& category, const std::string& trackId);

/// A number attribute as the feed's integers are read: a decimal (or hex) number with its
/// fraction dropped, wrapped into 32 bits; 0 for text that is not a number.
int feedInteger(const std::string& text);

}  // namespace tractor
