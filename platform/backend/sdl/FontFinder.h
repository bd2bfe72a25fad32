#pragma once

#include <functional>
#include <string>
#include <vector>

namespace pf {

/// Finds the font file for a style's font key among the fonts the system has installed.
/// Nothing is shipped with the game: the candidates are files of common Debian font
/// packages, and any other installed font is the last resort.
class FontFinder {
public:
    /// Preferred files for a key, best first: "display" (headings, buttons) or "body";
    /// any other key is treated as "body".
    static std::vector<std::string> candidates(const std::string& fontKey);
    /// The first candidate that exists and that `covers` accepts (given its path), else the
    /// first that exists, else the first .ttf/.otf under the system's font folder (by path
    /// order, so runs agree); "" when there is none.
    static std::string find(const std::string& fontKey,
                            const std::function<bool(const std::string&)>& covers = nullptr);
    /// Any .ttf/.otf below dir, in path order; "" when none.
    static std::string firstFontUnder(const std::string& dir);
};

}  // namespace pf
