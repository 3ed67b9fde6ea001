// The HTML report printed as a customer prints it: headless Chromium saves it as an A4 PDF,
// poppler draws each page, and no page may be left nearly empty. The group table may break
// between rows only, with its header repeated on every page it continues on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/tools/read_file.h"

namespace {

namespace fs = std::filesystem;
using ovalith::test::ReadWholeFile;
using ovalith::test::Shell;

// The share of a page's printable height between its top margin and its lowest ink, from a
// binary PGM drawing of the page (8-bit grey, as pdftoppm -gray writes it).
double FillOf(const std::string& pgm, double marginShare) {
    std::istringstream in(pgm);
    std::string magic;
    int width = 0, height = 0, maxValue = 0;
    in >> magic >> width >> height >> maxValue;
    in.get();
    const std::string pixels = pgm.substr(static_cast<std::size_t>(in.tellg()));
    if (magic != "P5" || width <= 0 || height <= 0 ||
        pixels.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        return -1;
    }
    int lowest = -1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (static_cast<unsigned char>(pixels[static_cast<std::size_t>(y * width + x)]) < 200) {
                lowest = y;
                break;
            }
        }
    }
    const double top = marginShare * height;
    return lowest < 0 ? 0 : (lowest - top) / (height - 2 * top);
}

class ReportOnPaper : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* tool : {"chromium", "pdftoppm", "pdftotext", "pdfinfo"}) {
            ASSERT_EQ(Shell(std::string("command -v ") + tool + " >/dev/null"), 0)
                << tool << " is not installed (scripts/deps.sh test installs it)";
        }
        char pattern[] = "/tmp/ovalith-report-print.XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // A plan of `groups` groups, every third with a long name, in varied configurations.
    void WritePlan(int groups) {
        std::ofstream plan(m_dir / "plan.csv", std::ios::binary);
        plan << "name,codec,standard,resolution,quality,cameras,fps,days,hours,event_pct\n";
        const char* resolutions[] = {"CIF", "D1", "720P", "1080P", "4M", "8M"};
        for (int i = 0; i < groups; ++i) {
            plan << "Group " << i + 1
                 << (i % 3 == 0 ? " warehouse north entrance and loading bays" : " lobby")
                 << ",h264,pal," << resolutions[i % 6] << ",normal," << i % 9 + 1 << ","
                 << (i % 6 < 2 ? 25 : 20) << ",30," << 12 + i % 12 << "," << 40 + i % 60 << "\n";
        }
    }

    // Prints site.html to site.pdf; gives the number of pages.
    int Print() {
        const std::string command =
            "chromium --headless --no-sandbox --disable-gpu --no-first-run "
            "--disable-background-networking --disable-component-update --disable-sync "
            "--user-data-dir='" +
            (m_dir / "profile").string() + "' --no-pdf-header-footer --print-to-pdf='" +
            (m_dir / "site.pdf").string() + "' 'file://" + (m_dir / "site.html").string() +
            "' >/dev/null 2>&1";
        EXPECT_EQ(Shell(command), 0) << command;
        EXPECT_EQ(Shell("cd '" + m_dir.string() +
                        "' && pdfinfo site.pdf | sed -n 's/^Pages: *//p' >pages"),
                  0);
        return std::atoi(ReadWholeFile(m_dir / "pages").c_str());
    }

    fs::path m_dir;
};

TEST_F(ReportOnPaper, FortyGroupsLeaveNoNearlyEmptyPageAndRepeatTheTableHeader) {
    WritePlan(40);
    ASSERT_EQ(Shell("cd '" + m_dir.string() +
                    "' && '" OVALITH_CALC_PATH
                    "' --plan plan.csv --raid 6 --disk-tb 8 --recorder-mbps 400 "
                    "--link-mbps 1000 --report site.html >/dev/null"),
              0);
    const int pages = Print();
    ASSERT_GE(pages, 2);
    // The page's margins (14 mm of 297 mm) are not part of what can be filled.
    constexpr double kMargin = 14.0 / 297.0;
    for (int page = 1; page <= pages; ++page) {
        const std::string n = std::to_string(page);
        ASSERT_EQ(Shell("cd '" + m_dir.string() + "' && pdftoppm -r 30 -gray -singlefile -f " + n +
                        " -l " + n + " site.pdf page && pdftotext -layout -f " + n + " -l " + n +
                        " site.pdf page.txt"),
                  0);
        const double fill = FillOf(ReadWholeFile(m_dir / "page.pgm"), kMargin);
        EXPECT_GE(fill, 0.1) << "page " << page << " of " << pages << " is " << fill * 100
                             << " % full";
        // A page holding rows of the group table starts them with the table's header.
        const std::string text = ReadWholeFile(m_dir / "page.txt");
        if (text.find("H.264") != std::string::npos) {
            EXPECT_NE(text.find("Cameras"), std::string::npos) << "page " << page << ":\n" << text;
            // Headings wrap between words, never inside one ("Audi/o", "Eve/nt").
            for (const char* word : {"Audio", "Event", "camera"}) {
                EXPECT_NE(text.find(word), std::string::npos)
                    << word << " broken on page " << page << ":\n"
                    << text;
            }
        }
    }
}

TEST_F(ReportOnPaper, VeryLargeFiguresStayWithinThePrintedWidth) {
    // The largest figures the planner takes, in groups with long names. (A single word wider
    // than its column may still widen the table: words are never broken in the middle.)
    std::ofstream plan(m_dir / "plan.csv", std::ios::binary);
    plan << "name,kbps,sub_kbps,audio_kbps,cameras,days\n";
    for (int i = 0; i < 6; ++i) {
        plan << "Warehouse " << i
             << " surveillance of the north entrance and loading bays,100000000,"
                "100000000,10000,1000000,8540160\n";
    }
    plan.close();
    ASSERT_EQ(Shell("cd '" + m_dir.string() +
                    "' && '" OVALITH_CALC_PATH
                    "' --plan plan.csv --overhead 5 --reserve 10 --recorder-mbps 1 --link-mbps 1 "
                    "--report site.html >/dev/null"),
              0);
    // The page laid out at the printed width (A4 less its margins, 186 mm = 703 CSS pixels)
    // reports how wide its content is.
    std::string page = ReadWholeFile(m_dir / "site.html");
    const std::size_t end = page.rfind("</body>");
    ASSERT_NE(end, std::string::npos);
    page.insert(end,
                "<script>document.body.setAttribute('data-fit', "
                "document.documentElement.scrollWidth + ' ' + "
                "document.documentElement.clientWidth);</script>");
    std::ofstream(m_dir / "fit.html", std::ios::binary) << page;
    ASSERT_EQ(Shell("chromium --headless --no-sandbox --disable-gpu --no-first-run "
                    "--disable-background-networking --disable-component-update --disable-sync "
                    "--user-data-dir='" +
                    (m_dir / "profile").string() + "' --window-size=703,1000 --dump-dom 'file://" +
                    (m_dir / "fit.html").string() + "' >'" + (m_dir / "dom.html").string() +
                    "' 2>/dev/null"),
              0);
    const std::string dom = ReadWholeFile(m_dir / "dom.html");
    const std::size_t at = dom.find("data-fit=\"");
    ASSERT_NE(at, std::string::npos) << dom.substr(0, 500);
    std::istringstream widths(dom.substr(at + 10));
    int scrollWidth = 0, clientWidth = 0;
    widths >> scrollWidth >> clientWidth;
    EXPECT_GT(clientWidth, 600);
    EXPECT_LE(scrollWidth, clientWidth);
}

}  // namespace
