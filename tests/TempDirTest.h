#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace testfolders {

/// A fixture whose every case has a folder of its own, `dir`: made under the system's
/// temporary folder before the case, removed with all it holds after it (the folder made,
/// even where a case points `dir` somewhere inside it). `Base` is the fixture it stands on
/// (::testing::Test, or a ::testing::TestWithParam).
template <class Base = ::testing::Test>
class TempDirTest : public Base {
protected:
    /// `prefix` names the folder, so one a crashed run leaves behind says whose it was.
    explicit TempDirTest(const char* prefix) : prefix_(prefix) {}

    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix_ + "-XXXXXX")).string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = made_ = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        if (!made_.empty()) std::filesystem::remove_all(made_, ec);
    }

    std::filesystem::path dir;

private:
    std::string prefix_;
    std::filesystem::path made_;
};

}  // namespace testfolders
