// The HTML report opened in a real browser, in English and in Chinese: headless Chromium
// renders it to a PNG and a PDF and dumps its DOM, and every figure on the page, shown with
// its digits grouped, must equal the JSON output of the same run once the grouping is gone.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "planning/group/group_columns.h"
#include "tests/tools/read_file.h"

namespace {

namespace fs = std::filesystem;
using ovalith::test::ReadWholeFile;
using ovalith::test::Shell;

// Text content of serialized HTML: the references a serializer writes, back as characters.
std::string Unescape(std::string text) {
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"&lt;", "<"},
                                   {"&gt;", ">"},
                                   {"&quot;", "\""},
                                   {"&#39;", "'"},
                                   {"&nbsp;", "\xC2\xA0"},
                                   {"&amp;", "&"}}) {
        for (std::size_t at = text.find(from); at != std::string::npos;
             at = text.find(from, at + to.size())) {
            text.replace(at, from.size(), to);
        }
    }
    return text;
}

// A cell of the page that carries a figure.
struct KeyedCell {
    std::string key;    // data-key: the JSON key
    std::string value;  // data-value, the exact figure; absent for texts (names)
    std::string shown;  // what a reader sees
};

// The keyed cells of the page, in page order.
std::vector<KeyedCell> KeyedCells(const std::string& dom) {
    static const std::regex cell(
        "<td(?: class=\"long\")? data-key=\"([^\"]+)\"(?: data-value=\"([^\"]*)\")?>([^<]*)</td>");
    std::vector<KeyedCell> cells;
    for (auto it = std::sregex_iterator(dom.begin(), dom.end(), cell); it != std::sregex_iterator();
         ++it) {
        const std::string shown = Unescape((*it)[3]);
        cells.push_back({(*it)[1], (*it)[2].matched ? Unescape((*it)[2]) : shown, shown});
    }
    return cells;
}

// `text` without the digit group separator the page uses (a thin space by default).
std::string Ungrouped(std::string text, const std::string& separator) {
    for (std::size_t at = text.find(separator); at != std::string::npos;
         at = text.find(separator, at)) {
        text.erase(at, separator.size());
    }
    return text;
}

// The text a JSON value shows on the page: integers and texts as they are, decimals as
// numbers (the page has "24.00" where JSON has 24.00, which reads back as 24.0).
bool SameFigure(const nlohmann::json& json, const std::string& page) {
    if (json.is_string()) {
        return json.get<std::string>() == page;
    }
    if (json.is_number_float()) {
        return std::stod(page) == json.get<double>();
    }
    return json.dump() == page;
}

// A language of the page: its --lang argument, and what its page must show.
struct PageLanguage {
    const char* name;
    const char* option;  // the --lang option, empty for the default
    const char* htmlLang;
    const char* heading;  // the group table's heading
};

