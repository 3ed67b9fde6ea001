// The built ovalith-calc against input made to hurt: a language file with markup for the
// report, names a spreadsheet would evaluate, a report aimed at an input, a temporary
// folder that is missing, and plans saved as UTF-16 text. Each case says what a careless
// user or an attacker would try and what must come of it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/tools/calc_folder_test.h"
#include "tests/tools/read_file.h"

namespace {

namespace fs = std::filesystem;
using ovalith::test::ReadWholeFile;

using Result = ovalith::test::CalcResult;

class HostileInput : public ovalith::test::CalcFolderTest {};

// Markup in every text a language file gives the report: the digit group, the units, the
// page's language tag, headings and labels. None of it may become markup on the page.
TEST_F(HostileInput, LanguageFileMarkupNeverBecomesMarkupInTheReport) {
    const std::string script = "<script>alert(1)</script>";
    std::string lang = "[String]\nReport.DigitGroup=" + script + "\nReport.HtmlLang=\"><script>\n";
    for (const char* key : {"Unit.GB", "Unit.kbit/s", "Unit.days", "Unit.day", "Unit.disks",
                            "Unit.TB", "Unit.%", "Site plan", "Camera groups", "measured"}) {
        lang += std::string("Report.") + key + "=<img src=x onerror=alert(2)>" + script + "\n";
    }
    Write("hostile.lang", lang);
    Write("plan.csv",
          "name,codec,standard,resolution,quality,cameras,fps,days,kbps\n"
          "<b>Gate</b>,h264,pal,1080P,high,800,25,30,\n"
          "Yard,,,,,2000,,90,4096\n");
    const Result r =
        Run("--plan plan.csv --raid 6 --disk-tb 8 --lang ./hostile.lang "
            "--report r.html");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string html = Read("r.html");
    ASSERT_NE(html.find("&lt;script&gt;"), std::string::npos);  // the texts are there
    for (const char* absent : {"<script", "<img", "<b>"}) {
        EXPECT_EQ(html.find(absent), std::string::npos) << absent;
    }
}

// Control characters in a language's texts reach no terminal: the text output shows them
// escaped (a window title set, the screen cleared, a C1 introducer), the rest as given.
TEST_F(HostileInput, LanguageFileControlCharactersAreEscapedInTheTextOutput) {
    Write("esc.lang",
          "[String]\nReport.Per camera=\033]0;pwned\007Per \xC2\x9B"
          "2J cam\xC3\xA9ra\n"
          "Report.Unit.kbit/s=kbit/s\033[2J\n");
    const Result r = Run("--kbps 512 --lang ./esc.lang");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.substr(0, r.out.find('\n')),
              "\\x1B]0;pwned\\x07Per \\xC2\\x9B2J cam\xC3\xA9ra: 512 kbit/s\\x1B[2J");
}

