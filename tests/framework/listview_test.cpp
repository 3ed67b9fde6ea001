// The list view, the resizable window and the system menu through the
// framework, written once and run on both backends (Qt offscreen and Win32
// under Wine): both window systems must give the same answers.
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/framework/list_dialog.h"

namespace {

using Changes = std::vector<std::pair<int, bool>>;

class ListViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        ovalith_test::StartWindowSystem();
        RegisterListTestTemplate();
        ASSERT_TRUE(dlg.Create(IDD_LIST_TEST));
        ASSERT_NE(dlg.m_list.m_hWnd, nullptr);
    }
    void TearDown() override { dlg.DestroyWindow(); }
    void Fill(int rows) {
        for (int i = 0; i < rows; ++i)
            dlg.m_list.InsertItem(i, ("Group " + std::to_string(i)).c_str());
    }
    std::vector<std::string> Column(int sub) const {
        std::vector<std::string> out;
        for (int i = 0; i < dlg.m_list.GetItemCount(); ++i)
            out.push_back(dlg.m_list.GetItemText(i, sub));
        return out;
    }
    CListTestDlg dlg;
};

TEST_F(ListViewTest, ColumnsHoldTheirHeadingsInOrder) {
    CListCtrl& list = dlg.m_list;
    EXPECT_EQ(list.InsertColumn(0, "Name", LVCFMT_LEFT, 120), 0);
    EXPECT_EQ(list.InsertColumn(1, "Storage GB", LVCFMT_RIGHT), 1);
    EXPECT_EQ(list.InsertColumn(1, "Cameras", LVCFMT_RIGHT, 60), 1);  // between the two
    const char* const expected[] = {"Name", "Cameras", "Storage GB"};
    for (int c = 0; c < 3; ++c) {
        std::string heading;
        ASSERT_TRUE(list.GetColumnHeading(c, heading)) << c;
        EXPECT_EQ(heading, expected[c]);
    }
    std::string none;
    EXPECT_FALSE(list.GetColumnHeading(3, none));
}

TEST_F(ListViewTest, ColumnsWithoutAWidthFitTheirHeadingsAndLeaveRoomForTheNext) {
    CListCtrl& list = dlg.m_list;
    list.InsertColumn(0, "Name", LVCFMT_LEFT, 40);
    list.InsertColumn(1, "Cameras", LVCFMT_RIGHT);
    list.InsertColumn(2, "Storage GB", LVCFMT_RIGHT);
    RECT client{};
    list.GetClientRect(&client);
    const int cameras = list.GetColumnWidth(1);
    const int storage = list.GetColumnWidth(2);
    EXPECT_EQ(list.GetColumnWidth(0), 40);
    EXPECT_GT(cameras, 0);
    EXPECT_GT(storage, cameras);  // the longer heading gets the wider column
    // No column appended without a width takes the rest of the list for itself.
    EXPECT_LT(40 + cameras + storage, client.right - client.left);
    EXPECT_EQ(list.GetColumnWidth(3), 0);
}

TEST_F(ListViewTest, ItemsInsertSetReadAndDelete) {
    CListCtrl& list = dlg.m_list;
    list.InsertColumn(0, "Name", LVCFMT_LEFT, 100);
    list.InsertColumn(1, "Cameras", LVCFMT_RIGHT, 60);
    EXPECT_EQ(list.InsertItem(0, "Lobby"), 0);
    EXPECT_EQ(list.InsertItem(1, "Yard"), 1);
    EXPECT_EQ(list.InsertItem(1, "Gate"), 1);
    EXPECT_EQ(list.InsertItem(99, "停车场"), 3);  // past the end: appended
    EXPECT_TRUE(list.SetItemText(0, 1, "12"));
    EXPECT_TRUE(list.SetItemText(1, 0, "Main gate"));
    EXPECT_FALSE(list.SetItemText(9, 0, "none"));
    EXPECT_EQ(Column(0), (std::vector<std::string>{"Lobby", "Main gate", "Yard", "停车场"}));
    EXPECT_EQ(Column(1), (std::vector<std::string>{"12", "", "", ""}));
    EXPECT_EQ(list.GetItemText(7, 0), "");

    EXPECT_TRUE(list.DeleteItem(1));
    EXPECT_FALSE(list.DeleteItem(7));
    EXPECT_EQ(Column(0), (std::vector<std::string>{"Lobby", "Yard", "停车场"}));
    EXPECT_TRUE(list.DeleteAllItems());
    EXPECT_EQ(list.GetItemCount(), 0);
}

