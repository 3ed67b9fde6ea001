/*
 * Runs whole plans through RunPlan and compares the text written, or the problem returned, with
 * what is expected. Most tests go through a helper that reads the plan from memory and collects
 * the output by way of a temporary file; the test of very large totals makes its rows as they are
 * read. Accepted plans are checked by their figures, and refused ones by the start of the message
 * with its file and line.
 */
#include "planning/output/plan.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "planning/group/group_columns.h"

using namespace ovalith::planning;

namespace {

struct Outcome {
    std::string output;
    std::string problem;
};

Outcome RunText(const std::string& input, const PlanOptions& options = {}) {
    // A tmpfile is open for writing and reading in binary mode, so line ends come back as written,
    // and it is removed when closed.
    std::FILE* file = std::tmpfile();
    Outcome outcome;
    {
        LineReader lines(MemorySource(input));
        OutputBuffer out(file);
        outcome.problem = RunPlan(lines, "site.csv", options, out);
        // The buffer must hand over its text before the file is read back. The inner block also
        // ends the buffer's life while the file it writes to is still open.
        out.Flush();
    }
    // Writing leaves the position at the end, and C asks for a repositioning before a stream turns
    // from writing to reading.
    std::rewind(file);
    char block[4096];
    std::size_t got;
    while ((got = std::fread(block, 1, sizeof block, file)) > 0) {
        outcome.output.append(block, got);
    }
    std::fclose(file);
    return outcome;
}

// The table columns without gop, so these plans use the default gop unless an option gives
// another. The newline is part of the text, and tests that append columns cut it off first.
const std::string kHeader = "codec,standard,resolution,quality,cameras,fps,days\n";

// Every column the table has, in its order: a header one column too wide past them.
std::string AllColumns() {
    // Built from the table of columns itself, so the header stays one too wide when columns are
    // added there.
    std::string names;
    for (const GroupColumn& column : kGroupColumns) {
        names += (names.empty() ? "" : ",") + std::string(column.name);
    }
    return names;
}

struct Good {
    std::string input;
    std::string output;
};

TEST(RunPlan, EchoesRowsWithFiguresAndATotal) {
    const Good cases[] = {
        {kHeader + "h264,pal,CIF,normal,1,25,7\n", kHeader.substr(0, kHeader.size() - 1) +
                                                       ",per_camera_kbps,total_kbps,storage_gb\n"
                                                       "h264,pal,CIF,normal,1,25,7,384,384,29\n"
                                                       "total,,,,,,,,384,29\n"},
        // Any column order, a gop column, CRLF, blanks around values, a blank line.
        {"days,gop,fps,cameras,quality,resolution,standard,codec\r\n"
         "30,2,25,16,high,1080P(1920x1080), ntsc ,H265\r\n"
         "\r\n"
         "7,30,10,1,Normal,cif,pal,h264\r\n",
         "days,gop,fps,cameras,quality,resolution,standard,codec,per_camera_kbps,total_kbps,"
         "storage_gb\n"
         "30,2,25,16,high,1080P(1920x1080), ntsc ,H265,2281,36496,11824\n"
         "7,30,10,1,Normal,cif,pal,h264,156,156,11\n"
         "total,,,,,,,,,36652,11835\n"},
        // A header alone, behind a byte-order mark.
        {"\xEF\xBB\xBF" + kHeader,
         kHeader.substr(0, kHeader.size() - 1) +
             ",per_camera_kbps,total_kbps,storage_gb\ntotal,,,,,,,,0,0\n"},
    };
    for (const Good& c : cases) {
        // Cells come back as they were typed, inner blanks and capitals included, while the blank
        // line, the carriage returns and the byte-order mark are gone from the output.
        const Outcome outcome = RunText(c.input);
        EXPECT_EQ(outcome.problem, "") << c.input;
        EXPECT_EQ(outcome.output, c.output) << c.input;
    }
}

TEST(RunPlan, ReadsPlansAsSpreadsheetsWriteThem) {
    // A ';' plan behind a byte-order mark with CRLF endings, header names in any case, a
    // quoted name holding the separator and a doubled quote, the list text of a codec, a
    // decimal comma, and a measured bitrate with the table cells left empty.
    // Gate: 4096 kbit/s x 40 = 163,840 kbit/s; a day is 163,840 x 125 x 3600 x 12.5 x 0.5 =
    // 460,800,000,000 bytes, 30 days 13,824 GB. Lobby: 2048 x 8 = 16,384 kbit/s for 24 h,
    // 176,947,200,000 bytes a day, 30 days 5,308.416 GB.
    const std::string header =
        "Name;CODEC;Standard;Resolution;Quality;Cameras;FPS;Days;Kbps;Hours;Event_Pct";
    const std::string gate = "\"Gate \"\"A\"\"; north\";H.264;PAL;1080P;high;40;25;30;;12,5;50";
    const std::string lobby = "Lobby;;;;;8;;30;2048;;";
    const Outcome outcome =
        RunText("\xEF\xBB\xBF" + header + "\r\n" + gate + "\r\n" + lobby + "\r\n");
    EXPECT_EQ(outcome.problem, "");
    // The quotes and the decimal comma are echoed unchanged, and the appended figures use the
    // plan's own separator. The totals are 163,840 + 16,384 = 180,224 kbit/s and 13,824 + 5,308 =
    // 19,132 GB.
    EXPECT_EQ(outcome.output, header + ";per_camera_kbps;total_kbps;storage_gb\n" + gate +
                                  ";4096;163840;13824\n" + lobby + ";2048;16384;5308\n" +
                                  "total;;;;;;;;;;;;180224;19132\n");
}

TEST(RunPlan, TotalsBeyondSixtyFourBitsStayExact) {
    // 1.6 million of the largest rows the lists allow (6,079,859,494,119 GB each) sum to
    // more than 2^63 GB. The rows are generated as they are read, as from a pipe.
    const std::string header = kHeader;
    const std::string row = "h264,pal,8M,highest,32,25,2147483647\n";
    long rowsLeft = 1'600'000;
    bool headerSent = false;
    // The source hands over one line per call and returns its length; 0 means the end.
    LineReader lines([&](char* data, std::size_t size) -> std::ptrdiff_t {
        const std::string& next = headerSent ? row : header;
        // Too little room for a whole line also returns 0 and ends the plan early. The total would
        // then come out too small, so the test would fail and not pass by accident.
        if ((headerSent && rowsLeft == 0) || size < next.size()) {
            return 0;
        }
        next.copy(data, next.size());
        rowsLeft -= headerSent ? 1 : 0;
        headerSent = true;
        return static_cast<std::ptrdiff_t>(next.size());
    });
    std::FILE* file = std::tmpfile();
    OutputBuffer out(file);
    ASSERT_EQ(RunPlan(lines, "big.csv", {}, out), "");
    ASSERT_TRUE(out.Flush());
    // The output has over a million rows, so only its end is read. The total line takes 46 bytes
    // with its newline and fits in the last 64.
    ASSERT_EQ(std::fseek(file, -64, SEEK_END), 0);
    // One byte more than is read, all zero, so the text has a terminator.
    char tail[65] = {};
    ASSERT_EQ(std::fread(tail, 1, 64, file), 64u);
    std::fclose(file);
    const std::string text(tail);
    // The newline at index 63 ends the total line itself. Searching back from 62 skips it and
    // finds the one at index 17, so the line starts at 18.
    EXPECT_EQ(text.substr(text.rfind('\n', 62) + 1),
              "total,,,,,,,,419430400000,9727775190590400000\n");
}

// Disk days are the disk's size over what is written in a day, rounded down. 384 kbit/s writes
// 4.1472 GB a day, so 1000 GB last 241 days. The total row uses all cameras together: 2432 kbit/s
// write 26.2656 GB a day, which gives 38.
TEST(RunPlan, DiskDaysAndJson) {
    const std::string input = kHeader + "h264,pal,CIF,normal,1,25,7\nh264,pal,D1,normal,2,25,1\n";
    PlanOptions disk;
    disk.diskGb = 1000;
    EXPECT_EQ(RunText(input, disk).output,
              "codec,standard,resolution,quality,cameras,fps,days,per_camera_kbps,total_kbps,"
              "storage_gb,disk_days\n"
              "h264,pal,CIF,normal,1,25,7,384,384,29,241\n"
              "h264,pal,D1,normal,2,25,1,1024,2048,22,45\n"
              "total,,,,,,,,2432,51,38\n");
    PlanOptions json = disk;
    json.json = true;
    // The gop of 2 appears in each row although the plan has no such column: JSON shows the
    // default that was used.
    EXPECT_EQ(RunText(input, json).output,
              "{\"rows\":[\n"
              "{\"codec\":\"h264\",\"standard\":\"pal\",\"resolution\":\"CIF\",\"quality\":"
              "\"normal\",\"cameras\":1,\"fps\":25,\"days\":7,\"gop\":2,\"per_camera_kbps\":384,"
              "\"total_kbps\":384,\"storage_gb\":29,\"disk_days\":241},\n"
              "{\"codec\":\"h264\",\"standard\":\"pal\",\"resolution\":\"D1\",\"quality\":"
              "\"normal\",\"cameras\":2,\"fps\":25,\"days\":1,\"gop\":2,\"per_camera_kbps\":1024,"
              "\"total_kbps\":2048,\"storage_gb\":22,\"disk_days\":45}\n"
              "],\"total\":{\"total_kbps\":2432,\"storage_gb\":51,\"disk_gb\":1000,"
              "\"disk_days\":38}}\n");
    // Without a disk size both disk keys disappear, and a plan with no rows still gives a complete
    // object with zero totals.
    json.diskGb.reset();
    EXPECT_EQ(RunText(kHeader, json).output,
              "{\"rows\":[],\"total\":{\"total_kbps\":0,\"storage_gb\":0}}\n");
    PlanOptions gop;
    gop.gop = "30";
    // The newline in front ties the match to the start of a line. The figure of 156 is the one
    // that a gop column holding 30 gives for the same camera in the first test.
    EXPECT_NE(RunText(kHeader + "h264,pal,CIF,normal,1,10,7\n", gop)
                  .output.find("\nh264,pal,CIF,normal,1,10,7,156,156,11\n"),
              std::string::npos);
}

struct Bad {
    std::string input;
    std::string problem;
};

TEST(RunPlan, RefusesBadPlansNamingFileAndLine) {
    const std::string row = "h264,pal,CIF,normal,1,25,7\n";
    const Bad cases[] = {
        {"", "site.csv: the plan is empty"},
        {"\n \n", "site.csv: the plan is empty"},
        {"codec,standard,resolution,quality,cameras,fps,days,colour\n" + row,
         "site.csv:1: unknown column 'colour'; the columns are codec, standard"},
        {"codec,standard,resolution,quality,cameras,fps\n", "site.csv:1: column 'days' is missing"},
        {"codec,codec,resolution,quality,cameras,fps,days\n",
         "site.csv:1: column 'codec' appears twice"},
        {"codec,standard,resolution,quality,cameras,fps,days,gop,x\n",
         "site.csv:1: unknown column 'x'"},
        {AllColumns() + ",x\n",
         "site.csv:1: the header has " + std::to_string(kFieldCount + 1) + " columns"},
        {"cameras,days,kbps,fps\n", ""},
        {"cameras,days,fps\n", "site.csv:1: column 'codec' is missing"},
        {"cameras,kbps\n", "site.csv:1: column 'days' is missing"},
        {"name;cameras;days;kbps\n\"a;b;1;30;100\n",
         "site.csv:2: column 1: the quoted field has no closing quote on its line"},
        {"name;cameras;days;kbps\n\"a\"b;1;30;100\n",
         "site.csv:2: column 1: only the separator may follow a closing quote"},
        {"name,cameras,days,kbps\nx,1,30,0\n",
         "site.csv:2: kbps '0' is out of range; use 1 to 100000000"},
        {"cameras,days,kbps,sub_kbps,audio_kbps\n1,30,100,,10001\n",
         "site.csv:2: audio_kbps '10001' is out of range; use 0 to 10000"},
        {"cameras,days,kbps,hours\n1,30,100,24.01\n",
         "site.csv:2: hours '24.01' is out of range; use 0 to 24 with up to 2 decimals"},
        {"cameras,days,kbps,hours\n1,30,100,12.345\n",
         "site.csv:2: hours '12.345' is not a number"},
        {"cameras,days,kbps,hours\n1,30,100,12,5\n", "site.csv:2: the row has 5 fields"},
        {"cameras,days,kbps,event_pct\n1,30,100,-1\n",
         "site.csv:2: event_pct '-1' is not a number"},
        {"cameras,days,kbps,name\n1,30,100,a\x01"
         "b\n",
         "site.csv:2: name 'a\\x01b' is not allowed; use UTF-8 text"},
        {"cameras,days,kbps,name\n1,30,100,\xC3(\n", "site.csv:2: name '\\xC3(' is not allowed"},
        {"cameras,days,kbps,fps\n1,30,100,31\n",
         "site.csv:2: fps '31' is out of range; use 1 to 30 at resolution CIF"},
        {kHeader + row + "h264,pal,CIF,normal,1,25\n",
         "site.csv:3: the row has 6 fields; the header names 7"},
        {kHeader + row + "h264,pal,CIF,normal,1,25,7,\n", "site.csv:3: the row has 8 fields"},
        {kHeader + "\n" + "h266,pal,CIF,normal,1,25,7\n",
         "site.csv:3: codec 'h266' is not allowed; use h264 or h265"},
        {kHeader + "h264,pal,CIF,normal,1000001,25,7\n",
         "site.csv:2: cameras '1000001' is out of range; use 1 to 1000000"},
        {kHeader + "h264,pal,720P,normal,1,30,7\n",
         "site.csv:2: fps '30' is out of range; use 1 to 25 at resolution 720P"},
        {kHeader + "h264,pal,CIF,normal,1,25,-1\n",
         "site.csv:2: days '-1' is out of range; use 0 to 2147483647"},
        {kHeader + "h264,pal,CIF,normal,1,25,\n", "site.csv:2: days '' is not a whole number"},
        {kHeader + "\"h266\",pal,CIF,normal,1,25,7\n", "site.csv:2: codec 'h266' is not allowed"},
        {"codec,standard,resolution,quality,cameras,fps,days,gop\nh264,pal,CIF,normal,1,25,7,0\n",
         "site.csv:2: gop '0' is out of range; use 1 to 30"},
        {kHeader + std::string(5000, 'x') + "\n", "site.csv:2: the line is too long"},
    };
    for (const Bad& c : cases) {
        const std::string problem = RunText(c.input).problem;
        // An empty expectation means that the plan must be accepted. The prefix check below cannot
        // show that, since an empty prefix matches any message, so the whole problem is compared
        // here.
        if (c.problem.empty()) {
            EXPECT_EQ(problem, "") << c.input;
        }
        EXPECT_EQ(problem.substr(0, c.problem.size()), c.problem) << c.input;
    }
    PlanOptions gop;
    // The column and the option would both set the gop, so the header is refused even with no rows
    // below it.
    gop.gop = "5";
    EXPECT_EQ(RunText("codec,standard,resolution,quality,cameras,fps,days,gop\n", gop).problem,
              "site.csv:1: the plan has a gop column, so --gop cannot be given as well");
}

}  // namespace
