#pragma once
// The fixture the measurement test suites share: a temporary folder holding the clips a
// suite makes once, removed after the suite; every test fails, saying why, when the tools
// are missing or a clip could not be made.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/measure/clips.h"

namespace ovalith::test {

/// Base of a suite `Suite` whose `static std::string Make(const std::filesystem::path&)`
/// makes its clips in the folder (an error text, or "" when they were made).
template <typename Suite>
class ClipSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_missing = MissingTools();
        char pattern[] = "/tmp/ovalith-measure-test.XXXXXX";
        if (!s_missing.empty() || mkdtemp(pattern) == nullptr) {
            return;
        }
        s_dir = pattern;
        s_problem = Suite::Make(s_dir);
    }
    static void TearDownTestSuite() {
        if (!s_dir.empty()) {
            std::filesystem::remove_all(s_dir);
        }
    }
    void SetUp() override {
        ASSERT_TRUE(s_missing.empty()) << "cannot run: " << s_missing;
        ASSERT_FALSE(s_dir.empty()) << "cannot create a temporary folder";
        ASSERT_TRUE(s_problem.empty()) << s_problem;
    }

    inline static std::string s_missing;        // the tools missing, or ""
    inline static std::string s_problem;        // why the clips could not be made, or ""
    inline static std::filesystem::path s_dir;  // the folder, empty when there is none
};

}  // namespace ovalith::test
