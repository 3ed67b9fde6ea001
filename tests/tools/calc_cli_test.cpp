// Runs the built ovalith-calc as a script would: arguments, standard input and
// files in, standard output, standard error and exit status out.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

#include "core/raid_levels.h"
#include "tests/tools/calc_folder_test.h"
#include "tests/tools/read_file.h"

namespace {

namespace fs = std::filesystem;
using ovalith::test::ReadWholeFile;

using Result = ovalith::test::CalcResult;

class CalcCli : public ovalith::test::CalcFolderTest {
protected:
    void SetUp() override {
        CalcFolderTest::SetUp();
        Write("plan.csv",
              "codec,standard,resolution,quality,cameras,fps,days\n"
              "h264,pal,1080P,high,8,25,30\n"
              "h265,ntsc,CIF(352x240),lower,1,30,7\n");
    }
};

struct Good {
    std::string args;
    std::string out;
    std::string input = "";
};

TEST_F(CalcCli, GoodInvocationsPrintTheFigures) {
    const std::string plan =
        "codec,standard,resolution,quality,cameras,fps,days,per_camera_kbps,total_kbps,"
        "storage_gb\n"
        "h264,pal,1080P,high,8,25,30,4096,32768,10616\n"
        "h265,ntsc,CIF(352x240),lower,1,30,7,41,41,3\n"
        "total,,,,,,,,32809,10619\n";
    const Good cases[] = {
        {"", "Per camera: 384 kbit/s\nTotal: 384 kbit/s\nStorage: 29 GB\n"},
        {"--fps 30", "Per camera: 448 kbit/s\nTotal: 448 kbit/s\nStorage: 33 GB\n"},
        {"--codec H265 --standard ntsc --resolution 1080p --quality high --cameras 16 --days 30",
         "Per camera: 2281 kbit/s\nTotal: 36496 kbit/s\nStorage: 11824 GB\n"},
        {"--resolution '720P(1280x720)' --standard NTSC --fps 25 --cameras 32",
         "Per camera: 1755 kbit/s\nTotal: 56160 kbit/s\nStorage: 4245 GB\n"},
        {"--fps=10 --gop=30", "Per camera: 156 kbit/s\nTotal: 156 kbit/s\nStorage: 11 GB\n"},
        {"--days 0", "Per camera: 384 kbit/s\nTotal: 384 kbit/s\nStorage: 0 GB\n"},
        {"--resolution 8M --quality highest --cameras 32 --days 2147483647",
         "Per camera: 8192 kbit/s\nTotal: 262144 kbit/s\nStorage: 6079859494119 GB\n"},
        {"--disk-gb 1000",
         "Per camera: 384 kbit/s\nTotal: 384 kbit/s\nStorage: 29 GB\nDays on 1000 GB: 241\n"},
        {"--json",
         "{\"codec\":\"h264\",\"standard\":\"pal\",\"resolution\":\"CIF\",\"quality\":\"normal\","
         "\"cameras\":1,\"fps\":25,\"days\":7,\"gop\":2,\"per_camera_kbps\":384,"
         "\"total_kbps\":384,\"storage_gb\":29}\n"},
        {"--json --codec h265 --disk-gb 0",
         "{\"codec\":\"h265\",\"standard\":\"pal\",\"resolution\":\"CIF\",\"quality\":\"normal\","
         "\"cameras\":1,\"fps\":25,\"days\":7,\"gop\":2,\"per_camera_kbps\":249,"
         "\"total_kbps\":249,\"storage_gb\":18,\"disk_gb\":0,\"disk_days\":0}\n"},
        {"--plan plan.csv", plan},
        {"--plan -", plan,
         "codec,standard,resolution,quality,cameras,fps,days\n"
         "h264,pal,1080P,high,8,25,30\n"
         "h265,ntsc,CIF(352x240),lower,1,30,7\n"},
        // An empty gop cell takes the default, as --help says.
        {"--plan -",
         "codec,standard,resolution,quality,cameras,fps,days,gop,per_camera_kbps,total_kbps,"
         "storage_gb\n"
         "h264,pal,CIF,normal,1,25,7,,384,384,29\n"
         "h264,pal,CIF,normal,1,25,7, ,384,384,29\n"
         "total,,,,,,,,,768,58\n",
         "codec,standard,resolution,quality,cameras,fps,days,gop\n"
         "h264,pal,CIF,normal,1,25,7,\n"
         "h264,pal,CIF,normal,1,25,7, \n"},
        // A header alone: the header and a total of nothing.
        {"--plan -", "cameras,days,kbps,per_camera_kbps,total_kbps,storage_gb\ntotal,,,,0,0\n",
         "cameras,days,kbps\n"},
    };
    for (const Good& c : cases) {
        const Result r = Run(c.args, c.input);
        EXPECT_EQ(r.status, 0) << c.args << ": " << r.err;
        EXPECT_EQ(r.out, c.out) << c.args;
        EXPECT_EQ(r.err, "") << c.args;
    }
}

TEST_F(CalcCli, PlanFromStandardInputAsJson) {
    const Result r =
        Run("--plan - --json --gop 30",
            "cameras,fps,days,codec,standard,resolution,quality\n2,10,7,h264,pal,CIF,normal\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "{\"rows\":[\n{\"codec\":\"h264\",\"standard\":\"pal\",\"resolution\":\"CIF\","
              "\"quality\":\"normal\",\"cameras\":2,\"fps\":10,\"days\":7,\"gop\":30,"
              "\"per_camera_kbps\":156,\"total_kbps\":312,\"storage_gb\":23}\n],"
              "\"total\":{\"total_kbps\":312,\"storage_gb\":23}}\n");
}

TEST_F(CalcCli, HelpDocumentsEveryOptionAndTheFormat) {
    const Result r = Run("--help");
    EXPECT_EQ(r.status, 0);
    for (const char* text : {"--codec",
                             "--standard",
                             "--resolution",
                             "--quality",
                             "--cameras",
                             "--fps",
                             "--days",
                             "--gop",
                             "--plan",
                             "--disk-gb",
                             "--json",
                             "--name",
                             "--kbps",
                             "--sub-kbps",
                             "--audio-kbps",
                             "--hours",
                             "--event-pct",
                             "--overhead",
                             "--reserve",
                             "--raid",
                             "--disk-tb",
                             "--hot-spares",
                             "--raid-groups",
                             "--recorder-mbps",
                             "--recorder-bays",
                             "--headroom",
                             "--link-mbps",
                             "--protocol-overhead",
                             "--link-limit",
                             "--report",
                             "codec,standard,resolution,quality,cameras,fps,days",
                             "gop,name,kbps,sub_kbps,audio_kbps,hours,event_pct",
                             "per_camera_kbps,total_kbps,storage_gb",
                             "UNITS AND ROUNDING",
                             "round up; days round down",
                             "site,SECTION.KEY,VALUE,UNIT",
                             "EXAMPLES"}) {
        EXPECT_NE(r.out.find(text), std::string::npos) << text;
    }
}

// The help's words on the smallest array of each RAID level must say what the level table
// says: a level whose least group is more than its shape needs anyway (one disk, or two
// when mirrored) is named with that minimum, and the grouped levels with theirs a group.
TEST_F(CalcCli, HelpStatesTheSmallestArrayOfEachRaidLevel) {
    const Result r = Run("--help");
    ASSERT_EQ(r.status, 0);
    // The words as one line: the help wraps them where it likes.
    const std::string help = std::regex_replace(r.out, std::regex("\\s+"), " ");
    std::string groupedLevels;
    std::string groupedMinima;
    for (const ovalith::site::RaidShape& shape : ovalith::site::kRaidLevels) {
        const std::string level = std::to_string(static_cast<int>(shape.level));
        const std::string least = std::to_string(shape.minDisks);
        if (shape.grouped) {
            groupedLevels += (groupedLevels.empty() ? "" : "/") + level;
            groupedMinima += (groupedMinima.empty() ? "" : "/") + least;
        } else if (shape.minDisks > (shape.mirrored ? 2 : 1)) {
            const std::string words = shape.mirrored ? " an even number from " : " at least ";
            EXPECT_NE(help.find(" " + level + words + least), std::string::npos) << level;
        }
    }
    const std::string grouped = groupedLevels + " at least " + groupedMinima + " a group";
    EXPECT_NE(help.find(grouped), std::string::npos) << grouped;
}

struct Bad {
    std::string args;
    std::string input;
    std::string err;  // the expected start of the one message line
};

TEST_F(CalcCli, BadInputExitsTwoWithOneMessageAndNoOutput) {
    const std::string header = "codec,standard,resolution,quality,cameras,fps,days\n";
    const Bad cases[] = {
        {"--frobnicate", "", "ovalith-calc: The following argument was not expected: --frobnicate"},
        {"stray", "", "ovalith-calc: The following argument was not expected: stray"},
        {"--codec", "", "ovalith-calc: --codec: 1 required"},
        {"--codec h266", "", "ovalith-calc: --codec 'h266' is not allowed; use h264 or h265"},
        {"--codec h264 --codec h265", "", "ovalith-calc: --codec: "},
        {"--standard secam", "",
         "ovalith-calc: --standard 'secam' is not allowed; use pal or ntsc"},
        {"--resolution 7M", "", "ovalith-calc: --resolution '7M' is not allowed; use CIF, D1"},
        {"--quality best", "", "ovalith-calc: --quality 'best' is not allowed; use lower, low"},
        {"--cameras 0", "", "ovalith-calc: --cameras '0' is out of range; use 1 to 1000000"},
        {"--cameras 1000001", "",
         "ovalith-calc: --cameras '1000001' is out of range; use 1 to 1000000"},
        {"--kbps 0", "", "ovalith-calc: --kbps '0' is out of range; use 1 to 100000000"},
        {"--sub-kbps x", "", "ovalith-calc: --sub-kbps 'x' is not a whole number"},
        {"--audio-kbps 10001", "", "ovalith-calc: --audio-kbps '10001' is out of range"},
        {"--hours 25", "",
         "ovalith-calc: --hours '25' is out of range; use 0 to 24 with up to 2 decimals"},
        {"--event-pct 50.555", "", "ovalith-calc: --event-pct '50.555' is not a number"},
        {"--name \"$(printf 'a\\tb')\"", "", "ovalith-calc: --name 'a\\x09b' is not allowed"},
        {"--raid 7 --disk-tb 4", "",
         "ovalith-calc: --raid '7' is not allowed; use 0, 1, 5, 6, 10, 50 or 60"},
        {"--raid 5", "", "ovalith-calc: --raid needs --disk-tb"},
        {"--disk-tb 4", "", "ovalith-calc: --disk-tb needs --raid"},
        {"--raid 5 --disk-tb 0", "",
         "ovalith-calc: --disk-tb '0' is out of range; use 0.001 to 1000 with up to 3 decimals"},
        {"--reserve 100", "",
         "ovalith-calc: --reserve '100' is out of range; use 0 to 99.99 with up to 2 decimals"},
        {"--overhead 5%", "", "ovalith-calc: --overhead '5%' is not a number"},
        {"--raid 6 --disk-tb 4 --raid-groups 3", "",
         "ovalith-calc: --raid-groups goes only with --raid 50 or 60"},
        {"--hot-spares 1", "", "ovalith-calc: --hot-spares needs --raid"},
        {"--recorder-bays 8", "", "ovalith-calc: --recorder-bays needs --raid"},
        {"--headroom 10", "", "ovalith-calc: --headroom needs --recorder-mbps"},
        {"--link-limit 50", "", "ovalith-calc: --link-limit needs --link-mbps"},
        {"--link-mbps 0", "", "ovalith-calc: --link-mbps '0' is out of range; use 1 to"},
        {"--plan plan.csv --kbps 100", "", "ovalith-calc: --kbps cannot be combined with --plan"},
        {"--report", "", "ovalith-calc: --report: 1 required"},
        {"--fps 26 --resolution 1080P", "",
         "ovalith-calc: --fps '26' is out of range; use 1 to 25 at resolution 1080P"},
        {"--fps 31", "", "ovalith-calc: --fps '31' is out of range; use 1 to 30 at resolution CIF"},
        {"--days -7", "", "ovalith-calc: --days '-7' is out of range; use 0 to 2147483647"},
        {"--days 2147483648", "", "ovalith-calc: --days '2147483648' is out of range"},
        {"--days seven", "", "ovalith-calc: --days 'seven' is not a whole number"},
        {"--gop 31", "", "ovalith-calc: --gop '31' is out of range; use 1 to 30"},
        {"--disk-gb -1", "", "ovalith-calc: --disk-gb '-1' is out of range; use 0 to"},
        {"--plan missing.csv", "", "ovalith-calc: --plan: cannot open 'missing.csv'"},
        {"--plan plan.csv --cameras 4", "",
         "ovalith-calc: --cameras cannot be combined with --plan"},
        {"--plan - --gop 0", header, "ovalith-calc: --gop '0' is out of range"},
        {"--plan -", "", "ovalith-calc: stdin: the plan is empty"},
        {"--plan -", header + "h264,pal,CIF,normal,1,25,7\nh264,pal,CIF,normal,1,25\n",
         "ovalith-calc: stdin:3: the row has 6 fields; the header names 7"},
        {"--plan - --json", header + "h264,pal,CIF,normal,1,25,7\nh264,pal,CIF,normal,1,25,x\n",
         "ovalith-calc: stdin:3: days 'x' is not a whole number; use 0 to 2147483647"},
        {"--plan -", "codec,standard,resolution,quality,cameras,fps,days,lens\n",
         "ovalith-calc: stdin:1: unknown column 'lens'"},
        // An empty value is refused, never taken for the default.
        {"--kbps ''", "", "ovalith-calc: --kbps needs a value (1..100000000 kbit/s)"},
        {"--sub-kbps ''", "", "ovalith-calc: --sub-kbps needs a value (0..100000000 kbit/s)"},
        {"--audio-kbps ' '", "", "ovalith-calc: --audio-kbps needs a value (0..10000 kbit/s)"},
        {"--hours ''", "", "ovalith-calc: --hours needs a value (0..24 h)"},
        {"--event-pct ''", "", "ovalith-calc: --event-pct needs a value (0..100 %)"},
        {"--codec ''", "", "ovalith-calc: --codec needs a value (h264|h265)"},
        {"--raid '' --disk-tb 4", "",
         "ovalith-calc: --raid '' is not allowed; use 0, 1, 5, 6, 10, 50 or 60"},
        {"--raid 5x --disk-tb 4", "",
         "ovalith-calc: --raid '5x' is not allowed; use 0, 1, 5, 6, 10, 50 or 60"},
        // Names: C1 controls, bidi overrides and isolates reorder what follows them.
        {"--name \"$(printf 'a\\302\\205b')\"", "",
         "ovalith-calc: --name 'a\\xC2\\x85b' is not allowed"},
        {"--name \"$(printf 'a\\302\\233b')\"", "",
         "ovalith-calc: --name 'a\\xC2\\x9Bb' is not allowed"},
        {"--name \"$(printf 'a\\342\\200\\256b')\"", "",
         "ovalith-calc: --name 'a\\xE2\\x80\\xAEb' is not allowed"},
        {"--name \"$(printf 'a\\342\\201\\246b')\"", "",
         "ovalith-calc: --name 'a\\xE2\\x81\\xA6b' is not allowed"},
        // Messages name what is wrong: valid UTF-8 as text, a folder as a folder.
        {"--codec 'h264\u00e9'", "", "ovalith-calc: --codec 'h264\u00e9' is not allowed"},
        {"--plan .", "", "ovalith-calc: --plan: '.' is a directory; name a plan file"},
        {"--plan -",
         "codec,standard,resolution,quality,cameras,fps,days\rh264,pal,CIF,normal,1,25,7\r",
         "ovalith-calc: stdin:1: the line ends are CR only"},
        // A row without kbps in a plan without the table columns gives no bitrate.
        {"--plan -", "kbps,cameras,days\n100,1,7\n,1,7\n",
         "ovalith-calc: stdin:3: kbps is empty, and the plan has not all of codec, standard, "
         "resolution, quality and fps"},
        {"--plan -", "kbps,cameras,days,codec\n\"\",1,7,h264\n",
         "ovalith-calc: stdin:2: kbps is empty"},
    };
    for (const Bad& c : cases) {
        const Result r = Run(c.args, c.input);
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_EQ(r.out, "") << c.args;
        EXPECT_EQ(r.err.substr(0, c.err.size()), c.err) << c.args;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << c.args << ": " << r.err;
    }
}

TEST_F(CalcCli, FailedWritesExitOneWithAMessage) {
    for (const std::string args : {"--help", "", "--json", "--plan plan.csv",
                                   "--plan plan.csv --json --raid 5 --disk-tb 4"}) {
        const std::string command = "cd '" + m_dir.string() + "' && '" OVALITH_CALC_PATH "' " +
                                    args + " >/dev/full 2>stderr";
        const int raw = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 1) << args;
        EXPECT_EQ(ReadWholeFile(m_dir / "stderr").substr(0, 27), "ovalith-calc: cannot write ")
            << args;
    }
}

TEST_F(CalcCli, GroupOptionsAndSiteSizingInEveryFormat) {
    // 4096 kbit/s x 40 cameras = 163,840 kbit/s; a day is 163,840 x 10,800,000 bytes =
    // 1,769,472,000,000; 30 days 53,084,160,000,000 bytes, 53,085 GB rounded up. RAID 5 of
    // 8 TB disks: 7 data disks hold 56 TB (50.93 TiB), with parity 8 disks; 56 TB last
    // 31.6 days, 31 whole days.
    const std::string site = "--kbps 4096 --cameras 40 --days 30 --raid 5 --disk-tb 8";
    const Result text = Run(site + " --name 'Gate A' --link-mbps 200");
    EXPECT_EQ(text.status, 0) << text.err;
    for (const char* line :
         {"Group: Gate A\n", "Per camera: 4096 kbit/s\n", "Total: 163840 kbit/s\n",
          "Recorded: 24 h a day, 100 % of it\n", "Storage: 53084 GB\n", "Site sizing\n",
          "  Needed, rounded up: 53085 GB\n", "  Array: RAID 5\n",
          "  Disks, hot spares included: 8 disks\n", "  Usable (TB of 10^12 bytes): 56.00 TB\n",
          "  Usable (TiB of 2^40 bytes): 50.93 TiB\n", "  Days the array holds: 31 days\n",
          "  Network load with protocol overhead: 163.84 Mbit/s\n",
          "Warning: The network load of 163.84 Mbit/s is 81.92 % of one 200 Mbit/s link, "
          "above the limit of 70 %.\n"}) {
        EXPECT_NE(text.out.find(line), std::string::npos) << line << text.out;
    }
    const Result json = Run(site + " --json");
    EXPECT_EQ(json.status, 0) << json.err;
    for (const char* part :
         {"\"kbps\":4096,", "\"codec\":null,", "\"storage_gb\":53084,",
          "\"site\":{\"assumptions\":{\"overhead_pct\":0,", "\"needed_gb\":53085}",
          "\"array\":{\"level\":\"RAID 5\",\"disks\":8,", "\"usable_tb\":56.00,",
          "\"days\":31},\"network\"", "\"warnings\":[]}}\n"}) {
        EXPECT_NE(json.out.find(part), std::string::npos) << part << json.out;
    }
    // In a plan's CSV the site figures follow the total row, as wide as the header.
    Write("site.csv", "name,cameras,days,kbps\nGate A,40,30,4096\n");
    const Result csv = Run("--plan site.csv --raid 5 --disk-tb 8");
    EXPECT_EQ(csv.status, 0) << csv.err;
    EXPECT_EQ(csv.out.find("name,cameras,days,kbps,per_camera_kbps,total_kbps,storage_gb\n"
                           "Gate A,40,30,4096,4096,163840,53084\n"
                           "total,,,,,163840,53084\n"
                           "site,assumptions.overhead_pct,0,%,,,\n"),
              0u)
        << csv.out;
    EXPECT_NE(csv.out.find("site,array.disks,8,disks,,,\n"), std::string::npos) << csv.out;
    EXPECT_NE(csv.out.find("site,array.usable_tb,56.00,TB,,,\n"), std::string::npos) << csv.out;
    // A ';' plan, as spreadsheets of decimal-comma locales write it, gets decimal commas in
    // every decimal figure, the site rows included; quoting is not needed for them.
    Write("site-semicolon.csv", "name;cameras;days;kbps;hours\nGate A;40;30;4096;12,5\n");
    const Result semicolon =
        Run("--plan site-semicolon.csv --raid 5 --disk-tb 8 --link-mbps 1000 --overhead 2.5");
    EXPECT_EQ(semicolon.status, 0) << semicolon.err;
    for (const char* line :
         {"Gate A;40;30;4096;12,5;4096;163840;27648\n", "site;assumptions.overhead_pct;2,5;%;;;;\n",
          "site;array.level;RAID 5;;;;;\n", "site;array.usable_tb;32,00;TB;;;;\n",
          "site;network.ingest_mbps;163,840;Mbit/s;;;;\n",
          "site;network.link_warning;false;;;;;\n"}) {
        EXPECT_NE(semicolon.out.find(line), std::string::npos) << line << semicolon.out;
    }
    EXPECT_FALSE(std::regex_search(semicolon.out, std::regex("[0-9][.][0-9]"))) << semicolon.out;
}

TEST_F(CalcCli, LangGivesTheTextOutputsWordsAndLeavesMachineOutputsAlone) {
    const std::string site =
        "--kbps 4096 --cameras 1 --days 30 --raid 5 --disk-tb 8 --link-mbps 2 --disk-gb 1000";
    const Result english = Run(site);
    const Result chinese = Run(site + " --lang SimpChinese");
    ASSERT_EQ(chinese.status, 0) << chinese.err;
    for (const char* line :
         {"每路摄像机: 4096 kbit/s\n", "1000 GB 可存天数: 22\n", "  热备盘: 0 块硬盘\n",
          "  阵列可存天数: 361 天\n", "  超过链路阈值: 是\n",
          "警告: 网络负载 4.10 Mbit/s 占单条 2 Mbit/s 链路的 204.80 %，超过 70 % 的阈值。\n"}) {
        EXPECT_NE(chinese.out.find(line), std::string::npos) << line << chinese.out;
    }
    // English is the default, and its counted units agree with their count.
    EXPECT_EQ(Run(site + " --lang English").out, english.out);
    EXPECT_NE(english.out.find("  Hot-spare disks: 0 disks\n"), std::string::npos) << english.out;
    EXPECT_NE(Run("--kbps 4096 --days 30 --raid 1 --disk-tb 8")
                  .out.find("  Disks holding recordings: 1 disk\n"),
              std::string::npos);
    // A language file by its path; CSV and JSON are for programs and never change.
    EXPECT_EQ(Run(site + " --json --lang '" OVALITH_CALC_DIR "/SimpChinese.lang'").out,
              Run(site + " --json").out);
    for (const char* bad : {"--lang Klingon", "--lang ''", "--lang '../x y'"}) {
        const Result r = Run(site + " " + bad);
        EXPECT_EQ(r.status, 2) << bad;
        EXPECT_EQ(r.out, "") << bad;
        EXPECT_EQ(r.err.rfind("ovalith-calc: --lang: ", 0), 0u) << bad << ": " << r.err;
    }
}

TEST_F(CalcCli, HtmlReportIsWrittenOnlyForGoodInput) {
    const Result good = Run("--plan plan.csv --raid 1 --disk-tb 4 --report out.html");
    EXPECT_EQ(good.status, 0) << good.err;
    const std::string html = ReadWholeFile(m_dir / "out.html");
    EXPECT_EQ(html.rfind("<!DOCTYPE html>", 0), 0u);
    // Self-contained: no script and nothing fetched.
    for (const char* absent : {"<script", "src=", "href=", "@import", "url("}) {
        EXPECT_EQ(html.find(absent), std::string::npos) << absent;
    }
    EXPECT_NE(html.find("@page { size: A4"), std::string::npos);
    Write("bad.csv",
          "codec,standard,resolution,quality,cameras,fps,days\nh264,pal,CIF,normal,1,99,7\n");
    const Result bad = Run("--plan bad.csv --report bad.html");
    EXPECT_EQ(bad.status, 2);
    EXPECT_FALSE(fs::exists(m_dir / "bad.html"));
    // A report that cannot be written leaves no temporary file behind.
    const Result unwritable = Run("--report no/such/dir/r.html");
    EXPECT_EQ(unwritable.status, 1);
    EXPECT_EQ(unwritable.err,
              "ovalith-calc: --report: 'no/such/dir/r.html' is in a folder that does not exist\n")
        << unwritable.err;
}

TEST_F(CalcCli, BadRowAfterManyGoodRowsStillLeavesNoOutput) {
    std::string plan = "codec,standard,resolution,quality,cameras,fps,days\n";
    for (int i = 0; i < 50000; ++i) {
        plan += "h264,pal,CIF,normal,1,25,7\n";
    }
    Write("long.csv", plan + "h264,pal,CIF,normal,1,99,7\n");
    const Result r = Run("--plan long.csv");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.rfind("ovalith-calc: long.csv:50002: fps '99'", 0), 0u) << r.err;
}

