// A test that runs the built ovalith-calc as a script would, inside a private folder of its
// own: arguments, standard input and files in; standard output, standard error and exit
// status out. OVALITH_CALC_PATH names the program.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/tools/read_file.h"

namespace ovalith::test {

struct CalcResult {
    int status = -1;
    std::string out;
    std::string err;
};

class CalcFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "ovalith-calc-test.XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    void Write(const std::string& name, const std::string& text) {
        std::ofstream(m_dir / name, std::ios::binary) << text;
    }
    std::string Read(const std::string& name) { return ReadWholeFile(m_dir / name); }

    // `args` is shell text, run inside the test's folder with `input` on standard input;
    // `env` (NAME=value ...) goes before the program.
    CalcResult Run(const std::string& args, const std::string& input = "",
                   const std::string& env = "") {
        Write("stdin", input);
        const std::string command = "cd '" + m_dir.string() + "' && " + env + " '" +
                                    OVALITH_CALC_PATH "' " + args + " <stdin >stdout 2>stderr";
        const int raw = std::system(command.c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Read("stdout"), Read("stderr")};
    }

    std::filesystem::path m_dir;
};

}  // namespace ovalith::test
