// Random use of the site planner on this build's window system: fixed seeds
// walked against the plan document as the model, replays whose end the
// issue's rules fix, and the model's checks shown to catch a window that
// shows anything else. (The program's CWinApp is walk_test.cpp's.)
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/walk/planner_runner.h"
#include "tests/walk/scratch_folder.h"
#include "ui/framework/winapp.h"
#include "ui/res/templates.h"

namespace {

namespace fs = std::filesystem;
using namespace ovalith::walk;

// Gives each test its own scratch folder for the plan copy, and sets up the window system and
// resources once, before the first window is created.
class PlannerWalkTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        ASSERT_TRUE(AfxInitWindowSystem(&error)) << error;
        RegisterOvalithResources();
    }
    void SetUp() override { m_dir = ovalith::walk::MakeScratchFolder("ovalith-planner-walk"); }
    // The error code overload does not throw, so a folder that cannot be removed does not fail the
    // test.
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(m_dir, ignored);
    }
    PlannerWalkResult Walk(const PlannerWalkPlan& plan) {
        // Joining an empty name adds the trailing separator, which RunPlannerWalk needs because it
        // appends the file name directly to this text.
        return RunPlannerWalk(plan, (m_dir / "").string(), nullptr);
    }
    // A line that does not parse fails the test but the rest still run. The count stays 0, so if
    // no line parses the walk checks just the opened window.
    PlannerWalkResult Replay(const std::vector<const char*>& lines) {
        PlannerWalkPlan plan;
        for (const char* line : lines) {
            auto a = ParsePlannerAction(line);
            EXPECT_TRUE(a.has_value()) << line;
            if (a) plan.actions.push_back(*a);
        }
        return Walk(plan);
    }
    // Lists the actions in the text form that Replay takes, so a failed random walk can be turned
    // into a fixed case.
    static std::string Report(const PlannerWalkResult& r) {
        std::string text;
        for (const std::string& f : r.failures) text += f + "\n";
        text += "actions to replay it:\n";
        for (const PlannerAction& a : r.done) text += "  " + FormatPlannerAction(a) + "\n";
        return text;
    }

    fs::path m_dir;
};

TEST_F(PlannerWalkTest, FixedSeedsShowWhatThePlanDocumentHolds) {
    // Under Wine a step costs about ten times what it costs offscreen: the Win32
    // suite walks less here, and the Windows stage compares longer walks on both.
#ifdef _WIN32
    const std::vector<std::uint64_t> seeds = {1u, 2u};
    // Two seeds of 100 make 200 actions here, against 4 times 300, or 1200, on the other side.
    constexpr int kActions = 100;
#else
    const std::vector<std::uint64_t> seeds = {1u, 2u, 3u, 4u};
    constexpr int kActions = 300;
#endif
    for (std::uint64_t seed : seeds) {
        PlannerWalkPlan plan;
        plan.seed = seed;
        plan.count = kActions;
        const PlannerWalkResult r = Walk(plan);
        EXPECT_TRUE(r.failures.empty()) << "seed " << seed << ":\n" << Report(r);
        // A walk that stops early, on a failure or because no action was generated, falls short of
        // the count.
        EXPECT_EQ(r.actions, plan.count) << seed;
        // Guards against a walk that passes because hardly anything was compared.
        EXPECT_GT(r.checks, r.actions) << seed;
    }
}

