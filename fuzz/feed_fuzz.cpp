// The promotion feed: any text a promotion server, or whoever stands in for it, sends.
#include <cstddef>
#include <cstdint>
#include <string>

#include "clips/PromoFeed.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (auto feed = tractor::readPromoFeed(text, "android", "car-bike", "103")) {
        for (const auto& list : feed->panelLists)
            if (list.size() > tractor::kMaxPromoPictures) __builtin_trap();
    }
    tractor::feedInteger(text);
    return 0;
}