// The whole table at once reads as the same rows put in one call at a time would, and the
// list goes on working as one filled row by row.
TEST_F(ListViewTest, AllItemsAtOnceReplaceTheRowsQuietly) {
    CListCtrl& list = dlg.m_list;
    list.InsertColumn(0, "Name", LVCFMT_LEFT, 100);
    list.InsertColumn(1, "Cameras", LVCFMT_RIGHT, 60);
    list.InsertColumn(2, "Storage GB", LVCFMT_RIGHT, 60);
    Fill(3);
    list.SetSelectionMark(1);
    dlg.m_selections.clear();
    using Rows = std::vector<std::vector<std::string>>;
    EXPECT_TRUE(
        list.SetAllItems(Rows{{"Lobby", "12", "340"}, {"停车场", "40"}, {}, {"", "", "7"}}));
    EXPECT_EQ(list.GetItemCount(), 4);
    EXPECT_EQ(Column(0), (std::vector<std::string>{"Lobby", "停车场", "", ""}));
    EXPECT_EQ(Column(1), (std::vector<std::string>{"12", "40", "", ""}));
    EXPECT_EQ(Column(2), (std::vector<std::string>{"340", "", "", "7"}));
    EXPECT_EQ(list.GetSelectionMark(), -1);  // the old rows took their selection with them
    EXPECT_TRUE(dlg.m_selections.empty());

    // A row wider than the columns: refused whole, the rows stay.
    EXPECT_FALSE(list.SetAllItems(Rows{{"Gate", "1", "2"}, {"Yard", "1", "2", "3"}}));
    EXPECT_EQ(Column(0), (std::vector<std::string>{"Lobby", "停车场", "", ""}));

    // Many rows: each row's cells where they belong, and the rows act as any others.
    Rows many(500);
    for (std::size_t i = 0; i < many.size(); ++i)
        many[i] = {"Group " + std::to_string(i), std::to_string(i % 64)};
    ASSERT_TRUE(list.SetAllItems(many));
    ASSERT_EQ(list.GetItemCount(), 500);
    EXPECT_EQ(list.GetItemText(499, 0), "Group 499");
    EXPECT_EQ(list.GetItemText(130, 1), "2");
    EXPECT_EQ(list.GetItemText(130, 2), "");
    EXPECT_TRUE(list.SetItemText(130, 2, "9"));
    EXPECT_EQ(list.GetItemText(130, 2), "9");
    EXPECT_EQ(list.InsertItem(1, "Gate"), 1);
    EXPECT_EQ(list.GetItemText(2, 0), "Group 1");
    EXPECT_EQ(list.SetSelectionMark(400), -1);
    EXPECT_EQ(dlg.m_selections, (Changes{{400, true}}));
    EXPECT_TRUE(list.EnsureVisible(400, FALSE));
    ovalith_test::Settle();
    EXPECT_GT(list.GetTopIndex(), 300);
    EXPECT_TRUE(list.SetAllItems({}));
    EXPECT_EQ(list.GetItemCount(), 0);
}

