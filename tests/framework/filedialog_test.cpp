// File dialogs on every backend: the filter string's parts and the request
// the framework makes of the window system, answered through the test hook.
#include <gtest/gtest.h>

#include "ui/framework/afx.h"

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;
constexpr const char* kPlans = "CSV plans (*.csv)|*.csv|All files (*.*)|*.*||";

TEST(FileFilter, SplitsLabelPatternPairs) {
    struct Row {
        const char* filter;
        Pairs expected;
    };
    const Row rows[] = {
        {kPlans, {{"CSV plans (*.csv)", "*.csv"}, {"All files (*.*)", "*.*"}}},
        {"Plans|*.csv;*.txt", {{"Plans", "*.csv;*.txt"}}},
        {"Plans|*.csv|Dangling", {{"Plans", "*.csv"}}},
        {"|*.csv|After|*.a", {}},  // an empty label ends the list
        {"Empty||Next|*.n", {{"Next", "*.n"}}},
        {"", {}},
        {nullptr, {}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(AfxParseFileFilter(row.filter), row.expected)
            << (row.filter ? row.filter : "null");
}

// The hook answers instead of a window; the framework hands it the request.
TEST(FileDialogHook, SeesTheRequestAndAnswersIt) {
    std::vector<AfxFileDialogRequest> seen;
    std::optional<std::string> answer = "/tmp/plans/site.csv";
    AfxSetFileDialogHandler([&](const AfxFileDialogRequest& r) {
        seen.push_back(r);
        return answer;
    });
    CFileDialog save(FALSE, ".csv", "site", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kPlans);
    save.m_request.title = "Save plan";
    save.m_request.initialDir = "/tmp/plans";
    EXPECT_EQ(save.DoModal(), IDOK);
    EXPECT_EQ(save.GetPathName(), "/tmp/plans/site.csv");
    EXPECT_EQ(save.GetFileName(), "site.csv");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_FALSE(seen[0].open);
    EXPECT_EQ(seen[0].title, "Save plan");
    EXPECT_EQ(seen[0].defaultExt, "csv");  // without its dot
    EXPECT_EQ(seen[0].fileName, "site");
    EXPECT_EQ(seen[0].initialDir, "/tmp/plans");
    EXPECT_TRUE(seen[0].overwritePrompt);
    EXPECT_EQ(seen[0].filters.size(), 2u);

    answer.reset();  // Cancel
    CFileDialog open(TRUE, "csv", nullptr, OFN_FILEMUSTEXIST | OFN_OVERWRITEPROMPT, kPlans);
    EXPECT_EQ(open.DoModal(), IDCANCEL);
    EXPECT_EQ(open.GetPathName(), "");
    EXPECT_TRUE(seen[1].open);
    EXPECT_TRUE(seen[1].fileMustExist);
    EXPECT_FALSE(seen[1].overwritePrompt);  // only a save dialog asks before replacing
    AfxSetFileDialogHandler({});
}

}  // namespace
