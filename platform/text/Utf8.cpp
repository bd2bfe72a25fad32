/*
 * Decodes UTF-8 in one pass, then sorts the collected code points and drops repeats, leaving the
 * set of characters a text uses.
 */
#include "platform/text/Utf8.h"

#include <algorithm>

namespace pf {

std::vector<std::uint32_t> codepointsOf(std::string_view s) {
    std::vector<std::uint32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        std::uint32_t c = extra == 0 ? b : extra == 1 ? b & 0x1f : extra == 2 ? b & 0x0f : b & 0x07;
        // Also false when the text ends mid-sequence, so the loop never reads past it.
        bool ok = extra >= 0 && i + static_cast<std::size_t>(extra) < s.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto cont = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((cont >> 6) != 2) ok = false;
            c = (c << 6) | (cont & 0x3f);
        }
        if (!ok) {
            out.push_back(0xfffd);
            // Only one byte is skipped, so reading resumes right after the bad lead: E2 41 gives
            // U+FFFD and A.
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<std::size_t>(extra) + 1;
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

}  // namespace pf
