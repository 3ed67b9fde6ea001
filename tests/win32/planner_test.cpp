// The site planner's real Win32 window in this process (under Wine): it
// shows the sample plan with the planning library's figures, takes a typed
// edit at once or refuses it with ovalith-calc's words, saves through the
// file-dialog hook a plan that reads back the same, speaks Chinese when the
// settings say so, and its group list grows with the window.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/site_units.h"
#include "planning/document/plan_document.h"
#include "tests/walk/scratch_folder.h"
#include "tests/win32/dialog_run.h"
#include "ui/framework/afx.h"
#include "ui/planner_dlg.h"
#include "ui/res/resource.h"
#include "ui/res/templates.h"

namespace {

namespace fs = std::filesystem;
namespace pl = ovalith::planning;
using ovalith::site::DecimalText;

// Column indexes of the group list, counted from 0; the order must match the columns the planner
// creates.
enum { kName, kCameras, kStream, kPerCamera, kTotal, kHours, kEvent, kDays, kStorage };

// Makes the base class's GroupList callable from the tests and inherits its constructors, adding
// no behaviour.
class CPlannerProbe : public CPlannerDlg {
public:
    using CPlannerDlg::CPlannerDlg;
    using CPlannerDlg::GroupList;
};

// Each test gets its own scratch folder with both language files and the sample plan. The window
// is not opened in SetUp, so that a test can write settings first.
class Win32PlannerTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(AfxInitWindowSystem(&error)) << error;
        RegisterOvalithResources();
        // The Chinese characters in the folder name make every path in these tests go beyond
        // ASCII.
        dir = ovalith::walk::MakeScratchFolder(u8"ovalith-planner-测试");
        const fs::path dist = OVALITH_DIST_DIR;
        for (const char* name : {"English.lang", "SimpChinese.lang"})
            fs::copy_file(dist / name, dir / name);
        fs::copy_file(fs::path(OVALITH_DOCS_DIR) / "site-plan.csv", dir / "site-plan.csv");
        plan = Utf8(dir / "site-plan.csv");
    }
    // The window goes first, while its files and the dialog hook still exist. It may be missing if
    // Open failed or was never reached. The hook is cleared so that no later test is answered with
    // this test's path.
    void TearDown() override {
        if (dlg && dlg->m_hWnd != nullptr) dlg->DestroyWindow();
        dlg.reset();
        AfxSetFileDialogHandler({});
        fs::remove_all(dir);
    }
    // u8string yields char8_t units, which are copied one by one into a plain string without any
    // conversion.
    static std::string Utf8(const fs::path& path) {
        const std::u8string text = path.u8string();
        return std::string(text.begin(), text.end());
    }
    void Open() {
        dlg = std::make_unique<CPlannerProbe>(nullptr, plan, Utf8(dir) + "\\");
        ASSERT_TRUE(dlg->Create(IDD_PLANNER));
        ovalith_test::Pump();
    }
    std::string Text(int id) const {
        std::string t;
        dlg->GetDlgItem(id)->GetWindowText(t);
        return t;
    }
    // Typing replaces the field's text; the field tells its owner, as for a key.
    void Type(int id, const char* text) {
        dlg->GetDlgItem(id)->SetWindowText(text);
        ovalith_test::Pump();
    }
    // Compares the list with a document computed separately: one row per group, then a totals row.
    // With four groups the list has five rows, and the totals are at index 4. A wrong row count
    // leaves this helper at once, before any cell is read, but the calling test goes on.
    void ExpectShows(const pl::PlanDocument& doc) {
        ASSERT_EQ(dlg->GroupList().GetItemCount(), static_cast<int>(doc.size()) + 1);
        for (std::size_t i = 0; i < doc.size(); ++i) {
            const int row = static_cast<int>(i);
            const pl::DocumentGroup g = doc.group(i);
            EXPECT_EQ(dlg->GroupList().GetItemText(row, kName), g.name);
            EXPECT_EQ(dlg->GroupList().GetItemText(row, kTotal),
                      std::to_string(g.Figures().totalKbps));
            EXPECT_EQ(dlg->GroupList().GetItemText(row, kStorage),
                      DecimalText(g.Figures().storageGB));
        }
        const int total = static_cast<int>(doc.size());
        EXPECT_EQ(dlg->GroupList().GetItemText(total, kCameras),
                  std::to_string(doc.totals().cameras));
        EXPECT_EQ(dlg->GroupList().GetItemText(total, kStorage),
                  DecimalText(doc.totals().storageGb));
    }

    fs::path dir;
    std::string plan;
    std::unique_ptr<CPlannerProbe> dlg;
};