TEST_F(ListViewTest, SelectionFromCodeNotifiesEachChangedRow) {
    CListCtrl& list = dlg.m_list;
    list.InsertColumn(0, "Name", LVCFMT_LEFT, 100);
    Fill(5);
    EXPECT_EQ(list.GetSelectionMark(), -1);
    EXPECT_EQ(list.SetSelectionMark(2), -1);
    EXPECT_EQ(dlg.m_selections, (Changes{{2, true}}));
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 2);
    EXPECT_EQ(list.GetNextItem(2, LVNI_SELECTED), -1);
    EXPECT_EQ(list.GetItemState(2, LVIS_SELECTED | LVIS_FOCUSED), LVIS_SELECTED | LVIS_FOCUSED);

    dlg.m_selections.clear();
    EXPECT_TRUE(list.SetItemState(4, LVIS_SELECTED, LVIS_SELECTED));  // one selection at a time
    EXPECT_EQ(dlg.m_selections, (Changes{{2, false}, {4, true}}));
    EXPECT_EQ(list.GetItemState(2, LVIS_SELECTED), 0u);

    dlg.m_selections.clear();
    EXPECT_TRUE(list.SetItemState(4, 0, LVIS_SELECTED));
    EXPECT_EQ(dlg.m_selections, (Changes{{4, false}}));
    EXPECT_EQ(list.GetSelectionMark(), -1);
}

// The row's selection ends with it, and the owner hears so (as the platform's list tells).
TEST_F(ListViewTest, DeletingTheSelectedRowLeavesNoneSelected) {
    CListCtrl& list = dlg.m_list;
    list.InsertColumn(0, "Name", LVCFMT_LEFT, 100);
    Fill(4);
    list.SetSelectionMark(1);
    dlg.m_selections.clear();
    EXPECT_TRUE(list.DeleteItem(1));
    EXPECT_EQ(list.GetSelectionMark(), -1);
    EXPECT_EQ(list.GetItemText(1, 0), "Group 2");
    EXPECT_EQ(dlg.m_selections, (Changes{{1, false}}));

    list.SetSelectionMark(2);  // "Group 3"; a row above it goes, the selection moves up with it
    dlg.m_selections.clear();
    EXPECT_TRUE(list.DeleteItem(0));
    EXPECT_EQ(list.GetSelectionMark(), 1);
    EXPECT_EQ(list.GetItemText(1, 0), "Group 3");
    EXPECT_TRUE(dlg.m_selections.empty());
}

TEST_F(ListViewTest, KeysMoveTheSelectionAndReachTheOwner) {
    struct Row {
        WORD key;
        int selected;  // row selected after the key, from row 2 of 10
    };
    const Row rows[] = {{VK_DOWN, 3}, {VK_UP, 1},     {VK_HOME, 0},
                        {VK_END, 9},  {VK_INSERT, 2}, {VK_DELETE, 2}};
    CListCtrl& list = dlg.m_list;
    list.InsertColumn(0, "Name", LVCFMT_LEFT, 100);
    Fill(10);
    ovalith_test::ShowActive(&dlg);
    for (const Row& row : rows) {
        list.SetSelectionMark(2);
        dlg.m_selections.clear();
        dlg.m_keys.clear();
        ovalith_test::PressKeyIn(&list, row.key);
        EXPECT_EQ(dlg.m_keys, std::vector<WORD>{row.key}) << row.key;
        EXPECT_EQ(list.GetSelectionMark(), row.selected) << row.key;
        const Changes moved{{2, false}, {row.selected, true}};
        EXPECT_EQ(dlg.m_selections, row.selected == 2 ? Changes{} : moved) << row.key;
    }
}

TEST_F(ListViewTest, EnsureVisibleScrollsARowIntoView) {
    dlg.m_list.InsertColumn(0, "Name", LVCFMT_LEFT, 100);
    Fill(300);
    EXPECT_EQ(dlg.m_list.GetTopIndex(), 0);
    EXPECT_TRUE(dlg.m_list.EnsureVisible(250, FALSE));
    ovalith_test::Settle();
    const int top = dlg.m_list.GetTopIndex();
    EXPECT_GT(top, 200);
    EXPECT_LE(top, 250);
}

