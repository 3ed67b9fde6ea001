// A plan carries its site options as ovalith-calc's CSV output writes them, and that
// output reads back as a plan: the figure columns, the total row and the site figure rows
// are recomputed, the assumption rows give the options, and options given with the plan
// win over its rows.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "planning/output/plan.h"

using namespace ovalith::planning;

namespace {

struct Outcome {
    std::string output;
    std::string problem;
};

// Runs a plan held in memory under the name site.csv, which the expected problems repeat. A null
// site means that no options were given with the plan.
Outcome RunRows(const std::string& input, const SiteOptions* site = nullptr, bool json = false) {
    Outcome outcome;
    PlanOptions options;
    options.site = site;
    options.json = json;
    LineReader lines(MemorySource(input));
    OutputBuffer out(outcome.output);
    outcome.problem = RunPlan(lines, "site.csv", options, out);
    // Has to come before the return: text still waiting in the buffer is not yet in
    // outcome.output.
    out.Flush();
    return outcome;
}

// Takes the options as texts, the way a user gives them, and leaves those not listed without a
// value. The check inside is an EXPECT because a gtest ASSERT can only stand in a function that
// returns void.
SiteOptions Options(std::initializer_list<std::pair<SiteOption, std::string>> given) {
    std::array<std::optional<std::string>, kSiteOptionCount> texts;
    for (const auto& [option, text] : given) {
        texts[static_cast<std::size_t>(option)] = text;
    }
    SiteOptions options;
    EXPECT_EQ(ReadSiteOptions(texts, options), "");
    return options;
}

const std::string kPlan =
    "name;codec;standard;resolution;quality;cameras;fps;days;kbps;hours\n"
    "\"Gate; north\";H.264;PAL;1080P;high;40;25;30;;12,5\n"
    "Lobby;;;;;8;;30;2048;\n";

using S = SiteOption;

TEST(PlanSiteRows, OutputReadsBackAsThePlanWithItsOptions) {
    const SiteOptions options = Options({{S::Overhead, "5.5"},
                                         {S::Raid, "60"},
                                         {S::DiskTb, "16"},
                                         {S::RaidGroups, "3"},
                                         {S::RecorderMbps, "320"},
                                         {S::LinkMbps, "300"}});
    const Outcome quote = RunRows(kPlan, &options);
    ASSERT_EQ(quote.problem, "");
    // The option was given as 5.5 and comes out as 5,5, since a semicolon plan is written with
    // decimal commas.
    ASSERT_NE(quote.output.find("site;assumptions.overhead_pct;5,5;%"), std::string::npos);
    // The quote alone gives itself back: the same rows, figures and site rows.
    const Outcome again = RunRows(quote.output);
    EXPECT_EQ(again.problem, "");
    EXPECT_EQ(again.output, quote.output);
    // And its JSON site object is the one the options give.
    const std::string json = RunRows(kPlan, &options, true).output;
    const std::string jsonAgain = RunRows(quote.output, nullptr, true).output;
    // The closing quote in the search text keeps it from matching total_kbps inside a row. If the
    // key were missing, substr would throw, so two outputs without a total cannot pass as equal.
    EXPECT_EQ(jsonAgain.substr(jsonAgain.find("\"total\"")), json.substr(json.find("\"total\"")));
}

TEST(PlanSiteRows, OptionsGivenWinOverTheRowsOneByOne) {
    const std::string rows = kPlan +
                             "site;assumptions.raid;6\n"
                             "site;assumptions.disk_tb;16;TB\n"
                             "site;assumptions.reserve_pct;10;%\n";
    const SiteOptions given = Options({{S::Raid, "5"}, {S::DiskTb, "8"}});
    // What the rows and the given options should add up to: raid 5 and 8 TB replace the rows' 6
    // and 16, while the reserve of 10, which was not given, stays.
    const SiteOptions together = Options({{S::Raid, "5"}, {S::DiskTb, "8"}, {S::Reserve, "10"}});
    const Outcome fromRows = RunRows(rows, &given);
    ASSERT_EQ(fromRows.problem, "");
    EXPECT_EQ(fromRows.output, RunRows(kPlan, &together).output);
    // An option of the command line completes the rows' array.
    SiteOptions hotSpares;
    std::array<std::optional<std::string>, kSiteOptionCount> texts;
    texts[static_cast<std::size_t>(S::HotSpares)] = "2";
    // Hot spares need a RAID level, and here the level comes from the rows. The value is therefore
    // read alone, and the combination can be judged only after the two sources are joined.
    ASSERT_EQ(ReadSiteOptionValues(texts, hotSpares), "");
    EXPECT_EQ(RunRows(rows, &hotSpares).problem, "");
    // A level given against the rows' RAID groups is a contradiction, named.
    const std::string groups = kPlan +
                               "site;assumptions.raid;50\nsite;assumptions.disk_tb;4\n"
                               "site;assumptions.raid_groups;3\n";
    const SiteOptions raid6 = Options({{S::Raid, "6"}, {S::DiskTb, "4"}});
    // The message names the file but no line, because neither source is wrong by itself:
    // raid_groups fits the rows' level 50 and clashes only with the 6 given.
    EXPECT_EQ(RunRows(groups, &raid6).problem,
              "site.csv: --raid-groups goes only with --raid 50 or 60 (the plan's site rows "
              "taken with the options given)");
}

// The problem is the start of the expected message; whatever follows it is not compared.
struct Bad {
    std::string rows;
    std::string problem;
};

TEST(PlanSiteRows, RefusesRowsThatCannotBeTakenNamingFileAndLine) {
    const Bad cases[] = {
        {"site;assumptions.raid;7\n",
         "site.csv:4: assumptions.raid '7' is not allowed; use 0, 1, 5, 6, 10, 50 or 60"},
        {"site;assumptions.overhead_pct;1.234;%\n",
         "site.csv:4: assumptions.overhead_pct '1.234' is not a number"},
        {"site;assumptions.disk_tb;4;GB\n", "site.csv:4: assumptions.disk_tb is in TB, not 'GB'"},
        {"site;assumptions.raid;5\nsite;assumptions.disk_tb;4\nsite;assumptions.raid;5\n",
         "site.csv:6: assumptions.raid is given twice (first at line 4)"},
        {"site;assumptions.colour;5\n", "site.csv:4: unknown site row 'assumptions.colour'"},
        {"site;total.kbps;5\n", "site.csv:4: unknown site row 'total.kbps'"},
        {"site;assumptions.raid;5;;x\n",
         "site.csv:4: a site row has four cells: site, its key, its value and its unit"},
        {"site;assumptions.hot_spares;1\n",
         "site.csv:4: assumptions.hot_spares needs assumptions.raid"},
        {"site;assumptions.disk_tb;4\nsite;assumptions.raid;1\nsite;assumptions.raid_groups;2\n",
         "site.csv:6: assumptions.raid_groups goes only with assumptions.raid 50 or 60"},
    };
    for (const Bad& c : cases) {
        EXPECT_EQ(RunRows(kPlan + c.rows).problem.substr(0, c.problem.size()), c.problem) << c.rows;
    }
}

TEST(PlanSiteRows, FigureColumnsAndRowsAreRecomputedNotRead) {
    // Stale figures, a stale total and site figures are all replaced by the true ones.
    const std::string stale =
        "cameras,days,kbps,per_camera_kbps,total_kbps,storage_gb,disk_days\n"
        "2,10,1000,1,1,1,1\n"
        "total,,,,999,999,\n"
        "site,storage.needed_gb,1,GB\n"
        "site,warning,\"old, and wrong\"\n";
    // 2 cameras x 1000 = 2000 kbit/s, and 2000 x 125 x 86,400 x 10 days = 216,000,000,000 bytes,
    // or 216 GB. The disk_days column goes because no disk size is given.
    const Outcome outcome = RunRows(stale);
    EXPECT_EQ(outcome.problem, "");
    EXPECT_EQ(outcome.output,
              "cameras,days,kbps,per_camera_kbps,total_kbps,storage_gb\n"
              "2,10,1000,1000,2000,216\n"
              "total,,,,2000,216\n");
    // Each header breaks the block of figure columns in its own way: an input column inside it,
    // per_camera_kbps left out, and a further column after it. The header alone is enough to be
    // refused.
    const Bad misplaced[] = {
        {"cameras,days,per_camera_kbps,kbps,total_kbps,storage_gb\n", "site.csv:1: the figure"},
        {"cameras,days,kbps,total_kbps,storage_gb\n", "site.csv:1: the figure"},
        {"cameras,days,kbps,per_camera_kbps,total_kbps,storage_gb,x\n", "site.csv:1: the figure"},
    };
    for (const Bad& c : misplaced) {
        EXPECT_EQ(RunRows(c.rows).problem.substr(0, c.problem.size()), c.problem) << c.rows;
    }
}

}  // namespace