// Keeps a second document, expected, in step with the window: each edit the window accepts is made
// there too, and the list must then show the same figures.
TEST_F(Win32PlannerTest, ShowsEditsAndSavesThePlan) {
    Open();
    pl::PlanDocument expected;
    ASSERT_EQ(expected.Open(plan), "");
    ExpectShows(expected);
    EXPECT_EQ(dlg->GroupList().GetItemText(4, kCameras), "82");  // 12 + 40 + 24 + 6
    EXPECT_EQ(Text(IDC_PL_NAME), "Entrance");
    // A refused value must be quoted in the problem text, while the list keeps the figures from
    // before it.
    Type(IDC_PL_CAMERAS, "0");
    EXPECT_NE(Text(IDC_PL_GROUP_PROBLEM).find("'0'"), std::string::npos)
        << Text(IDC_PL_GROUP_PROBLEM);
    ExpectShows(expected);  // refused: the figures stay
    Type(IDC_PL_CAMERAS, "13");
    EXPECT_EQ(Text(IDC_PL_GROUP_PROBLEM), "");
    pl::FormTexts form = expected.FormOf(0);
    form[static_cast<std::size_t>(pl::Field::Cameras)] = "13";
    // A false result means the edit was taken, so the document now matches what was typed into the
    // window.
    ASSERT_FALSE(expected.Edit(0, form));
    ExpectShows(expected);
    std::string title;
    dlg->GetWindowText(title);
    // The asterisk marks changes not yet saved; after the save below it is gone and the new file's
    // name is shown.
    EXPECT_EQ(title, "site-plan.csv* - Site planner");

    const std::string saved = Utf8(dir / u8"已保存.csv");
    // Answers the planner's request for a file name in place of a real dialog, which would wait
    // for a user.
    AfxSetFileDialogHandler(
        [&](const AfxFileDialogRequest&) -> std::optional<std::string> { return saved; });
    dlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PL_SAVE_AS, BN_CLICKED), 0);
    // A fresh document reads the file from disk, so the comparison covers what was written and not
    // only what the window holds.
    pl::PlanDocument back;
    ASSERT_EQ(back.Open(saved), "");
    ExpectShows(back);
    dlg->GetWindowText(title);
    EXPECT_EQ(title, "已保存.csv - Site planner");
}

TEST_F(Win32PlannerTest, GroupListGrowsWithTheWindowAndChineseIsSpoken) {
    // Written before Open, so that the language choice is in place when the window is built.
    std::ofstream(dir / "Config.ini") << "[themes]\r\nSolution=SimpChinese\r\n";
    Open();
    EXPECT_EQ(Text(IDC_PL_NEW), "新建(&N)");
    std::string heading;
    ASSERT_TRUE(dlg->GroupList().GetColumnHeading(0, heading));
    EXPECT_EQ(heading, "名称");
    HWND list = dlg->GetDlgItem(IDC_PL_GROUPS)->m_hWnd;
    RECT before{}, after{}, frame{};
    GetWindowRect(list, &before);
    GetWindowRect(dlg->m_hWnd, &frame);  // MoveWindow sizes the frame, borders and caption too
    dlg->MoveWindow(frame.left, frame.top, frame.right - frame.left + 200,
                    frame.bottom - frame.top + 100);
    ovalith_test::Pump();
    GetWindowRect(list, &after);
    // The window system may hold the frame to the screen: the list takes what it got.
    RECT grown{};
    GetWindowRect(dlg->m_hWnd, &grown);
    // The growth actually obtained, not the 200 by 100 asked for. If the frame could widen by only
    // 150, the list must be exactly 150 wider.
    const long dx = (grown.right - grown.left) - (frame.right - frame.left);
    const long dy = (grown.bottom - grown.top) - (frame.bottom - frame.top);
    // Without growth in both directions the two equalities below would hold even for a list that
    // never resizes.
    EXPECT_GT(dx, 0);
    EXPECT_GT(dy, 0);
    EXPECT_EQ(after.right - after.left, before.right - before.left + dx);
    EXPECT_EQ(after.bottom - after.top, before.bottom - before.top + dy);
}

}  // namespace