TEST_F(ListViewTest, ResizableWindowLaysOutAndKeepsItsTemplateSizeAsMinimum) {
    RECT initial{};
    dlg.GetClientRect(&initial);
    dlg.MoveWindow(0, 0, initial.right + 100, initial.bottom + 50);
    RECT listBefore{};
    dlg.m_list.GetClientRect(&listBefore);
    dlg.MoveWindow(0, 0, initial.right + 200, initial.bottom + 100);
    RECT grown{};
    dlg.GetClientRect(&grown);
    EXPECT_EQ(grown.right, initial.right + 200);
    EXPECT_EQ(grown.bottom, initial.bottom + 100);
    EXPECT_EQ(dlg.m_nSizeCx, grown.right);  // OnSize saw the new client size
    EXPECT_EQ(dlg.m_nSizeCy, grown.bottom);
    RECT listAfter{};
    dlg.m_list.GetClientRect(&listAfter);  // and the list followed it
    EXPECT_EQ(listAfter.right - listBefore.right, 100);
    EXPECT_EQ(listAfter.bottom - listBefore.bottom, 50);

    dlg.MoveWindow(0, 0, 10, 10);  // below the template's size
    RECT shrunk{};
    dlg.GetClientRect(&shrunk);
    EXPECT_EQ(shrunk.right, initial.right);
    EXPECT_EQ(shrunk.bottom, initial.bottom);
    EXPECT_EQ(dlg.m_nSizeCx, initial.right);
}

TEST_F(ListViewTest, SystemMenuItemsRouteTheirCommand) {
    CMenu* menu = dlg.GetSystemMenu(FALSE);
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->AppendMenu(MF_SEPARATOR));
    EXPECT_TRUE(menu->AppendMenu(MF_STRING, IDM_L_EXTRA, "Extra..."));
    EXPECT_FALSE(menu->AppendMenu(MF_STRING, 0x0021, "low bits set"));
    EXPECT_FALSE(menu->AppendMenu(MF_STRING, 0xF100, "a system command"));
    EXPECT_EQ(dlg.m_list.GetSystemMenu(FALSE), nullptr);
    ovalith_test::ShowActive(&dlg);
    ASSERT_TRUE(ovalith_test::ChooseSystemMenuItem(&dlg, IDM_L_EXTRA));
    EXPECT_EQ(dlg.m_sysCommands, std::vector<UINT>{IDM_L_EXTRA});
    EXPECT_FALSE(ovalith_test::ChooseSystemMenuItem(&dlg, 0x0030));
}

// An owner-data list: its rows are a count, their texts the owner's answers when asked.
class OwnerDataListTest : public ::testing::Test {
protected:
    void SetUp() override {
        ovalith_test::StartWindowSystem();
        RegisterListTestTemplate();
        ASSERT_TRUE(dlg.Create(IDD_OWNER_LIST_TEST));
        list().InsertColumn(0, "Name", LVCFMT_LEFT, 100);
        list().InsertColumn(1, "Cameras", LVCFMT_RIGHT, 60);
    }
    void TearDown() override { dlg.DestroyWindow(); }
    CListCtrl& list() { return dlg.m_list; }
    CListTestDlg dlg{IDD_OWNER_LIST_TEST};
};

