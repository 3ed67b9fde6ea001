// Texts from outside land where they are safe: a name that a spreadsheet would take for a
// formula is written as text in every CSV and read back as the same name (by ovalith-calc
// and by the planner's document); every language text and name on the report page is
// escaped; a plan saved as UTF-16 text with tabs reads as the same plan in UTF-8; the
// planner's document refuses what is not a regular file without waiting on it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "planning/document/plan_document.h"
#include "planning/output/plan.h"
#include "planning/report/html_report.h"
#include "planning/text/csv_cell.h"
#include "planning/text/csv_split.h"
#include "planning/text/json_string.h"
#include "planning/text/value_parsers.h"
#include "tests/settings/temp_dir.h"

using namespace ovalith::planning;

namespace {

// Names a spreadsheet evaluates, names next to the guard itself, and plain ones, each with
// the cell it is written as in a ',' plan.
const struct {
    std::string name;
    std::string cell;
} kCells[] = {
    {"=1+1", "\"'=1+1\""},
    {"+49 30 1234", "\"'+49 30 1234\""},
    {"-2", "\"'-2\""},
    {"@SUM(A1:A9)", "\"'@SUM(A1:A9)\""},
    {"=HYPERLINK(\"http://x\";\"a,b\")", "\"'=HYPERLINK(\"\"http://x\"\";\"\"a,b\"\")\""},
    {"'=1+1", "\"''=1+1\""},
    {"''@x", "\"'''@x\""},
    {"=", "\"'=\""},
    {"'-'", "\"''-'\""},
    {"'abc", "'abc"},
    {"'", "'"},
    {"Gate", "Gate"},
    {"a=b", "a=b"},
    {"x-y, z", "\"x-y, z\""},
};

std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const auto& c : kCells) names.push_back(c.name);
    return names;
}
const std::vector<std::string> kNames = Names();

// The cell's text as the plan reader takes it: split, then the guard dropped.
std::string ReadBack(const std::string& cell, char separator) {
    CsvSplitter splitter(separator);
    std::string_view cells[4];
    std::string problem;
    EXPECT_EQ(splitter.Split(cell, cells, problem), 1u) << cell << ": " << problem;
    return std::string(UnguardedText(cells[0]));
}

TEST(CsvTextCell, FormulaLikeTextsAreKeptAsTextAndReadBackTheSame) {
    for (const auto& c : kCells) {
        EXPECT_EQ(CsvTextCell(c.name, ','), c.cell);
    }
    for (const char separator : {',', ';', '\t'}) {
        for (const std::string& name : kNames) {
            EXPECT_EQ(ReadBack(CsvTextCell(name, separator), separator), name) << separator;
        }
    }
    // Tabs and carriage returns at the start are guarded too (neither is ever a name).
    EXPECT_EQ(CsvTextCell("\tx", ','), "\"'\tx\"");
    EXPECT_EQ(CsvTextCell("\rx", ';'), "\"'\rx\"");
    // A number stays a number; a row for plans of either separator quotes both.
    EXPECT_EQ(CsvTextCell("-3", ',', {.formula = false}), "-3");
    EXPECT_EQ(CsvTextCell("-3", ','), "\"'-3\"");
    EXPECT_EQ(CsvTextCell("a;b", ',', {.eitherSeparator = true}), "\"a;b\"");
    EXPECT_EQ(CsvTextCell("a;b", ','), "a;b");
    EXPECT_EQ(CsvTextCell("a,b", '\t', {.eitherSeparator = true}), "\"a,b\"");
}

