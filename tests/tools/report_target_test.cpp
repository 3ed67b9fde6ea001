// A plan report written into a file the command was handed: straight in, or through the
// spool, the file ends up holding what it held before plus a whole report, or nothing new.
#include "tools/report_target.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/tools/read_file.h"
#include "tools/calc_command.h"

using namespace ovalith::calc;

namespace {

namespace fs = std::filesystem;
using ovalith::test::ReadWholeFile;

const std::string kPlan =
    "codec,standard,resolution,quality,cameras,fps,days\nh264,pal,CIF,normal,1,25,7\n";
const std::string kReport =
    "codec,standard,resolution,quality,cameras,fps,days,per_camera_kbps,total_kbps,storage_gb\n"
    "h264,pal,CIF,normal,1,25,7,384,384,29\ntotal,,,,,,,,384,29\n";

class ReportFile : public ::testing::Test {
protected:
    void SetUp() override {
        m_path = fs::temp_directory_path() /
                 ("ovalith-report-" + std::to_string(getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void TearDown() override { fs::remove(m_path); }

    // Runs --plan FILE with `out` as standard output; gives the exit status.
    static int Run(const fs::path& plan, std::FILE* out) {
        const std::string planArg = plan.string();
        const char* const argv[] = {"ovalith-calc", "--plan", planArg.c_str()};
        std::FILE* err = std::tmpfile();
        const int status = RunCalcCommand(3, argv, stdin, out, err);
        std::fclose(err);
        return status;
    }

    fs::path m_path;
};

TEST_F(ReportFile, APlanIsNeverWrittenStraightIntoItself) {
    // Standard output is the plan file itself, at its end: writing the report there while
    // reading would feed the report back in as rows. It goes through the spool instead.
    std::ofstream(m_path, std::ios::binary) << kPlan;
    std::FILE* out = std::fopen(m_path.c_str(), "r+");
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(std::fseek(out, 0, SEEK_END), 0);
    EXPECT_FALSE(ReportTarget(out, out).direct());
    EXPECT_EQ(Run(m_path, out), 0);
    std::fclose(out);
    EXPECT_EQ(ReadWholeFile(m_path), kPlan + kReport);
}

TEST_F(ReportFile, StraightIntoAFileAtItsEndAndCutBackOnABadPlan) {
    const fs::path plan = m_path.string() + ".csv";
    std::ofstream(plan, std::ios::binary) << kPlan;
    std::ofstream(m_path, std::ios::binary) << "kept\n";
    std::FILE* out = std::fopen(m_path.c_str(), "r+");
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(std::fseek(out, 0, SEEK_END), 0);
    EXPECT_TRUE(ReportTarget(out, nullptr).direct());
    EXPECT_EQ(Run(plan, out), 0);
    // Many good rows first, so that part of the report has reached the file.
    std::string bad = kPlan;
    for (int i = 0; i < 20000; ++i) {
        bad += "h264,pal,CIF,normal,1,25,7\n";
    }
    std::ofstream(plan, std::ios::binary) << bad << "h264,pal,CIF,normal,1,99,7\n";
    EXPECT_EQ(Run(plan, out), kExitBadInput);
    std::fputs("next\n", out);
    std::fclose(out);
    fs::remove(plan);
    const std::string kept = ReadWholeFile(m_path);
    EXPECT_TRUE(kept == "kept\n" + kReport + "next\n") << kept.size() << " bytes";
}

TEST_F(ReportFile, SpooledWhereTheReportCouldNotBeTakenBack) {
    std::ofstream(m_path, std::ios::binary) << "kept\n";
    // Opened for appending, or positioned before the end of what the file holds.
    std::FILE* appending = std::fopen(m_path.c_str(), "a");
    std::FILE* inside = std::fopen(m_path.c_str(), "r+");
    ASSERT_NE(appending, nullptr);
    ASSERT_NE(inside, nullptr);
    EXPECT_FALSE(ReportTarget(appending, nullptr).direct());
    EXPECT_FALSE(ReportTarget(inside, nullptr).direct());
    std::fclose(appending);
    std::fclose(inside);
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    std::FILE* piped = fdopen(ends[1], "w");
    ReportTarget target(piped, nullptr);
    EXPECT_FALSE(target.direct());
    EXPECT_NE(target.stream(), nullptr);
    std::fclose(piped);
    close(ends[0]);
}

}  // namespace