TEST_F(OwnerDataListTest, CellsAreTheOwnersAnswersReadWhenAsked) {
    const std::string longName(300, 'x');  // longer than the platform's display buffer
    dlg.m_cells = {{"Lobby", "12"}, {"停车场", "40"}, {longName}};
    EXPECT_TRUE(list().SetItemCountEx(4));
    EXPECT_EQ(list().GetItemCount(), 4);
    EXPECT_EQ(list().GetItemText(0, 0), "Lobby");
    EXPECT_EQ(list().GetItemText(1, 0), "停车场");
    EXPECT_EQ(list().GetItemText(1, 1), "40");
    EXPECT_EQ(list().GetItemText(2, 0), longName);
    EXPECT_EQ(list().GetItemText(3, 1), "3,1");
    EXPECT_EQ(list().GetItemText(4, 0), "");  // past the rows, past the columns: no cell
    EXPECT_EQ(list().GetItemText(0, 2), "");

    dlg.m_cells[0][1] = "13";  // the owner's figure changed and the list is told
    EXPECT_TRUE(list().RedrawItems(0, 0));
    EXPECT_EQ(list().GetItemText(0, 1), "13");
    EXPECT_FALSE(list().SetItemCountEx(-1));
    EXPECT_EQ(list().GetItemCount(), 4);
}

// A new count keeps the rows kept, their selection among them, and notifies nothing, as
// the platform's list does; a selection past the new end goes with its row.
TEST_F(OwnerDataListTest, ACountKeepsTheSelectionOfTheRowsKeptQuietly) {
    ASSERT_TRUE(list().SetItemCountEx(6));
    list().SetSelectionMark(4);
    dlg.m_selections.clear();
    ASSERT_TRUE(list().SetItemCountEx(9));
    EXPECT_EQ(list().GetSelectionMark(), 4);
    ASSERT_TRUE(list().SetItemCountEx(4));
    EXPECT_EQ(list().GetSelectionMark(), -1);
    EXPECT_TRUE(dlg.m_selections.empty());
    ASSERT_TRUE(list().SetItemCountEx(0));
    EXPECT_EQ(list().GetItemCount(), 0);
}

// However many rows, the list asks only for those it shows; keys move through all of them.
TEST_F(OwnerDataListTest, ALongListAsksOnlyForTheRowsItShows) {
    ASSERT_TRUE(list().SetItemCountEx(100'000));
    ovalith_test::ShowActive(&dlg);
    ovalith_test::Settle();
    ASSERT_FALSE(dlg.m_askedRows.empty());  // it showed rows
    const std::set<int> asked(dlg.m_askedRows.begin(), dlg.m_askedRows.end());
    EXPECT_LT(asked.size(), 100u);
    EXPECT_LT(*asked.rbegin(), 100);

    list().SetSelectionMark(99'980);
    dlg.m_selections.clear();
    list().SetSelectionMark(99'990);
    list().EnsureVisible(99'990, FALSE);
    // The platform's owner-data list tells a deselection as one of all rows (-1).
    EXPECT_EQ(dlg.m_selections, (Changes{{-1, false}, {99'990, true}}));
    dlg.m_selections.clear();
    ovalith_test::PressKeyIn(&list(), VK_END);
    EXPECT_EQ(list().GetSelectionMark(), 99'999);
    EXPECT_EQ(dlg.m_selections, (Changes{{-1, false}, {99'999, true}}));
    EXPECT_EQ(list().GetItemText(99'999, 0), "99999,0");
}

// A typed letter goes to the next row whose first cell begins with it, as in a list that
// holds its texts.
TEST_F(OwnerDataListTest, ATypedLetterFindsTheNextRowBeginningWithIt) {
    struct Row {
        int from;
        WORD key;
        int selected;
    };
    const Row rows[] = {{0, 'G', 1}, {1, 'L', 4}, {4, 'L', 0}, {3, 'G', 1}};
    dlg.m_cells = {{"Lobby"}, {"Gate"}, {"Yard"}, {"Garage"}, {"Lift"}};
    ASSERT_TRUE(list().SetItemCountEx(5));
    ovalith_test::ShowActive(&dlg);
    for (const Row& row : rows) {
        list().SetSelectionMark(row.from);
        // Letters typed in quick succession make one search: each row here is a new one.
        std::this_thread::sleep_for(std::chrono::milliseconds(1100));
        ovalith_test::PressKeyIn(&list(), row.key);
        EXPECT_EQ(list().GetSelectionMark(), row.selected) << row.from << " " << row.key;
    }
}

}  // namespace
