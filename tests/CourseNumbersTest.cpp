// A course's numbers are written and read the same on every build, the browser's too,
// whose library lacks floating-point to_chars: the course's hash is of that text.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <regex>
#include <string>
#include <vector>

#include "code/courses/CourseNumbers.h"

namespace tractor {
namespace {

// The reference text. With no format or precision given, to_chars picks the shortest digits that
// read back as the same double, so 0.1 + 0.2 gives 0.30000000000000004 and 100000 gives 1e+05.
std::string standardText(double v) {
    char buffer[64];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, v);
    // to_chars writes no terminating null, so the text ends at r.ptr.
    return std::string(buffer, r.ptr);
}

TEST(CourseNumbers, WrittenAsTheStandardLibraryWritesThem) {
    std::vector<double> values = {0.0,
                                  -0.0,
                                  1,
                                  -1,
                                  0.2,
                                  0.1 + 0.2,
                                  123.5,
                                  -5,
                                  1e5,
                                  100000,
                                  123456,
                                  1234567,
                                  1e21,
                                  1e22,
                                  0.0001,
                                  0.001,
                                  1.5e-7,
                                  1e-300,
                                  5e-324,
                                  1.7976931348623157e308,
                                  2.0 / 3,
                                  1.0 / 3e10,
                                  33.333333333333336,
                                  4.35,
                                  1024,
                                  12345678901234567.0};
    // Every number the built-in courses hold.
    const std::regex number(R"(-?\d+(\.\d+)?(e[-+]?\d+)?)");
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(TRACTOR_SOURCE_DIR) + "/assets/courses")) {
        std::ifstream in(entry.path());
        // The extra parentheses keep this from being parsed as a function declaration.
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The iterator points into text and number, so both must outlive the loop. Digits inside
        // names match too, which does no harm: whatever double they make is one more value to
        // compare.
        for (auto it = std::sregex_iterator(text.begin(), text.end(), number); it != std::sregex_iterator();
             ++it)
            values.push_back(std::stod(it->str()));
    }
    // The list above holds 26 values, so passing 500 proves the course files were really found and
    // read.
    ASSERT_GT(values.size(), 500u);
    // Comparing text rather than values also tells -0 from 0.
    for (double v : values) EXPECT_EQ(courseNumber(v), standardText(v)) << standardText(v);
    EXPECT_EQ(courseNumber(std::numeric_limits<double>::infinity()), "inf");
    EXPECT_EQ(courseNumber(-std::numeric_limits<double>::infinity()), "-inf");
}

TEST(CourseNumbers, ReadAsTheStandardLibraryReadsThem) {
    for (const std::string text :
         {"0",         "-0",  "12.5",  ".5",     "5.",  "1e5",   "1E-3", "-7.25e+2", "12.5,3",
          "3x",        "1e",  "1e+",   "",       "-",   "+1",    " 1",   "0x10",     "inf",
          "-infinity", "nan", "1e999", "-1e999", "..1", "00012", "1.2.3"}) {
        double standard = 0, ours = 0;
        const auto r = std::from_chars(text.data(), text.data() + text.size(), standard);
        const char* stop = nullptr;
        const bool read = readCourseNumber(text.data(), text.data() + text.size(), ours, stop);
        // Reading takes the longest valid prefix: "12.5,3" gives 12.5 and stops at the comma, "1e"
        // gives 1 and stops at the e, "0x10" gives 0. A leading plus or space, an empty text and
        // the out-of-range "1e999" must all be refused.
        EXPECT_EQ(read, r.ec == std::errc()) << '"' << text << '"';
        // After a refusal there is no value or stopping place to compare.
        if (!read || r.ec != std::errc()) continue;
        EXPECT_EQ(stop, r.ptr) << text;
        // NaN is unequal even to itself, so it needs its own check.
        if (std::isnan(standard)) {
            EXPECT_TRUE(std::isnan(ours)) << text;
        } else {
            EXPECT_EQ(ours, standard) << text;
        }
    }
}

}  // namespace
}  // namespace tractor