TEST_F(PlannerWalkTest, ReplaysEndAsTheWindowsRulesSay) {
    // Each sequence, checked against the model at every step, then its end
    // against what the rule says in plain words.
    struct Case {
        const char* rule;
        std::vector<const char*> actions;
        // A plain function pointer, so the lambdas below capture nothing and judge by the final
        // snapshot alone.
        bool (*holds)(const PlannerSnapshot&);
    };
    // The expectations rest on the sample plan: four groups in rows 0 to 3 and the total in row 4.
    // Four removals, one of them by key, therefore leave a single row.
    const Case cases[] = {
        {"a refused count names its field and value, the figures stay",
         {"type cameras 0"},
         [](const PlannerSnapshot& s) {
             // rfind with position 0 matches only at the start, so the text must begin with the
             // field's name. The first group's cell must still show the sample's 12.
             return s.groupProblem.rfind("Cameras: ", 0) == 0 &&
                    s.groupProblem.find("'0'") != std::string::npos && s.rows[0][1] == "12";
         }},
        {"a measured bitrate turns the table's lists off",
         {"type kbps 2048"},
         [](const PlannerSnapshot& s) {
             // The flags start with the form fields in Field order, so the first four characters
             // belong to the first four fields.
             return s.enabled.substr(0, 4) == "0000" &&
                    s.rows[0][2].rfind("measured 2048 kbit/s", 0) == 0;
         }},
        {"clearing it turns them on again",
         {"row 2", "clear kbps"},
         [](const PlannerSnapshot& s) {
             return s.enabled.substr(0, 4) == "1111" &&
                    s.rows[2][2].find("measured") == std::string::npos;
         }},
        {"an option out of range is refused and nothing is taken",
         {"type raid 7"},
         [](const PlannerSnapshot& s) { return !s.optionProblem.empty() && s.figures.size() > 0; }},
        {"the total row empties and turns off the form",
         {"key end"},
         [](const PlannerSnapshot& s) {
             // Index 4 is the total row. Finding no '1' at all covers the six buttons as well as
             // the fields.
             return s.selected == 4 && s.form[8].empty() &&
                    s.enabled.find('1') == std::string::npos;
         }},
        {"removing every group leaves the total row alone",
         {"click remove", "click remove", "key delete", "click remove"},
         [](const PlannerSnapshot& s) { return s.rows.size() == 1 && s.selected == -1; }},
        {"insert adds a group after the selected one and selects it",
         {"row 1", "key insert"},
         [](const PlannerSnapshot& s) {
             // Four groups, the new one and the total make six rows, and the new group lands at 2,
             // right after the selected row 1.
             return s.rows.size() == 6 && s.selected == 2 && s.form[4] == "1";
         }},
    };
    for (const Case& c : cases) {
        const PlannerWalkResult r = Replay(c.actions);
        EXPECT_TRUE(r.failures.empty()) << c.rule << "\n" << Report(r);
        // A skipped action would leave the rule untested even if the end state happened to fit.
        EXPECT_EQ(r.skipped, 0) << c.rule;
        EXPECT_TRUE(c.holds(r.last)) << c.rule << "\n" << FormatPlannerSnapshot(r.last);
    }
}

// The round trip must be exact: in "type cameras  5" the second space belongs to the typed text
// and has to survive, as do the non-ASCII characters.
TEST(PlannerActionTest, TextFormRoundTripsAndRefusesOtherLines) {
    for (const char* line :
         {"row 4", "key insert", "click duplicate", "type name 北门 Gate", "type cameras  5",
          "clear kbps", "type raid-groups 2", "pick fps 24"}) {
        const auto a = ParsePlannerAction(line);
        ASSERT_TRUE(a.has_value()) << line;
        EXPECT_EQ(FormatPlannerAction(*a), line);
    }
    // Covers missing arguments, unknown words, and verbs aimed at the wrong kind of control, such
    // as typing into the codec list or picking in the cameras field.
    for (const char* line :
         {"", "row", "row x", "key left", "click new", "type cameras", "type codec h264", "clear",
          "clear fps", "pick cameras 1", "pick fps", "jump 1"}) {
        EXPECT_FALSE(ParsePlannerAction(line).has_value()) << line;
    }
}

TEST(PlannerModelTest, AWindowShowingAnythingElseIsCaught) {
    PlannerModel model;
    ASSERT_EQ(model.Start(std::string(OVALITH_DOCS_DIR) + "/site-plan.csv"), "");
    const PlannerSnapshot right = model.Expected();
    // The model's own expectation must pass first; otherwise the broken snapshots below could be
    // refused for an unrelated reason.
    ASSERT_EQ(model.Check(right), std::vector<std::string>{});
    struct Case {
        const char* fault;
        void (*breakIt)(PlannerSnapshot&);
    };
    // Each case spoils one part of the snapshot, so a part that Check forgot to compare would fail
    // its own case.
    const Case cases[] = {
        {"a stale cell", [](PlannerSnapshot& s) { s.rows[1][8] = "0"; }},
        {"a stale total", [](PlannerSnapshot& s) { s.rows.back()[4] = "1"; }},
        {"a lost row", [](PlannerSnapshot& s) { s.rows.erase(s.rows.begin()); }},
        {"another selection", [](PlannerSnapshot& s) { s.selected = 1; }},
        {"a list turned off", [](PlannerSnapshot& s) { s.enabled[0] = '0'; }},
        {"a frame-rate list too long", [](PlannerSnapshot& s) { s.form[5] = "19/31:20"; }},
        {"a refusal nobody caused", [](PlannerSnapshot& s) { s.groupProblem = "Cameras: x"; }},
        {"a site figure", [](PlannerSnapshot& s) { s.figures.emplace_back("Disks", "1"); }},
        {"the warning", [](PlannerSnapshot& s) { s.warning = "w"; }},
        {"an unsaved mark", [](PlannerSnapshot& s) { s.title = "site-plan.csv* - Site planner"; }},
    };
    for (const Case& c : cases) {
        // Starts from a fresh copy so that one fault cannot hide another.
        PlannerSnapshot broken = right;
        c.breakIt(broken);
        EXPECT_FALSE(model.Check(broken).empty()) << c.fault;
    }
}

}  // namespace