TEST_F(CalcCli, ReportFilesHoldAWholeReportOrNothingNew) {
    std::string plan = "codec,standard,resolution,quality,cameras,fps,days\n";
    for (int i = 0; i < 20000; ++i) {
        plan += "h264,pal,CIF,normal,1,25,7\n";
    }
    Write("good.csv", plan);
    Write("bad.csv", plan + "h264,pal,CIF,normal,1,99,7\n");
    const std::string good = Run("--plan good.csv").out;
    ASSERT_GT(good.size(), 38 * 20000u);
    const auto shell = [this](const std::string& text) {
        const std::string command = "cd '" + m_dir.string() + "' && " + text;
        const int raw = std::system(command.c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    };
    const std::string calc = "'" OVALITH_CALC_PATH "'";
    // The message shares the file: it is all the file holds, from its start.
    EXPECT_EQ(shell(calc + " --plan bad.csv >both 2>&1"), 2);
    EXPECT_EQ(ReadWholeFile(m_dir / "both"),
              "ovalith-calc: bad.csv:20002: fps '99' is out of range; "
              "use 1 to 30 at resolution CIF\n");
    // Appending: what the file held stays, a good report follows it.
    Write("log", "kept\n");
    EXPECT_EQ(shell(calc + " --plan bad.csv >>log 2>/dev/null"), 2);
    EXPECT_EQ(shell(calc + " --plan good.csv >>log"), 0);
    EXPECT_TRUE(ReadWholeFile(m_dir / "log") == "kept\n" + good);
    // The file may not grow past 64 KiB: the write fails, nothing of the report stays.
    EXPECT_EQ(shell("(ulimit -f 128; trap '' XFSZ; " + calc + " --plan good.csv >cut 2>err)"), 1);
    EXPECT_EQ(ReadWholeFile(m_dir / "cut"), "");
    EXPECT_EQ(ReadWholeFile(m_dir / "err"), "ovalith-calc: cannot write the results\n");
}

}  // namespace

