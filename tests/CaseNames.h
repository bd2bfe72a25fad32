#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <sstream>
#include <string>
#include <string_view>

// Test names for table cases, so a listing or a failure says which row it was rather than
// a byte dump or a bare index.
namespace testnames {

/// A row's description as a test name: "cut inside the header" becomes "CutInsideTheHeader".
/// Letters and digits stay and every word starts upper case; a point between digits reads
/// "p" ("0.5" -> "0p5"), a sign in front of a number "Minus", an apostrophe is dropped
/// ("race's" -> "Races") and everything else only separates words.
inline std::string caseName(std::string_view text) {
    const auto digitAt = [text](std::size_t i) {
        return i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]));
    };
    std::string out;
    bool wordStart = true;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto ch = static_cast<unsigned char>(text[i]);
        if (std::isalnum(ch)) {
            out += static_cast<char>(wordStart ? std::toupper(ch) : ch);
            wordStart = false;
        } else if (ch == '.' && i > 0 && digitAt(i - 1) && digitAt(i + 1)) {
            out += 'p';
        } else if (ch == '-' && wordStart && digitAt(i + 1)) {
            out += "Minus";
        } else if (ch != '\'') {
            wordStart = true;
        }
    }
    return out.empty() ? "Empty" : out;
}

/// A number as part of a test name: -135 -> "Minus135", 1.5 -> "1p5".
inline std::string number(double v) {
    std::ostringstream s;
    s.precision(15);
    s << std::fabs(v);
    std::string digits = s.str();
    for (char& c : digits) {
        if (c == '.') c = 'p';
    }
    return (v < 0 ? "Minus" : "") + digits;
}

/// Name generator for tables whose rows carry a description in a field:
/// `testnames::ByField<&Case::what>()`.
template <auto field>
struct ByField {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return caseName(info.param.*field);
    }
};

}  // namespace testnames
