#pragma once

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tractor::svg {

/// A point of a drawing, in its units (level pixels).
struct Point {
    double x = 0, y = 0;
};

/// x' = a x + c y + e, y' = b x + d y + f, as SVG writes a matrix.
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
    Point operator()(Point p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
    Affine operator*(const Affine& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,     a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.e + c * o.f + e, b * o.e + d * o.f + f};
    }
    double angle() const { return std::atan2(b, a); }
};

/// Reads the numbers of SVG's path data and transform lists: "1.5.5" is 1.5 and .5,
/// "1e-3" one number, commas and spaces between.
class Numbers {
public:
    explicit Numbers(std::string_view s) : s_(s) {}
    void skip() {
        while (i_ < s_.size() && (std::isspace(static_cast<unsigned char>(s_[i_])) || s_[i_] == ',')) ++i_;
    }
    bool atNumber() {
        skip();
        return i_ < s_.size() && (std::isdigit(static_cast<unsigned char>(s_[i_])) || s_[i_] == '-' ||
                                  s_[i_] == '+' || s_[i_] == '.');
    }
    std::optional<double> number() {
        if (!atNumber()) return std::nullopt;
        const std::size_t start = i_;
        if (s_[i_] == '-' || s_[i_] == '+') ++i_;
        bool dot = false;
        while (i_ < s_.size() &&
               (std::isdigit(static_cast<unsigned char>(s_[i_])) || (s_[i_] == '.' && !dot))) {
            dot = dot || s_[i_] == '.';
            ++i_;
        }
        if (i_ < s_.size() && (s_[i_] == 'e' || s_[i_] == 'E')) {
            std::size_t j = i_ + 1;
            if (j < s_.size() && (s_[j] == '-' || s_[j] == '+')) ++j;
            if (j < s_.size() && std::isdigit(static_cast<unsigned char>(s_[j]))) {
                i_ = j;
                while (i_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i_]))) ++i_;
            }
        }
        const std::string text(s_.substr(start, i_ - start));
        char* end = nullptr;
        const double v = std::strtod(text.c_str(), &end);
        if (end != text.c_str() + text.size() || !std::isfinite(v)) return std::nullopt;
        return v;
    }
    std::optional<char> letter() {
        skip();
        if (i_ < s_.size() && std::isalpha(static_cast<unsigned char>(s_[i_]))) return s_[i_++];
        return std::nullopt;
    }
    bool done() {
        skip();
        return i_ >= s_.size();
    }
    std::string_view rest() const { return s_.substr(i_); }
    void advance(std::size_t n) { i_ += n; }

private:
    std::string_view s_;
    std::size_t i_ = 0;
};

/// An SVG transform list (translate, scale, rotate, matrix); nullopt for one it cannot read.
std::optional<Affine> parseTransform(std::string_view text);

/// The points of a path's first drawn line, curves cut into pieces about `pieceLength`
/// long. An arc ("A") is taken as the straight line to its end, and a note says so.
std::vector<Point> samplePath(std::string_view d, double pieceLength, std::vector<std::string>& notes);

}  // namespace tractor::svg