// Every JSON text is one string literal: nothing in it ends the string or the document,
// and a byte that is not UTF-8 never reaches the output.
TEST(JsonString, EndsOnlyAtItsClosingQuote) {
    const struct {
        std::string text;
        std::string literal;
    } cases[] = {
        {"Gate 3", "\"Gate 3\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"C:\\cams", "\"C:\\\\cams\""},
        {"a\nb\tc\rd", "\"a\\nb\\tc\\rd\""},
        {std::string("\x01\x1f\x7f", 3), "\"\\u0001\\u001f\x7f\""},
        {"\xE5\x8C\x97 </script>", "\"\xE5\x8C\x97 </script>\""},
        {"bad \xFF byte", "\"bad \xEF\xBF\xBD byte\""},
        {"", "\"\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(JsonString(c.text), c.literal) << c.text;
    }
}

// A plan of `names`, one group each, in the form people write.
std::string PlanOf(const std::vector<std::string>& names, char s) {
    std::string plan = std::string("name") + s + "kbps" + s + "cameras" + s + "days\n";
    for (const std::string& name : names) {
        plan += CsvTextCell(name, s) + s + "512" + s + "1" + s + "7\n";
    }
    return plan;
}

std::string Output(const std::string& plan, bool json) {
    std::string text;
    LineReader lines(MemorySource(plan));
    OutputBuffer out(text);
    PlanOptions options;
    options.json = json;
    const std::string problem = RunPlan(lines, "plan.csv", options, out);
    out.Flush();
    return problem.empty() ? text : "problem: " + problem;
}

// The names in a JSON output, in order.
std::vector<std::string> JsonNames(const std::string& json) {
    std::vector<std::string> names;
    for (std::size_t at = json.find("\"name\":\""); at != std::string::npos;
         at = json.find("\"name\":\"", at + 1)) {
        std::string name;
        for (std::size_t i = at + 8; json[i] != '"'; ++i) {
            if (json[i] == '\\') ++i;
            name += json[i];
        }
        names.push_back(name);
    }
    return names;
}

TEST(FormulaNames, OutputKeepsThemAsTextAndReadsBackAsTheSameNames) {
    for (const char s : {',', ';', '\t'}) {
        const std::string plan = PlanOf(kNames, s);
        const std::string csv = Output(plan, false);
        ASSERT_EQ(csv.find("problem"), std::string::npos) << csv;
        // No line starts with what a spreadsheet evaluates.
        for (std::size_t at = 0; at < csv.size(); at = csv.find('\n', at) + 1) {
            EXPECT_EQ(std::string("=+-@").find(csv[at]), std::string::npos) << csv.substr(at, 20);
        }
        EXPECT_EQ(JsonNames(Output(plan, true)), kNames);
        EXPECT_EQ(JsonNames(Output(csv, true)), kNames) << csv;
        // The output read again is the same output.
        EXPECT_EQ(Output(csv, false), csv);
        // The planner's document shows the same names and saves them guarded again.
        PlanDocument document;
        ASSERT_EQ(document.LoadBytes(csv, "plan.csv"), "");
        ASSERT_EQ(document.size(), kNames.size());
        for (std::size_t i = 0; i < kNames.size(); ++i) {
            EXPECT_EQ(document.group(i).name, kNames[i]);
        }
        EXPECT_EQ(JsonNames(Output(document.SaveText(), true)), kNames);
    }
    // A spreadsheet saves a guarded cell without quotes: it reads the same.
    EXPECT_EQ(JsonNames(Output("name,kbps,cameras,days\n'=1+1,512,1,7\n", true)),
              std::vector<std::string>{"=1+1"});
}

// Every text of the page that comes from a language file or a plan, with markup in it.
constexpr const char* kHostile = "<script>alert(1)</script>\"'&x<img src=x onerror=alert(2)>";

std::string Page(const ReportTexts& texts, const std::string& name) {
    std::array<std::optional<std::string>, kSiteOptionCount> given = {
        "5", "10", "60", "8", "1", "2", "400", "16", "20", "1", "3", "70"};
    SiteOptions options;
    EXPECT_EQ(ReadSiteOptions(given, options), "");
    std::vector<KeptGroup> groups(30);
    PlanTotals totals;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        groups[i].inputs.measured = i % 2 == 0;  // the table's figure in the kbps cell too
        groups[i].inputs.kbps = 4096 + static_cast<std::int64_t>(i) * 1000;
        groups[i].inputs.table.cameraCount = 1000;
        groups[i].name = name + std::to_string(i);
        groups[i].inputs.name = groups[i].name;
        groups[i].figures = FiguresOf(groups[i].inputs);
        totals.Add(groups[i].figures, groups[i].inputs.table.cameraCount);
    }
    SiteSizing site;
    EXPECT_EQ(SizePlan(totals, options, site), "");
    return RenderHtmlReport({name, groups, totals, &options, &site, &texts});
}

TEST(HostileReport, EveryLanguageTextAndNameIsEscaped) {
    const ReportTexts plain([](std::string_view) { return std::string("T"); });
    const ReportTexts hostile([](std::string_view) { return std::string(kHostile); });
    const std::string benign = Page(plain, "G");
    const std::string page = Page(hostile, kHostile);
    ASSERT_NE(page.find("&lt;script&gt;"), std::string::npos);
    for (const char* absent : {"<script", "<img"}) {
        EXPECT_EQ(page.find(absent), std::string::npos) << absent;
    }
    // Escaped texts add no markup: the page has exactly the tags, attributes and quotes of
    // the same page with harmless texts.
    for (const char c : {'<', '>', '"', '\''}) {
        EXPECT_EQ(std::count(page.begin(), page.end(), c),
                  std::count(benign.begin(), benign.end(), c))
            << c;
    }
}