namespace report_file {

struct Case {
    const char* name;
    std::string args;
    int status;
    std::string err;  // the whole message after "--report: "
};

// The report never replaces the plan, the output, a folder, a device or a read-only
// file; a name of up to 255 bytes works; what it replaces keeps its mode.
TEST_F(CalcCli, ReportReplacesOnlyWhatItMay) {
    Write("ro.html", "kept");
    fs::permissions(m_dir / "ro.html", fs::perms::owner_read | fs::perms::group_read);
    fs::create_directory(m_dir / "folder");
    ASSERT_EQ(mkfifo((m_dir / "fifo").c_str(), 0644), 0);
    fs::create_hard_link(m_dir / "plan.csv", m_dir / "hard.csv");
    const std::string plan = ReadWholeFile(m_dir / "plan.csv");
    const Case cases[] = {
        {"plan", "--plan plan.csv --report plan.csv", 2,
         "'plan.csv' is the plan itself; the report would replace it"},
        {"link", "--plan plan.csv --report hard.csv", 2,
         "'hard.csv' is the plan itself; the report would replace it"},
        {"stdout", "--plan plan.csv --report stdout", 2,
         "'stdout' is where standard output goes; the report would replace that output"},
        {"stdoutSingle", "--report ./stdout", 2,
         "'./stdout' is where standard output goes; the report would replace that output"},
        {"dot", "--report .", 1, "'.' is a folder"},
        {"folder", "--report folder/", 1, "'folder/' is a folder"},
        {"readOnly", "--plan plan.csv --report ro.html", 1, "'ro.html' is read-only"},
        {"fifo", "--report fifo", 1, "'fifo' is not a regular file"},
    };
    for (const Case& c : cases) {
        const Result r = Run(c.args);
        EXPECT_EQ(r.status, c.status) << c.name << ": " << r.err;
        EXPECT_EQ(r.err, "ovalith-calc: --report: " + c.err + "\n") << c.name;
        EXPECT_EQ(r.out, "") << c.name;
    }
    EXPECT_EQ(ReadWholeFile(m_dir / "plan.csv"), plan);
    EXPECT_EQ(ReadWholeFile(m_dir / "ro.html"), "kept");
    EXPECT_TRUE(fs::is_fifo(m_dir / "fifo"));

    for (const std::size_t length : {251, 255}) {
        const std::string name = std::string(length - 5, 'r') + ".html";
        Write(name, "old");
        fs::permissions(m_dir / name,
                        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
        const Result r = Run("--plan plan.csv --report " + name);
        EXPECT_EQ(r.status, 0) << length << ": " << r.err;
        EXPECT_EQ(ReadWholeFile(m_dir / name).rfind("<!DOCTYPE html>", 0), 0u) << length;
        EXPECT_EQ(fs::status(m_dir / name).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
        fs::remove(m_dir / name);
    }
    std::set<std::string> names;  // no temporary file is left behind
    for (const auto& entry : fs::directory_iterator(m_dir)) names.insert(entry.path().filename());
    EXPECT_EQ(names, (std::set<std::string>{"fifo", "folder", "hard.csv", "plan.csv", "ro.html",
                                            "stderr", "stdin", "stdout"}));
}

}  // namespace report_file

namespace report_figures {

// Chart labels come from the exact integers: above 2^53 GB a double is one low, above
// 2^63 GB a 64-bit integer turns negative. Digits are grouped by thin spaces.
TEST_F(CalcCli, ChartLabelsAreTheExactFigures) {
    const struct {
        const char* args;
        const char* label;
    } cases[] = {
        {"--kbps 100000000 --cameras 1000000 --days 8540160",
         ">9\u2009223\u2009372\u2009800\u2009000\u2009000\u2009000 GB<"},
        {"--kbps 99999991 --cameras 99999 --days 87100 --hours 23",
         ">9\u2009014\u2009759\u2009040\u2009171\u2009613 GB<"},
    };
    for (const auto& c : cases) {
        const Result r = Run(std::string(c.args) + " --report big.html");
        ASSERT_EQ(r.status, 0) << r.err;
        const std::string html = ReadWholeFile(m_dir / "big.html");
        EXPECT_NE(html.find(c.label), std::string::npos) << c.args;
        EXPECT_EQ(html.find(">-"), std::string::npos) << c.args;
    }
}

}  // namespace report_figures
