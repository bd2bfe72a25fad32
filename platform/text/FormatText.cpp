/*
 * Copies the pattern to the output in a single pass and swaps each placeholder for its value on
 * the way, so a percent sign inside a value is not read as a placeholder.
 */
#include "platform/text/FormatText.h"

#include <cctype>
#include <vector>

namespace pf {

std::string formatText(std::string_view pattern, std::initializer_list<std::string_view> values) {
    const std::vector<std::string_view> v(values);
    std::string out;
    out.reserve(pattern.size() + 16);
    std::size_t next = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%' || i + 1 >= pattern.size()) {
            out.push_back(pattern[i]);
            continue;
        }
        if (pattern[i + 1] == '%') {
            out.push_back('%');
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        std::size_t index = next;
        std::size_t digits = 0, position = 0;
        while (j < pattern.size() && std::isdigit(static_cast<unsigned char>(pattern[j])) && digits < 3) {
            position = position * 10 + static_cast<std::size_t>(pattern[j] - '0');
            ++j;
            ++digits;
        }
        // Only a number from 1 up followed by "$" picks by position. Otherwise the scan returns to
        // just after the percent sign, so "%5s" comes out as written.
        if (digits > 0 && j < pattern.size() && pattern[j] == '$' && position > 0) {
            index = position - 1;
            ++j;
        } else {
            j = i + 1;
        }
        if (j < pattern.size() && (pattern[j] == 's' || pattern[j] == 'd')) {
            if (index < v.size()) out.append(v[index]);
            // Numbered placeholders leave the running count alone: in "%2$s %s" the second one
            // still takes the first value.
            if (digits == 0 || j == i + 1) ++next;
            i = j;
            continue;
        }
        out.push_back('%');
    }
    return out;
}

}  // namespace pf
