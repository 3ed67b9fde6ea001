// The shipped language files against the texts the report page and the text output ask
// for: every text asked for is in every file, and no key hides another (keys are matched
// ignoring case, as the dialog's are).
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <string>

#include "planning/output/group_report.h"
#include "planning/output/site_output.h"
#include "planning/report/html_report.h"
#include "planning/site/site_entries.h"
#include "settings/private_profile.h"

namespace ovalith::planning {
namespace {

// Every key a report asks for: 30 groups (so the chart sums the others) with every site
// option given and a link warning, in the page and in the text output.
std::set<std::string> KeysAsked() {
    std::set<std::string> asked;
    const ReportTexts recording([&](std::string_view key) {
        asked.emplace(key);
        return std::string();
    });
    std::array<std::optional<std::string>, kSiteOptionCount> given = {
        "5", "10", "60", "8", "1", "2", "400", "16", "20", "1", "3", "70"};
    SiteOptions options;
    EXPECT_EQ(ReadSiteOptions(given, options), "");
    std::vector<KeptGroup> groups(30);
    PlanTotals totals;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        groups[i].inputs.measured = i % 2 == 0;
        groups[i].inputs.kbps = 4096;
        groups[i].inputs.hours = 1250;
        groups[i].name = i % 3 == 0 ? "" : "Gate " + std::to_string(i);
        groups[i].figures = FiguresOf(groups[i].inputs);
        totals.Add(groups[i].figures, groups[i].inputs.table.cameraCount);
    }
    SiteSizing site;
    EXPECT_EQ(SizePlan(totals, options, site), "");
    EXPECT_FALSE(
        RenderHtmlReport({"plan.csv", groups, totals, &options, &site, &recording}).empty());
    OutputBuffer discard(nullptr);
    AppendTextReport(discard, groups[0].inputs, groups[0].figures, 1000, true, recording);
    AppendSiteText(discard, ListSite(site, options, recording), recording);
    return asked;
}

// The keys of a language file's [String] section, lower-cased, with how often each occurs.
std::map<std::string, int> KeysOf(const std::string& path) {
    std::ifstream in(path);
    std::map<std::string, int> keys;
    for (std::string line; std::getline(in, line);) {
        const std::size_t equals = line.find('=');
        if (!line.empty() && line[0] != ';' && equals != std::string::npos) {
            std::string key = line.substr(0, equals);
            for (char& c : key) {
                c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
            }
            ++keys[key];
        }
    }
    return keys;
}

TEST(ShippedLanguageFiles, GiveEveryTextOfTheReportsOnceInEachLanguage) {
    const std::set<std::string> asked = KeysAsked();
    // The page's heading, a unit in both numbers and the chart's other groups at least.
    for (const char* key : {"Report.Camera groups", "Report.Unit.disk", "Report.Unit.disks",
                            "Report.{count} other {groups}", "Report.Network"}) {
        EXPECT_TRUE(asked.contains(key)) << key;
    }
    for (const char* name : {"English.lang", "SimpChinese.lang"}) {
        const std::string path = std::string(OVALITH_DIST_DIR) + "/" + name;
        for (const auto& [key, count] : KeysOf(path)) {
            EXPECT_EQ(count, 1) << name << ": " << key << " more than once, ignoring case";
        }
        const ini::ProfileSnapshot file(path);
        for (const std::string& key : asked) {
            // The digit group separator is a thin space unless a language names another.
            if (key != kDigitGroupKey) {
                EXPECT_NE(file.ReadString("String", key, "", 300), "") << name << ": " << key;
            }
        }
    }
}

}  // namespace
}  // namespace ovalith::planning