class ReportInBrowser : public ::testing::TestWithParam<PageLanguage> {
protected:
    void SetUp() override {
        for (const char* tool : {"chromium", "pdftotext"}) {
            ASSERT_EQ(Shell(std::string("command -v ") + tool + " >/dev/null"), 0)
                << tool << " is not installed (scripts/deps.sh test installs it)";
        }
        char pattern[] = "/tmp/ovalith-report-e2e.XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // Runs Chromium headless on the report with a fresh profile; `what` is
    // "--dump-dom", "--screenshot=FILE" or "--print-to-pdf=FILE".
    std::string Chromium(const std::string& what, const std::string& out) {
        const fs::path profile = m_dir / ("profile" + std::to_string(++m_runs));
        const std::string command =
            "chromium --headless --no-sandbox --disable-gpu --no-first-run "
            "--disable-background-networking --disable-component-update --disable-sync "
            "--no-pdf-header-footer --user-data-dir='" +
            profile.string() + "' --window-size=900,2000 " + what + " 'file://" +
            (m_dir / "site.html").string() + "' >'" + out + "' 2>/dev/null";
        EXPECT_EQ(Shell(command), 0) << command;
        return ReadWholeFile(out);
    }

    fs::path m_dir;
    int m_runs = 0;
};

TEST_P(ReportInBrowser, PageShowsTheJsonFiguresGroupedAndEscapesPlanTexts) {
    const PageLanguage& language = GetParam();
    std::ofstream(m_dir / "plan.csv", std::ios::binary)
        << "name;codec;standard;resolution;quality;cameras;fps;days;kbps;sub_kbps;audio_kbps;"
           "hours;event_pct\n"
           "\"<script>alert(1)</script> & \"\"Gate\"\"\";;;;;40;;30;4096;512;64;12,5;35\n"
           "Lobby;h265;pal;1080P;high;8;25;30;;;;;\n"
           "Car park;h264;ntsc;4M;normal;24;15;60;;256;;24;20\n"
           "Archive of the whole campus;;;;;2000;;3650;16384;;;;\n";
    const std::string calc = "'" OVALITH_CALC_PATH "' " + std::string(language.option);
    ASSERT_EQ(Shell("cd '" + m_dir.string() + "' && " + calc +
                    " --plan plan.csv --json --overhead 5 --reserve 10 --raid 6 --disk-tb 12 "
                    "--hot-spares 1 --recorder-mbps 400 --recorder-bays 16 --link-mbps 100 "
                    "--report site.html >out.json"),
              0);
    const nlohmann::json json = nlohmann::json::parse(ReadWholeFile(m_dir / "out.json"));

    const std::string dom = Chromium("--dump-dom", (m_dir / "dom.html").string());
    EXPECT_NE(dom.find("<html lang=\"" + std::string(language.htmlLang) + "\">"),
              std::string::npos);
    EXPECT_NE(dom.find(std::string("<h2>") + language.heading + "</h2>"), std::string::npos);
    // The plan's texts are text on the page, never markup.
    EXPECT_EQ(dom.find("<script"), std::string::npos);
    EXPECT_NE(dom.find("&lt;script&gt;alert(1)&lt;/script&gt; &amp; \"Gate\""), std::string::npos);
    EXPECT_NE(dom.find("class=\"warning\""), std::string::npos);

    const std::string thinSpace = "\xE2\x80\x89";
    std::size_t row = 0;
    std::size_t grouped = 0;
    std::set<std::string> checked;
    for (const KeyedCell& cell : KeyedCells(dom)) {
        const std::string& key = cell.key;
        // What a reader sees is the exact figure, grouped, or a word for a truth value or
        // "unlimited".
        if (Ungrouped(cell.shown, thinSpace) != cell.value) {
            EXPECT_TRUE(cell.value == "true" || cell.value == "false" || cell.value == "unlimited")
                << key << ": shown " << cell.shown << ", value " << cell.value;
        } else if (cell.shown != cell.value) {
            ++grouped;
        }
        const std::size_t dot = key.find('.');
        if (key == "row") {
            row = std::stoul(cell.value);
            continue;
        }
        const nlohmann::json* expected = nullptr;
        if (dot == std::string::npos) {
            ASSERT_GE(row, 1u) << key;
            const nlohmann::json& group = json["rows"].at(row - 1);
            if (!group.contains(key)) {
                continue;  // inputs the page shows in its own words
            }
            expected = &group[key];
        } else if (key.starts_with("total.")) {
            expected = &json["total"][key.substr(dot + 1)];
        } else {
            expected = &json["site"][key.substr(0, dot)][key.substr(dot + 1)];
        }
        EXPECT_TRUE(SameFigure(*expected, cell.value))
            << key << ": page " << cell.value << ", JSON " << *expected;
        checked.insert(dot == std::string::npos ? std::to_string(row) + ":" + key : key);
    }
    // Large figures are shown grouped: bytes, GB and kbit/s of the archive and the totals.
    EXPECT_GE(grouped, 8u);
    // Every figure and input of each group, the totals and every site entry are on the page.
    // The inputs are every column with a heading of its own (a main stream from the table
    // has no kbps input to show).
    std::vector<std::string> keys = {"per_camera_kbps", "total_kbps", "storage_gb"};
    for (const ovalith::planning::GroupColumn& column : ovalith::planning::kGroupColumns) {
        if (!column.heading.empty() && column.field != ovalith::planning::Field::Kbps) {
            keys.emplace_back(column.jsonKey);
        }
    }
    for (std::size_t r = 1; r <= json["rows"].size(); ++r) {
        for (const std::string& key : keys) {
            EXPECT_TRUE(checked.contains(std::to_string(r) + ":" + key)) << r << ":" << key;
        }
    }
    EXPECT_TRUE(checked.contains("1:kbps"));
    EXPECT_TRUE(checked.contains("total.total_kbps") && checked.contains("total.storage_gb"));
    for (const auto& [section, entries] : json["site"].items()) {
        if (section != "warnings") {
            for (const auto& [key, value] : entries.items()) {
                EXPECT_TRUE(checked.contains(section + "." + key)) << section << "." << key;
            }
        }
    }
    EXPECT_EQ(json["site"]["warnings"].size(), 1u);

    Chromium("--screenshot=" + (m_dir / "site.png").string(), (m_dir / "log").string());
    const std::string image = ReadWholeFile(m_dir / "site.png");
    ASSERT_GT(image.size(), 10'000u);
    EXPECT_EQ(image.substr(0, 8), "\x89PNG\r\n\x1A\n");
    // Printed, the page's text is the language's: the glyphs came from a font that has them.
    Chromium("--print-to-pdf=" + (m_dir / "site.pdf").string(), (m_dir / "log").string());
    EXPECT_EQ(ReadWholeFile(m_dir / "site.pdf").substr(0, 5), "%PDF-");
    ASSERT_EQ(Shell("pdftotext '" + (m_dir / "site.pdf").string() + "' '" +
                    (m_dir / "site.txt").string() + "'"),
              0);
    EXPECT_NE(ReadWholeFile(m_dir / "site.txt").find(language.heading), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Languages, ReportInBrowser,
                         ::testing::Values(PageLanguage{"English", "", "en", "Camera groups"},
                                           PageLanguage{"Chinese", "--lang SimpChinese", "zh-Hans",
                                                        "摄像机分组"}),
                         [](const auto& language) { return std::string(language.param.name); });

}  // namespace