// A report may replace no input: the language file just read (by any name of it) is
// refused before anything is written, as the plan and standard output's file are.
TEST_F(HostileInput, ReportNeverReplacesTheLanguageFile) {
    Write("words.lang", "[String]\nReport.Site plan=Plan\n");
    fs::create_hard_link(m_dir / "words.lang", m_dir / "other.html");
    Write("plan.csv", "kbps,cameras,days\n512,1,7\n");
    for (const char* args : {"--plan plan.csv --lang ./words.lang --report words.lang",
                             "--plan plan.csv --lang words.lang --report other.html",
                             "--kbps 512 --lang ./words.lang --report ./words.lang"}) {
        const Result r = Run(args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_NE(r.err.find("is the language file of --lang; the report would replace it"),
                  std::string::npos)
            << args << ": " << r.err;
        EXPECT_EQ(r.out, "") << args;
    }
    EXPECT_EQ(Read("words.lang"), "[String]\nReport.Site plan=Plan\n");
}

// A language named with terminal escapes is named in the message with them escaped.
TEST_F(HostileInput, LanguageNamesWithControlCharactersAreShownEscaped) {
    for (const char* args : {"--kbps 512 --lang \"$(printf './\\033[2Jx.lang')\"",
                             "--kbps 512 --lang \"$(printf 'x\\033y')\""}) {
        const Result r = Run(args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_EQ(r.err.find('\033'), std::string::npos) << args;
        EXPECT_NE(r.err.find("\\x1B"), std::string::npos) << args << ": " << r.err;
    }
}

// Names a spreadsheet would evaluate are written as text and read back the same.
TEST_F(HostileInput, FormulaNamesStayTextInTheOutputAndReadBackTheSame) {
    Write("plan.csv",
          "name,kbps,cameras,days\n=cmd|' /C calc'!A0,512,1,7\n+1,512,1,7\n@x,512,1,7\n");
    const Result csv = Run("--plan plan.csv --raid 1 --disk-tb 4");
    ASSERT_EQ(csv.status, 0) << csv.err;
    EXPECT_EQ(csv.out.substr(0, csv.out.find("\ntotal")),
              "name,kbps,cameras,days,per_camera_kbps,total_kbps,storage_gb\n"
              "\"'=cmd|' /C calc'!A0\",512,1,7,512,512,38\n"
              "\"'+1\",512,1,7,512,512,38\n"
              "\"'@x\",512,1,7,512,512,38");
    Write("quote.csv", csv.out);
    EXPECT_EQ(Run("--plan quote.csv --json").out,
              Run("--plan plan.csv --json --raid 1 --disk-tb 4").out);
    EXPECT_EQ(Run("--plan quote.csv --raid 1 --disk-tb 4").out, csv.out);
}

// A temporary folder that is missing is said to be the problem, not the plan: output to a
// pipe held back past memory, and a report's rows held back past memory.
TEST_F(HostileInput, MissingTemporaryFolderIsReportedAsWhatItIs) {
    std::string plan = "name,codec,standard,resolution,quality,cameras,fps,days\n";
    for (int i = 0; i < 200000; ++i) {  // past the 8 MiB held in memory
        plan += "Camera group number " + std::to_string(i) + ",h264,pal,CIF,normal,1,25,7\n";
    }
    Write("big.csv", plan);
    // Into a pipe the output is held back until the plan proves good.
    const std::string calc = "'" OVALITH_CALC_PATH "'";
    const int shell =
        ovalith::test::Shell("cd '" + m_dir.string() + "' && { TMPDIR=/nonexistent/tmp " + calc +
                             " --plan big.csv 2>stderr; echo $? >status; } | cat >stdout");
    EXPECT_EQ(shell, 0);
    EXPECT_EQ(Read("status"), "1\n");
    EXPECT_TRUE(Read("stdout").empty());
    EXPECT_EQ(Read("stderr"),
              "ovalith-calc: cannot make a temporary file in \"/nonexistent/tmp\" (TMPDIR): No "
              "such file or directory\n");
    const Result report = Run("--plan big.csv --report r.html", "", "TMPDIR=/nonexistent/tmp");
    EXPECT_EQ(report.status, 1);
    EXPECT_EQ(report.err,
              "ovalith-calc: --report: the report's rows could not be held: cannot make a "
              "temporary file in \"/nonexistent/tmp\" (TMPDIR): No such file or directory\n");
    EXPECT_FALSE(fs::exists(m_dir / "r.html"));
}

// A spreadsheet's "Unicode text": UTF-16 with a byte-order mark, tab-separated.
TEST_F(HostileInput, Utf16TabSeparatedPlansReadAsTheirUtf8Form) {
    const std::string utf8 = "name\tkbps\tcameras\tdays\thours\r\nSüd\t2048\t4\t30\t12,5\r\n";
    std::string le = "\xFF\xFE";
    for (const unsigned char c : std::string("name\tkbps\tcameras\tdays\thours\r\nS")) {
        le += {static_cast<char>(c), '\0'};
    }
    le += std::string("\xFC\0", 2);  // ü
    for (const char c : std::string("d\t2048\t4\t30\t12,5\r\n")) le += {c, '\0'};
    Write("utf8.csv", utf8);
    Write("utf16.txt", le);
    const Result expected = Run("--plan utf8.csv");
    ASSERT_EQ(expected.status, 0) << expected.err;
    const Result r = Run("--plan utf16.txt");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, expected.out);
    // Without its mark a UTF-16 file gets a hint, not an unknown column.
    Write("nomark.txt", le.substr(2));
    const Result bare = Run("--plan nomark.txt");
    EXPECT_EQ(bare.status, 2);
    EXPECT_EQ(bare.err,
              "ovalith-calc: nomark.txt:1: the header holds zero bytes, as UTF-16 text without "
              "a byte-order mark does; save the plan as CSV (UTF-8) or as Unicode text with its "
              "byte-order mark\n");
}

}  // namespace