TEST(PlanDocumentOpen, RefusesWhatIsNotARegularFileWithoutWaitingOnIt) {
    const ovalith::test::TempDir dir;
    const std::string fifo = dir.File("fifo.csv");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    PlanDocument document;
    // No writer ever opens the FIFO: opening it for reading would wait for ever.
    EXPECT_EQ(document.Open(fifo), Quoted(fifo) +
                                       " is not a regular file (a pipe, device or socket); "
                                       "name a plan file");
    EXPECT_EQ(document.Open("/dev/null"),
              "'/dev/null' is not a regular file (a pipe, device or socket); name a plan file");
    EXPECT_EQ(document.Open(dir.Path()), Quoted(dir.Path()) + " is a folder; name a plan file");
    EXPECT_EQ(document.Open(dir.File("missing.csv")),
              Quoted(dir.File("missing.csv")) + " cannot be opened: No such file or directory");
    EXPECT_TRUE(document.path().empty());
}

// UTF-16 of `utf8` (whose characters lie in the Basic Multilingual Plane or beyond) with a
// byte-order mark, in either byte order.
std::string Utf16(const std::string& utf8, bool little) {
    std::u16string units = u"\uFEFF";
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        const std::size_t n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        std::uint32_t code = n == 1 ? b : n == 2 ? b & 0x1F : n == 3 ? b & 0x0F : b & 0x07;
        for (std::size_t k = 1; k < n; ++k) code = code << 6 | (utf8[i + k] & 0x3F);
        if (code >= 0x10000) {
            units += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
            units += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            units += static_cast<char16_t>(code);
        }
        i += n;
    }
    std::string bytes;
    for (const char16_t u : units) {
        const char lo = static_cast<char>(u & 0xFF);
        const char hi = static_cast<char>(u >> 8);
        bytes += little ? std::string{lo, hi} : std::string{hi, lo};
    }
    return bytes;
}

// RunPlan's output for bytes given by a source `step` bytes at a time.
std::string RunInSteps(const std::string& bytes, std::size_t step) {
    std::string text;
    std::size_t at = 0;
    LineReader lines([&](char* data, std::size_t size) -> std::ptrdiff_t {
        const std::size_t n = std::min({size, step, bytes.size() - at});
        std::copy_n(bytes.data() + at, n, data);
        at += n;
        return static_cast<std::ptrdiff_t>(n);
    });
    OutputBuffer out(text);
    const std::string problem = RunPlan(lines, "plan.txt", {}, out);
    out.Flush();
    return problem.empty() ? text : "problem: " + problem;
}

TEST(Utf16Plans, ReadAsTheSameTabSeparatedPlanInUtf8) {
    // Names in three scripts and beyond the BMP; hours with a decimal comma.
    const std::string plan =
        "name\tkbps\tcameras\tdays\thours\r\n"
        "Eingang Süd\t2048\t4\t30\t12,5\r\n"
        "\"入口, 北\"\t1024\t2\t14\t24\r\n"
        "Κάμερα 😀\t512\t1\t7\t8\r\n";
    const std::string expected = RunInSteps(plan, 1 << 20);
    ASSERT_EQ(expected.find("problem"), std::string::npos) << expected;
    ASSERT_NE(expected.find("Eingang Süd\t2048\t4\t30\t12,5\t"), std::string::npos) << expected;
    for (const bool little : {true, false}) {
        for (const std::size_t step : {std::size_t{1}, std::size_t{3}, std::size_t{1} << 20}) {
            EXPECT_EQ(RunInSteps(Utf16(plan, little), step), expected) << little << " " << step;
        }
    }
    // A lone surrogate or half a unit at the end is refused, never read as something else.
    std::string lone = Utf16("name\tkbps\tcameras\tdays\nX\t512\t1\t7\n", true);
    const std::size_t x = lone.find(std::string("X\0", 2));
    lone[x] = '\x00';
    lone[x + 1] = '\xD8';  // the X, now the first half of a pair without its second
    EXPECT_EQ(RunInSteps(lone, 7).rfind("problem: plan.txt:2: name '\\xED\\xA0\\x80' is not "
                                        "allowed",
                                        0),
              0u)
        << RunInSteps(lone, 7);
    EXPECT_EQ(RunInSteps(Utf16("name\tkbps\tcameras\tdays\nX\t512\t1\t7", true) + "7", 5)
                  .rfind("problem: plan.txt:2: days", 0),
              0u);
}

}  // namespace
