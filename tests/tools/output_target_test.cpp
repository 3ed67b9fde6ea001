// A plan report written into a file the command was handed: straight in, or through the
// spool, the file ends up holding what it held before plus a whole report, or nothing new.
#include "platform/output_target.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/settings/temp_dir.h"
#include "tests/tools/read_file.h"
#include "tools/calc_command.h"

using namespace ovalith::calc;
using ovalith::platform::OutputTarget;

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
    void SetUp() override { m_path = m_dir.File("report"); }

    const ovalith::test::TempDir m_dir;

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
    EXPECT_FALSE(OutputTarget(out, out).direct());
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
    EXPECT_TRUE(OutputTarget(out, nullptr).direct());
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
    EXPECT_FALSE(OutputTarget(appending, nullptr).direct());
    EXPECT_FALSE(OutputTarget(inside, nullptr).direct());
    std::fclose(appending);
    std::fclose(inside);
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    std::FILE* piped = fdopen(ends[1], "w");
    OutputTarget target(piped, nullptr);
    EXPECT_FALSE(target.direct());
    EXPECT_NE(target.stream(), nullptr);
    std::fclose(piped);
    close(ends[0]);
}

// Spooled output stays in memory up to the bound and moves to an unnamed file
// in $TMPDIR only past it: a missing TMPDIR fails a large output with a
// message naming it, never a small one, and nothing is left in the folder.
TEST_F(ReportFile, SpoolHonoursTmpdirAndKeepsSmallOutputInMemory) {
    const fs::path plan = m_path.string() + ".csv";
    std::ofstream(plan, std::ios::binary) << kPlan;
    const fs::path folder = m_path.string() + ".tmp";
    fs::create_directory(folder);
    struct Case {
        std::string tmpdir;
        std::size_t bound;
        bool ok, spilled;
    };
    const Case cases[] = {
        {(folder / "absent").string(), OutputTarget::kSpoolMemoryBytes, true, false},
        {(folder / "absent").string(), 16, false, true},
        {folder.string(), 16, true, true},
    };
    const char* before = std::getenv("TMPDIR");
    const std::string saved = before != nullptr ? before : "";
    for (const Case& c : cases) {
        setenv("TMPDIR", c.tmpdir.c_str(), 1);
        std::ofstream(m_path, std::ios::binary) << "kept\n";
        std::FILE* out = std::fopen(m_path.c_str(), "a");  // appending: always spooled
        ASSERT_NE(out, nullptr);
        OutputTarget target(out, nullptr, c.bound);
        ASSERT_FALSE(target.direct());
        ASSERT_NE(target.stream(), nullptr);
        const bool wrote = std::fputs(kReport.c_str(), target.stream()) >= 0 &&
                           std::fflush(target.stream()) == 0 && target.Commit();
        std::fclose(out);
        EXPECT_EQ(wrote, c.ok) << c.tmpdir << " " << c.bound;
        EXPECT_EQ(target.spilled(), c.spilled && c.ok) << c.tmpdir;
        EXPECT_EQ(ReadWholeFile(m_path), c.ok ? "kept\n" + kReport : "kept\n") << c.tmpdir;
        if (!c.ok) {
            EXPECT_NE(target.Error().find(c.tmpdir), std::string::npos) << target.Error();
            EXPECT_NE(target.Error().find("TMPDIR"), std::string::npos) << target.Error();
        }
        EXPECT_TRUE(fs::is_empty(folder));
    }
    if (before != nullptr) {
        setenv("TMPDIR", saved.c_str(), 1);
    } else {
        unsetenv("TMPDIR");
    }
    fs::remove_all(folder);
    fs::remove(plan);
}

}  // namespace
