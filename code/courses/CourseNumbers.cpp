/*
 * Turns doubles into their shortest exact text and reads such text back. Writing finds the fewest
 * digits that survive a round trip, lays them out in exponent and in fixed form, and keeps the
 * shorter. Reading first walks over the characters to find where a number ends, then lets strtod
 * compute the value from a terminated copy. No state is kept between calls.
 */
#include "code/courses/CourseNumbers.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace tractor {

namespace {

// The shortest decimal digits of `value` (no sign) that read back exactly, and the power of
// ten of the first: 1234.5 -> "12345", 3.
void shortestDigits(double value, std::string& digits, int& exponent) {
    char buffer[40];
    // Precision counts the digits after the first, so the last try has 17 significant digits,
    // which is enough for any finite double to read back exactly.
    for (int precision = 0; precision < 17; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*e", precision, value);
        if (std::strtod(buffer, nullptr) == value) break;
    }
    // buffer is "d.ddde±XX" (or "de±XX" at precision 0).
    const char* e = std::strchr(buffer, 'e');
    exponent = std::atoi(e + 1);
    digits.clear();
    for (const char* p = buffer; p < e; ++p)
        if (*p != '.') digits.push_back(*p);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

}  // namespace

std::string courseNumber(double value) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    const std::string sign = std::signbit(value) ? "-" : "";
    if (value == 0) return sign + "0";
    std::string digits;
    int exponent = 0;
    shortestDigits(std::fabs(value), digits, exponent);
    const int n = static_cast<int>(digits.size());

    std::string scientific(digits, 0, 1);
    if (n > 1) scientific.append(".").append(digits, 1, std::string::npos);
    char power[16];
    std::snprintf(power, sizeof power, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent) % 1000);
    scientific.append(power);

    std::string fixed;
    // Digits 12 with exponent 3 need two more zeros: 1200.
    if (exponent >= n - 1) {
        fixed.append(digits).append(static_cast<std::size_t>(exponent - (n - 1)), '0');
    } else if (exponent >= 0) {
        const auto whole = static_cast<std::size_t>(exponent + 1);
        fixed.append(digits, 0, whole).append(".").append(digits, whole, std::string::npos);
    } else {
        // 0.05 has digits 5 and exponent -2, so one zero goes between the point and the digits.
        fixed.append("0.").append(static_cast<std::size_t>(-exponent - 1), '0').append(digits);
    }
    // 100000 becomes 1e+05 (5 characters against 6), while 10000 ties at 5 and stays fixed.
    std::string out(sign);
    out.append(scientific.size() < fixed.size() ? scientific : fixed);
    return out;
}

bool readCourseNumber(const char* begin, const char* end, double& out, const char*& stop) {
    const char* p = begin;
    if (p < end && *p == '-') ++p;
    const char* body = p;
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    // Setting bit 0x20 lowers a letter, so `w` must be given in lower case.
    auto word = [&](const char* w) {
        const std::size_t len = std::strlen(w);
        if (static_cast<std::size_t>(end - p) < len) return false;
        for (std::size_t i = 0; i < len; ++i)
            if ((p[i] | 0x20) != w[i]) return false;
        return true;
    };
    if (word("inf") || word("nan")) {
        p += 3;
        if (word("inity") && body[0] != 'n' && body[0] != 'N') p += 5;
    } else {
        const char* digitsAt = p;
        while (p < end && isDigit(*p)) ++p;
        bool any = p > digitsAt;
        if (p < end && *p == '.') {
            ++p;
            const char* fraction = p;
            while (p < end && isDigit(*p)) ++p;
            any = any || p > fraction;
        }
        if (!any) return false;
        if (p < end && (*p == 'e' || *p == 'E')) {
            const char* q = p + 1;
            if (q < end && (*q == '+' || *q == '-')) ++q;
            const char* powerAt = q;
            while (q < end && isDigit(*q)) ++q;
            // An exponent without digits is not part of the number: 2e+ reads as 2 and stops at
            // the e.
            if (q > powerAt) p = q;
        }
    }
    // strtod reads the same text; it is handed a copy that ends where the number ends.
    const std::size_t length = static_cast<std::size_t>(p - begin);
    if (length >= 400) return false;
    char text[400];
    std::memcpy(text, begin, length);
    text[length] = '\0';
    errno = 0;
    const double v = std::strtod(text, nullptr);
    // ERANGE also reports underflow, so the result must be infinite too; a written inf sets no
    // error and passes.
    if (errno == ERANGE && std::isinf(v)) return false;
    out = v;
    stop = p;
    return true;
}

}  // namespace tractor
