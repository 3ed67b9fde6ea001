// Random use of the calculator on this build's window system (Qt offscreen,
// or Win32 under Wine): fixed seeds walked against the dialog's rules, and
// the model's own checks shown to catch a dialog that breaks them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/choice_lists.h"
#include "tests/walk/scratch_folder.h"
#include "tests/walk/walk_runner.h"
#include "ui/framework/winapp.h"
#include "ui/res/templates.h"

namespace {

namespace fs = std::filesystem;
using namespace ovalith::walk;

CWinApp g_app("Ovalith");

// The window system once, and an empty program folder for each test.
class WalkTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        ASSERT_TRUE(AfxInitWindowSystem(&error)) << error;
        RegisterOvalithResources();
    }
    void SetUp() override { m_dir = ovalith::walk::MakeScratchFolder("ovalith-walk-test"); }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(m_dir, ignored);
    }
    WalkResult Walk(const WalkPlan& plan) { return RunWalk(plan, (m_dir / "").string(), nullptr); }
    static std::string Report(const WalkResult& r) {
        std::string text;
        for (const std::string& f : r.failures) text += f + "\n";
        text += "actions to replay it:\n";
        for (const Action& a : r.done) text += "  " + FormatAction(a) + "\n";
        return text;
    }

    fs::path m_dir;
};

TEST_F(WalkTest, FixedSeedsKeepEveryRule) {
    // Seeds and lengths that together give a few thousand actions.
    for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        WalkPlan plan;
        plan.seed = seed;
        plan.count = 400;
        const WalkResult r = Walk(plan);
        EXPECT_TRUE(r.failures.empty()) << "seed " << seed << ":\n" << Report(r);
        EXPECT_GE(r.actions, plan.count) << seed;
        EXPECT_GT(r.checks, r.actions) << seed;
    }
}

TEST_F(WalkTest, ReplaySkipsWhatAUserCouldNotDo) {
    // The pick of frame rate 30 comes after a resolution that offers 25.
    WalkPlan plan;
    for (const char* line : {"pick 1001 5", "pick 1005 29", "modal return", "paste 12", "enter"})
        plan.actions.push_back(*ParseAction(line));
    const WalkResult r = Walk(plan);
    EXPECT_TRUE(r.failures.empty()) << Report(r);
    EXPECT_EQ(r.skipped, 2);
}

TEST_F(WalkTest, ShortestSequencesOfFoundDivergences) {
    // Each sequence once made the two window systems show different things;
    // every build must now show what the platform's own controls show.
    struct Case {
        const char* found;
        std::vector<const char*> actions;
        const char* days;
        int selStart, selEnd;
    };
    const Case cases[] = {
        // A day count written back in plain form leaves the caret at its start.
        {"caret after a write-back", {"dkey home", "char 0"}, "7", 0, 0},
        {"typing after a write-back", {"dkey home", "char 0", "char 5"}, "57", 1, 1},
        {"pasting after a write-back", {"dkey home", "paste 00", "paste 12"}, "127", 2, 2},
        // A selection made from its end back to its start keeps the caret at
        // the start, where a deselection leaves it.
        {"deselecting a backward selection", {"select 6 0", "select -1 2"}, "7", 0, 0},
        {"typing after it", {"paste 45", "select 2 0", "select -1 2", "char 3"}, "3745", 1, 1},
    };
    for (const Case& c : cases) {
        WalkPlan plan;
        for (const char* line : c.actions) plan.actions.push_back(*ParseAction(line));
        const WalkResult r = Walk(plan);
        EXPECT_TRUE(r.failures.empty()) << c.found << "\n" << Report(r);
        EXPECT_EQ(r.last.days, c.days) << c.found;
        EXPECT_EQ(r.last.selStart, c.selStart) << c.found;
        EXPECT_EQ(r.last.selEnd, c.selEnd) << c.found;
    }
}

TEST(WalkActionTest, TextFormRoundTripsAndRefusesOtherLines) {
    for (const char* line :
         {"key 1001 down", "pick 1004 31", "char 7", "char a", "dkey backspace", "select -1 3",
          "paste  0042x", "enter", "about 15", "modal space", "finish"}) {
        const auto a = ParseAction(line);
        ASSERT_TRUE(a.has_value()) << line;
        EXPECT_EQ(FormatAction(*a), line);
    }
    for (const char* line : {"", "key 1001", "key 1001 sideways", "char", "char 12", "about 16",
                             "pick x 1", "select 1", "paste", "jump"}) {
        EXPECT_FALSE(ParseAction(line).has_value()) << line;
    }
}

TEST(WalkModelTest, ABrokenDialogBreaksItsRules) {
    // The start-up dialog as it must look, then one fault at a time.
    struct Case {
        const char* fault;
        void (*breakIt)(Snapshot&);
    };
    const Case cases[] = {
        {"figures", [](Snapshot& s) { s.storage = "30"; }},
        {"day count", [](Snapshot& s) { s.days = "8"; }},
        {"frame-rate selection", [](Snapshot& s) { s.lists[5].selected = 23; }},
        {"frame-rate entries", [](Snapshot& s) { s.lists[5].entries.pop_back(); }},
        {"resolution texts", [](Snapshot& s) { s.lists[2].entries[1] = "D1(704x480)"; }},
        {"stacked prompts",
         [](Snapshot& s) {
             s.modals = {"prompt a: b", "prompt a: c"};
         }},
        {"a prompt nobody asked for", [](Snapshot& s) { s.modals = {"prompt Ovalith: x"}; }},
        {"dead dialog", [](Snapshot& s) { s.alive = false; }},
    };
    auto strings = [](const auto& texts) {
        return std::vector<std::string>(texts.begin(), texts.end());
    };
    Snapshot start;
    start.alive = true;
    start.lists = {{strings(ovalith::kEncodeModeTexts), 0},
                   {strings(ovalith::kVideoStandardTexts), 0},
                   {strings(ovalith::ResolutionLabelsFor(ovalith::VideoStandard::PAL)), 0},
                   {strings(ovalith::kQualityTexts), 2},
                   {ovalith::NumberListTexts(32), 0},
                   {ovalith::NumberListTexts(30), 24}};
    start.days = "7";
    start.perCamera = start.total = "384";
    start.storage = "29";
    WalkModel model;
    model.Start(start);
    ASSERT_EQ(model.Check(start), std::vector<std::string>{});
    for (const Case& c : cases) {
        Snapshot broken = start;
        c.breakIt(broken);
        WalkModel m;
        m.Start(start);
        EXPECT_FALSE(m.Check(broken).empty()) << c.fault;
    }
}

}  // namespace
